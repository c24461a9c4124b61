#pragma once

// The HTTP client for the maker's own servers. A request to the primary host that fails in
// transport, or that the server answers with 500 or more, is sent once more, as a copy, to the
// secondary host, which serves the same paths. Requests to any other host pass through.
//
// A request that must not be repeated (POST, PATCH, ...) goes to the secondary host only when
// it certainly never reached the primary one (connection refused, host not found, TLS
// failure): after a time-out, a broken answer or a server error it may have been carried out.

#include "core/net/http_client.h"

#include <memory>
#include <optional>

namespace norvex {

struct MirrorHosts {
    QString primary;
    QString secondary;
    bool operator==(const MirrorHosts&) const = default;
};

// The maker's two host names (a setting of the build).
MirrorHosts defaultMirrorHosts();

class FallbackClient final : public HttpClient {
public:
    // Without an inner client the default one (Qt Network) is made.
    explicit FallbackClient(std::shared_ptr<HttpClient> inner = nullptr, MirrorHosts hosts = defaultMirrorHosts());
    ~FallbackClient() override;

    QFuture<std::shared_ptr<HttpReply>> send(const HttpRequest& request) override;
    void close() override;

    // The address on the secondary host when `url`'s host is exactly the primary host (scheme,
    // port, path, query and fragment unchanged); none for any other host, sub-domains included.
    std::optional<QUrl> mirrorUrlOf(const QUrl& url) const;

private:
    std::shared_ptr<HttpClient> inner_;
    MirrorHosts hosts_;
};

}  // namespace norvex
