/*
 * Decides from the environment and the text of a URL alone, with no name lookup, whether a request
 * may go out, and builds the error for a refused one.
 */
#include "core/net/network_guard.h"

#include <QHostAddress>

namespace norvex {

bool loopbackOnlyNetwork() {
    return qgetenv(kNetworkGuardVariable) == kLoopbackOnly;
}

bool isLoopbackHost(const QString& host) {
    QString name = host;
    if (name.startsWith(u'[') && name.endsWith(u']')) name = name.mid(1, name.size() - 2);
    if (name.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
    // Only complete dotted quads: QHostAddress also reads shorthand such as "127.1".
    const QHostAddress address(name);
    if (address.protocol() == QAbstractSocket::IPv4Protocol)
        return name.count(u'.') == 3 && (address.toIPv4Address() >> 24) == 127;
    if (address.protocol() == QAbstractSocket::IPv6Protocol)
        return address == QHostAddress(QHostAddress::LocalHostIPv6);
    return false;
}

bool networkGuardRefuses(const QUrl& url) {
    if (!loopbackOnlyNetwork()) return false;
    if (url.host().isEmpty() && (url.isLocalFile() || url.scheme().isEmpty())) return false;
    return !isLoopbackHost(url.host());
}

HttpError refusedHostError(const QUrl& url) {
    // The text Qt Network gives a host it cannot find.
    return HttpError(HttpFailureKind::hostNotFound, QStringLiteral("Host %1 not found").arg(url.host()));
}

}  // namespace norvex
