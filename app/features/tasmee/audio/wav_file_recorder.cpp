/*
 * Reads a WAV file into raw PCM bytes and replays them through the AudioRecorder signals. The file
 * is parsed whole before a recorder exists, so a bad file throws from `fromFile`, not from
 * `start`. Playback is one loop: `start` rewinds and arms a timer, and each tick runs `deliver`,
 * which sends a chunk until the data ends, the chosen failure point is reached or a listener stops
 * it.
 */
#include "features/tasmee/audio/wav_file_recorder.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "features/tasmee/audio/pcm_frame.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>

namespace norvex {

namespace {

// The caller must have checked that four bytes exist at `at`; nothing is checked here.
quint32 le32(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.constData() + at);
}

quint16 le16(const QByteArray& bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.constData() + at);
}

}  // namespace

QByteArray readPcm16MonoWav(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FormatError(QStringLiteral("Could not read ") + path + QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = file.readAll();
    const auto bad = [&path](const char* why) {
        return FormatError(QStringLiteral("Not a 16 kHz mono 16-bit WAV file (") + QLatin1String(why) +
                           QStringLiteral("): ") + path);
    };
    if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") throw bad("no RIFF WAVE header");
    bool formatSeen = false;
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        const qint64 size = le32(bytes, at + 4);
        const qsizetype body = at + 8;
        // Only a data chunk may claim more bytes than the file has; its length is clipped below.
        if (body + size > bytes.size() && id != "data") throw bad("a chunk runs past the end");
        if (id == "fmt ") {
            // The fields read next reach byte 15 of the body, so 16 bytes keep them inside the
            // chunk.
            if (size < 16) throw bad("short format chunk");
            if (le16(bytes, body) != 1) throw bad("not PCM");
            if (le16(bytes, body + 2) != 1) throw bad("not mono");
            if (le32(bytes, body + 4) != static_cast<quint32>(kTasmeeSampleRate)) throw bad("not 16 kHz");
            if (le16(bytes, body + 14) != 16) throw bad("not 16-bit");
            formatSeen = true;
        } else if (id == "data") {
            if (!formatSeen) throw bad("data before format");
            // A writer that could not seek may leave the size unset: take what is there.
            const qsizetype length = std::min<qint64>(size, bytes.size() - body) & ~qint64(1);
            return bytes.mid(body, length);
        }
        // Chunks are padded to an even length: a body of 5 bytes puts the next header 6 bytes on.
        at = body + size + (size & 1);
    }
    throw bad("no data chunk");
}

WavFileRecorder::WavFileRecorder(QByteArray pcm, Options options, Clock& clock, QObject* parent)
    : AudioRecorder(parent), pcm_(std::move(pcm)), options_(std::move(options)), clock_(clock) {
    // A chunk of zero bytes would leave `position_` where it is, and playback would not end.
    options_.chunkBytes = std::max<qsizetype>(1, options_.chunkBytes);
}

std::unique_ptr<WavFileRecorder> WavFileRecorder::fromFile(const QString& path, Options options, Clock& clock) {
    return std::make_unique<WavFileRecorder>(readPcm16MonoWav(path), std::move(options), clock);
}

QFuture<bool> WavFileRecorder::hasPermission() {
    return readyFuture(options_.permissionGranted);
}

QFuture<bool> WavFileRecorder::supportsPcm16() {
    return readyFuture(options_.pcmSupported);
}

QFuture<void> WavFileRecorder::start(const AudioRecordConfig& config) {
    if (released_) return failedFuture(StateError(QStringLiteral("The recorder has been released")));
    lastConfig_ = config;
    position_ = 0;
    // The default chunk of 640 bytes is 320 samples, so 640 * 1000 / 32000 gives 20 ms.
    const qint64 interval =
        options_.intervalMs.value_or(std::max<qint64>(1, options_.chunkBytes * 1000 / (2 * kTasmeeSampleRate)));
    if (!timer_) timer_ = clock_.createTimer();
    timer_->start(interval, true, [this] { deliver(); });
    return readyFuture();
}

void WavFileRecorder::deliver() {
    qint64 end = std::min<qint64>(position_ + options_.chunkBytes, pcm_.size());
    const bool failing = options_.failAfterBytes && end >= *options_.failAfterBytes;
    // With chunks of 640 and a failure after 1000, the second tick is cut from 1280 to 1000, sends
    // 360 bytes and then fails.
    if (failing) end = std::max(position_, std::min<qint64>(end, *options_.failAfterBytes));
    if (end > position_) {
        const QByteArray chunk = pcm_.mid(position_, end - position_);
        // Moved before the signal, so a listener that reads `delivered` finds this chunk counted.
        position_ = end;
        Q_EMIT bytes(chunk);
    }
    if (!timer_->isActive()) return;  // stopped by a listener
    // Failure is tested before the end, so a limit equal to the data size reports `failed`, not
    // `ended`.
    if (failing) {
        timer_->stop();
        Q_EMIT failed(QStringLiteral("Recording failed"));
    } else if (position_ >= pcm_.size()) {
        timer_->stop();
        Q_EMIT ended();
    }
}

QFuture<void> WavFileRecorder::stop() {
    if (timer_) timer_->stop();
    return readyFuture();
}

void WavFileRecorder::release() {
    if (timer_) timer_->stop();
    released_ = true;
}

}  // namespace norvex
