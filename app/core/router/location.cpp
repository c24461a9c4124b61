#include "core/router/location.h"

#include "core/router/percent_encoding.h"

#include <QByteArray>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace norvex {

Location Location::parse(const QString& text) {
    // Qt reads only the structure: it is given every character beyond ASCII escaped, and what it
    // gives back escaped is decoded here, since its own decoding turns noncharacters into U+FFFD
    // and a character beyond the BMP given to it as it is may lose half of itself.
    static const QByteArray everyAscii = [] {
        QByteArray ascii(0x80, '\0');
        for (int c = 0; c < 0x80; ++c) ascii[c] = char(c);
        return ascii;
    }();
    const QUrl url(percentEncoded(text, QLatin1StringView(everyAscii)), QUrl::TolerantMode);
    Location location;
    location.path = percentDecoded(url.path(QUrl::FullyEncoded));
    if (!location.path.startsWith(u'/')) location.path.prepend(u'/');
    // Empty segments carry nothing, and a path written back as "//…" would read as a host.
    static const QRegularExpression repeatedSlashes(QStringLiteral("/{2,}"));
    location.path.replace(repeatedSlashes, QStringLiteral("/"));
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyEncoded))
        location.query.append({percentDecoded(key), percentDecoded(value)});
    return location;
}

QString Location::toString() const {
    QString text = percentEncoded(path, QLatin1StringView("/"));
    for (int i = 0; i < query.size(); ++i) {
        text += i == 0 ? u'?' : u'&';
        text += percentEncoded(query[i].first) + u'=' + percentEncoded(query[i].second);
    }
    return text;
}

std::optional<QString> Location::value(const QString& key) const {
    for (const auto& [k, v] : query)
        if (k == key) return v;
    return std::nullopt;
}

std::optional<qint64> parseRouteInteger(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) return std::nullopt;
    for (int i = 0; i < trimmed.size(); ++i) {
        const QChar c = trimmed[i];
        if (i == 0 && (c == u'+' || c == u'-') && trimmed.size() > 1) continue;
        if (c < u'0' || c > u'9') return std::nullopt;
    }
    bool ok = false;
    const qint64 value = trimmed.toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

std::optional<qint64> queryInteger(const Location& location, const QString& key) {
    const auto text = location.value(key);
    return text ? parseRouteInteger(*text) : std::nullopt;
}

bool queryFlag(const Location& location, const QString& key) {
    return location.value(key) == QStringLiteral("1");
}

}  // namespace norvex
