#pragma once

// The default HttpClient, over Qt Network. It lives on the thread that made it (the UI thread)
// and does its work on that thread's event loop.

#include "core/net/http_client.h"

#include <QPointer>

#include <memory>

class QNetworkAccessManager;

namespace norvex {

// How much of a body a reply holds before its caller takes it: the server is read no faster
// than the caller reads the reply, so no more than about this much of a body waits in memory.
inline constexpr qint64 kHttpReadBufferBytes = 64 * 1024;

class QtHttpClient final : public HttpClient {
public:
    QtHttpClient();
    ~QtHttpClient() override;

    QFuture<std::shared_ptr<HttpReply>> send(const HttpRequest& request) override;
    void close() override;

private:
    std::unique_ptr<QNetworkAccessManager> manager_;
    bool closed_ = false;
};

}  // namespace norvex
