/*
 * Reads a group id out of a link by testing scheme and host, then the shape of the path, then the
 * characters of the id, and gives nothing at the first test that fails.
 */
#include "features/khatma/services/khatma_services.h"

#include <QRegularExpression>

namespace norvex {

std::optional<QString> parseGroupKhatmaId(const QUrl& link) {
    if (link.scheme() != u"norvex" || link.host() != u"khatma") return std::nullopt;
    // Empty parts are dropped, so "/group/abc/" splits into "group" and "abc" and a trailing slash
    // does no harm.
    const QStringList segments = link.path(QUrl::FullyDecoded).split(u'/', Qt::SkipEmptyParts);
    if (segments.size() != 2 || segments[0] != u"group") return std::nullopt;
    // Ids are short tokens; anything else is not a group link.
    static const QRegularExpression token(QStringLiteral("^[A-Za-z0-9_-]{1,64}$"));
    if (!token.match(segments[1]).hasMatch()) return std::nullopt;
    return segments[1];
}

QFuture<void> syncWeeklyReminder(ReminderScheduler&, const AppSettings&) {
    return QtFuture::makeReadyFuture();
}

QFuture<void> syncKahfReminder(ReminderScheduler&, const AppSettings&) {
    return QtFuture::makeReadyFuture();
}

}  // namespace norvex
