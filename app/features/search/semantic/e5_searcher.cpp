/*
 * Runs the asking side of a search whose work is done by a worker on a thread of its own. spawn
 * wires both sides with signals and returns a future that onLoaded or failAll completes. Each
 * search parks a promise under a fresh id before the request goes out, and onAnswered takes it
 * back by that id. Failure, thread end and disposal all meet in failAll, which leaves no promise
 * pending.
 */
#include "features/search/semantic/e5_searcher.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "features/search/semantic/meaning_worker.h"

#include <QCoreApplication>

#include <utility>

namespace norvex {

namespace {

const QString kSearcherStopped = QStringLiteral("The meaning search was stopped");
const QString kWorkerEnded = QStringLiteral("The meaning search worker ended");

// Drops a reference from the event loop, so that a searcher whose last reference this is is not
// destroyed inside one of its own slots.
void releaseLater(std::shared_ptr<E5Searcher> searcher) {
    if (searcher)
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [searcher] {}, Qt::QueuedConnection);
}

}  // namespace

QFuture<std::shared_ptr<E5Searcher>> E5Searcher::spawn(const QString& packDirectory, const QList<VerseKey>& verses) {
    qRegisterMetaType<QList<MeaningHit>>();
    const std::shared_ptr<E5Searcher> searcher(new E5Searcher);
    // The searcher owns itself while loading, since the caller holds only a future. onLoaded or
    // failAll breaks this cycle by moving starting_ out.
    searcher->starting_ = searcher;
    searcher->start_ = std::make_shared<QPromise<std::shared_ptr<E5Searcher>>>();
    searcher->start_->start();
    QFuture<std::shared_ptr<E5Searcher>> ready = searcher->start_->future();

    auto* thread = new QThread;
    thread->setObjectName(QStringLiteral("meaning search"));
    auto* worker = new MeaningWorker(packDirectory, verses, kThreads);
    worker->moveToThread(thread);
    E5Searcher* self = searcher.get();
    connect(thread, &QThread::started, worker, &MeaningWorker::start);
    // Deferred deletions still run in a thread that has emitted finished, so the worker is
    // destroyed on the thread it lives in.
    connect(thread, &QThread::finished, worker, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    connect(self, &E5Searcher::requested, worker, &MeaningWorker::handle);
    connect(worker, &MeaningWorker::loaded, self, &E5Searcher::onLoaded);
    connect(worker, &MeaningWorker::answered, self, &E5Searcher::onAnswered);
    connect(worker, &MeaningWorker::failed, self, &E5Searcher::onWorkerGone);
    // With self as context the call runs on the searcher's thread, and the connection goes away
    // with the searcher.
    connect(thread, &QThread::finished, self, [self] { self->onWorkerGone(kWorkerEnded); });
    self->thread_ = thread;
    thread->start();
    return ready;
}

E5Searcher::~E5Searcher() {
    dispose();
}

void E5Searcher::onLoaded() {
    if (!start_) return;
    const auto promise = std::move(start_);
    std::shared_ptr<E5Searcher> self = std::move(starting_);
    promise->addResult(self);
    promise->finish();
    releaseLater(std::move(self));
}

QFuture<QList<MeaningHit>> E5Searcher::search(const QString& query, int limit) {
    if (disposed_) return failedFuture<QList<MeaningHit>>(StateError(kSearcherStopped));
    if (gone_) return failedFuture<QList<MeaningHit>>(StateError(*gone_));
    if (query.trimmed().isEmpty()) return readyFuture(QList<MeaningHit>());
    const qint64 id = nextId_++;
    auto promise = std::make_shared<QPromise<QList<MeaningHit>>>();
    promise->start();
    waiting_.insert(id, promise);
    Q_EMIT requested(id, query, limit);
    return promise->future();
}

void E5Searcher::onAnswered(qint64 id, const QList<MeaningHit>& hits) {
    const auto promise = waiting_.take(id);
    // After failAll has emptied waiting_, a late answer finds a null promise here and is dropped.
    if (!promise) return;
    promise->addResult(hits);
    promise->finish();
}

void E5Searcher::onWorkerGone(const QString& reason) {
    // A failing worker may be followed by the end of its thread; the first reason is kept, so the
    // later generic text does not hide it.
    if (!gone_) gone_ = reason;
    failAll(*gone_);
}

void E5Searcher::failAll(const QString& reason) {
    // The table is emptied before any promise completes, so a continuation that calls back into
    // this object cannot disturb the loop.
    const auto waiting = std::exchange(waiting_, {});
    for (const auto& promise : waiting) {
        promise->setException(std::make_exception_ptr(StateError(reason)));
        promise->finish();
    }
    if (start_) {
        const auto promise = std::move(start_);
        promise->setException(std::make_exception_ptr(StateError(reason)));
        promise->finish();
        releaseLater(std::move(starting_));
    }
}

void E5Searcher::dispose() {
    if (disposed_) return;
    disposed_ = true;
    // thread_ is a QPointer and turns null once the thread has deleted itself.
    if (thread_) {
        thread_->requestInterruption();
        thread_->quit();
    }
    failAll(kSearcherStopped);
}

}  // namespace norvex
