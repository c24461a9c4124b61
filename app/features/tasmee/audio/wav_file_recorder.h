#pragma once

// A recorder that plays a 16 kHz mono 16-bit WAV file as if it were the microphone, for tests
// and tools: its data in chunks of a chosen size (odd sizes too) on a timer of the given clock.
// It can refuse the microphone or the format, and fail after a number of bytes.

#include "core/async/clock.h"
#include "features/tasmee/audio/audio_recorder.h"

#include <memory>
#include <optional>

namespace norvex {

// The samples of a WAV file as little-endian bytes; fails with FormatError unless the file is
// PCM, 16-bit, mono, 16,000 Hz.
QByteArray readPcm16MonoWav(const QString& path);

class WavFileRecorder final : public AudioRecorder {
    Q_OBJECT

public:
    struct Options {
        qsizetype chunkBytes = 640;
        // Time between two chunks; none: the time the chunk's audio lasts (at least 1 ms).
        std::optional<qint64> intervalMs{};
        bool permissionGranted = true;
        bool pcmSupported = true;
        // The stream fails with "Recording failed" once this many bytes were delivered.
        std::optional<qint64> failAfterBytes{};
    };

    WavFileRecorder(QByteArray pcm, Options options, Clock& clock = SystemClock::instance(), QObject* parent = nullptr);
    static std::unique_ptr<WavFileRecorder> fromFile(const QString& path, Options options,
                                                     Clock& clock = SystemClock::instance());

    QFuture<bool> hasPermission() override;
    QFuture<bool> supportsPcm16() override;
    QFuture<void> start(const AudioRecordConfig& config) override;
    QFuture<void> stop() override;
    void release() override;

    // What the last `start` asked for, and whether `release` was called.
    const std::optional<AudioRecordConfig>& lastConfig() const { return lastConfig_; }
    bool released() const { return released_; }
    qint64 delivered() const { return position_; }

private:
    void deliver();

    QByteArray pcm_;
    Options options_;
    Clock& clock_;
    std::unique_ptr<Timer> timer_;
    qint64 position_ = 0;
    std::optional<AudioRecordConfig> lastConfig_;
    bool released_ = false;
};

}  // namespace norvex
