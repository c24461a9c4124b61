#pragma once

// Change notices for watched queries. The worker records the tables that each write touches
// (SQLite's update hook); when a write leaves no transaction open (after COMMIT, or after a
// statement outside any transaction) the tables are posted to the UI thread, where all notices
// of one event-loop turn are joined into one `tablesChanged` signal. A rolled-back transaction
// posts nothing. Writers that bypass the hook's reach can announce tables themselves (`notify`).

#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

struct sqlite3;

namespace norvex::sql {

class SqliteConnection;

class TableUpdates : public QObject {
    Q_OBJECT
public:
    explicit TableUpdates(QObject* parent = nullptr);

    // Thread-safe; the signal follows on this object's thread, once per event-loop turn.
    void notify(const QSet<QString>& tables);

Q_SIGNALS:
    void tablesChanged(const QSet<QString>& tables);

private:
    void flush();
    QMutex mutex_;
    QSet<QString> pending_;
    bool scheduled_ = false;
};

// Worker-side bookkeeping of one connection's writes.
class ChangeTracker {
public:
    explicit ChangeTracker(std::shared_ptr<TableUpdates> updates) : updates_(std::move(updates)) {}
    ~ChangeTracker();
    ChangeTracker(const ChangeTracker&) = delete;
    ChangeTracker& operator=(const ChangeTracker&) = delete;

    // Installs the hooks on the connection's handle (once per handle). Worker thread only.
    void attach(SqliteConnection& connection);
    // Removes the hooks again (before the tracker goes while the connection stays). Worker only.
    void detach(SqliteConnection& connection);
    bool isAttached() const { return attached_.load(); }
    // Posts the recorded tables when no transaction is open. Worker thread only.
    void afterTask(SqliteConnection& connection);
    const std::shared_ptr<TableUpdates>& updates() const { return updates_; }

private:
    static void onUpdate(void* self, int op, const char* database, const char* table, long long rowid);
    static void onRollback(void* self);
    std::shared_ptr<TableUpdates> updates_;
    sqlite3* hooked_ = nullptr;
    std::atomic<bool> attached_{false};
    QSet<QString> recorded_;
};

// One watched query: runs `refresh` now and again after every notice that names one of its
// tables. Ends (and stops reacting) when destroyed.
class QueryWatch : public QObject {
    Q_OBJECT
public:
    QueryWatch(const std::shared_ptr<TableUpdates>& updates, QSet<QString> tables, std::function<void()> refresh);
    const QSet<QString>& tables() const { return tables_; }

private:
    QSet<QString> tables_;
    std::function<void()> refresh_;
};

}  // namespace norvex::sql
