#pragma once

// UPDATE, DELETE and insert-with-update-on-conflict built from declarations and companions,
// and transactions that join an enclosing one. Column names come only from the declarations;
// every value is a bound parameter. All of it runs on the connection's worker (inside
// SqlDatabase::run or ::transaction).

#include "core/db/sql/companion.h"
#include "core/db/sql/query.h"
#include "core/db/sql/table_info.h"

#include <functional>
#include <optional>

namespace norvex::sql {

// UPDATE "t" SET "a" = ?, "b" = ? [WHERE ...]; the binds are returned through `binds`.
QString updateSql(QStringView tableName, const ColumnValues& values, const std::optional<Expr>& where,
                  SqlValues& binds);
// DELETE FROM "t" WHERE ... (a missing condition is written "WHERE 1", so that every deleted
// row is reported to the change hooks).
QString deleteSql(QStringView tableName, const std::optional<Expr>& where, SqlValues& binds);
// INSERT INTO "t" (...) VALUES (...) ON CONFLICT ("k", ...) DO UPDATE SET "c" = "excluded"."c", ...
// `updateColumns` empty: every inserted column that is not part of the conflict target.
QString upsertSql(QStringView tableName, const ColumnValues& values, const QStringList& conflictTarget,
                  const QStringList& updateColumns);

// Writes the present values of `companion` to the rows that match `where` (every row when
// none). The companion is checked as an update: only present values are looked at. An empty
// companion writes nothing and reports 0 rows.
template <typename CDecl>
ExecResult updateCompanion(SqliteConnection& connection, const CDecl& decl,
                           const typename CDecl::CompanionType& companion, const std::optional<Expr>& where) {
    const VerificationResult failures = checkIntegrity(decl, companion, false);
    if (!failures.isEmpty()) throw companionError(decl, companion, failures);
    const ColumnValues values = companionValues(decl, companion);
    if (values.isEmpty()) return ExecResult{};
    SqlValues binds;
    const QString sql = updateSql(QString::fromUtf8(decl.table->sqlName), values, where, binds);
    return connection.execute(sql, binds);
}

template <typename Decl>
ExecResult deleteWhere(SqliteConnection& connection, const Decl& decl, const std::optional<Expr>& where) {
    SqlValues binds;
    const QString sql = deleteSql(QString::fromUtf8(decl.sqlName), where, binds);
    return connection.execute(sql, binds);
}

// Inserts the companion (checked and given its client defaults as any insert); when a row with
// the same `conflictTarget` values exists, updates that row's `updateColumns` with the incoming
// values instead, keeping its other columns (and its row id).
template <typename CDecl>
ExecResult upsertCompanion(SqliteConnection& connection, const CDecl& decl,
                           const typename CDecl::CompanionType& companion, const QStringList& conflictTarget,
                           const QStringList& updateColumns = {}) {
    const ColumnValues values = insertValues(decl, companion);
    return connection.execute(upsertSql(QString::fromUtf8(decl.table->sqlName), values, conflictTarget, updateColumns),
                              bindsOf(values));
}

// Runs `work` in a transaction of its own, or, when one is already open on the connection, as
// part of it: nothing is committed until the outermost transaction ends, and a failure anywhere
// rolls the whole of it back.
void joinTransaction(SqliteConnection& connection, const std::function<void()>& work);

}  // namespace norvex::sql
