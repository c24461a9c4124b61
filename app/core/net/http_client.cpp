/*
 * Builds the buffered calls on top of the streaming send(): get and post fill in a request, fetch
 * sends it, and collectBody gathers the reply's body into one response. Status codes are passed on
 * untouched, so a 404 still completes the future normally. The body arrives through the reply's
 * signals, so collectBody belongs on the reply's thread.
 */
#include "core/net/http_client.h"

#include "core/async/future_utils.h"

#include <QPromise>

namespace norvex {

namespace {

QByteArray findHeader(const HttpHeaders& headers, const QByteArray& name) {
    // The first match wins when a header is repeated; an absent header and one with an empty value
    // look the same to the caller.
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

}  // namespace

bool HttpError::isRecoverable() const {
    switch (kind_) {
        case HttpFailureKind::connectionRefused:
        case HttpFailureKind::hostNotFound:
        case HttpFailureKind::tls:
        case HttpFailureKind::timeout:
        case HttpFailureKind::brokenResponse:
            return true;
        case HttpFailureKind::canceled:
        case HttpFailureKind::invalidRequest:
            return false;
    }
    return false;
}

bool HttpError::neverReachedServer() const {
    // These kinds are all recoverable too; timeout and brokenResponse are left out because the
    // server may have acted on the request by then.
    return kind_ == HttpFailureKind::connectionRefused || kind_ == HttpFailureKind::hostNotFound ||
           kind_ == HttpFailureKind::tls;
}

QByteArray HttpRequest::header(const QByteArray& name) const {
    return findHeader(headers, name);
}

void HttpRequest::setHeader(const QByteArray& name, const QByteArray& value) {
    // Removes every spelling and repeat of the name, so exactly one entry remains, at the end of
    // the list.
    headers.removeIf([&](const auto& pair) { return pair.first.compare(name, Qt::CaseInsensitive) == 0; });
    headers.append({name, value});
}

QByteArray HttpResponse::header(const QByteArray& name) const {
    return findHeader(headers, name);
}

qint64 HttpReply::contentLength() const {
    bool ok = false;
    const qint64 length = header("Content-Length").trimmed().toLongLong(&ok);
    // An empty, non-numeric or negative value becomes -1, while "0" stays a length of 0.
    return ok && length >= 0 ? length : -1;
}

QFuture<HttpResponse> collectBody(std::shared_ptr<HttpReply> reply) {
    struct Collecting {
        QPromise<HttpResponse> promise;
        HttpResponse response;
        QMetaObject::Connection readConnection;
        QMetaObject::Connection finishConnection;
    };
    auto state = std::make_shared<Collecting>();
    state->promise.start();
    state->response.status = reply->status();
    state->response.headers = reply->headers();
    state->response.url = reply->url();
    auto future = state->promise.future();
    HttpReply* raw = reply.get();
    // Holding the shared pointer keeps the reply alive until it finishes. The connection stores
    // this lambda with the reply itself, so the disconnects are needed to break that cycle.
    const auto finish = [state, reply]() {
        QObject::disconnect(state->readConnection);
        QObject::disconnect(state->finishConnection);
        // Takes whatever no readyRead handler has read yet; for a reply that had already finished,
        // that is everything still unread.
        state->response.body += reply->read();
        if (const auto failure = reply->failure()) {
            state->promise.setException(std::make_exception_ptr(*failure));
        } else {
            state->promise.addResult(state->response);
        }
        state->promise.finish();
    };
    // A finished reply will not signal again, so waiting for it would leave the future pending for
    // good.
    if (reply->isFinished()) {
        finish();
        return future;
    }
    state->readConnection =
        QObject::connect(raw, &HttpReply::readyRead, raw, [state, raw] { state->response.body += raw->read(); });
    state->finishConnection = QObject::connect(raw, &HttpReply::finished, raw, finish);
    return future;
}

QFuture<HttpResponse> HttpClient::fetch(const HttpRequest& request) {
    auto shared = std::make_shared<QPromise<HttpResponse>>();
    shared->start();
    auto future = shared->future();
    const auto fail = [shared] {
        shared->setException(std::current_exception());
        shared->finish();
    };
    // Synchronous continuations: everything runs on the client's thread already, and a context
    // object could die (dropping the continuation) before the body is in.
    send(request)
        .then(QtFuture::Launch::Sync,
              [shared, fail](std::shared_ptr<HttpReply> reply) {
                  // The body has a future of its own and needs its own onFailed; the outer handler
                  // would not see a body that breaks off.
                  collectBody(std::move(reply))
                      .then(QtFuture::Launch::Sync,
                            [shared](HttpResponse response) {
                                shared->addResult(std::move(response));
                                shared->finish();
                            })
                      .onFailed(fail);
              })
        .onFailed(fail);
    return future;
}

QFuture<HttpResponse> HttpClient::get(const QUrl& url, const HttpHeaders& headers) {
    HttpRequest request;
    request.url = url;
    request.headers = headers;
    return fetch(request);
}

QFuture<HttpResponse> HttpClient::post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers) {
    HttpRequest request;
    request.method = "POST";
    request.url = url;
    // Headers go out as given: no Content-Type is added here, so a caller that needs one passes
    // it.
    request.headers = headers;
    request.body = body;
    return fetch(request);
}

}  // namespace norvex
