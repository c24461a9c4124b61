/*
 * Sends the updater's requests one hop at a time, comparing each redirect target with the address
 * that answered. The sending function calls itself from its continuation with one redirect fewer
 * left, and unwrap flattens the nested futures into one for the caller. Turning a received body
 * into UTF-8 is a separate step on a complete response.
 */
#include "core/update/update_requests.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"

#include <QStringDecoder>

namespace norvex {

namespace {
// Lets a missing port equal the scheme's usual one, so https without a port matches https with
// 443.
int defaultPort(const QUrl& url) {
    return url.scheme() == QLatin1String("https") ? 443 : url.scheme() == QLatin1String("http") ? 80 : -1;
}
}  // namespace

bool isSameOrigin(const QUrl& from, const QUrl& to) {
    return from.scheme() == to.scheme() && from.host().compare(to.host(), Qt::CaseInsensitive) == 0 &&
           from.port(defaultPort(from)) == to.port(defaultPort(to));
}

QFuture<std::shared_ptr<HttpReply>> sendWithinOrigin(HttpClient& client, HttpRequest request, QObject* context,
                                                     int redirectsLeft) {
    using Reply = std::shared_ptr<HttpReply>;
    // Otherwise the client could follow a redirect before its target is compared here.
    request.followRedirects = false;
    // The continuation keeps only this pointer, so the client must outlive the pending request.
    HttpClient* sender = &client;
    return (client.send(request) |
            thenOn(context,
                   [sender, request, context, redirectsLeft](Reply reply) {
                       const int status = reply->status();
                       const QByteArray location = reply->header("Location");
                       // A 3xx without a Location, such as a 304, goes back to the caller as an
                       // ordinary reply.
                       if (status < 300 || status >= 400 || location.isEmpty()) return readyFuture(std::move(reply));
                       const QUrl from = reply->url().isValid() ? reply->url() : request.url;
                       // A relative Location is resolved first: "b.json" answered from
                       // "/win/latest.json" becomes "/win/b.json".
                       const QUrl to = from.resolved(QUrl::fromEncoded(location));
                       reply->abort();
                       if (!isSameOrigin(from, to))
                           return failedFuture<Reply>(NorvexError(QStringLiteral("redirect to another host")));
                       // With 5 at the start, five redirects are followed and the sixth fails.
                       if (redirectsLeft <= 0)
                           return failedFuture<Reply>(NorvexError(QStringLiteral("too many redirects")));
                       HttpRequest next = request;
                       next.url = to;
                       return sendWithinOrigin(*sender, next, context, redirectsLeft - 1);
                   }))
        .unwrap();
}

QByteArray bodyAsUtf8(const HttpResponse& response) {
    const QByteArray type = response.header("Content-Type");
    const qsizetype at = type.toLower().indexOf("charset=");
    if (at < 0) return response.body;
    // 8 is the length of "charset="; the name is cut from the original text, then stripped of
    // later parameters, spaces and quotes.
    QByteArray name = type.mid(at + 8);
    if (const qsizetype end = name.indexOf(';'); end >= 0) name.truncate(end);
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"')) name = name.mid(1, name.size() - 2);
    const auto encoding = QStringConverter::encodingForName(name.constData());
    if (!encoding || *encoding == QStringConverter::Utf8) return response.body;
    QStringDecoder decoder(*encoding);
    const QString text = decoder(response.body);
    return text.toUtf8();
}

}  // namespace norvex
