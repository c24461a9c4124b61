#pragma once

// Test recordings made in code: 16-bit mono PCM WAV at 8 kHz, a 440 Hz tone between two
// quarter-second silences. libmpv reads the content, so the files may carry any name.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <chrono>
#include <cmath>
#include <functional>
#include <numbers>

namespace norvex::audio_test {

// The 440 Hz tone wherever `sounds` holds for the sample's millisecond, silence elsewhere.
inline QByteArray toneWavWhere(std::chrono::milliseconds length, const std::function<bool(qint64 ms)>& sounds) {
    constexpr int rate = 8000;
    const qint64 frames = length.count() * rate / 1000;
    QByteArray samples(frames * 2, '\0');
    for (qint64 i = 0; i < frames; ++i) {
        if (!sounds(i * 1000 / rate)) continue;
        const auto value = static_cast<qint16>(8000 * std::sin(2 * std::numbers::pi * 440 * double(i) / rate));
        samples[i * 2] = char(value & 0xff);
        samples[i * 2 + 1] = char((value >> 8) & 0xff);
    }
    auto le = [](quint32 v, int bytes) {
        QByteArray out;
        for (int i = 0; i < bytes; ++i) out.append(char((v >> (8 * i)) & 0xff));
        return out;
    };
    auto le32 = [&](quint32 v) { return le(v, 4); };
    auto le16 = [&](quint16 v) { return le(v, 2); };
    QByteArray wav = "RIFF" + le32(quint32(36 + samples.size())) + "WAVE";
    wav += "fmt " + le32(16) + le16(1) + le16(1) + le32(rate) + le32(rate * 2) + le16(2) + le16(16);
    wav += "data" + le32(quint32(samples.size())) + samples;
    return wav;
}

inline QByteArray toneWav(std::chrono::milliseconds length) {
    return toneWavWhere(length, [end = length.count() - 250](qint64 ms) { return ms >= 250 && ms < end; });
}

// Writes a tone recording of `length` to `path` and gives the path.
inline QString writeWav(const QString& path, std::chrono::milliseconds length) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) file.write(toneWav(length));
    return path;
}

}  // namespace norvex::audio_test
