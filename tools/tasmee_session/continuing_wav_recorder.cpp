/*
 * Plays one PCM buffer in stretches, giving each start a fresh WavFileRecorder over the bytes not
 * yet delivered and passing its signals on as its own.
 */
#include "continuing_wav_recorder.h"

#include "core/async/future_utils.h"

namespace norvex {

ContinuingWavRecorder::ContinuingWavRecorder(QByteArray pcm, QObject* parent)
    : AudioRecorder(parent), pcm_(std::move(pcm)) {}

QFuture<bool> ContinuingWavRecorder::hasPermission() {
    return readyFuture(true);
}

QFuture<bool> ContinuingWavRecorder::supportsPcm16() {
    return readyFuture(true);
}

QFuture<void> ContinuingWavRecorder::start(const AudioRecordConfig& config) {
    // Must come before inner_ is replaced, as the count goes with it. Stretches of 32000 and 6400
    // bytes make the third start at 38400.
    if (inner_) offset_ += inner_->delivered();
    inner_ = std::make_unique<WavFileRecorder>(pcm_.mid(offset_), WavFileRecorder::Options{});
    connect(inner_.get(), &AudioRecorder::bytes, this, &AudioRecorder::bytes);
    connect(inner_.get(), &AudioRecorder::failed, this, &AudioRecorder::failed);
    connect(inner_.get(), &AudioRecorder::ended, this, &AudioRecorder::ended);
    return inner_->start(config);
}

QFuture<void> ContinuingWavRecorder::stop() {
    // The stopped recorder is kept, since the next start and atEnd() still read its count.
    return inner_ ? inner_->stop() : readyFuture();
}

void ContinuingWavRecorder::release() {
    if (inner_) inner_->release();
}

}  // namespace norvex
