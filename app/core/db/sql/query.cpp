/*
 * Builds SQL text and its bound values side by side, so that the n-th "?" in the text always
 * belongs to the n-th entry of the binds. ColumnRef produces single comparisons, the operators
 * join them into larger conditions, and selectSql places the result in a whole statement.
 */
#include "core/db/sql/query.h"

#include <QStringList>

// GCC 12 at -O2 and above reports a "maybe uninitialized" QString inside std::variant when a
// SqlValue is appended to a list (a known false positive of its variant analysis).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace norvex::sql {

// Each side gets its own parentheses, so an OR inside an AND keeps its grouping. Joining "x = ?"
// bound to 2 with "y = ?" bound to 5 gives "(x = ?) AND (y = ?)" with binds 2, 5; the binds are
// joined in the same left-to-right order as the text.
Expr operator&&(const Expr& a, const Expr& b) {
    return Expr{QLatin1Char('(') + a.sql + QLatin1String(") AND (") + b.sql + QLatin1Char(')'), a.binds + b.binds};
}

Expr operator||(const Expr& a, const Expr& b) {
    return Expr{QLatin1Char('(') + a.sql + QLatin1String(") OR (") + b.sql + QLatin1Char(')'), a.binds + b.binds};
}

Expr operator!(const Expr& a) {
    return Expr{QLatin1String("NOT (") + a.sql + QLatin1Char(')'), a.binds};
}

Expr ColumnRef::compare(const char* op, const SqlValue& value) const {
    Expr expr{sql_ + QLatin1Char(' ') + QLatin1String(op) + QLatin1String(" ?"), {}};
    expr.binds.append(value);
    return expr;
}

Expr ColumnRef::between(const SqlValue& low, const SqlValue& high) const {
    Expr expr{sql_ + QLatin1String(" BETWEEN ? AND ?"), {}};
    expr.binds.append(low);
    expr.binds.append(high);
    return expr;
}

// Three values give "IN (?, ?, ?)". An empty list gives "IN ()", which SQLite accepts and which
// matches no row.
Expr ColumnRef::isIn(const SqlValues& values) const {
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i) marks.append(QStringLiteral("?"));
    return Expr{sql_ + QLatin1String(" IN (") + marks.join(QLatin1String(", ")) + QLatin1Char(')'), values};
}

QString selectSql(const QString& columns, const QString& from, const SelectOptions& options, SqlValues& binds) {
    QString sql = QLatin1String("SELECT ") + columns + QLatin1String(" FROM ") + from;
    // Drops whatever the caller's list held, since leftover values would shift every later
    // placeholder.
    binds.clear();
    if (options.where) {
        sql += QLatin1String(" WHERE ") + options.where->sql;
        binds += options.where->binds;
    }
    if (!options.orderBy.isEmpty()) {
        QStringList terms;
        for (const OrderingTerm& term : options.orderBy) terms.append(term.sql);
        sql += QLatin1String(" ORDER BY ") + terms.join(QLatin1String(", "));
    }
    // Bound last because its placeholder follows those of WHERE; the ordering terms add no binds.
    if (options.limit) {
        sql += QLatin1String(" LIMIT ?");
        binds.emplaceBack(*options.limit);
    }
    return sql;
}

}  // namespace norvex::sql
