#pragma once

// The program's HTTP interface. A request goes out through `HttpClient::send`, whose future
// completes as soon as the answer's status and headers are in; the body then streams through the
// `HttpReply`. Callers that want the whole body use `collectBody` or the buffered `get`/`post`.
//
// Failures before an answer (connection refused, unknown host, TLS, time-out, an answer that is
// not HTTP) fail the future with an `HttpError`; a body that breaks off later is reported by the
// reply's `failure()`. Any HTTP status, 4xx and 5xx included, is an answer, not a failure.

#include "core/errors/errors.h"
#include "core/util/enum_names.h"

#include <QByteArray>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPair>
#include <QUrl>

#include <memory>
#include <optional>

namespace norvex {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

enum class HttpFailureKind {
    connectionRefused,
    hostNotFound,
    tls,
    timeout,
    brokenResponse,
    canceled,
    invalidRequest,
};
constexpr auto enumNames(HttpFailureKind) {
    return std::to_array<EnumName<HttpFailureKind>>({
        {HttpFailureKind::connectionRefused, "connectionRefused"},
        {HttpFailureKind::hostNotFound, "hostNotFound"},
        {HttpFailureKind::tls, "tls"},
        {HttpFailureKind::timeout, "timeout"},
        {HttpFailureKind::brokenResponse, "brokenResponse"},
        {HttpFailureKind::canceled, "canceled"},
        {HttpFailureKind::invalidRequest, "invalidRequest"},
    });
}

class HttpError : public NorvexError {
public:
    HttpError(HttpFailureKind kind, const QString& message) : NorvexError(message), kind_(kind) {}
    HttpFailureKind kind() const { return kind_; }
    // A transport failure that a second attempt may overcome (not a cancel, not a bad request).
    bool isRecoverable() const;
    // The request certainly never reached the server, so even a request that must not be
    // repeated (a POST) can safely be sent again elsewhere.
    bool neverReachedServer() const;

private:
    HttpFailureKind kind_;
};

// What a client holds unread of a body that its caller reads as it arrives.
inline constexpr qint64 kStreamedReadBufferBytes = 64 * 1024;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    // A body that is not wholly in memory (a streamed or multipart upload). Such a request is
    // never sent twice.
    bool streamedBody = false;
    // The caller takes the answer's body as it comes, on every `readyRead`: the client then holds
    // at most `kStreamedReadBufferBytes` of it unread, so a large body never piles up in memory
    // and a slow reader slows the transfer. A caller that reads only at the end must not set it.
    bool readsAsItArrives = false;
    bool followRedirects = true;
    int maxRedirects = 5;
    bool persistentConnection = true;
    // Inactivity limit in milliseconds: the request fails with `timeout` when nothing arrives
    // for this long (0 = no limit).
    qint64 timeoutMs = 30000;

    QByteArray header(const QByteArray& name) const;  // case-insensitive; empty when absent
    void setHeader(const QByteArray& name, const QByteArray& value);
    bool operator==(const HttpRequest&) const = default;
};

// One answer in flight. Lives on the thread of the client that made it.
class HttpReply : public QObject {
    Q_OBJECT
public:
    ~HttpReply() override = default;

    virtual int status() const = 0;
    virtual QByteArray header(const QByteArray& name) const = 0;  // case-insensitive
    virtual HttpHeaders headers() const = 0;
    virtual QUrl url() const = 0;
    // Takes the body bytes that arrived since the last read.
    virtual QByteArray read() = 0;
    virtual qint64 bytesAvailable() const = 0;
    // True once the body is complete or has broken off.
    virtual bool isFinished() const = 0;
    // Why the body broke off; none for a complete body.
    virtual std::optional<HttpError> failure() const = 0;
    // Stops the transfer; the reply finishes with a `canceled` failure.
    virtual void abort() = 0;

    // -1 when the answer gives no length.
    qint64 contentLength() const;

Q_SIGNALS:
    void readyRead();
    void finished();
};

// A whole answer, body included.
struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;
    QUrl url;

    QByteArray header(const QByteArray& name) const;
    bool operator==(const HttpResponse&) const = default;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;
    virtual QFuture<std::shared_ptr<HttpReply>> send(const HttpRequest& request) = 0;
    // Stops every answer in flight; later sends fail with `invalidRequest`.
    virtual void close() = 0;

    // Buffered helpers: the whole body, or the failure of the request or of its body.
    QFuture<HttpResponse> fetch(const HttpRequest& request);
    QFuture<HttpResponse> get(const QUrl& url, const HttpHeaders& headers = {});
    QFuture<HttpResponse> post(const QUrl& url, const QByteArray& body, const HttpHeaders& headers = {});
};

// Reads a reply to its end: its status, headers and body, or its failure.
QFuture<HttpResponse> collectBody(std::shared_ptr<HttpReply> reply);

}  // namespace norvex
