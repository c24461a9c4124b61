/*
 * Converts SQL values to field types and back, throwing a TypeError where a kind has no accepted
 * conversion. Each reader switches on the stored kind and falls out of the switch to wrongType
 * when nothing fits, which is also how NULL ends. Date-times go through toInteger and so accept
 * the same kinds as integers.
 */
#include "core/db/sql/value_conversion.h"

#include "core/errors/errors.h"

#include <cmath>

namespace norvex::sql {
namespace {

[[noreturn]] void wrongType(const SqlValue& value, QStringView what, const char* expected) {
    throw TypeError(QStringLiteral("%1: expected %2, got %3")
                        .arg(what.toString(), QLatin1String(expected), value.toDisplayString()));
}

}  // namespace

qint64 toInteger(const SqlValue& value, QStringView what) {
    switch (value.kind()) {
        case SqlValueKind::integer:
            return value.integer();
        case SqlValueKind::real:
            // The cast drops the fraction toward zero: 2.9 reads as 2 and -2.9 as -2.
            return static_cast<qint64>(value.real());
        case SqlValueKind::text: {
            bool ok = false;
            const qint64 parsed = value.text().toLongLong(&ok);
            // The whole text has to be an integer: "12" gives 12, while "12.5" leaves ok false and
            // ends in the TypeError.
            if (ok) return parsed;
            break;
        }
        default:
            break;
    }
    wrongType(value, what, "an integer");
}

double toReal(const SqlValue& value, QStringView what) {
    switch (value.kind()) {
        case SqlValueKind::real:
            return value.real();
        case SqlValueKind::integer:
            // Integers beyond 2^53 in size may be rounded to the nearest double.
            return static_cast<double>(value.integer());
        case SqlValueKind::text: {
            bool ok = false;
            const double parsed = value.text().toDouble(&ok);
            if (ok) return parsed;
            break;
        }
        default:
            break;
    }
    wrongType(value, what, "a real");
}

QString toText(const SqlValue& value, QStringView what) {
    switch (value.kind()) {
        case SqlValueKind::text:
            return value.text();
        case SqlValueKind::integer:
            return QString::number(value.integer());
        case SqlValueKind::real:
            return realToText(value.real());
        case SqlValueKind::blob:
            return QString::fromUtf8(value.blob());
        default:
            break;
    }
    wrongType(value, what, "a text");
}

QByteArray toBlob(const SqlValue& value, QStringView what) {
    switch (value.kind()) {
        case SqlValueKind::blob:
            return value.blob();
        case SqlValueKind::text:
            return value.text().toUtf8();
        default:
            break;
    }
    wrongType(value, what, "a blob");
}

// Text is refused here, even "1", although toInteger would parse it.
bool toBool(const SqlValue& value, QStringView what) {
    switch (value.kind()) {
        case SqlValueKind::integer:
            return value.integer() != 0;
        case SqlValueKind::real:
            return value.real() != 0;
        default:
            break;
    }
    wrongType(value, what, "a boolean");
}

QDateTime toDateTime(const SqlValue& value, QStringView what) {
    return QDateTime::fromMSecsSinceEpoch(toInteger(value, what) * 1000);
}

SqlValue fromField(const QDateTime& value) {
    if (!value.isValid()) return SqlValue();
    // Division truncates: 1999 ms is stored as 1 and -1500 ms as -1, so a value read back can
    // differ from the original by less than a second.
    return SqlValue(value.toMSecsSinceEpoch() / 1000);
}

bool isNullLike(const SqlValue& value) {
    return value.isNull() || (value.kind() == SqlValueKind::real && std::isnan(value.real()));
}

}  // namespace norvex::sql
