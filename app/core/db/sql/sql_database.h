#pragma once

// The base of the program's typed databases (content, glyph, user). It owns one connection
// (a worker thread with the SQLite handle), checks the schema version before the first
// statement, and offers typed selects, raw statements and transactions, all answered through
// futures. Subclasses add their table accessors, version and migration strategy.

#include "core/db/sql/database_connection.h"
#include "core/db/sql/query.h"
#include "core/db/sql/row_ops.h"
#include "core/db/sql/table_object.h"

#include <QFuture>
#include <QMutex>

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
        return connection_->run([check, work = std::move(work)](SqliteConnection& connection) mutable {
            check->ensure(connection);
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

    // Closes the connection after the statements already submitted.
    QFuture<void> close() const { return connection_->close(); }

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
    mutable QMutex checkMutex_;
    mutable std::shared_ptr<SchemaCheck> check_;
};

}  // namespace norvex::sql
