/*
 * Turns column values into display text, JSON, error messages and INSERT statements. The two value
 * converters combine the declared column type with the stored value, since booleans and date-times
 * are both held as integers. insertSql and bindsOf each walk a ColumnValues list in order, so they
 * must be given the same list for placeholders and binds to agree.
 */
#include "core/db/sql/row_ops.h"

#include "core/db/sql/table_info.h"

namespace norvex::sql {
namespace detail {

QString valueText(SqlType type, const SqlValue& value) {
    // NULL is handled first because the boolean and date-time cases read the value as an integer.
    if (value.isNull()) return QStringLiteral("null");
    switch (type) {
        case SqlType::boolean:
            return value.integer() != 0 ? QStringLiteral("true") : QStringLiteral("false");
        case SqlType::dateTime:
            // The column holds whole seconds and Qt expects milliseconds: 90 becomes 90000. The
            // text is in local time, and its millisecond part is always 000.
            return QDateTime::fromMSecsSinceEpoch(value.integer() * 1000)
                .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        default:
            return value.toDisplayString();
    }
}

// Chooses by the stored kind and consults the declared type only for integers. A stored 1 becomes
// true in a boolean column, 1000 in a date-time column and 1 elsewhere.
Json defaultJson(SqlType type, const SqlValue& value) {
    switch (value.kind()) {
        case SqlValueKind::null:
            return Json(nullptr);
        case SqlValueKind::integer:
            if (type == SqlType::boolean) return Json(value.integer() != 0);
            if (type == SqlType::dateTime) return Json(value.integer() * 1000);
            return Json(value.integer());
        case SqlValueKind::real:
            return Json(value.real());
        case SqlValueKind::text:
            return norvex::toJson(value.text());
        case SqlValueKind::blob: {
            Json bytes = Json::array();
            // Goes through unsigned char so that byte 0xFF becomes 255 and not -1 where char is
            // signed.
            for (const char byte : value.blob()) bytes.push_back(static_cast<int>(static_cast<unsigned char>(byte)));
            return bytes;
        }
    }
    return Json(nullptr);
}

}  // namespace detail

// The first line carries recordText, followed by one "field: message" line per failure in the
// order given.
InvalidDataError invalidDataError(const QString& recordText, const VerificationResult& failures) {
    QStringList lines{QStringLiteral("Invalid data: %1").arg(recordText)};
    for (const IntegrityFailure& failure : failures)
        lines.append(failure.field + QLatin1String(": ") + failure.message);
    return InvalidDataError(lines.join(QLatin1Char('\n')));
}

QString insertSql(QStringView tableName, const ColumnValues& values, InsertMode mode) {
    QString sql = QStringLiteral("INSERT ");
    if (mode == InsertMode::insertOrReplace) sql += QLatin1String("OR REPLACE ");
    if (mode == InsertMode::insertOrIgnore) sql += QLatin1String("OR IGNORE ");
    sql += QLatin1String("INTO ") + quoteIdentifier(tableName);
    // SQL has no form with an empty column list, so a row without values is inserted with DEFAULT
    // VALUES and has no placeholders.
    if (values.isEmpty()) return sql + QLatin1String(" DEFAULT VALUES");
    QStringList names;
    QStringList marks;
    for (const ColumnValue& value : values) {
        names.append(quoteIdentifier(value.sqlName));
        marks.append(QStringLiteral("?"));
    }
    return sql + QLatin1String(" (") + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (") +
           marks.join(QLatin1String(", ")) + QLatin1Char(')');
}

SqlValues bindsOf(const ColumnValues& values) {
    SqlValues binds;
    binds.reserve(values.size());
    for (const ColumnValue& value : values) binds.append(value.value);
    return binds;
}

}  // namespace norvex::sql
