/*
 * Decides whether an update feed is acceptable, whether it offers something newer and what its
 * installer is called on disk. Parsing checks the required members in turn and fills the result
 * only after they have passed; the version comparison then works on that result, and the file name
 * is derived from the address alone. The functions keep no state, and the accepted hosts come in
 * as an argument.
 */
#include "core/update/update_feed.h"

#include "core/errors/errors.h"
#include "core/json/json.h"

#include <QStringList>

#include <array>
#include <charconv>

namespace norvex {

namespace {

// A version text is exactly three dot-separated runs of ASCII digits.
std::optional<QStringList> versionParts(const QString& text) {
    // Empty parts are kept by the split, so "1..2" yields three parts and is refused below for its
    // empty one.
    const QStringList parts = text.split(u'.');
    if (parts.size() != 3) return std::nullopt;
    for (const QString& part : parts) {
        if (part.isEmpty()) return std::nullopt;
        for (const QChar c : part)
            if (c < u'0' || c > u'9') return std::nullopt;
    }
    return parts;
}

// The three numbers of a version text that `versionParts` accepted.
std::array<qint64, 3> versionNumbers(const QStringList& parts) {
    std::array<qint64, 3> numbers{};
    for (int i = 0; i < 3; ++i) {
        const QByteArray digits = parts[i].toLatin1();
        // The parts are known to be digits, so a failure here means overflow: 9223372036854775807
        // is the largest number that passes.
        const auto [end, error] = std::from_chars(digits.constData(), digits.constData() + digits.size(), numbers[i]);
        if (error != std::errc() || end != digits.constData() + digits.size())
            throw FormatError(QStringLiteral("version number too large: ") + parts[i]);
    }
    return numbers;
}

bool isSha256Text(const QString& text) {
    if (text.size() != 64) return false;
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'))) return false;
    return true;
}

bool isHostOf(const QString& host, const UpdateHosts& hosts) {
    // An unset host matches nothing; otherwise an address without a host would equal an empty
    // secondary one.
    const auto same = [&](const QString& h) { return !h.isEmpty() && host.compare(h, Qt::CaseInsensitive) == 0; };
    return same(hosts.primary) || same(hosts.secondary);
}

// The pointer refers into the document, so it is valid only while the document lives unchanged. A
// member of another type gives null, like a missing one.
const std::string* textMember(const Json& document, const char* key) {
    const Json* value = memberOf(document, key);
    return value && value->is_string() ? &value->get_ref<const std::string&>() : nullptr;
}

qint64 integerMember(const Json& document, const char* key) {
    const Json* value = memberOf(document, key);
    return value && isInteger(*value) ? value->get<qint64>() : 0;
}

}  // namespace

UpdateHosts defaultUpdateHosts() {
    return UpdateHosts{QStringLiteral(NORVEX_UPDATE_HOST), QStringLiteral(NORVEX_UPDATE_HOST_2)};
}

QUrl updateFeedAddress(const UpdateHosts& hosts) {
    if (hosts.primary.isEmpty()) return {};
    QUrl address;
    address.setScheme(QStringLiteral("https"));
    address.setHost(hosts.primary);
    address.setPath(QStringLiteral("/win/latest.json"));
    return address;
}

bool isTrustedInstallerUrl(const QString& text, const UpdateHosts& hosts) {
    const QUrl url(text, QUrl::TolerantMode);
    if (!url.isValid() || url.isRelative() || url.scheme() != QLatin1String("https")) return false;
    if (!isHostOf(url.host(), hosts)) return false;
    // Decoded, so that an encoded "%2e%2e" counts as the ".." it stands for.
    const QString path = url.path(QUrl::FullyDecoded);
    // The slash after "win" keeps out paths such as "/windows/a.exe". Two dots are refused
    // anywhere, even inside a name like "/win/a..b.exe".
    return path.startsWith(QLatin1String("/win/")) && !path.contains(QLatin1String(".."));
}

std::optional<UpdateFeed> parseUpdateFeed(const Json& document, const UpdateHosts& hosts) {
    if (!document.is_object()) return std::nullopt;
    const std::string* version = textMember(document, "version");
    if (!version || !versionParts(QString::fromStdString(*version))) return std::nullopt;
    const std::string* url = textMember(document, "url");
    if (!url || !isTrustedInstallerUrl(QString::fromStdString(*url), hosts)) return std::nullopt;
    const std::string* sha256 = textMember(document, "sha256");
    if (!sha256 || !isSha256Text(QString::fromStdString(*sha256))) return std::nullopt;
    UpdateFeed feed;
    feed.version = QString::fromStdString(*version);
    feed.url = QString::fromStdString(*url);
    // Digits of either case are accepted above; storing one case lets digests be compared as plain
    // text.
    feed.sha256 = QString::fromStdString(*sha256).toLower();
    // Build and size are optional: a wrong type becomes 0 and does not reject the feed.
    feed.build = integerMember(document, "build");
    feed.size = integerMember(document, "size");
    return feed;
}

bool isNewerUpdate(const UpdateFeed& feed, const QString& version, qint64 build) {
    const auto offered = versionParts(feed.version);
    const auto installed = versionParts(version);
    if (!offered || !installed) return false;
    // Compared as numbers, not text: 1.10.0 is newer than 1.9.5 because 10 > 9 decides at the
    // second place.
    const auto a = versionNumbers(*offered);
    const auto b = versionNumbers(*installed);
    for (int i = 0; i < 3; ++i)
        if (a[i] != b[i]) return a[i] > b[i];
    // Reached when the three numbers are equal: build 67 is newer than 66, while an equal build is
    // not. A feed without a build counts as 0 here.
    return build < feed.build;
}

QString installerFileName(const QString& url) {
    // The segment is cut from the encoded path before decoding: an encoded "/" stays inside it.
    const QByteArray path = QUrl(url, QUrl::TolerantMode).path(QUrl::FullyEncoded).toLatin1();
    // For "/win/a%2Fb.exe" the segment is "a%2Fb.exe", which decodes to "a/b.exe"; the slash is
    // outside the allowed set, so the fallback name is used.
    const QString name = QUrl::fromPercentEncoding(path.mid(path.lastIndexOf('/') + 1));
    const bool safe = !name.isEmpty() && name.size() <= 100 && name != QLatin1String(".") &&
                      name != QLatin1String("..") && std::all_of(name.cbegin(), name.cend(), [](QChar c) {
                          return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                                 c == u'.' || c == u'_' || c == u'-';
                      });
    return safe ? name : QStringLiteral("norvex-setup.exe");
}

}  // namespace norvex
