#pragma once

// The run-time description of a declared table: what the CREATE text, the builders and the
// schema checks read. Made from a declaration by `tableInfo<decl>()` (built once, kept).

#include "core/db/sql/table_declaration.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace norvex::sql {

struct ColumnInfo {
    QString sqlName;
    QString fieldName;
    SqlType type = SqlType::integer;
    bool nullable = false;
    bool requiredOnInsert = false;
    QString sqlDefault;  // null when the column has none
    bool hasClientDefault = false;
    ColumnConstraint constraint = ColumnConstraint::none;

    // "name" TYPE NOT NULL [DEFAULT literal] [constraint]
    QString definitionSql() const;
    bool operator==(const ColumnInfo&) const = default;
};

struct IndexInfo {
    QString name;
    QStringList columns;
    bool operator==(const IndexInfo&) const = default;
};

struct TableInfo {
    QString sqlName;
    QString rowName;
    QList<ColumnInfo> columns;
    QStringList primaryKey;
    QList<QStringList> uniqueKeys;
    QList<IndexInfo> indexes;

    // CREATE TABLE IF NOT EXISTS "t" ("a" INTEGER NOT NULL, ..., PRIMARY KEY ("a"));
    QString createTableSql() const;
    // One CREATE INDEX IF NOT EXISTS statement per declared index.
    QStringList createIndexSql() const;
    // The table's statement followed by its index statements.
    QStringList createSql() const;

    // Position of a column in the column list, -1 when the table has none of that name.
    qsizetype columnIndex(QStringView sqlName) const;
    const ColumnInfo* column(QStringView sqlName) const;
    QStringList columnNames() const;

    bool operator==(const TableInfo&) const = default;
};

// SQL identifiers are always written between double quotes (a quote inside is doubled).
QString quoteIdentifier(QStringView name);
QString sqlTypeName(SqlType type);

template <typename Decl>
TableInfo makeTableInfo(const Decl& decl) {
    TableInfo info;
    info.sqlName = QString::fromUtf8(decl.sqlName);
    info.rowName = QString::fromUtf8(decl.rowName);
    decl.forEachColumn([&](const auto& column) {
        using Column = std::decay_t<decltype(column)>;
        ColumnInfo c;
        c.sqlName = QString::fromUtf8(column.sqlName);
        c.fieldName = QString::fromUtf8(column.fieldName);
        c.type = Column::type;
        c.nullable = Column::nullable;
        c.requiredOnInsert = decl.isRequiredOnInsert(column);
        if (column.sqlDefault) c.sqlDefault = QString::fromUtf8(column.sqlDefault);
        c.hasClientDefault = column.clientDefault != nullptr;
        c.constraint = column.constraint;
        info.columns.append(c);
    });
    for (const char* name : decl.primaryKey) info.primaryKey.append(QString::fromUtf8(name));
    for (std::size_t i = 0; i < decl.uniqueKeyCount; ++i) {
        QStringList key;
        for (const char* name : decl.uniqueKeys[i]) key.append(QString::fromUtf8(name));
        info.uniqueKeys.append(key);
    }
    for (std::size_t i = 0; i < decl.indexCount; ++i) {
        IndexInfo index{QString::fromUtf8(decl.indexes[i].name), {}};
        for (const char* name : decl.indexes[i].columns) index.columns.append(QString::fromUtf8(name));
        info.indexes.append(index);
    }
    return info;
}

template <const auto& Decl>
const TableInfo& tableInfo() {
    static const TableInfo info = makeTableInfo(Decl);
    return info;
}

}  // namespace norvex::sql
