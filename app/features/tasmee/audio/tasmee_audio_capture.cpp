/*
 * Drives a recorder through permission, format check and start, then turns its byte stream into 20
 * ms frames for the callbacks and the speech detector. Each operation returns a future settled by
 * a shared promise, and runs synchronously when the recorder answers at once. The connections in
 * stream_ double as the sign of a live stream: consume stops handing on frames when they are gone.
 * After dispose, start is refused.
 */
#include "features/tasmee/audio/tasmee_audio_capture.h"

#include "core/async/future_utils.h"
#include "core/async/when_finished.h"
#include "features/tasmee/audio/tasmee_errors.h"

#include <QPromise>

namespace norvex {

namespace {

// Runs `handler` with the finished future: at once when it already is (a recorder that answers
// synchronously keeps the capture synchronous), otherwise once it finishes, while `context` lives.
template <typename T, typename F>
void afterFinished(const QFuture<T>& future, QObject* context, F handler) {
    if (future.isFinished()) {
        handler(future);
        return;
    }
    whenFinished(future, context, std::move(handler));
}

template <typename T>
T resultOf(QFuture<T> future) {
    // On a finished future neither call blocks; both rethrow a stored exception, which the
    // callers' catch blocks rely on.
    if constexpr (std::is_void_v<T>) {
        future.waitForFinished();
    } else {
        return future.result();
    }
}

QString disposedText() {
    return QStringLiteral("Audio capture has been disposed");
}

}  // namespace

// Setting lastLevel_ to the epoch makes the first frame's level due at once.
TasmeeAudioCapture::TasmeeAudioCapture(std::unique_ptr<AudioRecorder> recorder, Clock& clock, QObject* parent)
    : QObject(parent),
      recorder_(std::move(recorder)),
      clock_(clock),
      lastLevel_(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)) {}

TasmeeAudioCapture::~TasmeeAudioCapture() {
    disconnectStream();
}

QFuture<void> TasmeeAudioCapture::start(TasmeeCaptureCallbacks callbacks) {
    if (disposed_) return failedFuture(StateError(disposedText()));
    // While running or starting, the callbacks given here are ignored and the first caller's stay
    // in force.
    if (running_) return readyFuture();
    if (starting_) {
        // A second caller gets its own future: a QFuture keeps one continuation.
        auto waiter = std::make_shared<QPromise<void>>();
        waiter->start();
        afterFinished(*starting_, this, [waiter](QFuture<void> done) {
            try {
                done.waitForFinished();
            } catch (...) {
                waiter->setException(std::current_exception());
            }
            waiter->finish();
        });
        return waiter->future();
    }

    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    starting_ = promise->future();
    const auto fail = [this, promise](std::exception_ptr error) {
        disconnectStream();
        // Cleared before the promise settles, so code reacting to the failure can call start again
        // and begin a fresh attempt.
        starting_.reset();
        promise->setException(error);
        promise->finish();
    };
    // dispose may run while a step is pending, so each step asks this when it resumes. A false
    // answer has already settled the promise, and the step just returns.
    const auto stillWanted = [this, fail] {
        if (!disposed_) return true;
        fail(std::make_exception_ptr(StateError(disposedText())));
        return false;
    };

    // The steps are nested so that each begins only when the one before has succeeded; the
    // handlers' copies keep the promise alive meanwhile.
    afterFinished(recorder_->hasPermission(), this, [=, this, callbacks = std::move(callbacks)](QFuture<bool> allowed) {
        try {
            if (!stillWanted()) return;
            if (!resultOf(allowed)) throw MicrophonePermissionDenied();
        } catch (...) {
            return fail(std::current_exception());
        }
        afterFinished(recorder_->supportsPcm16(), this, [=, this](QFuture<bool> supported) {
            try {
                if (!stillWanted()) return;
                if (!resultOf(supported))
                    throw UnsupportedOperationError(QStringLiteral("16 kHz PCM capture is not supported"));
            } catch (...) {
                return fail(std::current_exception());
            }
            callbacks_ = callbacks;
            // A stream that failed or ended leaves detector state and partial samples behind, so
            // both are cleared before the new one.
            detector_.reset();
            clearPending();
            // Connected before the recorder starts, so bytes that arrive before its future
            // completes are not lost.
            beginStream();
            afterFinished(recorder_->start(AudioRecordConfig{}), this, [=, this](QFuture<void> started) {
                try {
                    // Checked first, so a recorder's own error is reported rather than the
                    // disposal.
                    resultOf(started);
                    if (!stillWanted()) return;
                } catch (...) {
                    return fail(std::current_exception());
                }
                running_ = true;
                starting_.reset();
                promise->finish();
            });
        });
    });
    return promise->future();
}

void TasmeeAudioCapture::beginStream() {
    // Drops earlier connections, since a second set would deliver each byte twice.
    disconnectStream();
    AudioRecorder* recorder = recorder_.get();
    stream_.push_back(connect(recorder, &AudioRecorder::bytes, this, &TasmeeAudioCapture::consume));
    stream_.push_back(connect(recorder, &AudioRecorder::failed, this, [this](const QString& message) {
        // The stream is cancelled with its error; the detector keeps its state until `start`.
        disconnectStream();
        running_ = false;
        if (callbacks_.onError) callbacks_.onError(std::make_exception_ptr(NorvexError(message)));
    }));
    stream_.push_back(connect(recorder, &AudioRecorder::ended, this, [this] {
        disconnectStream();
        running_ = false;
    }));
}

void TasmeeAudioCapture::disconnectStream() {
    for (const QMetaObject::Connection& connection : stream_) disconnect(connection);
    stream_.clear();
}

void TasmeeAudioCapture::clearPending() {
    pendingByte_.reset();
    pendingSamples_.clear();
}

void TasmeeAudioCapture::consume(const QByteArray& bytes) {
    const auto* data = reinterpret_cast<const quint8*>(bytes.constData());
    qsizetype at = 0;
    // A delivery may split a sample: a kept 0x34 followed by 0x12 gives 0x1234. An empty delivery
    // leaves the kept byte waiting.
    if (pendingByte_ && !bytes.isEmpty()) {
        pendingSamples_.push_back(static_cast<qint16>(*pendingByte_ | (data[0] << 8)));
        pendingByte_.reset();
        at = 1;
    }
    for (; at + 1 < bytes.size(); at += 2)
        pendingSamples_.push_back(static_cast<qint16>(data[at] | (data[at + 1] << 8)));
    if (at < bytes.size()) pendingByte_ = data[at];

    // With 700 samples pending, two frames are cut and 60 samples stay for the next delivery.
    const size_t frames = pendingSamples_.size() / kTasmeeFrameSamples;
    if (frames == 0) return;
    std::vector<PcmSamples> cut(frames);
    for (size_t f = 0; f < frames; ++f) {
        const auto first = pendingSamples_.begin() + static_cast<std::ptrdiff_t>(f * kTasmeeFrameSamples);
        cut[f].assign(first, first + kTasmeeFrameSamples);
    }
    // Removed before any callback runs, because a callback can call stop, which clears
    // pendingSamples_.
    pendingSamples_.erase(pendingSamples_.begin(),
                          pendingSamples_.begin() + static_cast<std::ptrdiff_t>(frames * kTasmeeFrameSamples));

    // A callback may stop or dispose the capture: the frames after that are not handed on.
    const TasmeeCaptureCallbacks callbacks = callbacks_;
    // The loop uses the copied callbacks, which stay valid when one of them disposes the capture
    // and so empties callbacks_.
    for (const PcmSamples& frame : cut) {
        if (stream_.empty()) return;
        if (callbacks.onFrame) callbacks.onFrame(frame);
        // onFrame may have stopped the capture and reset the detector; processing this frame would
        // put state back into it.
        if (stream_.empty()) return;
        const SpeechActivityFrame result = detector_.process(frame);
        const QDateTime now = clock_.now();
        // Levels are thinned out by time, but the detector still sees each frame.
        if (lastLevel_.msecsTo(now) >= kLevelIntervalMs) {
            lastLevel_ = now;
            if (callbacks.onLevel) callbacks.onLevel(result.level);
        }
        if (callbacks.onSpeech)
            for (const PcmSamples& chunk : result.audio) callbacks.onSpeech(chunk);
        // Comes after the audio, so the receiver has the closing frame before it hears of the end.
        if (result.speechEnded && callbacks.onSpeechEnd) callbacks.onSpeechEnd();
    }
}

QFuture<void> TasmeeAudioCapture::stop() {
    if (!running_) return readyFuture();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    afterFinished(recorder_->stop(), this, [this, promise](QFuture<void> stopped) {
        try {
            resultOf(stopped);
        } catch (...) {
            // The error is kept for the caller, and the steps below still run.
            promise->setException(std::current_exception());
        }
        disconnectStream();
        running_ = false;
        const bool wasSpeaking = detector_.finish();
        // Speech cut off by stopping still gets its end reported, before the future completes.
        if (wasSpeaking && callbacks_.onSpeechEnd) callbacks_.onSpeechEnd();
        clearPending();
        promise->finish();
    });
    return promise->future();
}

QFuture<void> TasmeeAudioCapture::dispose() {
    if (disposed_) return readyFuture();
    // Set before stop runs, so a start called from onSpeechEnd is already refused.
    disposed_ = true;
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    afterFinished(stop(), this, [this, promise](QFuture<void> stopped) {
        // Release and the emptying of callbacks_ wait for stop, which may still report the end of
        // speech, and happen even when stopping failed.
        recorder_->release();
        callbacks_ = {};
        try {
            resultOf(stopped);
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return promise->future();
}

}  // namespace norvex
