/*
 * Builds the text of UPDATE, DELETE and upsert statements and runs work inside a transaction.
 * Values appear in the text as ? marks, so the order of the binds must match the order in which
 * the marks are written.
 */
#include "core/db/sql/write_statements.h"

namespace norvex::sql {

QString updateSql(QStringView tableName, const ColumnValues& values, const std::optional<Expr>& where,
                  SqlValues& binds) {
    QStringList assignments;
    for (const ColumnValue& value : values) assignments.append(quoteIdentifier(value.sqlName) + QLatin1String(" = ?"));
    // The SET values go in before the condition's binds because their marks stand first; values
    // must not be empty, or SET would have no assignments.
    binds += bindsOf(values);
    QString sql = QLatin1String("UPDATE ") + quoteIdentifier(tableName) + QLatin1String(" SET ") +
                  assignments.join(QLatin1String(", "));
    if (where) {
        sql += QLatin1String(" WHERE ") + where->sql;
        binds += where->binds;
    }
    return sql;
}

QString deleteSql(QStringView tableName, const std::optional<Expr>& where, SqlValues& binds) {
    QString sql = QLatin1String("DELETE FROM ") + quoteIdentifier(tableName) + QLatin1String(" WHERE ");
    if (where) {
        sql += where->sql;
        binds += where->binds;
    } else {
        // Without a WHERE clause SQLite may clear the table in one step and skip the update hook.
        sql += QLatin1Char('1');
    }
    return sql;
}

QString upsertSql(QStringView tableName, const ColumnValues& values, const QStringList& conflictTarget,
                  const QStringList& updateColumns) {
    QStringList target;
    for (const QString& name : conflictTarget) target.append(quoteIdentifier(name));
    QStringList updated = updateColumns;
    // With inserted columns k and a and the target k, only a is updated. If the target covers
    // every inserted column the list stays empty, and the statement becomes DO NOTHING.
    if (updated.isEmpty()) {
        for (const ColumnValue& value : values)
            if (!conflictTarget.contains(value.sqlName)) updated.append(value.sqlName);
    }
    QString sql = insertSql(tableName, values, InsertMode::insert);
    if (updated.isEmpty())
        return sql + QLatin1String(" ON CONFLICT (") + target.join(QLatin1String(", ")) + QLatin1String(") DO NOTHING");
    QStringList assignments;
    // "excluded" is SQLite's name for the row that failed to insert, so the update reuses its
    // values and needs no further binds.
    for (const QString& name : updated)
        assignments.append(quoteIdentifier(name) + QLatin1String(" = \"excluded\".") + quoteIdentifier(name));
    return sql + QLatin1String(" ON CONFLICT (") + target.join(QLatin1String(", ")) +
           QLatin1String(") DO UPDATE SET ") + assignments.join(QLatin1String(", "));
}

void joinTransaction(SqliteConnection& connection, const std::function<void()>& work) {
    // SQLite cannot nest BEGIN, so the work runs directly and its exceptions pass on to the
    // enclosing transaction.
    if (connection.inTransaction()) {
        work();
        return;
    }
    connection.transaction(work);
}

}  // namespace norvex::sql
