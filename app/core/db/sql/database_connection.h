#pragma once

// A connection served by its own worker thread. The thread owns the SQLite handle: it opens the
// file when the first task arrives, runs the tasks one at a time in the order they were
// submitted, and closes the handle on close() or destruction. Callers never block: every task
// answers through a QFuture. Nothing here runs SQLite on the calling (UI) thread.

#include "core/db/sql/sqlite_connection.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QString>
#include <QThread>
#include <QWaitCondition>

#include <deque>
#include <exception>
#include <functional>
#include <memory>

namespace norvex::sql {

class DatabaseConnection {
public:
    // Opens the connection on the worker; runs once, before the first task. An exception it
    // throws is kept: that task and every later one fail with it.
    using Opener = std::function<std::unique_ptr<SqliteConnection>()>;

    DatabaseConnection(QString name, Opener opener);
    ~DatabaseConnection();  // finishes the queued tasks, closes the handle, ends the thread
    DatabaseConnection(const DatabaseConnection&) = delete;
    DatabaseConnection& operator=(const DatabaseConnection&) = delete;

    // A connection over a file; `setup` runs on the handle right after the file is opened
    // (for example "PRAGMA query_only = ON"). The file is not touched until the first task.
    static std::shared_ptr<DatabaseConnection> forFile(const QString& path, OpenOptions options,
                                                       std::function<void(SqliteConnection&)> setup = {});

    const QString& name() const { return name_; }

    // Runs `work(SqliteConnection&)` on the worker and answers with its result.
    template <typename F>
    auto run(F work) -> QFuture<std::invoke_result_t<F&, SqliteConnection&>> {
        using R = std::invoke_result_t<F&, SqliteConnection&>;
        auto promise = std::make_shared<QPromise<R>>();
        promise->start();
        QFuture<R> future = promise->future();
        post([this, promise, work = std::move(work)](SqliteConnection* connection, std::exception_ptr error) mutable {
            try {
                if (error) std::rethrow_exception(error);
                if constexpr (std::is_void_v<R>)
                    work(*connection);
                else
                    promise->addResult(work(*connection));
            } catch (...) {
                notifyFailure(std::current_exception());
                promise->setException(std::current_exception());
            }
            promise->finish();
        });
        return future;
    }

    // Sees every failure of a task, on the worker, before the task's future fails (a damaged
    // file reported by the engine, for instance). Set it before the first task is submitted.
    using FailureObserver = std::function<void(const std::exception_ptr&)>;
    void observeFailures(FailureObserver observer) { failureObserver_ = std::move(observer); }

    // Closes the handle after the tasks already queued; later tasks fail with StateError
    // "<name>: the database is closed".
    QFuture<void> close();

    // The worker thread (for tests that check where work runs).
    const QThread* thread() const { return thread_.get(); }

private:
    using Task = std::function<void(SqliteConnection*, std::exception_ptr)>;
    class Worker;
    struct Entry {
        Task task;
        bool control = false;  // runs without opening the file (close)
    };
    void post(Task task, bool control = false);
    void loop();
    void notifyFailure(const std::exception_ptr& error) const;

    QString name_;
    Opener opener_;
    FailureObserver failureObserver_;
    std::unique_ptr<QThread> thread_;
    QMutex mutex_;
    QWaitCondition wake_;
    std::deque<Entry> queue_;
    bool stopping_ = false;
    // Touched only on the worker thread.
    std::unique_ptr<SqliteConnection> connection_;
    std::exception_ptr openError_;
    bool opened_ = false;
    bool closed_ = false;
};

}  // namespace norvex::sql
