/*
 * Plays a recitation session from queues that a test fills beforehand. SessionRig gives the
 * controller factories whose recognisers and captures point into the rig's own queues and
 * callbacks, so the rig must outlive them. Speech goes from speak() through the live callbacks to
 * the controller, and the recogniser answers at the end of speech with a signal.
 */
#include "features/tasmee/scripted_session.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"

#include <QCoreApplication>

namespace norvex::testing {

ScriptedRecognizer::ScriptedRecognizer(std::shared_ptr<ScriptLog> log, std::deque<ScriptedSegment>* segments,
                                       int number, std::optional<QString> startError,
                                       std::shared_ptr<QPromise<void>> startGate)
    : log_(std::move(log)),
      segments_(segments),
      number_(number),
      startError_(std::move(startError)),
      startGate_(std::move(startGate)) {}

QFuture<void> ScriptedRecognizer::start() {
    ++log_->recognizerStarts;
    log_->lastStartedRecognizer = number_;
    // The attempt is already counted, and an error takes precedence over a gate.
    if (startError_) return failedFuture(StateError(*startError_));
    if (startGate_) return startGate_->future();
    return readyFuture();
}

void ScriptedRecognizer::acceptAudio(std::span<const qint16> samples) {
    buffered_ += qint64(samples.size());
}

void ScriptedRecognizer::endOfSpeech() {
    // Without audio since the last end, no segment is used up, so a stray end of speech does not
    // shift the script.
    if (disposed_ || buffered_ == 0) return;
    buffered_ = 0;
    if (segments_->empty()) return;
    // Copied because pop_front() destroys the element. It is off the queue before the signal goes
    // out, so a handler that comes back here gets the next one.
    const ScriptedSegment segment = segments_->front();
    segments_->pop_front();
    if (const auto* text = std::get_if<QString>(&segment)) {
        Q_EMIT transcript(FinalTranscript{*text});
    } else {
        Q_EMIT failed(std::get<SegmentFailure>(segment).message);
    }
}

QFuture<void> ScriptedRecognizer::dispose() {
    // A late answer: what a worker could still deliver while the session closes.
    if (!disposed_ && log_->answerOnDispose && !segments_->empty()) {
        // One pretended sample gets past the check for empty audio. This must come before
        // disposed_ is set, or endOfSpeech() would return at once.
        buffered_ = 1;
        endOfSpeech();
    }
    if (!disposed_) {
        disposed_ = true;
        ++log_->recognizersDisposed;
        Q_EMIT closed();
    }
    return readyFuture();
}

ScriptedCapture::ScriptedCapture(std::shared_ptr<ScriptLog> log, std::deque<std::exception_ptr>* startFailures,
                                 TasmeeCaptureCallbacks* live)
    : log_(std::move(log)), startFailures_(startFailures), live_(live) {}

QFuture<void> ScriptedCapture::start(TasmeeCaptureCallbacks callbacks) {
    ++log_->captureStarts;
    if (!startFailures_->empty()) {
        // A null entry stands for a start that succeeds, so a failure can be placed at a later
        // start.
        std::exception_ptr failure = startFailures_->front();
        startFailures_->pop_front();
        if (failure) return failedFuture(failure);
    }
    *live_ = std::move(callbacks);
    log_->captureRunning = true;
    return readyFuture();
}

QFuture<void> ScriptedCapture::stop() {
    ++log_->captureStops;
    // The end of speech is reported before the callbacks are cleared, so speech under way still
    // gets its answer.
    if (log_->captureRunning && live_->onSpeechEnd) live_->onSpeechEnd();
    log_->captureRunning = false;
    *live_ = {};
    return readyFuture();
}

QFuture<void> ScriptedCapture::dispose() {
    (void)stop();
    // dispose() goes through stop(), so captureStops rises here as well.
    ++log_->capturesDisposed;
    return readyFuture();
}

TasmeeSessionServices SessionRig::services() {
    TasmeeSessionServices s;
    s.installedModel = [this] { return readyFuture(model); };
    s.createCapture = [this] {
        ++log->capturesMade;
        return std::make_unique<ScriptedCapture>(log, &captureStartFailures, &live);
    };
    s.createRecognizer = [this](const InstalledModel&) -> std::unique_ptr<RecitationRecognizer> {
        const int number = ++log->recognizersMade;
        std::optional<QString> error;
        if (!recognizerStartErrors.empty()) {
            if (!recognizerStartErrors.front().isEmpty()) error = recognizerStartErrors.front();
            recognizerStartErrors.pop_front();
        }
        // The exchange empties the gate, so one recogniser waits on it and the next starts freely.
        auto gate = std::exchange(recognizerGate, nullptr);
        return std::make_unique<ScriptedRecognizer>(log, &segments, number, error, gate);
    };
    s.haptics = haptics;
    s.clock = &clock;
    return s;
}

std::unique_ptr<TasmeeSessionController> SessionRig::make(const TasmeeSessionRequest& request,
                                                          TasmeeSessionOptions options) {
    return std::make_unique<TasmeeSessionController>(services(), request, options);
}

void SessionRig::speak(const QString& words) {
    // With no capture running nothing is queued, so the words cannot turn up as the answer to
    // later speech.
    if (!live.onSpeech || !live.onSpeechEnd) return;
    segments.push_back(words);
    live.onSpeech(PcmSamples(320, 100));
    live.onSpeechEnd();
    settle();
}

void SessionRig::settle() {
    // One continuation may queue another, so several passes are made; the fixed number keeps this
    // from running forever.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
}

}  // namespace norvex::testing
