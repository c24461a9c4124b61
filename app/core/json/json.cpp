/*
 * Turns bytes into Json and back, and reads members with their types checked. The strict member
 * readers go through requireMember, which settles presence first, then test the type and throw a
 * TypeError worded by expected(). Integer reads rest on isInteger, which settles the range before
 * get<qint64>() is called.
 */
#include "core/json/json.h"

#include <limits>

namespace norvex {

namespace {

// Tells integers from reals, which type_name() both calls "number"; without this a message could
// read "must be an integer, not number".
QString typeName(const Json& value) {
    if (value.is_number_integer()) return QStringLiteral("integer");
    if (value.is_number_float()) return QStringLiteral("real");
    return QString::fromLatin1(value.type_name());
}

QString expected(const char* key, const QString& where, const char* kind, const Json* got) {
    QString text =
        QStringLiteral("%1: member \"%2\" must be %3").arg(where, QString::fromUtf8(key), QString::fromLatin1(kind));
    if (got) text += QStringLiteral(", not %1").arg(typeName(*got));
    return text;
}

}  // namespace

Json parseJson(const QByteArray& utf8, const QString& source) {
    try {
        // Empty input is a syntax error too and ends in the FormatError below.
        return Json::parse(utf8.constBegin(), utf8.constEnd());
    } catch (const Json::exception& e) {
        throw FormatError(QStringLiteral("%1: not valid JSON (%2)").arg(source, QString::fromUtf8(e.what())));
    }
}

QByteArray dumpJson(const Json& value, bool indented) {
    const std::string text = indented ? value.dump(1) : value.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

bool isInteger(const Json& value) {
    // is_number_integer() is also true for unsigned values, so this test must come first:
    // 9223372036854775808 is refused, where get<qint64>() would turn it negative.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= std::uint64_t(INT64_MAX);
    return value.is_number_integer();
}

std::optional<int> jsonInt(const Json& value) {
    if (!isInteger(value)) return std::nullopt;
    const auto number = value.get<qint64>();
    // 2147483648 passes isInteger but not this test, so the result is none.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max()) return std::nullopt;
    return int(number);
}

// A member whose value is null gives a pointer to that null value, not nullptr. The pointer leads
// into the object and must not outlive it.
const Json* memberOf(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const Json& requireMember(const Json& object, const char* key, const QString& where) {
    if (!object.is_object()) throw TypeError(QStringLiteral("%1: expected an object").arg(where));
    const auto it = object.find(key);
    if (it == object.end() || it->is_null())
        throw TypeError(QStringLiteral("%1: required member \"%2\" is missing").arg(where, QString::fromUtf8(key)));
    // The reference leads into the object, so the document must outlive it.
    return *it;
}

const Json& requireObject(const Json& object, const char* key, const QString& where) {
    const Json& value = requireMember(object, key, where);
    if (!value.is_object()) throw TypeError(expected(key, where, "an object", &value));
    return value;
}

QString requireString(const Json& object, const char* key, const QString& where) {
    const Json& value = requireMember(object, key, where);
    if (!value.is_string()) throw TypeError(expected(key, where, "a string", &value));
    return jsonString(value);
}

qint64 requireInteger(const Json& object, const char* key, const QString& where) {
    const Json& value = requireMember(object, key, where);
    if (!isInteger(value)) throw TypeError(expected(key, where, "an integer", &value));
    return value.get<qint64>();
}

double requireNumber(const Json& object, const char* key, const QString& where) {
    const Json& value = requireMember(object, key, where);
    if (!value.is_number()) throw TypeError(expected(key, where, "a number", &value));
    return value.get<double>();
}

void requireType(const Json& value, Json::value_t type, const QString& what) {
    // The parser stores non-negative integers as number_unsigned, so a request for number_integer
    // accepts both kinds.
    if (value.type() != type && !(type == Json::value_t::number_integer && value.is_number_integer()))
        throw TypeError(QStringLiteral("%1 must be %2, not %3")
                            .arg(what, QString::fromLatin1(Json(type).type_name()), typeName(value)));
}

}  // namespace norvex
