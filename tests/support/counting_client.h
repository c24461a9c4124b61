#pragma once

// A client that hands out an inner client's replies behind a wrapper counting the body bytes
// its caller takes, and keeps every reply it gave, so a test can see how much a caller read
// from each server and whether it stopped a reply.

#include "core/net/http_client.h"

#include <QList>

#include <memory>

namespace norvex::testing {

class CountingReply final : public HttpReply {
public:
    explicit CountingReply(std::shared_ptr<HttpReply> inner) : inner_(std::move(inner)) {
        connect(inner_.get(), &HttpReply::readyRead, this, &HttpReply::readyRead);
        connect(inner_.get(), &HttpReply::finished, this, &HttpReply::finished);
    }
    int status() const override { return inner_->status(); }
    QByteArray header(const QByteArray& name) const override { return inner_->header(name); }
    HttpHeaders headers() const override { return inner_->headers(); }
    QUrl url() const override { return inner_->url(); }
    QByteArray read() override {
        QByteArray bytes = inner_->read();
        taken_ += bytes.size();
        return bytes;
    }
    qint64 bytesAvailable() const override { return inner_->bytesAvailable(); }
    bool isFinished() const override { return inner_->isFinished(); }
    std::optional<HttpError> failure() const override { return inner_->failure(); }
    void abort() override { inner_->abort(); }

    qint64 taken() const { return taken_; }

private:
    std::shared_ptr<HttpReply> inner_;
    qint64 taken_ = 0;
};

class CountingClient final : public HttpClient {
public:
    explicit CountingClient(std::shared_ptr<HttpClient> inner) : inner_(std::move(inner)) {}

    QFuture<std::shared_ptr<HttpReply>> send(const HttpRequest& request) override {
        return inner_->send(request).then([this](std::shared_ptr<HttpReply> reply) -> std::shared_ptr<HttpReply> {
            auto counted = std::make_shared<CountingReply>(std::move(reply));
            replies.append(counted);
            return counted;
        });
    }
    void close() override { inner_->close(); }

    // The last reply that came from the server on `port`, if any.
    std::shared_ptr<CountingReply> replyFrom(int port) const {
        for (auto it = replies.crbegin(); it != replies.crend(); ++it)
            if ((*it)->url().port() == port) return *it;
        return nullptr;
    }
    // The body bytes taken from every reply of the server on `port`.
    qint64 bytesTakenFrom(int port) const {
        qint64 total = 0;
        for (const auto& reply : replies)
            if (reply->url().port() == port) total += reply->taken();
        return total;
    }
    // Whether both replies of a race have come and ended.
    bool allFinished(qsizetype count) const {
        if (replies.size() != count) return false;
        for (const auto& reply : replies)
            if (!reply->isFinished()) return false;
        return true;
    }

    QList<std::shared_ptr<CountingReply>> replies;

private:
    std::shared_ptr<HttpClient> inner_;
};

}  // namespace norvex::testing
