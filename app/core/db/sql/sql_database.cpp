/*
 * Holds the non-template half of the database base class: the one-time schema check, the switch
 * for change notices, and the raw statements. Callers' threads only build work and hand it to the
 * connection; the statements run later on its worker, after the check. The check and the tracker
 * are shared objects, so queued work can hold them by itself.
 */
#include "core/db/sql/sql_database.h"

namespace norvex::sql {

void failMissingMigration(const QString& database, qint64 from, qint64 to) {
    throw StateError(QStringLiteral("%1: the schema version was raised from %2 to %3 without a migration")
                         .arg(database)
                         .arg(from)
                         .arg(to));
}

SqlDatabase::SqlDatabase(std::shared_ptr<DatabaseConnection> connection) : connection_(std::move(connection)) {}

// The task holds its own reference to the tracker, so the tracker stays alive until the detach has
// run, even though nothing here waits for it.
SqlDatabase::~SqlDatabase() {
    // The hooks point at the tracker: take them off before it goes, since the connection may be
    // shared and outlive this object.
    if (tracker_ && tracker_->isAttached())
        connection_->run([tracker = tracker_](SqliteConnection& connection) { tracker->detach(connection); });
}

MigrationStrategy SqlDatabase::migration() const {
    const QString name = connection_->name();
    return MigrationStrategy{
        [](SqliteConnection&) {},
        [name](SqliteConnection&, qint64 from, qint64 to) { failMissingMigration(name, from, to); },
        true,
    };
}

std::shared_ptr<SqlDatabase::SchemaCheck> SqlDatabase::schemaCheck() const {
    QMutexLocker lock(&checkMutex_);
    // Built on first use, not in the constructor, where the virtual calls below could not reach
    // the subclass.
    if (!check_) {
        check_ = std::make_shared<SchemaCheck>();
        check_->name = connection_->name();
        check_->version = schemaVersion();
        check_->strategy = migration();
    }
    return check_;
}

// With version 3, a stored 0 runs onCreate and a stored 2 runs onUpgrade(2, 3); a stored 3 runs
// neither and writes nothing.
void SqlDatabase::SchemaCheck::ensure(SqliteConnection& connection) {
    if (error) std::rethrow_exception(error);
    if (done) return;
    try {
        const qint64 stored = connection.userVersion();
        if (stored != version) {
            if (stored == 0) {
                if (strategy.onCreate) strategy.onCreate(connection);
            } else if (strategy.onUpgrade) {
                strategy.onUpgrade(connection, stored, version);
            }
            // Written only after the hook returns, so a hook that throws skips this step.
            if (strategy.storesVersion) connection.setUserVersion(version);
        }
        done = true;
    } catch (...) {
        // Kept so that later calls rethrow it instead of running a half-finished migration again.
        error = std::current_exception();
        throw;
    }
}

void SqlDatabase::enableChangeNotices() {
    // A second call keeps the existing tracker, and with it the TableUpdates that watches already
    // use.
    if (!tracker_) tracker_ = std::make_shared<ChangeTracker>(std::make_shared<TableUpdates>());
}

const std::shared_ptr<TableUpdates>& SqlDatabase::tableUpdates() const {
    if (!tracker_) throw StateError(connection_->name() + QLatin1String(": change notices are not enabled"));
    return tracker_->updates();
}

void SqlDatabase::notifyTablesChanged(const QSet<QString>& tables) const {
    if (tracker_) tracker_->updates()->notify(tables);
}

std::unique_ptr<QueryWatch> SqlDatabase::watchCustom(const QString& sql, const SqlValues& binds,
                                                     const QSet<QString>& readsTables, QObject* context,
                                                     std::function<void(const ResultRows&)> onRows,
                                                     std::function<void(const QString&)> onError) const {
    // The query captures this, so the database must outlive the returned watch. Without change
    // notices the call throws StateError.
    return watchMapped<ResultRows>(
        readsTables, context, [this, sql, binds] { return customSelect(sql, binds); }, std::move(onRows),
        std::move(onError));
}

QFuture<ResultRows> SqlDatabase::customSelect(const QString& sql, const SqlValues& binds) const {
    return run([sql, binds](SqliteConnection& connection) { return connection.select(sql, binds); });
}

QFuture<ExecResult> SqlDatabase::customStatement(const QString& sql, const SqlValues& binds) const {
    return run([sql, binds](SqliteConnection& connection) { return connection.execute(sql, binds); });
}

}  // namespace norvex::sql
