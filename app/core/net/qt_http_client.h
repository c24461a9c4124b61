#pragma once

// The default HttpClient, over Qt Network. It lives on the thread that made it (the UI thread)
// and does its work on that thread's event loop.

#include "core/net/http_client.h"

#include <QList>
#include <QPointer>

#include <memory>

class QNetworkAccessManager;

namespace norvex {

class QtHttpClient final : public HttpClient {
public:
    QtHttpClient();
    ~QtHttpClient() override;

    QFuture<std::shared_ptr<HttpReply>> send(const HttpRequest& request) override;
    void close() override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
    QList<QPointer<HttpReply>> replies_;  // the answers in flight, for close
    bool closed_ = false;
};

}  // namespace norvex
