/*
 * Turns SQL values into readable text, with reals in a form that cannot be mistaken for integers.
 */
#include "core/db/sql/sql_value.h"

#include <charconv>
#include <cmath>

namespace norvex::sql {

QString realToText(double value) {
    if (std::isnan(value)) return QStringLiteral("NaN");
    // Handled before to_chars, whose "inf" has neither a point nor an "e" and would become "inf.0"
    // below.
    if (std::isinf(value)) return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the length comes from its end pointer.
    QString text = QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
    // 3.0 comes out as "3" and becomes "3.0"; "1e+30" stays as it is.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) text += QLatin1String(".0");
    return text;
}

QString SqlValue::toDisplayString() const {
    switch (kind()) {
        case SqlValueKind::null:
            return QStringLiteral("null");
        case SqlValueKind::integer:
            return QString::number(integer());
        case SqlValueKind::real:
            return realToText(real());
        case SqlValueKind::text:
            return text();
        case SqlValueKind::blob: {
            QStringList bytes;
            // The cast keeps bytes above 127 positive: 0xFF gives 255, not -1.
            for (const char byte : blob()) bytes << QString::number(static_cast<unsigned char>(byte));
            return QLatin1Char('[') + bytes.join(QLatin1String(", ")) + QLatin1Char(']');
        }
    }
    return {};
}

}  // namespace norvex::sql
