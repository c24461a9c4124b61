#include "features/mushaf/data/pages/svg_compiler.h"

#include "core/async/background_pool.h"
#include "core/async/shared_future.h"
#include "core/errors/errors.h"
#include "features/mushaf/data/pages/svg_picture_codec.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFutureWatcher>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <deque>
#include <memory>
#include <optional>

namespace norvex {

namespace {

constexpr int kMaxWarmEntries = 6;

struct CompileRequest {
    qint64 id = 0;
    QString text;
    QString key;
};

// A worker's request port: requests in arrival order, shared by the UI thread (which posts)
// and the worker (which takes).
class CompileInbox {
public:
    // False when the inbox no longer takes requests.
    bool post(CompileRequest request) {
        QMutexLocker lock(&mutex_);
        if (closed_ || aborted_) return false;
        queue_.push_back(std::move(request));
        arrived_.wakeOne();
        return true;
    }
    // The next request; nothing once the inbox is closed and drained, or aborted.
    std::optional<CompileRequest> take() {
        QMutexLocker lock(&mutex_);
        while (!aborted_ && !closed_ && queue_.empty()) arrived_.wait(&mutex_);
        if (aborted_ || queue_.empty()) return std::nullopt;
        CompileRequest request = std::move(queue_.front());
        queue_.pop_front();
        return request;
    }
    // No more requests: the worker ends after those already queued.
    void close() {
        QMutexLocker lock(&mutex_);
        closed_ = true;
        arrived_.wakeAll();
    }
    // The worker ends before its next compile or reply; queued requests are dropped.
    void abort() {
        QMutexLocker lock(&mutex_);
        aborted_ = true;
        queue_.clear();
        arrived_.wakeAll();
    }
    bool aborted() const {
        QMutexLocker lock(&mutex_);
        return aborted_;
    }

private:
    mutable QMutex mutex_;
    QWaitCondition arrived_;
    std::deque<CompileRequest> queue_;
    bool closed_ = false;
    bool aborted_ = false;
};

using InboxPtr = std::shared_ptr<CompileInbox>;
using CompileHook = std::function<void(int, const QString&)>;

struct TestHooks {
    QMutex mutex;
    CompileHook compile;
    std::atomic<bool> failStarts{false};
};

TestHooks& testHooks() {
    static TestHooks hooks;
    return hooks;
}

void runCompileHook(int worker, const QString& key) {
    CompileHook hook;
    {
        QMutexLocker lock(&testHooks().mutex);
        hook = testHooks().compile;
    }
    if (hook) hook(worker, key);
}

// A request that can no longer be answered: its worker ended or was let go.
void failStopped(QPromise<QByteArray>& promise) {
    promise.setException(std::make_exception_ptr(StateError(QStringLiteral("the SVG compiler stopped"))));
    promise.finish();
}

void logCompilerLine(const QString& line) {
    qDebug().noquote() << QStringLiteral("SvgCompiler: ") + line;
}

class CompilerHub;

// One long-lived compile worker. The thread object belongs to the hub (UI thread); run() touches
// only its own inbox and posts every message to the hub as a queued call.
class CompileWorker : public QThread {
public:
    CompileWorker(int index, CompilerHub* hub);
    int index() const { return index_; }
    const InboxPtr& inbox() const { return inbox_; }
    // UI thread only: the start that the handshake completes.
    std::shared_ptr<QPromise<InboxPtr>> startPromise;

protected:
    void run() override;

private:
    const int index_;
    CompilerHub* const hub_;
    const InboxPtr inbox_ = std::make_shared<CompileInbox>();
};

struct WarmEntry {
    QString key;
    QString text;
    QFuture<QByteArray> future;
};

// All compiler state, owned by the UI thread; the one process-wide object.
class CompilerHub : public QObject {
public:
    static CompilerHub& instance();
    static void reset();
    ~CompilerHub() override;

    QFuture<QByteArray> compile(const QString& text, const QString& key);
    QFuture<void> warm(const QString& text, const QString& key);
    SvgCompiler::Snapshot snapshot() const;
    void stopWorker(int index);

    // Messages from the workers.
    void onHandshake(CompileWorker* worker);
    void onReply(qint64 id, const std::optional<QByteArray>& bytes);
    void onExit(CompileWorker* worker);

private:
    CompilerHub() : QObject(QCoreApplication::instance()) {}
    QFuture<QByteArray> submit(const QString& text, const QString& key);
    QFuture<InboxPtr> spawn(int index);
    QFuture<QByteArray> send(qint64 id, const InboxPtr& inbox, const QString& text, const QString& key);
    qsizetype warmIndexOf(const QString& key) const;
    // Follows a compile through a watcher of its own, so the compile's future stays free for
    // the one caller that takes it. With `absorb` a failure runs `onFailure` and completes.
    QFuture<void> follow(const QFuture<QByteArray>& compiled, bool absorb, std::function<void()> onFailure);

    QHash<int, QPointer<CompileWorker>> workers_;
    QHash<int, InboxPtr> inboxes_;
    QHash<int, QFuture<InboxPtr>> starting_;
    QHash<qint64, std::shared_ptr<QPromise<QByteArray>>> pending_;
    QList<WarmEntry> warm_;
    qint64 next_ = 0;
    int started_ = 0;
    // Every worker thread not yet deleted, current or let go.
    QList<QPointer<CompileWorker>> threads_;
};

QPointer<CompilerHub>& hubPointer() {
    static QPointer<CompilerHub> hub;
    return hub;
}

CompileWorker::CompileWorker(int index, CompilerHub* hub) : QThread(hub), index_(index), hub_(hub) {
    setObjectName(QStringLiteral("svg compiler %1").arg(index));
}

void CompileWorker::run() {
    takeBackgroundPriority();
    CompilerHub* hub = hub_;
    QMetaObject::invokeMethod(
        hub, [hub, self = this] { hub->onHandshake(self); }, Qt::QueuedConnection);
    while (std::optional<CompileRequest> request = inbox_->take()) {
        runCompileHook(index_, request->key);
        if (inbox_->aborted()) break;
        std::optional<QByteArray> bytes;
        try {
            bytes = compileSvgPicture(request->text);
        } catch (const std::exception& error) {
            logCompilerLine(request->key + QStringLiteral(" failed (") + QString::fromUtf8(error.what()) +
                            QLatin1Char(')'));
        }
        if (inbox_->aborted()) break;
        QMetaObject::invokeMethod(
            hub, [hub, id = request->id, bytes = std::move(bytes)] { hub->onReply(id, bytes); }, Qt::QueuedConnection);
    }
    QMetaObject::invokeMethod(
        hub, [hub, self = this] { hub->onExit(self); }, Qt::QueuedConnection);
}

CompilerHub& CompilerHub::instance() {
    QPointer<CompilerHub>& hub = hubPointer();
    if (!hub) hub = new CompilerHub;
    return *hub;
}

void CompilerHub::reset() {
    delete hubPointer().data();
    hubPointer() = nullptr;
}

CompilerHub::~CompilerHub() {
    // Nothing may outlive the hub: every worker thread (current or retired) ends first.
    for (const QPointer<CompileWorker>& worker : std::as_const(threads_))
        if (worker) worker->inbox()->abort();
    for (const QPointer<CompileWorker>& worker : std::as_const(threads_))
        if (worker) worker->wait();
    for (const auto& promise : std::as_const(pending_)) {
        failStopped(*promise);
    }
}

qsizetype CompilerHub::warmIndexOf(const QString& key) const {
    for (qsizetype i = 0; i < warm_.size(); ++i)
        if (warm_[i].key == key) return i;
    return -1;
}

QFuture<QByteArray> CompilerHub::compile(const QString& text, const QString& key) {
    const qsizetype at = warmIndexOf(key);
    if (at >= 0) {
        const WarmEntry entry = warm_.takeAt(at);
        if (entry.text == text) return entry.future;
    }
    return submit(text, key);
}

QFuture<void> CompilerHub::warm(const QString& text, const QString& key) {
    const qsizetype at = warmIndexOf(key);
    if (at >= 0 && warm_[at].text == text) return follow(warm_[at].future, false, nullptr);
    const QFuture<QByteArray> compiled = submit(text, key);
    if (at >= 0) warm_.removeAt(at);
    warm_.append({key, text, compiled});
    while (warm_.size() > kMaxWarmEntries) warm_.removeFirst();
    return follow(compiled, true, [this, key] {
        const qsizetype failed = warmIndexOf(key);
        if (failed >= 0) warm_.removeAt(failed);
    });
}

QFuture<void> CompilerHub::follow(const QFuture<QByteArray>& compiled, bool absorb, std::function<void()> onFailure) {
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    auto* watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, promise, absorb, onFailure] {
        watcher->deleteLater();
        try {
            (void)detail::outcomeOf(watcher->future());
        } catch (...) {
            if (!absorb) promise->setException(std::current_exception());
            if (onFailure) onFailure();
        }
        promise->finish();
    });
    watcher->setFuture(compiled);
    return done;
}

QFuture<QByteArray> CompilerHub::submit(const QString& text, const QString& key) {
    const qint64 id = next_++;
    const int index = static_cast<int>(id % 2);
    if (const InboxPtr inbox = inboxes_.value(index)) return send(id, inbox, text, key);
    if (!starting_.contains(index)) starting_.insert(index, spawn(index));
    return whenReady(starting_.value(index), this, [this, id, text, key](const InboxPtr& inbox) {
        if (inbox) return send(id, inbox, text, key);
        // No worker for this index: one thread for this one compile; its error reaches the
        // caller as the compiler raised it.
        auto promise = std::make_shared<QPromise<QByteArray>>();
        QFuture<QByteArray> result = promise->future();
        promise->start();
        QThread* thread = QThread::create([promise, text, key] {
            takeBackgroundPriority();
            runCompileHook(-1, key);
            try {
                promise->addResult(compileSvgPicture(text));
            } catch (...) {
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        thread->setObjectName(QStringLiteral("compile ") + key);
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        thread->start();
        return result;
    });
}

QFuture<QByteArray> CompilerHub::send(qint64 id, const InboxPtr& inbox, const QString& text, const QString& key) {
    auto promise = std::make_shared<QPromise<QByteArray>>();
    QFuture<QByteArray> result = promise->future();
    promise->start();
    if (!inbox->post({id, text, key})) {
        // The worker was retired after an exit while this request waited for it.
        failStopped(*promise);
        return result;
    }
    pending_.insert(id, promise);
    return result;
}

QFuture<InboxPtr> CompilerHub::spawn(int index) {
    auto promise = std::make_shared<QPromise<InboxPtr>>();
    QFuture<InboxPtr> port = promise->future();
    promise->start();
    const auto noWorker = [&](const QString& error) {
        logCompilerLine(QStringLiteral("no worker (") + error + QStringLiteral("), compiling per page instead"));
        promise->addResult(InboxPtr());  // not nullptr: that would pick the raw-pointer overload, no result
        promise->finish();
        return port;
    };
    if (testHooks().failStarts) return noWorker(QStringLiteral("thread creation failed"));
    auto* worker = new CompileWorker(index, this);
    worker->startPromise = promise;
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
    // QThread::start reports a failed thread creation only by not running.
    if (!worker->isRunning()) {
        delete worker;
        return noWorker(QStringLiteral("thread creation failed"));
    }
    ++started_;
    threads_.removeAll(nullptr);
    threads_.append(worker);
    return port;
}

void CompilerHub::onHandshake(CompileWorker* worker) {
    const int index = worker->index();
    const QPointer<CompileWorker> previous = workers_.value(index);
    // A start that an exit notice overtook: the newer worker of the index is let go once it has
    // answered what it was sent.
    if (previous && previous != worker) previous->inbox()->close();
    workers_.insert(index, worker);
    inboxes_.insert(index, worker->inbox());
    if (worker->startPromise) {
        worker->startPromise->addResult(worker->inbox());
        worker->startPromise->finish();
        worker->startPromise.reset();
    }
}

void CompilerHub::onReply(qint64 id, const std::optional<QByteArray>& bytes) {
    const std::shared_ptr<QPromise<QByteArray>> promise = pending_.take(id);
    if (!promise) return;
    if (bytes)
        promise->addResult(*bytes);
    else
        promise->setException(std::make_exception_ptr(FormatError(QStringLiteral("could not compile an SVG"))));
    promise->finish();
}

void CompilerHub::onExit(CompileWorker* worker) {
    bool current = false;
    for (const QPointer<CompileWorker>& w : std::as_const(workers_)) current = current || w == worker;
    // A worker let go earlier ends on purpose; that changes nothing for the current ones.
    if (!current) return;
    const auto waiting = std::exchange(pending_, {});
    for (const auto& promise : waiting) {
        failStopped(*promise);
    }
    // The other worker is still alive: it finishes what it holds (those replies are dropped)
    // and ends, so that no thread is left behind when the next request starts its index afresh.
    for (const QPointer<CompileWorker>& w : std::as_const(workers_))
        if (w && w != worker) w->inbox()->close();
    workers_.clear();
    inboxes_.clear();
    starting_.clear();
}

SvgCompiler::Snapshot CompilerHub::snapshot() const {
    SvgCompiler::Snapshot s;
    s.ready = inboxes_.keys();
    s.starting = starting_.keys();
    std::sort(s.ready.begin(), s.ready.end());
    std::sort(s.starting.begin(), s.starting.end());
    s.pending = static_cast<int>(pending_.size());
    s.started = started_;
    for (const WarmEntry& e : warm_) s.warmKeys.append(e.key);
    return s;
}

void CompilerHub::stopWorker(int index) {
    if (const QPointer<CompileWorker> worker = workers_.value(index)) worker->inbox()->abort();
}

}  // namespace

QFuture<QByteArray> SvgCompiler::compile(const QString& svgText, const QString& key) {
    return CompilerHub::instance().compile(svgText, key);
}

QFuture<void> SvgCompiler::warm(const QString& svgText, const QString& key) {
    return CompilerHub::instance().warm(svgText, key);
}

SvgCompiler::Snapshot SvgCompiler::snapshotForTesting() {
    return CompilerHub::instance().snapshot();
}

void SvgCompiler::setCompileHookForTesting(std::function<void(int worker, const QString& key)> hook) {
    QMutexLocker lock(&testHooks().mutex);
    testHooks().compile = std::move(hook);
}

void SvgCompiler::stopWorkerForTesting(int index) {
    CompilerHub::instance().stopWorker(index);
}

void SvgCompiler::failWorkerStartsForTesting(bool fail) {
    testHooks().failStarts = fail;
}

void SvgCompiler::resetForTesting() {
    CompilerHub::reset();
    setCompileHookForTesting(nullptr);
    failWorkerStartsForTesting(false);
}

}  // namespace norvex
