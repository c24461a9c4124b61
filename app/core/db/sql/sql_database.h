#pragma once

// The base of the program's typed databases (content, glyph, user). It owns one connection
// (a worker thread with the SQLite handle), checks the schema version before the first
// statement, and offers typed selects, raw statements and transactions, all answered through
// futures. Subclasses add their table accessors, version and migration strategy.

#include "core/async/when_finished.h"
#include "core/db/sql/database_connection.h"
#include "core/db/sql/query.h"
#include "core/db/sql/row_ops.h"
#include "core/db/sql/table_object.h"
#include "core/db/sql/table_updates.h"
#include "core/db/sql/write_statements.h"

#include <QFuture>
#include <QMutex>
#include <QPointer>

#include <memory>
#include <optional>

namespace norvex::sql {

// What happens when the file's stored version (PRAGMA user_version) differs from the schema
// version: `onCreate` for a stored 0 (a new file), `onUpgrade` for any other value. When
// `storesVersion` is set, the schema version is written to the file afterwards.
struct MigrationStrategy {
    std::function<void(SqliteConnection&)> onCreate;
    std::function<void(SqliteConnection&, qint64 from, qint64 to)> onUpgrade;
    bool storesVersion = true;
};

// The default upgrade: there is no migration, so the open fails.
[[noreturn]] void failMissingMigration(const QString& database, qint64 from, qint64 to);

class SqlDatabase {
public:
    explicit SqlDatabase(std::shared_ptr<DatabaseConnection> connection);
    virtual ~SqlDatabase();
    SqlDatabase(const SqlDatabase&) = delete;
    SqlDatabase& operator=(const SqlDatabase&) = delete;

    virtual int schemaVersion() const = 0;
    // Default: creation does nothing, an upgrade fails (no migration), the version is stored.
    virtual MigrationStrategy migration() const;

    const std::shared_ptr<DatabaseConnection>& connection() const { return connection_; }

    // Runs `work(SqliteConnection&)` on the worker after the schema check. A failed check fails
    // this and every later call with the same error.
    template <typename F>
    auto run(F work) const {
        auto check = schemaCheck();
        return connection_->run(
            [check, tracker = tracker_, work = std::move(work)](SqliteConnection& connection) mutable {
                check->ensure(connection);
                if (tracker) tracker->attach(connection);
                // Reports the writes once nothing is left open, whether the work succeeded or not.
                struct AfterTask {
                    ChangeTracker* tracker;
                    SqliteConnection& connection;
                    ~AfterTask() {
                        if (tracker) tracker->afterTask(connection);
                    }
                } after{tracker.get(), connection};
                return work(connection);
            });
    }

    // Runs `work` inside one transaction on the worker; statements submitted meanwhile wait.
    template <typename F>
    auto transaction(F work) const {
        return run([work = std::move(work)](SqliteConnection& connection) mutable {
            using R = std::invoke_result_t<F&, SqliteConnection&>;
            if constexpr (std::is_void_v<R>) {
                connection.transaction([&] { work(connection); });
            } else {
                std::optional<R> result;
                connection.transaction([&] { result.emplace(work(connection)); });
                return std::move(*result);
            }
        });
    }

    // Raw statements with "?" placeholders and bound values.
    QFuture<ResultRows> customSelect(const QString& sql, const SqlValues& binds = {}) const;
    QFuture<ExecResult> customStatement(const QString& sql, const SqlValues& binds = {}) const;

    // Typed select of one table: its rows mapped to records.
    template <const auto& Decl>
    QFuture<QList<typename TableObject<Decl>::Row>> select(const TableObject<Decl>& table,
                                                           const SelectOptions& options = {}) const {
        SqlValues binds;
        const QString sql = selectSql(table.selectColumnsSql(), table.fromSql(), options, binds);
        return run([sql, binds](SqliteConnection& connection) {
            QList<typename TableObject<Decl>::Row> rows;
            connection.forEachRow(sql, binds,
                                  [&](SqliteStatement& statement) { rows.append(readRow(Decl, statement)); });
            return rows;
        });
    }

    // One row or none; more than one fails with StateError "Too many elements".
    template <const auto& Decl>
    QFuture<std::optional<typename TableObject<Decl>::Row>> selectSingle(const TableObject<Decl>& table,
                                                                         const SelectOptions& options) const {
        SelectOptions limited = options;
        limited.limit = 2;
        SqlValues binds;
        const QString sql = selectSql(table.selectColumnsSql(), table.fromSql(), limited, binds);
        return run([sql, binds](SqliteConnection& connection) {
            std::optional<typename TableObject<Decl>::Row> found;
            connection.forEachRow(sql, binds, [&](SqliteStatement& statement) {
                if (found) throw StateError(QStringLiteral("Too many elements"));
                found = readRow(Decl, statement);
            });
            return found;
        });
    }

    // Writes the present values of a companion to the rows matching `where`; answers with the
    // number of rows changed.
    template <typename CDecl>
    QFuture<qint64> update(const CDecl& decl, const typename CDecl::CompanionType& companion,
                           const std::optional<Expr>& where) const {
        return run([&decl, companion, where](SqliteConnection& connection) {
            return updateCompanion(connection, decl, companion, where).changes;
        });
    }
    // Deletes the rows of a table matching `where`; answers with the number of rows deleted.
    template <const auto& Decl>
    QFuture<qint64> deleteWhere(const TableObject<Decl>&, const std::optional<Expr>& where) const {
        return run([where](SqliteConnection& connection) { return sql::deleteWhere(connection, Decl, where).changes; });
    }

    // Change notices: only databases that enabled them (see enableChangeNotices) have them.
    bool hasChangeNotices() const { return tracker_ != nullptr; }
    const std::shared_ptr<TableUpdates>& tableUpdates() const;
    // Announces tables written by statements the hooks cannot see (joined with the others).
    void notifyTablesChanged(const QSet<QString>& tables) const;

    // A typed select that runs now and again after every committed write to its table;
    // `onRows` gets each result on the thread of `context`, in order (a result overtaken by a
    // newer one is dropped). The watch ends with the returned object.
    template <const auto& Decl>
    std::unique_ptr<QueryWatch> watch(const TableObject<Decl>& table, const SelectOptions& options, QObject* context,
                                      std::function<void(const QList<typename TableObject<Decl>::Row>&)> onRows,
                                      std::function<void(const QString&)> onError = {}) const {
        using Rows = QList<typename TableObject<Decl>::Row>;
        return watchMapped<Rows>(
            {table.actualTableName()}, context, [this, table, options] { return select(table, options); },
            std::move(onRows), std::move(onError));
    }
    // A raw select watched over the tables it reads.
    std::unique_ptr<QueryWatch> watchCustom(const QString& sql, const SqlValues& binds,
                                            const QSet<QString>& readsTables, QObject* context,
                                            std::function<void(const ResultRows&)> onRows,
                                            std::function<void(const QString&)> onError = {}) const;

    // Closes the connection after the statements already submitted.
    QFuture<void> close() const { return connection_->close(); }

    // A watch of any query over `tables`: `query` runs now and after every committed change of
    // one of them; each result reaches `onRows` on the thread of `context`, in order (a result
    // overtaken by a newer one is dropped). The watch ends with the returned object.
    template <typename Result>
    std::unique_ptr<QueryWatch> watchMapped(const QSet<QString>& tables, QObject* context,
                                            std::function<QFuture<Result>()> query,
                                            std::function<void(const Result&)> onRows,
                                            std::function<void(const QString&)> onError) const {
        auto generation = std::make_shared<quint64>(0);
        QPointer<QObject> guard(context);
        auto refresh = [query = std::move(query), onRows = std::move(onRows), onError = std::move(onError), generation,
                        guard] {
            const quint64 mine = ++*generation;
            QObject* target = guard.data();
            if (!target) return;
            // The watcher belongs to the context, so a result arriving after it is gone is dropped
            // the same way in every build.
            whenFinished(query(), target, [onRows, onError, generation, mine](QFuture<Result> done) {
                if (*generation != mine) return;
                QString failure;
                try {
                    done.waitForFinished();  // rethrows the failure
                    if (done.resultCount() == 0) failure = QStringLiteral("The query was cancelled");
                } catch (const std::exception& error) {
                    failure = QString::fromUtf8(error.what());
                }
                if (failure.isEmpty())
                    onRows(done.result());
                else if (onError)
                    onError(failure);
            });
        };
        return std::make_unique<QueryWatch>(tableUpdates(), tables, std::move(refresh));
    }

protected:
    // Turns on change notices and watched queries; call in the constructor of a database that
    // is written, on the thread that uses it (the notices arrive there).
    void enableChangeNotices();

private:
    struct SchemaCheck {
        QString name;
        int version = 0;
        MigrationStrategy strategy;
        bool done = false;
        std::exception_ptr error;
        void ensure(SqliteConnection& connection);  // worker thread only
    };
    std::shared_ptr<SchemaCheck> schemaCheck() const;

    std::shared_ptr<DatabaseConnection> connection_;
    std::shared_ptr<ChangeTracker> tracker_;
    mutable QMutex checkMutex_;
    mutable std::shared_ptr<SchemaCheck> check_;
};

}  // namespace norvex::sql
