#pragma once

// A recorder over one WAV that goes on where the last stretch stopped: each start plays the rest
// of the file from the byte the previous stop reached, the way a microphone goes on in time.

#include "features/tasmee/audio/wav_file_recorder.h"

#include <memory>

namespace norvex {

class ContinuingWavRecorder final : public AudioRecorder {
    Q_OBJECT
public:
    explicit ContinuingWavRecorder(QByteArray pcm, QObject* parent = nullptr);

    QFuture<bool> hasPermission() override;
    QFuture<bool> supportsPcm16() override;
    QFuture<void> start(const AudioRecordConfig& config) override;
    QFuture<void> stop() override;
    void release() override;

    // Every byte was delivered.
    bool atEnd() const { return offset_ + (inner_ ? inner_->delivered() : 0) >= pcm_.size(); }

private:
    QByteArray pcm_;
    qint64 offset_ = 0;
    std::unique_ptr<WavFileRecorder> inner_;
};

}  // namespace norvex
