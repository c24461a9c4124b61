#pragma once

// The capture as the session controller holds it: the backend makes one per session, over a new
// TasmeeAudioCapture each time, so the controller can be driven by another capture in tests.

#include "features/tasmee/audio/tasmee_audio_capture.h"

#include <memory>

namespace norvex {

class TasmeeCapture {
public:
    virtual ~TasmeeCapture() = default;
    virtual QFuture<void> start(TasmeeCaptureCallbacks callbacks) = 0;
    virtual QFuture<void> stop() = 0;
    virtual QFuture<void> dispose() = 0;
};

// Hands every operation to its TasmeeAudioCapture.
class BackendCapture final : public TasmeeCapture {
public:
    explicit BackendCapture(std::unique_ptr<TasmeeAudioCapture> capture) : capture_(std::move(capture)) {}

    QFuture<void> start(TasmeeCaptureCallbacks callbacks) override { return capture_->start(std::move(callbacks)); }
    QFuture<void> stop() override { return capture_->stop(); }
    QFuture<void> dispose() override { return capture_->dispose(); }

    TasmeeAudioCapture& capture() { return *capture_; }

private:
    std::unique_ptr<TasmeeAudioCapture> capture_;
};

}  // namespace norvex
