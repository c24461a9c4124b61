/*
 * Carries the names of changed tables from SQLite's hooks to watched queries. The hooks fill
 * recorded_, afterTask hands that set to notify, and a queued flush emits it to each QueryWatch.
 * Only the pending set and its flag are shared between threads, under the mutex.
 */
#include "core/db/sql/table_updates.h"

#include "core/db/sql/sqlite_connection.h"

#include <sqlite3.h>

namespace norvex::sql {

TableUpdates::TableUpdates(QObject* parent) : QObject(parent) {}

void TableUpdates::notify(const QSet<QString>& tables) {
    if (tables.isEmpty()) return;
    QMutexLocker lock(&mutex_);
    pending_.unite(tables);
    if (scheduled_) return;
    scheduled_ = true;
    QMetaObject::invokeMethod(this, &TableUpdates::flush, Qt::QueuedConnection);
}

void TableUpdates::flush() {
    QSet<QString> tables;
    {
        QMutexLocker lock(&mutex_);
        tables.swap(pending_);
        // Cleared under the same lock as the swap, so a notify that comes later queues a new flush
        // instead of leaving its tables waiting.
        scheduled_ = false;
    }
    // Emitted with the mutex released, because a slot may call notify, which takes the same
    // non-recursive mutex.
    if (!tables.isEmpty()) Q_EMIT tablesChanged(tables);
}

ChangeTracker::~ChangeTracker() = default;

void ChangeTracker::attach(SqliteConnection& connection) {
    if (hooked_ == connection.handle()) return;
    hooked_ = connection.handle();
    // SQLite keeps the raw this pointer, so the tracker must stay alive until detach or until the
    // connection closes.
    sqlite3_update_hook(hooked_, &ChangeTracker::onUpdate, this);
    sqlite3_rollback_hook(hooked_, &ChangeTracker::onRollback, this);
    attached_ = true;
}

void ChangeTracker::detach(SqliteConnection& connection) {
    if (hooked_ != connection.handle()) return;
    sqlite3_update_hook(hooked_, nullptr, nullptr);
    sqlite3_rollback_hook(hooked_, nullptr, nullptr);
    hooked_ = nullptr;
    attached_ = false;
}

void ChangeTracker::afterTask(SqliteConnection& connection) {
    if (recorded_.isEmpty() || connection.inTransaction()) return;
    QSet<QString> tables;
    tables.swap(recorded_);
    updates_->notify(tables);
}

// SQLite forbids using the connection inside this hook, so it only records the name; repeated rows
// of one table collapse in the set.
void ChangeTracker::onUpdate(void* self, int, const char*, const char* table, long long) {
    static_cast<ChangeTracker*>(self)->recorded_.insert(QString::fromUtf8(table));
}

void ChangeTracker::onRollback(void* self) {
    static_cast<ChangeTracker*>(self)->recorded_.clear();
}

QueryWatch::QueryWatch(const std::shared_ptr<TableUpdates>& updates, QSet<QString> tables,
                       std::function<void()> refresh)
    : tables_(std::move(tables)), refresh_(std::move(refresh)) {
    // Connected before the first refresh, so a change announced during that run still triggers
    // another.
    connect(updates.get(), &TableUpdates::tablesChanged, this, [this](const QSet<QString>& changed) {
        if (changed.intersects(tables_)) refresh_();
    });
    refresh_();
}

}  // namespace norvex::sql
