#pragma once

// Reads of a few columns of a table instead of whole rows: every date-time a whole row carries
// costs a local-time conversion, wanted or not, and the reads on the plan statuses' and the
// dhikr log's paths use none of them.

#include "core/db/sql/row_ops.h"
#include "core/db/sql/table_info.h"

#include <optional>
#include <type_traits>

namespace norvex::sql {

namespace detail {
template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Calls `f` with the declared column of that member.
template <typename Decl, typename Row, typename Field, typename F>
void withColumnOf(const Decl& decl, Field Row::*member, F f) {
    decl.forEachColumn([&](const auto& column) {
        if constexpr (std::is_same_v<decltype(column.member), Field Row::*>)
            if (column.member == member) f(column);
    });
}
}  // namespace detail

// One result column read as a row field of type V would be: std::optional<V> for a nullable
// column; a NULL in any other fails with NullValueError naming `label`, as the row mapper does.
template <typename V>
V readColumn(const SqliteStatement& statement, int index, const char* label) {
    const SqlValue value = statement.columnValue(index);
    const auto name = [&] { return QString::fromUtf8(label); };
    if constexpr (detail::IsOptional<V>::value) {
        if (value.isNull()) return std::nullopt;
        return detail::readValue<typename V::value_type>(value, name);
    } else {
        if (value.isNull()) throw NullValueError(name() + QLatin1String(": unexpected null value"));
        return detail::readValue<V>(value, name);
    }
}

// The rows `tail` selects (WHERE, ORDER BY) with only the given fields read, as the row mapper
// reads them; every other field keeps its default.
template <typename Decl, typename... Members>
QList<typename Decl::RowType> selectFields(SqliteConnection& connection, const Decl& decl, const QString& tail,
                                           const SqlValues& binds, Members... members) {
    using Row = typename Decl::RowType;
    QStringList names;
    (detail::withColumnOf(
         decl, members, [&](const auto& column) { names.append(quoteIdentifier(QString::fromUtf8(column.sqlName))); }),
     ...);
    const QString sql = QLatin1String("SELECT ") + names.join(QLatin1String(", ")) + QLatin1String(" FROM ") +
                        quoteIdentifier(QString::fromUtf8(decl.sqlName)) + tail;
    QList<Row> rows;
    connection.forEachRow(sql, binds, [&](SqliteStatement& statement) {
        Row row{};
        int index = 0;
        (detail::withColumnOf(decl, members,
                              [&](const auto& column) {
                                  const SqlValue value = statement.columnValue(index++);
                                  detail::assignField(row, column, &value, [&] {
                                      return QString::fromUtf8(decl.sqlName) + QLatin1Char('.') +
                                             QString::fromUtf8(column.sqlName);
                                  });
                              }),
         ...);
        rows.append(std::move(row));
    });
    return rows;
}

}  // namespace norvex::sql
