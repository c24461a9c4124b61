#pragma once

// Declaring a table once. A declaration names the table, its row record, and one column per
// field of the record (SQL name, field name, member pointer, plus an SQL default, a client
// default or a constraint where the table has one); the primary key, keys of several unique
// columns and the indexes follow. Everything else (CREATE text, row mapping, to-columns, JSON
// and text forms, hash, integrity checks, selects and inserts) is generic over declarations.
//
//   struct ReciterRow { qint64 id = 0; QString nameAr; ...; QString riwaya;
//                       bool operator==(const ReciterRow&) const = default; };
//   inline constexpr auto reciterTableDecl = sql::table<ReciterRow>("reciter", "ReciterRow",
//       sql::col("id", "id", &ReciterRow::id), ...,
//       sql::col("riwaya", "riwaya", &ReciterRow::riwaya).withDefault("'hafs'"))
//       .withPrimaryKey({"id"});
//   NORVEX_TABLE_ROW(ReciterRow, reciterTableDecl)
//
// Field types: qint64 (INTEGER), double (REAL), QString (TEXT), QByteArray (BLOB), bool (INTEGER
// 0/1 under a CHECK), QDateTime (INTEGER seconds since the epoch); std::optional<T> of any of
// them makes the column nullable.

#include "core/db/sql/sql_value.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace norvex::sql {

enum class SqlType { integer, real, text, blob, boolean, dateTime };

enum class ColumnConstraint { none, unique, primaryKeyAutoincrement };

// A value computed by the application when an insert leaves the column out (a new UUID, now).
using ClientDefault = SqlValue (*)();

template <typename T>
struct FieldTraits;
template <>
struct FieldTraits<qint64> {
    using Value = qint64;
    static constexpr SqlType type = SqlType::integer;
    static constexpr bool nullable = false;
};
template <>
struct FieldTraits<double> {
    using Value = double;
    static constexpr SqlType type = SqlType::real;
    static constexpr bool nullable = false;
};
template <>
struct FieldTraits<QString> {
    using Value = QString;
    static constexpr SqlType type = SqlType::text;
    static constexpr bool nullable = false;
};
template <>
struct FieldTraits<QByteArray> {
    using Value = QByteArray;
    static constexpr SqlType type = SqlType::blob;
    static constexpr bool nullable = false;
};
template <>
struct FieldTraits<bool> {
    using Value = bool;
    static constexpr SqlType type = SqlType::boolean;
    static constexpr bool nullable = false;
};
template <>
struct FieldTraits<QDateTime> {
    using Value = QDateTime;
    static constexpr SqlType type = SqlType::dateTime;
    static constexpr bool nullable = false;
};
template <typename T>
struct FieldTraits<std::optional<T>> {
    using Value = T;
    static constexpr SqlType type = FieldTraits<T>::type;
    static constexpr bool nullable = true;
};

// A short list of column names (keys, index columns), usable in constant expressions.
struct NameList {
    static constexpr std::size_t capacity = 12;
    std::array<const char*, capacity> names{};
    std::size_t count = 0;

    constexpr NameList() = default;
    template <typename... S>
    requires(sizeof...(S) <= capacity && (std::is_convertible_v<S, const char*> && ...)) constexpr NameList(S... items)
        : names{{static_cast<const char*>(items)...}}, count(sizeof...(S)) {}

    constexpr const char* const* begin() const { return names.data(); }
    constexpr const char* const* end() const { return names.data() + count; }
    constexpr std::size_t size() const { return count; }
    constexpr bool empty() const { return count == 0; }
};

struct IndexDecl {
    const char* name = nullptr;
    NameList columns;
};

template <typename Row, typename Field>
struct ColumnDecl {
    using RowType = Row;
    using FieldType = Field;
    using Traits = FieldTraits<Field>;
    using ValueType = typename Traits::Value;
    static constexpr SqlType type = Traits::type;
    static constexpr bool nullable = Traits::nullable;

    const char* sqlName = nullptr;
    const char* fieldName = nullptr;
    Field Row::*member = nullptr;
    const char* sqlDefault = nullptr;  // an SQL literal: 'hafs', 0, 1.5
    ClientDefault clientDefault = nullptr;
    ColumnConstraint constraint = ColumnConstraint::none;

    constexpr ColumnDecl withDefault(const char* literal) const {
        ColumnDecl copy = *this;
        copy.sqlDefault = literal;
        return copy;
    }
    constexpr ColumnDecl withClientDefault(ClientDefault function) const {
        ColumnDecl copy = *this;
        copy.clientDefault = function;
        return copy;
    }
    constexpr ColumnDecl unique() const {
        ColumnDecl copy = *this;
        copy.constraint = ColumnConstraint::unique;
        return copy;
    }
    constexpr ColumnDecl primaryKeyAutoincrement() const {
        ColumnDecl copy = *this;
        copy.constraint = ColumnConstraint::primaryKeyAutoincrement;
        return copy;
    }
};

template <typename Row, typename Field>
constexpr ColumnDecl<Row, Field> col(const char* sqlName, const char* fieldName, Field Row::*member) {
    return ColumnDecl<Row, Field>{sqlName, fieldName, member};
}

namespace detail {
constexpr bool sameName(const char* a, const char* b) {
    return a && b && std::string_view(a) == std::string_view(b);
}
}  // namespace detail

template <typename Row, typename... Cols>
struct TableDecl {
    using RowType = Row;
    static constexpr std::size_t columnCount = sizeof...(Cols);
    static constexpr std::size_t maxUniqueKeys = 4;
    static constexpr std::size_t maxIndexes = 8;

    const char* sqlName = nullptr;
    const char* rowName = nullptr;  // the record's name, which opens its text form
    std::tuple<Cols...> columns;
    NameList primaryKey{};
    std::array<NameList, maxUniqueKeys> uniqueKeys{};
    std::size_t uniqueKeyCount = 0;
    std::array<IndexDecl, maxIndexes> indexes{};
    std::size_t indexCount = 0;

    constexpr TableDecl withPrimaryKey(NameList key) const {
        TableDecl copy = *this;
        copy.primaryKey = key;
        return copy;
    }
    // A UNIQUE constraint over several columns (a single unique column uses ColumnDecl::unique).
    constexpr TableDecl withUniqueKey(NameList key) const {
        TableDecl copy = *this;
        copy.uniqueKeys[copy.uniqueKeyCount++] = key;
        return copy;
    }
    constexpr TableDecl withIndex(const char* name, NameList indexColumns) const {
        TableDecl copy = *this;
        copy.indexes[copy.indexCount++] = IndexDecl{name, indexColumns};
        return copy;
    }

    template <typename F>
    constexpr void forEachColumn(F&& f) const {
        std::apply([&](const auto&... column) { (f(column), ...); }, columns);
    }

    constexpr bool hasColumn(const char* name) const {
        bool found = false;
        forEachColumn([&](const auto& column) { found = found || detail::sameName(column.sqlName, name); });
        return found;
    }

    // Every key and index names a declared column, and the lists fit: checked at compile time by
    // NORVEX_TABLE_ROW so that a misspelt key never reaches a CREATE statement.
    constexpr bool isValid() const {
        if (!sqlName || !rowName) return false;
        for (const char* name : primaryKey)
            if (!hasColumn(name)) return false;
        for (std::size_t i = 0; i < uniqueKeyCount; ++i)
            for (const char* name : uniqueKeys[i])
                if (!hasColumn(name)) return false;
        for (std::size_t i = 0; i < indexCount; ++i) {
            if (!indexes[i].name || indexes[i].columns.empty()) return false;
            for (const char* name : indexes[i].columns)
                if (!hasColumn(name)) return false;
        }
        bool columnsNamed = true;
        forEachColumn([&](const auto& column) {
            columnsNamed = columnsNamed && column.sqlName && column.fieldName && column.member;
        });
        return columnsNamed;
    }

    // The one integer column of a single-column primary key is SQLite's row id: an insert may
    // leave it out.
    constexpr bool isRowIdAlias(const char* name) const {
        if (primaryKey.size() != 1 || !detail::sameName(primaryKey.names[0], name)) return false;
        bool integer = false;
        forEachColumn([&](const auto& column) {
            if (detail::sameName(column.sqlName, name)) integer = column.type == SqlType::integer;
        });
        return integer;
    }

    template <typename Column>
    constexpr bool isRequiredOnInsert(const Column& column) const {
        return !Column::nullable && !column.sqlDefault && !column.clientDefault &&
               column.constraint != ColumnConstraint::primaryKeyAutoincrement && !isRowIdAlias(column.sqlName);
    }
};

template <typename Row, typename... Cols>
requires(std::is_same_v<typename Cols::RowType, Row>&&...) constexpr TableDecl<Row, Cols...> table(const char* sqlName,
                                                                                                   const char* rowName,
                                                                                                   Cols... columns) {
    return TableDecl<Row, Cols...>{sqlName, rowName, std::tuple<Cols...>(columns...)};
}

// Links a row record to its declaration, so that the generic operations (text form, JSON form,
// hash, to-columns) can be called on the record alone. Place it after the declaration, at
// namespace norvex scope.
template <typename Row>
struct RowTable;

template <typename Row>
concept TableRow = requires {
    RowTable<Row>::decl;
};

}  // namespace norvex::sql

#define NORVEX_TABLE_ROW(RowType, declaration)                                       \
    static_assert(declaration.isValid(), "invalid table declaration " #declaration); \
    template <>                                                                      \
    struct norvex::sql::RowTable<RowType> {                                          \
        static constexpr const auto& decl = declaration;                             \
    };
