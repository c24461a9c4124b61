#include "core/net/qt_http_client.h"

#include "core/async/future_utils.h"
#include "core/net/network_guard.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QTimer>

#include <utility>
#include <vector>

namespace norvex {

namespace {

HttpFailureKind kindOf(QNetworkReply::NetworkError error, bool timedOut) {
    switch (error) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::ProxyConnectionRefusedError:
            return HttpFailureKind::connectionRefused;
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::ProxyNotFoundError:
            return HttpFailureKind::hostNotFound;
        case QNetworkReply::SslHandshakeFailedError:
            return HttpFailureKind::tls;
        case QNetworkReply::TimeoutError:
        case QNetworkReply::ProxyTimeoutError:
            return HttpFailureKind::timeout;
        case QNetworkReply::OperationCanceledError:
            return timedOut ? HttpFailureKind::timeout : HttpFailureKind::canceled;
        case QNetworkReply::ProtocolUnknownError:
        case QNetworkReply::ProtocolInvalidOperationError:
            return HttpFailureKind::invalidRequest;
        default:
            return HttpFailureKind::brokenResponse;
    }
}

// Errors that Qt raises for an HTTP status (403, 404, 500, ...): the answer itself is sound.
bool isStatusError(QNetworkReply::NetworkError error) {
    const int code = static_cast<int>(error);
    // Qt names a 400 answer an invalid protocol operation, apart from the other 4xx.
    return (code >= 201 && code <= 299) || (code >= 401 && code <= 499) ||
           error == QNetworkReply::ProtocolInvalidOperationError;
}

// Whether an answer of `status` to `method` carries a body at all.
bool answerHasBody(const QByteArray& method, int status) {
    return method.compare("HEAD", Qt::CaseInsensitive) != 0 && status >= 200 && status != 204 && status != 304;
}

// Qt hands a read bound to its HTTP thread only by a queued signal, which that thread ignores
// until it has started the request, and it starts a request in a call it posts to the reply (a
// redirect it follows two calls on, the first posting the second). The bound is set behind those
// `hops` calls, straight after the start: any later, and a fast answer is already wholly in
// memory. Qt orders nothing more: should this thread lose the processor between the start and
// the bound, such an answer still slips past it.
void boundBehind(QNetworkReply* reply, int hops) {
    QMetaObject::invokeMethod(
        reply,
        [reply, hops] {
            if (hops > 1)
                boundBehind(reply, hops - 1);
            else
                reply->setReadBufferSize(kStreamedReadBufferBytes);
        },
        Qt::QueuedConnection);
}

class QtHttpReply final : public HttpReply {
public:
    using Promise = QPromise<std::shared_ptr<HttpReply>>;

    QtHttpReply(QNetworkReply* reply, const HttpRequest& request)
        : reply_(reply),
          method_(request.method),
          followRedirects_(request.followRedirects),
          bounded_(request.readsAsItArrives),
          timeoutMs_(request.timeoutMs) {
        promise_->start();
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            timedOut_ = true;
            aborted_ = true;
            if (reply_) reply_->abort();
        });
        QObject::connect(reply_, &QNetworkReply::metaDataChanged, this, [this] { onMetaData(); });
        QObject::connect(reply_, &QNetworkReply::readyRead, this, [this] { onReadyRead(); });
        QObject::connect(reply_, &QNetworkReply::uploadProgress, this, [this] { touch(); });
        QObject::connect(reply_, &QNetworkReply::finished, this, [this] { onFinished(); });
        if (followRedirects_)
            QObject::connect(reply_, &QNetworkReply::redirected, this, [this](const QUrl& to) { onRedirect(to); });
        touch();
    }

    // The last holder let go: whatever the answer's status, its transfer stops and its
    // connection closes now rather than when the body would have ended.
    ~QtHttpReply() override {
        if (!reply_) return;
        reply_->disconnect(this);
        stop();
        reply_->deleteLater();
    }

    // Until the answer arrives nobody else holds the reply; from then on its holders decide.
    void keepAliveUntilAnswered(std::shared_ptr<QtHttpReply> self) { self_ = std::move(self); }
    QFuture<std::shared_ptr<HttpReply>> future() { return promise_->future(); }

    // The manager owns the Qt reply; once the client is gone the reply reads as empty.
    int status() const override {
        return reply_ ? reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() : 0;
    }
    QByteArray header(const QByteArray& name) const override { return reply_ ? reply_->rawHeader(name) : QByteArray(); }
    HttpHeaders headers() const override {
        HttpHeaders out;
        if (reply_)
            for (const auto& pair : reply_->rawHeaderPairs()) out.append(pair);
        return out;
    }
    QUrl url() const override { return reply_ ? reply_->url() : QUrl(); }
    // Under a bounded read buffer Qt fetches more only once a read has emptied what it holds;
    // whatever it added meanwhile is taken too.
    QByteArray read() override {
        if (!reply_ || !reply_->isOpen()) return {};
        QByteArray bytes = reply_->readAll();
        while (reply_->bytesAvailable() > 0) bytes += reply_->readAll();
        bodyBytes_ += bytes.size();
        return bytes;
    }
    qint64 bytesAvailable() const override { return reply_ ? reply_->bytesAvailable() : 0; }
    bool isFinished() const override { return finished_; }
    std::optional<HttpError> failure() const override { return failure_; }
    void abort() override {
        if (finished_ || aborted_ || !reply_) return;
        aborted_ = true;
        stop();
    }

private:
    // Qt's abort ends the transfer and closes its connection. An answer whose status Qt has
    // already turned into an error of its own is aborted all the same: Qt then only warns that
    // the error was set twice.
    void stop() {
        if (reply_->isRunning()) reply_->abort();
    }

    void touch() {
        if (timeoutMs_ > 0 && !finished_) timer_.start(static_cast<int>(timeoutMs_));
    }

    // The future's result holds the reply, and whoever takes it from there; the reply lets go
    // of the promise and of itself once it has answered, or they would keep each other alive
    // until the body ends (for good, were it never to end). Returned so the caller keeps the
    // reply until its own call ends: a reply nobody holds is destroyed then, not mid-call.
    [[nodiscard]] std::shared_ptr<QtHttpReply> resolve() {
        if (resolved_) return {};
        resolved_ = true;
        promise_->addResult(std::static_pointer_cast<HttpReply>(self_));
        promise_->finish();
        promise_.reset();
        return std::move(self_);
    }

    void onMetaData() {
        touch();
        const QVariant code = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!code.isValid()) return;
        // A redirect that Qt is about to follow is not the answer yet.
        const int status = code.toInt();
        if (followRedirects_ && status >= 300 && status < 400 && reply_->hasRawHeader("Location")) return;
        const auto keep = resolve();
    }

    // Qt follows a redirect only once it is allowed here. While the guard is on, one to a host off
    // this machine fails as that host being unreachable, before Qt looks it up; one from https
    // to http fails as Qt's own policy would have it fail.
    void onRedirect(const QUrl& to) {
        if (networkGuardRefuses(to)) {
            refusedRedirect_ = to;
        } else if (reply_->url().scheme() == QLatin1String("https") && to.scheme() != QLatin1String("https")) {
            insecureRedirect_ = true;
        } else {
            Q_EMIT reply_->redirectAllowed();
            // The new request's HTTP thread knows no bound.
            if (bounded_) boundBehind(reply_, 2);
            return;
        }
        aborted_ = true;
        reply_->abort();
    }

    void onReadyRead() {
        touch();
        const auto keep = resolve();
        Q_EMIT readyRead();
    }

    void onFinished() {
        timer_.stop();
        // Released at the end of this call: whoever holds the reply keeps it from here on.
        const std::shared_ptr<QtHttpReply> keep = std::move(self_);
        const auto error = reply_->error();
        const bool hasStatus = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
        const bool redirectRefused = refusedRedirect_ || insecureRedirect_;
        if (refusedRedirect_)
            failure_ = refusedHostError(*refusedRedirect_);
        else if (insecureRedirect_)
            failure_ = HttpError(HttpFailureKind::brokenResponse, QStringLiteral("Insecure redirect"));
        else if (error != QNetworkReply::NoError && !(hasStatus && isStatusError(error)))
            failure_ = HttpError(kindOf(error, timedOut_), reply_->errorString());
        else if (aborted_)  // Qt kept the error it had made of the status
            failure_ = HttpError(kindOf(QNetworkReply::OperationCanceledError, timedOut_),
                                 QStringLiteral("Operation canceled"));
        else if (const auto cut = shortBody())
            failure_ = *cut;
        finished_ = true;
        if (!resolved_) {
            if (failure_ && (!hasStatus || redirectRefused)) {
                resolved_ = true;
                promise_->setException(std::make_exception_ptr(*failure_));
                promise_->finish();
                promise_.reset();
                return;
            }
            self_ = keep;
            const auto answered = resolve();
        }
        Q_EMIT finished();
    }

    // Qt ends a body without an error when the server closes the connection at a moment when no
    // byte is left unread, even short of its Content-Length: such a body broke off. A length
    // that Qt's own decompression made stale is not compared (Qt drops the header then; a body
    // still marked as encoded is left alone too).
    std::optional<HttpError> shortBody() const {
        const int code = status();
        if (aborted_ || !answerHasBody(method_, code)) return std::nullopt;
        const QByteArray encoding = reply_->rawHeader("Content-Encoding").trimmed();
        if (!encoding.isEmpty() && encoding.compare("identity", Qt::CaseInsensitive) != 0) return std::nullopt;
        const qint64 expected = contentLength();
        const qint64 arrived = bodyBytes_ + reply_->bytesAvailable();
        if (expected < 0 || arrived >= expected) return std::nullopt;
        return HttpError(HttpFailureKind::brokenResponse,
                         QStringLiteral("Connection closed after %1 of %2 bytes").arg(arrived).arg(expected));
    }

    QPointer<QNetworkReply> reply_;
    QByteArray method_;
    bool followRedirects_;
    bool bounded_;  // the body is read as it arrives
    qint64 timeoutMs_;
    QTimer timer_;
    std::optional<Promise> promise_{std::in_place};
    std::shared_ptr<QtHttpReply> self_;
    std::optional<HttpError> failure_;
    std::optional<QUrl> refusedRedirect_;
    bool insecureRedirect_ = false;
    bool resolved_ = false;
    bool finished_ = false;
    bool timedOut_ = false;
    bool aborted_ = false;
    qint64 bodyBytes_ = 0;  // taken through read()
};

}  // namespace

QtHttpClient::QtHttpClient() : manager_(std::make_unique<QNetworkAccessManager>()) {}

QtHttpClient::~QtHttpClient() {
    // Every answer in flight finishes (canceled) before the manager deletes the Qt replies.
    close();
}

QFuture<std::shared_ptr<HttpReply>> QtHttpClient::send(const HttpRequest& request) {
    if (closed_)
        return failedFuture<std::shared_ptr<HttpReply>>(
            HttpError(HttpFailureKind::invalidRequest, QStringLiteral("The HTTP client is closed")));
    const QString scheme = request.url.scheme();
    if (!request.url.isValid() || request.url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return failedFuture<std::shared_ptr<HttpReply>>(HttpError(
            HttpFailureKind::invalidRequest, QStringLiteral("Not an HTTP address: ") + request.url.toDisplayString()));

    // Refused before Qt resolves the name, so no lookup leaves the machine either.
    if (networkGuardRefuses(request.url))
        return failedFuture<std::shared_ptr<HttpReply>>(refusedHostError(request.url));

    QNetworkRequest out(request.url);
    for (const auto& [name, value] : request.headers) out.setRawHeader(name, value);
    // Every redirect is followed through onRedirect, where a streamed body gets its bound again.
    out.setAttribute(QNetworkRequest::RedirectPolicyAttribute, request.followRedirects
                                                                   ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                                   : QNetworkRequest::ManualRedirectPolicy);
    out.setMaximumRedirectsAllowed(request.maxRedirects);
    if (!request.persistentConnection) out.setRawHeader("Connection", "close");
    // sendCustomRequest for every method: a plain POST would gain a form Content-Type.
    QNetworkReply* reply = manager_->sendCustomRequest(out, request.method, request.body);
    if (request.readsAsItArrives) boundBehind(reply, 1);
    auto wrapper = std::make_shared<QtHttpReply>(reply, request);
    wrapper->keepAliveUntilAnswered(wrapper);
    replies_.removeIf([](const QPointer<HttpReply>& r) { return r.isNull(); });
    replies_.append(wrapper.get());
    return wrapper->future();
}

// Each reply is stopped through its own abort, so an error answer whose status Qt has already
// made an error of its own finishes as canceled too. An abort can end a reply that nobody holds:
// the list is a copy of guards.
void QtHttpClient::close() {
    closed_ = true;
    const QList<QPointer<HttpReply>> replies = std::exchange(replies_, {});
    for (const QPointer<HttpReply>& reply : replies)
        if (reply) reply->abort();
}

}  // namespace norvex
