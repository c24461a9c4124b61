#pragma once

// A table object: one declared table bound to one database object (and an optional alias).
// The database's accessors create one per table and always return that same object. It gives
// the column references for conditions, the row mapper and the integrity check.

#include "core/db/sql/query.h"
#include "core/db/sql/row_ops.h"
#include "core/db/sql/table_info.h"

#include <QHash>

#include <functional>

namespace norvex::sql {

class SqlDatabase;

template <const auto& Decl>
class TableObject {
public:
    using Declaration = std::decay_t<decltype(Decl)>;
    using Row = typename Declaration::RowType;

    explicit TableObject(const SqlDatabase* database, QString alias = QString())
        : database_(database), alias_(std::move(alias)) {}

    static constexpr const Declaration& declaration() { return Decl; }
    static const TableInfo& info() { return tableInfo<Decl>(); }

    const SqlDatabase* database() const { return database_; }
    const QString& actualTableName() const { return info().sqlName; }
    // The alias when there is one, else the SQL name: what column references are qualified by.
    const QString& aliasedName() const { return alias_.isEmpty() ? info().sqlName : alias_; }
    const QList<ColumnInfo>& columns() const { return info().columns; }
    const QStringList& primaryKey() const { return info().primaryKey; }

    TableObject aliased(const QString& alias) const { return TableObject(database_, alias); }

    // The column that holds `member`, qualified by the table's alias.
    template <typename Field>
    ColumnRef c(Field Row::*member) const {
        const char* name = nullptr;
        SqlType type = SqlType::integer;
        Decl.forEachColumn([&](const auto& column) {
            using Column = std::decay_t<decltype(column)>;
            if constexpr (std::is_same_v<typename Column::FieldType, Field>) {
                if (column.member == member) {
                    name = column.sqlName;
                    type = Column::type;
                }
            }
        });
        if (!name) throw StateError(QStringLiteral("%1: no column for that field").arg(info().sqlName));
        return ColumnRef(quoteIdentifier(aliasedName()) + QLatin1Char('.') + quoteIdentifier(QString::fromUtf8(name)),
                         type);
    }

    // Row mapper over a result row read by label (see readRow).
    Row map(const ResultRow& row, QStringView tablePrefix = {}) const { return readRow(Decl, row, tablePrefix); }
    // The same mapper as a function value, for mapping a list of rows in one pass.
    std::function<Row(const ResultRow&, QStringView)> mapper() const {
        return [](const ResultRow& row, QStringView prefix) { return readRow(Decl, row, prefix); };
    }

    VerificationResult checkIntegrity(const Row& row) const { return sql::checkIntegrity(Decl, row); }

    // "alias"."a", "alias"."b", ... in column order.
    QString selectColumnsSql() const {
        QStringList names;
        const QString qualifier = quoteIdentifier(aliasedName()) + QLatin1Char('.');
        for (const ColumnInfo& column : columns()) names.append(qualifier + quoteIdentifier(column.sqlName));
        return names.join(QLatin1String(", "));
    }
    // "table", or "table" "alias".
    QString fromSql() const {
        QString from = quoteIdentifier(actualTableName());
        if (!alias_.isEmpty()) from += QLatin1Char(' ') + quoteIdentifier(alias_);
        return from;
    }

    bool operator==(const TableObject& other) const {
        return database_ == other.database_ && aliasedName() == other.aliasedName();
    }

private:
    const SqlDatabase* database_;
    QString alias_;
};

template <const auto& Decl>
std::size_t qHash(const TableObject<Decl>& table, std::size_t seed = 0) {
    return qHashMulti(seed, table.aliasedName(), table.actualTableName(), static_cast<const void*>(table.database()));
}

}  // namespace norvex::sql
