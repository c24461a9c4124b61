#pragma once

// The updater's requests: redirects are followed here, and only within the address's own scheme,
// host and port, so that one redirect cannot lead around the rule that says where a feed and an
// installer may come from.

#include "core/net/http_client.h"

#include <QObject>

#include <memory>

namespace norvex {

inline constexpr int kUpdateMaxRedirects = 5;

// Whether `to` has the scheme, host and port of `from`.
bool isSameOrigin(const QUrl& from, const QUrl& to);

// Sends `request` through `client` without the client's own redirects; a 3xx with a Location on
// the same origin is sent again (at most `kUpdateMaxRedirects` times), one elsewhere fails with
// "redirect to another host". The continuations run on `context`.
QFuture<std::shared_ptr<HttpReply>> sendWithinOrigin(HttpClient& client, HttpRequest request, QObject* context,
                                                     int redirectsLeft = kUpdateMaxRedirects);

// The body as UTF-8 text: decoded by the charset the Content-Type names, UTF-8 (the encoding of
// JSON) when it names none or one this program does not know.
QByteArray bodyAsUtf8(const HttpResponse& response);

}  // namespace norvex
