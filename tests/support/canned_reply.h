#pragma once

// An HTTP answer already complete, with the status, headers and body a test gives it, and a
// client that hands out one such answer to every request (keeping the requests).

#include "core/net/http_client.h"

#include <QtCore/qfuture.h>

#include <memory>

namespace norvex::testing {

class CannedReply final : public HttpReply {
public:
    CannedReply(int status, HttpHeaders headers, QByteArray body)
        : status_(status), headers_(std::move(headers)), body_(std::move(body)) {}
    int status() const override { return status_; }
    QByteArray header(const QByteArray& name) const override {
        for (const auto& [key, value] : headers_)
            if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
        return {};
    }
    HttpHeaders headers() const override { return headers_; }
    QUrl url() const override { return {}; }
    QByteArray read() override { return std::exchange(body_, {}); }
    qint64 bytesAvailable() const override { return body_.size(); }
    bool isFinished() const override { return true; }
    std::optional<HttpError> failure() const override { return std::nullopt; }
    void abort() override {}

private:
    int status_;
    HttpHeaders headers_;
    QByteArray body_;
};

class CannedClient final : public HttpClient {
public:
    explicit CannedClient(std::shared_ptr<HttpReply> reply) : reply_(std::move(reply)) {}
    QFuture<std::shared_ptr<HttpReply>> send(const HttpRequest& request) override {
        sent.append(request);
        return QtFuture::makeReadyFuture(reply_);
    }
    void close() override {}
    QList<HttpRequest> sent;

private:
    std::shared_ptr<HttpReply> reply_;
};

}  // namespace norvex::testing
