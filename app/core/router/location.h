#pragma once

// A router location such as "/mushaf?s=2&a=255": the path and the query pairs in their order,
// and how route arguments are read from it.

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace norvex {

struct Location {
    QString path;                            // percent-decoded, starts with "/", never "//"
    QList<QPair<QString, QString>> query{};  // decoded, in their order

    // Reads "/path?query"; a missing or relative path reads as "/", and runs of "/" as one, so
    // parse(toString(parse(x))) == parse(x) for every text.
    static Location parse(const QString& text);
    // Percent-encodes every value, so no value can add a key or a path segment, and every text
    // (noncharacters and lone surrogates too) reads back as it was.
    QString toString() const;

    // The first value of `key`, or none.
    std::optional<QString> value(const QString& key) const;
    bool has(const QString& key) const { return value(key).has_value(); }
    Location& add(const QString& key, const QString& value) {
        query.append({key, value});
        return *this;
    }

    bool operator==(const Location&) const = default;
};

// The standard integer parse: optional sign, surrounding white space ignored; anything else,
// an empty value or a missing key gives none.
std::optional<qint64> parseRouteInteger(const QString& text);
std::optional<qint64> queryInteger(const Location& location, const QString& key);
// True exactly when the value is "1".
bool queryFlag(const Location& location, const QString& key);

}  // namespace norvex
