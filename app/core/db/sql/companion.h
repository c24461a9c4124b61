#pragma once

// Companions: partial rows for inserts and updates. A companion holds one Value<T> per column,
// in column order; a value is absent (the column is not written) or present (written, a
// present null writing NULL). A companion is declared once against its table:
//
//   struct BookmarkSetsCompanion { sql::Value<qint64> id = {}; sql::Value<QString> name = {}; ...
//                                  bool operator==(const BookmarkSetsCompanion&) const = default; };
//   inline constexpr auto bookmarkSetsCompanionDecl = sql::companion<BookmarkSetsCompanion>(
//       bookmarkSetsTableDecl, "BookmarkSetsCompanion", &BookmarkSetsCompanion::id, ...);
//
// Checks and client defaults follow the table's declaration: an insert check reports required
// columns that are absent, every check reports a present null in a column that is not nullable,
// and an insert fills absent columns that have a client default (a new UUID, now).

#include "core/db/sql/row_ops.h"

#include <utility>

namespace norvex::sql {

template <typename T>
class Value {
public:
    Value() = default;  // absent
    template <typename U>
    requires std::is_constructible_v<T, U&&> Value(U&& value) : present_(true), value_(std::forward<U>(value)) {}
    static Value absent() { return Value(); }

    bool present() const { return present_; }
    const T& value() const { return value_; }
    bool operator==(const Value&) const = default;

private:
    bool present_ = false;
    T value_{};
};

template <typename Companion, typename Decl, typename... Members>
struct CompanionDecl {
    using CompanionType = Companion;
    using Declaration = Decl;
    const Decl* table = nullptr;
    const char* name = nullptr;
    std::tuple<Members...> members;
    // SQLite's own row number, for tables whose key is not a single integer column.
    Value<qint64> Companion::*rowid = nullptr;
    // Personal data: a failed check names the companion, its fields and the reasons, never the
    // values (an error message may end up in a crash or log report).
    bool redacted = false;

    constexpr CompanionDecl withRedactedText() const {
        CompanionDecl copy = *this;
        copy.redacted = true;
        return copy;
    }

    constexpr CompanionDecl withRowId(Value<qint64> Companion::*member) const {
        CompanionDecl copy = *this;
        copy.rowid = member;
        return copy;
    }

    // Calls f(column, member) for each column in order.
    template <typename F>
    constexpr void forEachPair(F&& f) const {
        forEachPairImpl(std::forward<F>(f), std::index_sequence_for<Members...>{});
    }

private:
    template <typename F, std::size_t... I>
    constexpr void forEachPairImpl(F&& f, std::index_sequence<I...>) const {
        (f(std::get<I>(table->columns), std::get<I>(members)), ...);
    }
};

namespace detail {
template <typename Companion, typename Decl, typename... Members, std::size_t... I>
constexpr bool membersMatch(std::index_sequence<I...>) {
    using Columns = std::decay_t<decltype(std::declval<Decl>().columns)>;
    return (std::is_same_v<std::tuple_element_t<I, std::tuple<Members...>>,
                           Value<typename std::tuple_element_t<I, Columns>::FieldType> Companion::*> &&
            ...);
}
}  // namespace detail

// Declares a companion: one member per column of `table`, in column order, each a Value of the
// column's field type (checked at compile time).
template <typename Companion, typename Decl, typename... Members>
constexpr auto companion(const Decl& table, const char* name, Members... members) {
    static_assert(sizeof...(Members) == Decl::columnCount, "a companion has one value per column");
    static_assert(detail::membersMatch<Companion, Decl, Members...>(std::index_sequence_for<Members...>{}),
                  "each companion value must be a Value of its column's field type, in column order");
    return CompanionDecl<Companion, Decl, Members...>{&table, name, std::tuple<Members...>(members...)};
}

// Every present value under its SQL name, in column order ("rowid" last); absent values are
// left out and a present null is bound as NULL.
template <typename CDecl>
ColumnValues companionValues(const CDecl& decl, const typename CDecl::CompanionType& companion) {
    ColumnValues values;
    decl.forEachPair([&](const auto& column, auto member) {
        const auto& value = companion.*member;
        if (!value.present()) return;
        using Column = std::decay_t<decltype(column)>;
        SqlValue bound;
        if constexpr (Column::nullable) {
            if (value.value().has_value()) bound = fromField(*value.value());
        } else {
            bound = fromField(value.value());
        }
        values.append(ColumnValue{QString::fromUtf8(column.sqlName), bound});
    });
    if (decl.rowid && (companion.*decl.rowid).present())
        values.append(ColumnValue{QStringLiteral("rowid"), SqlValue((companion.*decl.rowid).value())});
    return values;
}

// The integrity check of a companion. With `isInserting`, a required column that is absent
// fails; in every check a present null (or NaN, or invalid date-time) in a column that is not
// nullable fails. Failures are keyed by field name, in column order.
template <typename CDecl>
VerificationResult checkIntegrity(const CDecl& decl, const typename CDecl::CompanionType& companion, bool isInserting) {
    VerificationResult failures;
    decl.forEachPair([&](const auto& column, auto member) {
        using Column = std::decay_t<decltype(column)>;
        const auto& value = companion.*member;
        const QString field = QString::fromUtf8(column.fieldName);
        if (!value.present()) {
            if (isInserting && decl.table->isRequiredOnInsert(column))
                failures.append(IntegrityFailure{field, kRequiredMessage});
            return;
        }
        if constexpr (!Column::nullable) {
            if (isNullLike(fromField(value.value()))) failures.append(IntegrityFailure{field, kNotNullableMessage});
        }
    });
    return failures;
}

// "Name(field: Value(v), other: Value.absent())", with ", rowid: ..." last where there is one.
template <typename CDecl>
QString companionToText(const CDecl& decl, const typename CDecl::CompanionType& companion) {
    QStringList parts;
    auto describe = [](bool present, SqlType type, const SqlValue& bound) {
        return present ? QLatin1String("Value(") + detail::valueText(type, bound) + QLatin1Char(')')
                       : QStringLiteral("Value.absent()");
    };
    decl.forEachPair([&](const auto& column, auto member) {
        using Column = std::decay_t<decltype(column)>;
        const auto& value = companion.*member;
        SqlValue bound;
        if (value.present()) {
            if constexpr (Column::nullable) {
                if (value.value().has_value()) bound = fromField(*value.value());
            } else {
                bound = fromField(value.value());
            }
        }
        parts.append(QString::fromUtf8(column.fieldName) + QLatin1String(": ") +
                     describe(value.present(), Column::type, bound));
    });
    if (decl.rowid) {
        const auto& rowid = companion.*decl.rowid;
        parts.append(QStringLiteral("rowid: ") + describe(rowid.present(), SqlType::integer,
                                                          rowid.present() ? SqlValue(rowid.value()) : SqlValue()));
    }
    return QString::fromUtf8(decl.name) + QLatin1Char('(') + parts.join(QLatin1String(", ")) + QLatin1Char(')');
}

// The invalid-data error of a failed companion check: the text form, or only the companion's
// and table's names for a redacted companion.
template <typename CDecl>
InvalidDataError companionError(const CDecl& decl, const typename CDecl::CompanionType& companion,
                                const VerificationResult& failures) {
    if (decl.redacted)
        return invalidDataError(QString::fromUtf8(decl.name) + QLatin1String(" (") +
                                    QString::fromUtf8(decl.table->sqlName) + QLatin1Char(')'),
                                failures);
    return invalidDataError(companionToText(decl, companion), failures);
}

// The values an insert writes: the companion is checked (InvalidDataError, nothing written,
// when it fails), then every absent column with a client default gets that default's value.
template <typename CDecl>
ColumnValues insertValues(const CDecl& decl, const typename CDecl::CompanionType& companion) {
    const VerificationResult failures = checkIntegrity(decl, companion, true);
    if (!failures.isEmpty()) throw companionError(decl, companion, failures);
    const ColumnValues given = companionValues(decl, companion);
    ColumnValues values;
    decl.forEachPair([&](const auto& column, auto member) {
        const QString name = QString::fromUtf8(column.sqlName);
        if ((companion.*member).present()) {
            for (const ColumnValue& value : given)
                if (value.sqlName == name) values.append(value);
        } else if (column.clientDefault) {
            values.append(ColumnValue{name, column.clientDefault()});
        }
    });
    if (decl.rowid && (companion.*decl.rowid).present()) values.append(given.last());
    return values;
}

template <typename CDecl>
ExecResult insertCompanion(SqliteConnection& connection, const CDecl& decl,
                           const typename CDecl::CompanionType& companion, InsertMode mode = InsertMode::insert) {
    const ColumnValues values = insertValues(decl, companion);
    return connection.execute(insertSql(QString::fromUtf8(decl.table->sqlName), values, mode), bindsOf(values));
}

}  // namespace norvex::sql
