#pragma once

// The generic operations of every declared table, written once: the prefix-aware row mapper,
// to-columns, the ordered JSON form, the text form, the hash and the integrity check.

#include "core/db/sql/result_row.h"
#include "core/db/sql/sql_errors.h"
#include "core/db/sql/sqlite_connection.h"
#include "core/db/sql/table_declaration.h"
#include "core/db/sql/value_conversion.h"
#include "core/json/json.h"

#include <QHash>
#include <QList>
#include <QStringList>

#include <functional>
#include <ostream>

namespace norvex::sql {

// One bound value under its column's SQL name, in column order.
struct ColumnValue {
    QString sqlName;
    SqlValue value;
    bool operator==(const ColumnValue&) const = default;
};
using ColumnValues = QList<ColumnValue>;

struct IntegrityFailure {
    QString field;
    QString message;
    bool operator==(const IntegrityFailure&) const = default;
};
using VerificationResult = QList<IntegrityFailure>;

inline const QString kNotNullableMessage = QStringLiteral("The column is not nullable and has no default.");
inline const QString kRequiredMessage = QStringLiteral("The value is required but absent.");

// A custom JSON serializer of one field value (given as its SQL type and bound value); the
// default form is used when none is given.
using ValueSerializer = std::function<Json(SqlType type, const SqlValue& value)>;

namespace detail {

// Qt's qHash overloads of plain values, which a qHash of one of our types declared in an enclosing
// namespace before this header would otherwise hide from the field hashes below.
using ::qHash;

// Converts a stored value to a field's type. The exact storage class (an integer for a flag or a
// date-time) is taken directly; anything else goes through the converting readers. `label` makes
// the column's name for their messages, so it is called off the common path only: building it
// for every value was most of what mapping a row cost.
template <typename V, typename Label>
V readValue(const SqlValue& value, const Label& label) {
    if constexpr (std::is_same_v<V, qint64>) {
        if (value.kind() == SqlValueKind::integer) return value.integer();
        return toInteger(value, label());
    } else if constexpr (std::is_same_v<V, double>) {
        if (value.kind() == SqlValueKind::real) return value.real();
        return toReal(value, label());
    } else if constexpr (std::is_same_v<V, QString>) {
        if (value.kind() == SqlValueKind::text) return value.text();
        return sql::toText(value, label());
    } else if constexpr (std::is_same_v<V, QByteArray>) {
        if (value.kind() == SqlValueKind::blob) return value.blob();
        return toBlob(value, label());
    } else if constexpr (std::is_same_v<V, bool>) {
        if (value.kind() == SqlValueKind::integer) return value.integer() != 0;
        return toBool(value, label());
    } else if constexpr (std::is_same_v<V, QDateTime>) {
        if (value.kind() == SqlValueKind::integer) return QDateTime::fromMSecsSinceEpoch(value.integer() * 1000);
        return toDateTime(value, label());
    } else {
        static_assert(sizeof(V) == 0, "unsupported field type");
    }
}

template <typename Column, typename Label>
void assignField(typename Column::RowType& row, const Column& column, const SqlValue* value, const Label& label) {
    if (!value || value->isNull()) {
        if constexpr (Column::nullable)
            row.*(column.member) = std::nullopt;
        else
            throw NullValueError(label() + QLatin1String(": unexpected null value"));
        return;
    }
    row.*(column.member) = readValue<typename Column::ValueType>(*value, label);
}

// The field as a bound value; nullopt for a null field of a nullable column.
template <typename Column>
std::optional<SqlValue> fieldValue(const typename Column::RowType& row, const Column& column) {
    const auto& field = row.*(column.member);
    if constexpr (Column::nullable) {
        if (!field.has_value()) return std::nullopt;
        return fromField(*field);
    } else {
        return fromField(field);
    }
}

QString valueText(SqlType type, const SqlValue& value);
Json defaultJson(SqlType type, const SqlValue& value);

template <typename T>
std::size_t hashField(const T& value, std::size_t seed) {
    if constexpr (std::is_same_v<T, double>)
        return qHash(value == 0.0 ? 0.0 : value, seed);  // 0.0 and -0.0 compare equal
    else
        return qHash(value, seed);
}
template <typename T>
std::size_t hashField(const std::optional<T>& value, std::size_t seed) {
    return value ? hashField(*value, seed ^ 0x9e3779b9u) : qHash(0x51ed27u, seed);
}

// The value under the label `prefix` + "." + `name` (`name` alone without a prefix), the first
// such label as ResultRow::find gives it, found without building the label.
inline const SqlValue* findPrefixed(const ResultRow& row, QStringView prefix, QLatin1StringView name) {
    const qsizetype size = prefix.isEmpty() ? name.size() : prefix.size() + 1 + name.size();
    const QStringList& labels = row.labels();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const QStringView label(labels[i]);
        if (label.size() != size) continue;
        if (!prefix.isEmpty() && !(label.startsWith(prefix) && label[prefix.size()] == u'.')) continue;
        if (label.last(name.size()) == name) return &row.values()[i];
    }
    return nullptr;
}

}  // namespace detail

// Row mapper: reads each column under prefix + "." + SQL name (bare names without a prefix).
// A missing or NULL value in a column that is not nullable fails with NullValueError.
template <typename Decl>
typename Decl::RowType readRow(const Decl& decl, const ResultRow& resultRow, QStringView tablePrefix = {}) {
    typename Decl::RowType row{};
    decl.forEachColumn([&](const auto& column) {
        const QLatin1StringView name(column.sqlName);
        detail::assignField(row, column, detail::findPrefixed(resultRow, tablePrefix, name), [&] {
            return tablePrefix.isEmpty() ? QString(name) : tablePrefix.toString() + QLatin1Char('.') + name;
        });
    });
    return row;
}

// The same mapping straight from a statement whose result columns start at `firstColumn` and
// follow the declaration's column order (what the typed selects produce).
template <typename Decl>
typename Decl::RowType readRow(const Decl& decl, const SqliteStatement& statement, int firstColumn = 0) {
    typename Decl::RowType row{};
    int index = firstColumn;
    decl.forEachColumn([&](const auto& column) {
        const SqlValue value = statement.columnValue(index++);
        detail::assignField(row, column, &value, [&] {
            return QString::fromUtf8(decl.sqlName) + QLatin1Char('.') + QString::fromUtf8(column.sqlName);
        });
    });
    return row;
}

// To-columns: every field under its SQL name, in column order. With `skipNulls` a null field of
// a nullable column is left out (so an insert leaves the column to its default); otherwise it is
// bound as NULL.
template <typename Decl>
ColumnValues columnValues(const Decl& decl, const typename Decl::RowType& row, bool skipNulls = true) {
    ColumnValues values;
    values.reserve(static_cast<qsizetype>(Decl::columnCount));
    decl.forEachColumn([&](const auto& column) {
        std::optional<SqlValue> value = detail::fieldValue(row, column);
        if (!value && skipNulls) return;
        values.append(ColumnValue{QString::fromUtf8(column.sqlName), value.value_or(SqlValue())});
    });
    return values;
}

// JSON form: field names as keys, in column order.
template <typename Decl>
Json rowToJson(const Decl& decl, const typename Decl::RowType& row, const ValueSerializer& serializer = {}) {
    Json json = Json::object();
    decl.forEachColumn([&](const auto& column) {
        using Column = std::decay_t<decltype(column)>;
        const SqlValue value = detail::fieldValue(row, column).value_or(SqlValue());
        json[column.fieldName] =
            serializer ? serializer(Column::type, value) : detail::defaultJson(Column::type, value);
    });
    return json;
}

// Text form: "RowName(field: value, ...)", null as "null".
template <typename Decl>
QString rowToText(const Decl& decl, const typename Decl::RowType& row) {
    QStringList parts;
    decl.forEachColumn([&](const auto& column) {
        using Column = std::decay_t<decltype(column)>;
        const SqlValue value = detail::fieldValue(row, column).value_or(SqlValue());
        parts.append(QString::fromUtf8(column.fieldName) + QLatin1String(": ") +
                     detail::valueText(Column::type, value));
    });
    return QString::fromUtf8(decl.rowName) + QLatin1Char('(') + parts.join(QLatin1String(", ")) + QLatin1Char(')');
}

template <typename Decl>
std::size_t rowHash(const Decl& decl, const typename Decl::RowType& row, std::size_t seed = 0) {
    std::size_t hash = seed;
    decl.forEachColumn(
        [&](const auto& column) { hash = detail::hashField(row.*(column.member), hash * 31 + 0x9e3779b9u); });
    return hash;
}

// Integrity check of a whole row: every present value of a column that is not nullable must be
// a value (a NaN, which SQLite would store as NULL, or an invalid date-time fails).
template <typename Decl>
VerificationResult checkIntegrity(const Decl& decl, const typename Decl::RowType& row) {
    VerificationResult failures;
    decl.forEachColumn([&](const auto& column) {
        using Column = std::decay_t<decltype(column)>;
        const std::optional<SqlValue> value = detail::fieldValue(row, column);
        if (!value) return;  // a null field of a nullable column is left out
        if (!Column::nullable && isNullLike(*value))
            failures.append(IntegrityFailure{QString::fromUtf8(column.fieldName), kNotNullableMessage});
    });
    return failures;
}

// The invalid-data error of a failed check: the record's text form, then one failure a line.
InvalidDataError invalidDataError(const QString& recordText, const VerificationResult& failures);

// Generic forms on a row record alone (for records linked with NORVEX_TABLE_ROW).
template <TableRow Row>
QString toText(const Row& row) {
    return rowToText(RowTable<Row>::decl, row);
}
template <TableRow Row>
Json toJson(const Row& row, const ValueSerializer& serializer = {}) {
    return rowToJson(RowTable<Row>::decl, row, serializer);
}
template <TableRow Row>
ColumnValues columnValues(const Row& row, bool skipNulls = true) {
    return columnValues(RowTable<Row>::decl, row, skipNulls);
}

// ----- writing -------------------------------------------------------------------------------

enum class InsertMode { insert, insertOrReplace, insertOrIgnore };

// INSERT [OR REPLACE|OR IGNORE] INTO "t" ("a", "b") VALUES (?, ?) — or DEFAULT VALUES for none.
QString insertSql(QStringView tableName, const ColumnValues& values, InsertMode mode);
SqlValues bindsOf(const ColumnValues& values);

// Inserts one row on a connection (the builder and fixture path, and the worker's own use).
// The row is checked first; a failed check raises InvalidDataError and runs no SQL.
template <typename Decl>
ExecResult insertRow(SqliteConnection& connection, const Decl& decl, const typename Decl::RowType& row,
                     InsertMode mode = InsertMode::insert) {
    const VerificationResult failures = checkIntegrity(decl, row);
    if (!failures.isEmpty()) throw invalidDataError(rowToText(decl, row), failures);
    const ColumnValues values = columnValues(decl, row, true);
    return connection.execute(insertSql(QString::fromUtf8(decl.sqlName), values, mode), bindsOf(values));
}

template <TableRow Row>
ExecResult insertRow(SqliteConnection& connection, const Row& row, InsertMode mode = InsertMode::insert) {
    return insertRow(connection, RowTable<Row>::decl, row, mode);
}

// Inserts many rows in one transaction.
template <typename Decl>
void insertRows(SqliteConnection& connection, const Decl& decl, const QList<typename Decl::RowType>& rows,
                InsertMode mode = InsertMode::insert) {
    connection.transaction([&] {
        for (const auto& row : rows) insertRow(connection, decl, row, mode);
    });
}

template <TableRow Row>
void insertRows(SqliteConnection& connection, const QList<Row>& rows, InsertMode mode = InsertMode::insert) {
    insertRows(connection, RowTable<Row>::decl, rows, mode);
}

// Every row of a table in the file's order, mapped (for tools, tests and checks).
template <typename Decl>
QList<typename Decl::RowType> readAllRows(SqliteConnection& connection, const Decl& decl,
                                          const QString& orderBy = QString()) {
    QStringList names;
    decl.forEachColumn([&](const auto& column) {
        names.append(QLatin1Char('"') + QString::fromUtf8(column.sqlName) + QLatin1Char('"'));
    });
    QString sql = QLatin1String("SELECT ") + names.join(QLatin1String(", ")) + QLatin1String(" FROM \"") +
                  QString::fromUtf8(decl.sqlName) + QLatin1Char('"');
    if (!orderBy.isEmpty()) sql += QLatin1String(" ORDER BY ") + orderBy;
    QList<typename Decl::RowType> rows;
    connection.forEachRow(sql, {}, [&](SqliteStatement& statement) { rows.append(readRow(decl, statement)); });
    return rows;
}

}  // namespace norvex::sql

namespace norvex {

// Hash and printing of every linked row record, found by argument-dependent lookup.
template <sql::TableRow Row>
std::size_t qHash(const Row& row, std::size_t seed = 0) {
    return sql::rowHash(sql::RowTable<Row>::decl, row, seed);
}

template <sql::TableRow Row>
std::ostream& operator<<(std::ostream& out, const Row& row) {
    return out << sql::toText(row).toStdString();
}

}  // namespace norvex
