#pragma once

// Conditions and orderings of typed selects. Column references come only from table
// declarations (TableObject::c); every value is a bound parameter, never SQL text.
//
//   const auto& t = db.ayah();
//   db.select(t, {.where = t.c(&AyahRow::surah) == 2 && t.c(&AyahRow::number).between(1, 5),
//                 .orderBy = {asc(t.c(&AyahRow::id))}});

#include "core/db/sql/sql_value.h"
#include "core/db/sql/table_declaration.h"

#include <QList>
#include <QString>

#include <optional>

namespace norvex::sql {

// An SQL condition with "?" placeholders and the values bound to them, in order.
struct Expr {
    QString sql;
    SqlValues binds;

    static Expr constant(bool value) { return Expr{value ? QStringLiteral("1") : QStringLiteral("0"), {}}; }
};

Expr operator&&(const Expr& a, const Expr& b);
Expr operator||(const Expr& a, const Expr& b);
Expr operator!(const Expr& a);

class ColumnRef {
public:
    ColumnRef(QString qualifiedSql, SqlType type) : sql_(std::move(qualifiedSql)), type_(type) {}
    // "table"."column", as written in statements.
    const QString& sql() const { return sql_; }
    SqlType type() const { return type_; }

    Expr operator==(const SqlValue& value) const { return compare("=", value); }
    Expr operator!=(const SqlValue& value) const { return compare("<>", value); }
    Expr operator<(const SqlValue& value) const { return compare("<", value); }
    Expr operator<=(const SqlValue& value) const { return compare("<=", value); }
    Expr operator>(const SqlValue& value) const { return compare(">", value); }
    Expr operator>=(const SqlValue& value) const { return compare(">=", value); }
    // Comparison of two columns (joins).
    Expr operator==(const ColumnRef& other) const { return Expr{sql_ + QLatin1String(" = ") + other.sql_, {}}; }

    Expr between(const SqlValue& low, const SqlValue& high) const;
    // An empty list matches no row.
    Expr isIn(const SqlValues& values) const;
    template <typename T>
    Expr isIn(const QList<T>& values) const {
        SqlValues binds;
        binds.reserve(values.size());
        for (const T& value : values) binds.append(SqlValue(value));
        return isIn(binds);
    }
    Expr isNull() const { return Expr{sql_ + QLatin1String(" IS NULL"), {}}; }
    Expr isNotNull() const { return Expr{sql_ + QLatin1String(" IS NOT NULL"), {}}; }

private:
    Expr compare(const char* op, const SqlValue& value) const;
    QString sql_;
    SqlType type_;
};

struct OrderingTerm {
    QString sql;
};
inline OrderingTerm asc(const ColumnRef& column) {
    return OrderingTerm{column.sql() + QLatin1String(" ASC")};
}
inline OrderingTerm desc(const ColumnRef& column) {
    return OrderingTerm{column.sql() + QLatin1String(" DESC")};
}

struct SelectOptions {
    std::optional<Expr> where = std::nullopt;
    QList<OrderingTerm> orderBy = {};
    std::optional<qint64> limit = std::nullopt;
};

// SELECT <columns> FROM <from> [WHERE ...] [ORDER BY ...] [LIMIT ?]; the binds are returned
// through `binds`.
QString selectSql(const QString& columns, const QString& from, const SelectOptions& options, SqlValues& binds);

}  // namespace norvex::sql
