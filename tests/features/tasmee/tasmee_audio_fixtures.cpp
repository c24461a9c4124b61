/*
 * Makes the audio the tests play: sample vectors computed in memory, their conversion to and from
 * recorder bytes, and WAV files. Samples are 16-bit and mono at kTasmeeSampleRate, stored as
 * little-endian bytes whatever the host. Real speech comes from two external programs run one
 * after the other, so tests that use it need both installed.
 */
#include "features/tasmee/tasmee_audio_fixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtEndian>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace norvex::testing {

QByteArray pcmBytes(const PcmSamples& samples) {
    QByteArray bytes(static_cast<qsizetype>(samples.size()) * 2, '\0');
    for (size_t i = 0; i < samples.size(); ++i) qToLittleEndian<qint16>(samples[i], bytes.data() + 2 * i);
    return bytes;
}

// The reverse of pcmBytes. An odd last byte is dropped: five bytes give two samples.
PcmSamples samplesOf(const QByteArray& bytes) {
    PcmSamples samples(static_cast<size_t>(bytes.size() / 2));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = qFromLittleEndian<qint16>(bytes.constData() + 2 * i);
    return samples;
}

PcmSamples constantSamples(qint16 value, int count) {
    return PcmSamples(static_cast<size_t>(count), value);
}

PcmSamples toneSamples(double hz, double amplitude, int count) {
    PcmSamples samples(static_cast<size_t>(count));
    // The clamp comes before the scaling because +1.0 × 32768 would not fit a qint16; the upper
    // bound gives 32767 and the lower −32768. An amplitude above 1 is therefore clipped and
    // doesn't wrap.
    for (int i = 0; i < count; ++i)
        samples[i] = static_cast<qint16>(
            std::lround(std::clamp(amplitude * std::sin(2 * std::numbers::pi * hz * i / kTasmeeSampleRate), -1.0,
                                   32767.0 / 32768.0) *
                        32768.0));
    return samples;
}

PcmSamples concat(std::initializer_list<PcmSamples> parts) {
    PcmSamples out;
    for (const PcmSamples& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Returns void because ASSERT_TRUE needs it. A failed open ends this function only, and the caller
// runs on.
void writePcm16Wav(const QString& path, const PcmSamples& samples) {
    const QByteArray data = pcmBytes(samples);
    QByteArray header(44, '\0');
    char* h = header.data();
    memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 − 8 = 36, plus the data.
    qToLittleEndian<quint32>(36 + data.size(), h + 4);
    memcpy(h + 8, "WAVEfmt ", 8);
    qToLittleEndian<quint32>(16, h + 16);
    qToLittleEndian<quint16>(1, h + 20);
    qToLittleEndian<quint16>(1, h + 22);
    qToLittleEndian<quint32>(kTasmeeSampleRate, h + 24);
    // Bytes per second: 16000 samples × 2 bytes = 32000.
    qToLittleEndian<quint32>(kTasmeeSampleRate * 2, h + 28);
    qToLittleEndian<quint16>(2, h + 32);
    qToLittleEndian<quint16>(16, h + 34);
    memcpy(h + 36, "data", 4);
    qToLittleEndian<quint32>(data.size(), h + 40);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(header + data);
}

// The file names are fixed, so a second call with the same folder overwrites the first result.
QString spokenWav(const QString& text, const QString& folder) {
    const QString raw = QDir(folder).filePath("spoken-22k.wav");
    const QString out = QDir(folder).filePath("spoken.wav");
    QProcess speak;
    // The text is passed as one argument with no shell between, so its spaces need no quoting.
    speak.start("espeak-ng", {"-v", "ar", "-w", raw, text});
    // waitForFinished is also false when the program could not be started, which is why the
    // failure prints errorString as well as stderr.
    if (!speak.waitForFinished(60000) || speak.exitCode() != 0) {
        ADD_FAILURE() << "espeak-ng could not speak (Debian package espeak-ng): "
                      << speak.readAllStandardError().toStdString() << speak.errorString().toStdString();
        return {};
    }
    QProcess resample;
    resample.start("sox", {raw, "-r", "16000", "-c", "1", "-b", "16", "-e", "signed-integer", out});
    if (!resample.waitForFinished(60000) || resample.exitCode() != 0) {
        ADD_FAILURE() << "sox could not resample (Debian package sox): "
                      << resample.readAllStandardError().toStdString() << resample.errorString().toStdString();
        return {};
    }
    return out;
}

}  // namespace norvex::testing
