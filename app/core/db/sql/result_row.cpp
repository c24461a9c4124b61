/*
 * Reads values of one result row by column label. Every reader goes through find(), then hands a
 * non-null value to the conversion functions together with the label. The plain readers use
 * require(), which rejects NULL, while the optional ones turn NULL into nullopt.
 */
#include "core/db/sql/result_row.h"

#include "core/db/sql/sql_errors.h"
#include "core/db/sql/value_conversion.h"

namespace norvex::sql {

// The position of a label is also the position of its value, so both lists must run in parallel.
// When two columns share a label, the first one wins. The pointer refers into this row's own
// values and must not outlive them.
const SqlValue* ResultRow::find(QStringView label) const {
    const QStringList& names = *labels_;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i] == label) return &values_[i];
    return nullptr;
}

// Absence is tested before NULL, so a misspelled label gives StateError and a NULL under a correct
// one gives NullValueError.
const SqlValue& ResultRow::require(QStringView label) const {
    const SqlValue* value = find(label);
    if (!value) throw StateError(QStringLiteral("The result has no column \"%1\"").arg(label.toString()));
    if (value->isNull()) throw NullValueError(QStringLiteral("%1: unexpected null value").arg(label.toString()));
    return *value;
}

qint64 ResultRow::integer(QStringView label) const {
    return toInteger(require(label), label);
}
double ResultRow::real(QStringView label) const {
    return toReal(require(label), label);
}
QString ResultRow::text(QStringView label) const {
    return sql::toText(require(label), label);
}
QByteArray ResultRow::blob(QStringView label) const {
    return toBlob(require(label), label);
}

// Does not use require(), because NULL is a valid answer here. An unknown label still throws, so
// nullopt always means a stored NULL.
std::optional<qint64> ResultRow::optionalInteger(QStringView label) const {
    const SqlValue* value = find(label);
    if (!value) throw StateError(QStringLiteral("The result has no column \"%1\"").arg(label.toString()));
    if (value->isNull()) return std::nullopt;
    return toInteger(*value, label);
}

std::optional<double> ResultRow::optionalReal(QStringView label) const {
    const SqlValue* value = find(label);
    if (!value) throw StateError(QStringLiteral("The result has no column \"%1\"").arg(label.toString()));
    if (value->isNull()) return std::nullopt;
    return toReal(*value, label);
}

std::optional<QString> ResultRow::optionalText(QStringView label) const {
    const SqlValue* value = find(label);
    if (!value) throw StateError(QStringLiteral("The result has no column \"%1\"").arg(label.toString()));
    if (value->isNull()) return std::nullopt;
    return sql::toText(*value, label);
}

}  // namespace norvex::sql
