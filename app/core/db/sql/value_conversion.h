#pragma once

// Conversions between SQL values and the C++ types of row fields. Reading follows SQLite's own
// conversions where they are lossless enough to be meant (an integer read as a real, a number
// read as text); anything else fails with a TypeError naming `what` (a column or label).

#include "core/db/sql/sql_value.h"

#include <QDateTime>

namespace norvex::sql {

qint64 toInteger(const SqlValue& value, QStringView what);
double toReal(const SqlValue& value, QStringView what);
QString toText(const SqlValue& value, QStringView what);
QByteArray toBlob(const SqlValue& value, QStringView what);
// Any value other than 0 reads as true.
bool toBool(const SqlValue& value, QStringView what);
// Whole seconds since the epoch, read back as a local date-time.
QDateTime toDateTime(const SqlValue& value, QStringView what);

// Writing: a date-time is stored as whole seconds since the epoch, the fraction dropped toward
// zero; an invalid date-time has no value and becomes NULL. A null QString or QByteArray is
// written as empty text or an empty blob, never as NULL.
inline SqlValue fromField(qint64 value) {
    return SqlValue(value);
}
inline SqlValue fromField(double value) {
    return SqlValue(value);
}
inline SqlValue fromField(const QString& value) {
    return SqlValue(value.isNull() ? QStringLiteral("") : value);
}
inline SqlValue fromField(const QByteArray& value) {
    return SqlValue(value.isNull() ? QByteArray("") : value);
}
inline SqlValue fromField(bool value) {
    return SqlValue::fromBool(value);
}
SqlValue fromField(const QDateTime& value);

// SQLite stores a NaN as NULL, so a NaN counts as null wherever nullability is checked.
bool isNullLike(const SqlValue& value);

}  // namespace norvex::sql
