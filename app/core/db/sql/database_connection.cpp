/*
 * Runs database work on one worker thread fed by a locked queue. post() appends under mutex_, and
 * loop() takes entries from the front and runs them with the lock released. The first ordinary
 * task triggers the opener; if that throws, its error goes to that task and later ones until
 * close() replaces it with StateError.
 */
#include "core/db/sql/database_connection.h"

#include "core/errors/errors.h"

namespace norvex::sql {

class DatabaseConnection::Worker : public QThread {
public:
    explicit Worker(DatabaseConnection& owner) : owner_(owner) {}

protected:
    void run() override { owner_.loop(); }

private:
    DatabaseConnection& owner_;
};

// The thread is created in the initializer list but started in the body, because mutex_, wake_ and
// queue_ are declared after thread_ and loop() uses them at once.
DatabaseConnection::DatabaseConnection(QString name, Opener opener)
    : name_(std::move(name)), opener_(std::move(opener)), thread_(std::make_unique<Worker>(*this)) {
    thread_->setObjectName(QLatin1String("db:") + name_);
    thread_->start();
}

DatabaseConnection::~DatabaseConnection() {
    {
        // Changed under the lock so the worker cannot miss the wake-up between testing stopping_
        // and starting to wait.
        QMutexLocker lock(&mutex_);
        stopping_ = true;
        wake_.wakeAll();
    }
    thread_->wait();
}

std::shared_ptr<DatabaseConnection> DatabaseConnection::forFile(const QString& path, OpenOptions options,
                                                                std::function<void(SqliteConnection&)> setup) {
    return std::make_shared<DatabaseConnection>(path, [path, options, setup = std::move(setup)] {
        auto connection = SqliteConnection::open(path, options);
        if (setup) setup(*connection);
        return connection;
    });
}

void DatabaseConnection::notifyFailure(const std::exception_ptr& error) const {
    if (!failureObserver_) return;
    // Called from the catch block in run(), where an escaping exception would skip setException()
    // and finish() on the task's promise.
    try {
        failureObserver_(error);
    } catch (...) {
        // An observer only looks; the task's own failure is the one to report.
    }
}

void DatabaseConnection::post(Task task, bool control) {
    QMutexLocker lock(&mutex_);
    queue_.push_back(Entry{std::move(task), control});
    wake_.wakeOne();
}

QFuture<void> DatabaseConnection::close() {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    post(
        [this, promise](SqliteConnection*, std::exception_ptr) {
            connection_.reset();
            closed_ = true;
            promise->finish();
        },
        true);
    return future;
}

void DatabaseConnection::loop() {
    for (;;) {
        Entry entry;
        {
            QMutexLocker lock(&mutex_);
            while (queue_.empty() && !stopping_) wake_.wait(&mutex_);
            if (queue_.empty()) break;  // stopping, and every queued task has run
            entry = std::move(queue_.front());
            queue_.pop_front();
        }
        // Handled before the open step, so closing a connection that was never used does not run
        // the opener.
        if (entry.control) {
            entry.task(nullptr, nullptr);
            continue;
        }
        std::exception_ptr error;
        if (closed_) {
            error = std::make_exception_ptr(StateError(name_ + QLatin1String(": the database is closed")));
        } else {
            if (!opened_) {
                // Set before the call, so an opener that throws is not tried again.
                opened_ = true;
                try {
                    connection_ = opener_();
                } catch (...) {
                    openError_ = std::current_exception();
                }
            }
            error = openError_;
        }
        entry.task(connection_.get(), error);
    }
    // Destroys the handle on the thread that opened it, before the destructor's wait() returns.
    connection_.reset();
}

}  // namespace norvex::sql
