#pragma once

// An HTTP client that sends requests for chosen host names to loopback origins instead, so code
// that insists on the maker's https addresses can be run against local test servers. Requests
// to other hosts pass through unchanged (and the loopback guard refuses them in tests).

#include "core/net/http_client.h"

#include <QHash>
#include <QString>
#include <QUrl>

#include <memory>

namespace norvex::testing {

class HostMappingClient final : public HttpClient {
public:
    explicit HostMappingClient(std::shared_ptr<HttpClient> inner) : inner_(std::move(inner)) {}

    // Requests for `host` go to `origin` ("http://127.0.0.1:port"); path and query are kept.
    void map(const QString& host, const QUrl& origin) { origins_.insert(host, origin); }

    QFuture<std::shared_ptr<HttpReply>> send(const HttpRequest& request) override {
        const auto origin = origins_.constFind(request.url.host());
        if (origin == origins_.constEnd()) return inner_->send(request);
        HttpRequest mapped = request;
        mapped.url.setScheme(origin->scheme());
        mapped.url.setHost(origin->host());
        mapped.url.setPort(origin->port());
        return inner_->send(mapped);
    }
    void close() override { inner_->close(); }

private:
    std::shared_ptr<HttpClient> inner_;
    QHash<QString, QUrl> origins_;
};

}  // namespace norvex::testing
