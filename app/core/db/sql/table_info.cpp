/*
 * Renders a table description as SQLite schema text and looks up its columns by name. createSql
 * puts the table statement, assembled from each column's definitionSql, ahead of the index
 * statements, and names pass through quoteIdentifier on the way. Nothing here runs SQL or changes
 * the description.
 */
#include "core/db/sql/table_info.h"

namespace norvex::sql {

QString quoteIdentifier(QStringView name) {
    QString quoted = name.toString();
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString sqlTypeName(SqlType type) {
    switch (type) {
        case SqlType::integer:
        case SqlType::boolean:
        case SqlType::dateTime:
            return QStringLiteral("INTEGER");
        case SqlType::real:
            return QStringLiteral("REAL");
        case SqlType::text:
            return QStringLiteral("TEXT");
        case SqlType::blob:
            return QStringLiteral("BLOB");
    }
    return {};
}

QString ColumnInfo::definitionSql() const {
    QString sql = quoteIdentifier(sqlName) + QLatin1Char(' ') + sqlTypeName(type);
    sql += nullable ? QLatin1String(" NULL") : QLatin1String(" NOT NULL");
    // The default is pasted in as written, so a text default has to carry its own SQL quotes.
    if (!sqlDefault.isNull()) sql += QLatin1String(" DEFAULT ") + sqlDefault;
    switch (constraint) {
        case ColumnConstraint::unique:
            sql += QLatin1String(" UNIQUE");
            break;
        case ColumnConstraint::primaryKeyAutoincrement:
            sql += QLatin1String(" PRIMARY KEY AUTOINCREMENT");
            break;
        case ColumnConstraint::none:
            break;
    }
    // Plain INTEGER storage would accept 2, so the check limits it to 0 and 1. A nullable column
    // still takes NULL, because NULL IN (0, 1) gives NULL and SQLite fails a check only on a zero
    // result.
    if (type == SqlType::boolean)
        sql += QLatin1String(" CHECK (") + quoteIdentifier(sqlName) + QLatin1String(" IN (0, 1))");
    return sql;
}

namespace {
QString quotedList(const QStringList& names) {
    QStringList quoted;
    for (const QString& name : names) quoted.append(quoteIdentifier(name));
    return quoted.join(QLatin1String(", "));
}
}  // namespace

QString TableInfo::createTableSql() const {
    QStringList parts;
    bool autoincrement = false;
    for (const ColumnInfo& c : columns) {
        parts.append(c.definitionSql());
        autoincrement = autoincrement || c.constraint == ColumnConstraint::primaryKeyAutoincrement;
    }
    QString sql = QLatin1String("CREATE TABLE IF NOT EXISTS ") + quoteIdentifier(sqlName) + QLatin1String(" (") +
                  parts.join(QLatin1String(", "));
    // SQLite takes AUTOINCREMENT only on a column's own PRIMARY KEY and allows one primary key per
    // table, so the table-level clause is left out once a column has declared it.
    if (!primaryKey.isEmpty() && !autoincrement)
        sql += QLatin1String(", PRIMARY KEY (") + quotedList(primaryKey) + QLatin1Char(')');
    for (const QStringList& key : uniqueKeys) sql += QLatin1String(", UNIQUE (") + quotedList(key) + QLatin1Char(')');
    sql += QLatin1String(");");
    return sql;
}

QStringList TableInfo::createIndexSql() const {
    QStringList statements;
    for (const IndexInfo& index : indexes)
        statements.append(QLatin1String("CREATE INDEX IF NOT EXISTS ") + quoteIdentifier(index.name) +
                          QLatin1String(" ON ") + quoteIdentifier(sqlName) + QLatin1String(" (") +
                          quotedList(index.columns) + QLatin1String(");"));
    return statements;
}

QStringList TableInfo::createSql() const {
    // The table comes first because CREATE INDEX fails while its table does not exist.
    return QStringList{createTableSql()} + createIndexSql();
}

// Compares case-sensitively, unlike SQLite's own matching of names, and stops at the first match.
qsizetype TableInfo::columnIndex(QStringView name) const {
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (columns[i].sqlName == name) return i;
    return -1;
}

const ColumnInfo* TableInfo::column(QStringView name) const {
    const qsizetype index = columnIndex(name);
    // The pointer refers into columns, so it holds only while that list is neither changed nor
    // destroyed.
    return index < 0 ? nullptr : &columns[index];
}

QStringList TableInfo::columnNames() const {
    QStringList names;
    for (const ColumnInfo& c : columns) names.append(c.sqlName);
    return names;
}

}  // namespace norvex::sql
