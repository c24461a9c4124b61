#pragma once

// One SQL value as SQLite stores it: NULL, a 64-bit integer, a double, UTF-8 text or a blob.
// Binds take these; raw result rows hold them; the typed rows convert from and to them.

#include <QByteArray>
#include <QList>
#include <QString>

#include <concepts>
#include <variant>

namespace norvex::sql {

enum class SqlValueKind { null, integer, real, text, blob };

class SqlValue {
public:
    SqlValue() = default;
    SqlValue(std::nullptr_t) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) SqlValue(I value) : value_(static_cast<qint64>(value)) {}
    SqlValue(double value) : value_(value) {}
    SqlValue(const QString& value) : value_(value) {}
    SqlValue(const char* utf8) : value_(QString::fromUtf8(utf8)) {}
    SqlValue(const char16_t* value) : value_(QString::fromUtf16(value)) {}
    SqlValue(QLatin1String value) : value_(QString(value)) {}
    SqlValue(const QByteArray& value) : value_(value) {}
    // Booleans are stored as 1 and 0; explicit so that a pointer never turns into a bind.
    static SqlValue fromBool(bool value) { return SqlValue(value ? 1 : 0); }

    SqlValueKind kind() const { return static_cast<SqlValueKind>(value_.index()); }
    bool isNull() const { return kind() == SqlValueKind::null; }

    // Exact accessors: valid only for the matching kind.
    qint64 integer() const { return std::get<qint64>(value_); }
    double real() const { return std::get<double>(value_); }
    const QString& text() const { return std::get<QString>(value_); }
    const QByteArray& blob() const { return std::get<QByteArray>(value_); }

    // A readable form for messages and the text form of raw rows: NULL as "null".
    QString toDisplayString() const;

    bool operator==(const SqlValue& other) const = default;

private:
    std::variant<std::monostate, qint64, double, QString, QByteArray> value_;
};

using SqlValues = QList<SqlValue>;

// Writes a double the way the text and JSON forms of rows do: the shortest text that reads back
// as the same double, with ".0" added to a whole number ("1.0", "0.25", "1e+21").
QString realToText(double value);

}  // namespace norvex::sql
