#pragma once

// A query of the user database watched over the tables it reads: it runs now and again after
// every committed change of one of them, and its result, mapped on the database's worker,
// reaches `onValue` on the thread of `context` in order (a result overtaken by a newer one is
// dropped). The watch ends with the returned object.

#include "core/db/sql/sql_database.h"

#include <QFuture>
#include <QSet>

#include <functional>
#include <memory>

namespace norvex {

template <typename T>
std::unique_ptr<sql::QueryWatch> watchQuery(const sql::SqlDatabase& database, QSet<QString> tables, QObject* context,
                                            std::function<QFuture<T>()> query, std::function<void(const T&)> onValue,
                                            std::function<void(const QString&)> onError = {}) {
    return database.watchMapped<T>(tables, context, std::move(query), std::move(onValue), std::move(onError));
}

// "SELECT "a", "b", ... FROM "t"": every declared column of a table, in declaration order, so
// that readRow maps the statement directly.
template <const auto& Decl>
QString selectAllSql() {
    QStringList names;
    for (const sql::ColumnInfo& column : sql::tableInfo<Decl>().columns)
        names.append(sql::quoteIdentifier(column.sqlName));
    return QLatin1String("SELECT ") + names.join(QLatin1String(", ")) + QLatin1String(" FROM ") +
           sql::quoteIdentifier(sql::tableInfo<Decl>().sqlName);
}

// The rows of `sql` (which selects every column of Decl in order) mapped to records.
template <const auto& Decl>
QList<typename std::decay_t<decltype(Decl)>::RowType> selectRows(sql::SqliteConnection& connection, const QString& sql,
                                                                 const sql::SqlValues& binds = {}) {
    QList<typename std::decay_t<decltype(Decl)>::RowType> rows;
    connection.forEachRow(sql, binds,
                          [&](sql::SqliteStatement& statement) { rows.append(sql::readRow(Decl, statement)); });
    return rows;
}

}  // namespace norvex
