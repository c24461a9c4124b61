/*
 * Runs recognition as a small state machine around one worker: loading, ready, then disposed for
 * good. Audio passes through the segment buffer to `send`, and the worker's signals come back to
 * count answers, report texts and settle pending starts. The state has no lock, so the methods
 * belong on this object's own thread.
 */
#include "features/tasmee/recognizer/sherpa_offline_recognizer.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"

namespace norvex {

std::unique_ptr<SherpaOfflineRecognizer> SherpaOfflineRecognizer::forModel(const InstalledModel& model,
                                                                           QObject* parent) {
    return std::make_unique<SherpaOfflineRecognizer>(SherpaModelFiles::of(model), model, TranscriberLoader{}, parent);
}

SherpaOfflineRecognizer::SherpaOfflineRecognizer(SherpaModelFiles files, std::optional<InstalledModel> model,
                                                 TranscriberLoader load, QObject* parent)
    : RecitationRecognizer(parent), files_(std::move(files)), model_(std::move(model)), load_(std::move(load)) {
    // The lambda is needed because the loader type passes two arguments, and the default for
    // `debug` is lost when a function is stored as a pointer.
    if (!load_) load_ = [](const SherpaModelFiles& f, int threads) { return loadSherpaTranscriber(f, threads); };
}

SherpaOfflineRecognizer::~SherpaOfflineRecognizer() {
    dispose();
}

// Calls made while the model is loading share one worker, but each gets its own promise, and all
// are settled together.
QFuture<void> SherpaOfflineRecognizer::start() {
    if (ready_) return readyFuture();
    if (disposed_) return failedFuture(StateError(QStringLiteral("The recogniser has been disposed")));
    auto waiter = std::make_shared<QPromise<void>>();
    waiter->start();
    startWaiters_.push_back(waiter);
    if (!worker_) {
        RecognizerWorker* worker = RecognizerWorker::spawn({files_, model_, kThreads, load_});
        worker_ = worker;
        connect(worker, &RecognizerWorker::ready, this, &SherpaOfflineRecognizer::onReady);
        connect(worker, &RecognizerWorker::text, this,
                [this](const QString& text) { Q_EMIT transcript(FinalTranscript{text}); });
        connect(worker, &RecognizerWorker::failed, this, &SherpaOfflineRecognizer::onFailed);
        connect(worker, &RecognizerWorker::segmentDone, this, &SherpaOfflineRecognizer::onSegmentDone);
    }
    return waiter->future();
}

void SherpaOfflineRecognizer::settleStart(std::exception_ptr error) {
    // The list is emptied before any promise finishes, so a continuation that calls `start` again
    // cannot change the list being walked.
    for (const std::shared_ptr<QPromise<void>>& waiter : std::exchange(startWaiters_, {})) {
        if (error) waiter->setException(error);
        waiter->finish();
    }
}

void SherpaOfflineRecognizer::onReady() {
    // Set before the promises finish, so that a continuation running at once can already call
    // `acceptAudio`.
    ready_ = true;
    settleStart(nullptr);
}

void SherpaOfflineRecognizer::onFailed(const QString& message) {
    // Once ready, a failure leaves the recogniser in use, and the count is left to
    // `onSegmentDone`.
    if (ready_) {
        Q_EMIT failed(message);
        return;
    }
    // Loading failed: the recogniser is finished before the caller hears of it.
    std::vector<std::shared_ptr<QPromise<void>>> waiters = std::exchange(startWaiters_, {});
    dispose();
    startWaiters_ = std::move(waiters);
    settleStart(std::make_exception_ptr(StateError(message)));
}

void SherpaOfflineRecognizer::onSegmentDone() {
    // With three segments in flight the count goes 3, 2, 1, 0 and `idle` is emitted once, at the
    // last step.
    if (inFlight_ > 0 && --inFlight_ == 0) Q_EMIT idle();
}

void SherpaOfflineRecognizer::acceptAudio(std::span<const qint16> samples) {
    // Also throws while the model is still loading and after `dispose`, since both leave `ready_`
    // false.
    if (!ready_) throw StateError(QStringLiteral("start() was not called"));
    for (PcmSamples& segment : buffer_.add(samples)) send(std::move(segment));
}

void SherpaOfflineRecognizer::endOfSpeech() {
    // Flushed before `ready_` is tested, so the buffer is emptied even when nothing can be sent.
    std::optional<PcmSamples> segment = buffer_.flush();
    if (segment && ready_) send(std::move(*segment));
}

void SherpaOfflineRecognizer::send(PcmSamples segment) {
    // Only a segment that `post` accepts is counted, otherwise `idle` would wait for an answer
    // that never comes.
    if (worker_ && worker_->post(std::move(segment))) ++inFlight_;
}

QFuture<void> SherpaOfflineRecognizer::dispose() {
    if (disposed_) return readyFuture();
    // Set first, so a slot on `closed` that calls `dispose` again returns at once.
    disposed_ = true;
    buffer_.clear();
    if (worker_) {
        // Late answers are dropped: the worker's signals no longer reach this object.
        disconnect(worker_.data(), nullptr, this, nullptr);
        worker_->requestStop();
        worker_ = nullptr;
    }
    // `start` tests `ready_` before `disposed_`, so leaving it set would make a disposed
    // recogniser look started.
    ready_ = false;
    inFlight_ = 0;
    Q_EMIT closed();
    if (!startWaiters_.empty())
        settleStart(std::make_exception_ptr(StateError(QStringLiteral("The recogniser has been disposed"))));
    return readyFuture();
}

}  // namespace norvex
