#pragma once

// Every document the program stores or sends goes through nlohmann's ordered_json: it keeps
// member order, tells integers from reals and writes a whole real as "1.0".

#include "core/errors/errors.h"
#include "core/json/json_fwd.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace norvex {

// Parses UTF-8 text. A syntax error or invalid UTF-8 fails with a FormatError whose message
// names `source` (a file or asset path) so the user or developer knows which document is bad.
Json parseJson(const QByteArray& utf8, const QString& source);

// Writes with one-space indents (the form of every stored document) or compactly.
QByteArray dumpJson(const Json& value, bool indented = true);

inline QString jsonString(const Json& value) {
    return QString::fromStdString(value.get_ref<const std::string&>());
}
inline Json toJson(const QString& text) {
    return Json(text.toStdString());
}

// The member `key` of `object`, or null when it has none or `object` is not an object: for
// documents whose members are all optional.
const Json* memberOf(const Json& object, const char* key);

// Strict member readers for asset documents: a missing member, null, or another JSON type fails
// with a TypeError naming the member and the document.
const Json& requireMember(const Json& object, const char* key, const QString& where);
const Json& requireObject(const Json& object, const char* key, const QString& where);
QString requireString(const Json& object, const char* key, const QString& where);
qint64 requireInteger(const Json& object, const char* key, const QString& where);
double requireNumber(const Json& object, const char* key, const QString& where);
void requireType(const Json& value, Json::value_t type, const QString& what);
// A JSON number that is an integer (signed or unsigned) in the range of qint64.
bool isInteger(const Json& value);
// The value as an int when it is an integer within int's range; none for reals, texts and larger
// integers, which a cast would silently turn into another number.
std::optional<int> jsonInt(const Json& value);

}  // namespace norvex
