/*
 * Sends a request through the inner client and, when the primary host fails it, may send a
 * prepared copy to the secondary one. The caller gets the future of a separate promise, which the
 * continuations settle through resolve or reject. The copy's outcome is final: its own 5xx answer
 * or failure is what the caller sees.
 */
#include "core/net/fallback_client.h"

#include "core/net/qt_http_client.h"

#include <QPromise>

namespace norvex {

namespace {

bool isIdempotent(const QByteArray& method) {
    // The comparisons below are case-sensitive, so "get" is raised to "GET" first.
    const QByteArray m = method.toUpper();
    return m == "GET" || m == "HEAD" || m == "OPTIONS" || m == "PUT" || m == "DELETE" || m == "TRACE";
}

}  // namespace

MirrorHosts defaultMirrorHosts() {
    return MirrorHosts{QStringLiteral("mirror.norvex.app"), QStringLiteral("mirror2.norvex.app")};
}

FallbackClient::FallbackClient(std::shared_ptr<HttpClient> inner, MirrorHosts hosts)
    : inner_(inner ? std::move(inner) : std::make_shared<QtHttpClient>()), hosts_(std::move(hosts)) {}

FallbackClient::~FallbackClient() = default;

std::optional<QUrl> FallbackClient::mirrorUrlOf(const QUrl& url) const {
    // An empty name turns mirroring off; without this test a URL without a host would match an
    // empty primary.
    if (hosts_.primary.isEmpty() || hosts_.secondary.isEmpty()) return std::nullopt;
    if (url.host().compare(hosts_.primary, Qt::CaseInsensitive) != 0) return std::nullopt;
    QUrl mirror = url;
    mirror.setHost(hosts_.secondary);
    return mirror;
}

QFuture<std::shared_ptr<HttpReply>> FallbackClient::send(const HttpRequest& request) {
    const auto mirror = mirrorUrlOf(request.url);
    if (!mirror || request.streamedBody) return inner_->send(request);

    // The copy is made before anything is sent. The Host header is not carried over: it would
    // name the primary host to the secondary one.
    HttpRequest copy = request;
    copy.url = *mirror;
    copy.headers.removeIf([](const auto& header) { return header.first.compare("Host", Qt::CaseInsensitive) == 0; });
    const bool idempotent = isIdempotent(request.method);

    using Result = std::shared_ptr<HttpReply>;
    auto promise = std::make_shared<QPromise<Result>>();
    promise->start();
    // The continuations hold the inner client themselves, so they do not depend on this object
    // still existing.
    auto inner = inner_;
    const auto resolve = [promise](Result reply) {
        promise->addResult(std::move(reply));
        promise->finish();
    };
    // current_exception() is set only while a failure is being handled, so reject must run inside
    // an onFailed handler.
    const auto reject = [promise] {
        promise->setException(std::current_exception());
        promise->finish();
    };
    const auto sendCopy = [inner, copy, resolve, reject] {
        inner->send(copy).then(QtFuture::Launch::Sync, resolve).onFailed(reject);
    };

    inner->send(request)
        .then(QtFuture::Launch::Sync,
              [resolve, sendCopy, idempotent](Result reply) {
                  // A GET answered 503 goes on to the copy; a POST answered 503, or a GET answered
                  // 404, is handed to the caller as it is.
                  if (reply->status() < 500 || !idempotent) {
                      resolve(std::move(reply));
                      return;
                  }
                  // The server error's body is read and dropped; a failure while reading it
                  // changes nothing.
                  collectBody(std::move(reply))
                      .then(QtFuture::Launch::Sync, [sendCopy](const HttpResponse&) { sendCopy(); })
                      .onFailed([sendCopy] { sendCopy(); });
              })
        .onFailed([sendCopy, reject, idempotent](const HttpError& error) {
            // After a time-out a GET is sent again but a POST is rejected; after a refused
            // connection both are sent again.
            const bool again = idempotent ? error.isRecoverable() : error.neverReachedServer();
            if (again) {
                sendCopy();
            } else {
                reject();
            }
        })
        .onFailed(reject);
    return promise->future();
}

void FallbackClient::close() {
    inner_->close();
}

}  // namespace norvex
