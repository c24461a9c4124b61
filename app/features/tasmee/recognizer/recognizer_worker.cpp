/*
 * Uses the thread's event loop as its work queue: post and requestStop put events on an inbox
 * object that lives on the worker thread, and the inbox handles them one at a time. Since the loop
 * starts only after the load attempt, segments posted earlier simply wait. The atomic stopping_
 * flag is the one piece of state both sides use while running, and the transcriber is touched on
 * the worker thread alone.
 */
#include "features/tasmee/recognizer/recognizer_worker.h"

#include "core/errors/exception_text.h"
#include "features/tasmee/recognizer/model_file_check.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPointer>

#include <vector>

namespace norvex {

namespace {

const QEvent::Type kSegmentEvent = static_cast<QEvent::Type>(QEvent::registerEventType());
const QEvent::Type kStopEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

class SegmentEvent final : public QEvent {
public:
    explicit SegmentEvent(PcmSamples samples) : QEvent(kSegmentEvent), samples(std::move(samples)) {}
    PcmSamples samples;
};

// The workers still running, touched on the UI thread only.
std::vector<QPointer<RecognizerWorker>>& liveWorkers() {
    static std::vector<QPointer<RecognizerWorker>> workers;
    return workers;
}

}  // namespace

// Lives on the worker thread; the events posted to it are the worker's messages.
class RecognizerWorker::Inbox final : public QObject {
public:
    explicit Inbox(RecognizerWorker& worker) : worker_(worker) {}
    std::unique_ptr<SpeechTranscriber> transcriber;

protected:
    // The cast is sound because only SegmentEvent is made with that type. Qt deletes each event
    // after delivery.
    bool event(QEvent* event) override {
        if (event->type() == kSegmentEvent) {
            transcribe(static_cast<SegmentEvent*>(event)->samples);
            return true;
        }
        // Sent after every accepted segment, so it is delivered last; by then the flag has made
        // transcribe pass over the ones before it.
        if (event->type() == kStopEvent) {
            transcriber.reset();
            worker_.quit();
            return true;
        }
        return QObject::event(event);
    }

private:
    void transcribe(const PcmSamples& samples) {
        // A segment passed over here gives no segmentDone, both after a stop request and after a
        // failed load.
        if (worker_.stopping_.load() || !transcriber) return;
        std::vector<float> reals(samples.size());
        for (size_t i = 0; i < samples.size(); ++i) reals[i] = static_cast<float>(sampleValue(samples[i]));
        try {
            const QString text = transcriber->transcribe(reals).trimmed();
            if (!text.isEmpty()) Q_EMIT worker_.text(text);
        } catch (...) {
            Q_EMIT worker_.failed(QStringLiteral("Transcription failed: ") + exceptionText(std::current_exception()));
        }
        Q_EMIT worker_.segmentDone();
    }

    RecognizerWorker& worker_;
};

RecognizerWorker::RecognizerWorker(Init init) : init_(std::move(init)), inbox_(new Inbox(*this)) {
    setObjectName(QStringLiteral("tasmee-recogniser"));
    // Makes the inbox's events run on the worker thread. It has no parent, since Qt does not move
    // an object that has one.
    inbox_->moveToThread(this);
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

RecognizerWorker* RecognizerWorker::spawn(Init init) {
    auto* worker = new RecognizerWorker(std::move(init));
    auto& workers = liveWorkers();
    // Finished workers delete themselves and leave null pointers, which are dropped here so that
    // the list does not grow.
    std::erase_if(workers, [](const QPointer<RecognizerWorker>& w) { return w.isNull(); });
    static bool hooked = false;
    // Without an application object the hook stays unset and the next spawn tries again.
    if (!hooked && QCoreApplication::instance()) {
        hooked = true;
        // Program exit waits a little for decodes under way, never longer.
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { waitForAll(2000); });
    }
    workers.emplace_back(worker);
    worker->start();
    return worker;
}

bool RecognizerWorker::post(PcmSamples segment) {
    // After the stop message the inbox may already be gone.
    if (stopping_.load()) return false;
    QCoreApplication::postEvent(inbox_, new SegmentEvent(std::move(segment)));
    return true;
}

void RecognizerWorker::requestStop() {
    // Only the first call posts the stop event. The flag is set before that, so segments still
    // queued are skipped at once.
    if (stopping_.exchange(true)) return;
    QCoreApplication::postEvent(inbox_, new QEvent(kStopEvent));
}

void RecognizerWorker::waitForAll(int timeoutMs) {
    // One deadline for all: if the first worker takes 1500 of 2000 ms, the rest share 500. After
    // it has passed, the remaining workers are still asked to stop but not waited for.
    const QDeadlineTimer deadline(timeoutMs);
    for (const QPointer<RecognizerWorker>& worker : liveWorkers()) {
        if (!worker) continue;
        worker->requestStop();
        worker->wait(deadline);
    }
}

void RecognizerWorker::run() {
    try {
        if (init_.model) checkModelFilesOnce(*init_.model);
        inbox_->transcriber = init_.load(init_.files, init_.threads);
        Q_EMIT ready();
    } catch (...) {
        // The worker stays idle until it is asked to stop.
        Q_EMIT failed(QStringLiteral("Could not load the model: ") + exceptionText(std::current_exception()));
    }
    // Entered after a failed load too, because the stop event needs a running loop to be delivered
    // and end the thread.
    exec();
    delete inbox_;  // drops what is still queued
    inbox_ = nullptr;
}

}  // namespace norvex
