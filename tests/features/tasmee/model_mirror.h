#pragma once

// The maker's two hosts for tests: a primary and a mirror HttpTestServer on 127.0.0.1 behind a
// host-mapping client, so manifests keep the https addresses their validation demands.

#include "core/net/fallback_client.h"
#include "core/net/qt_http_client.h"
#include "features/tasmee/data/model_downloader.h"
#include "features/tasmee/model_fixture.h"
#include "support/host_mapping_client.h"
#include "support/await_future.h"
#include "support/http_test_server.h"

#include <memory>

namespace norvex::testing {

// The failure a future ends with, as its message; empty when it succeeded.
template <typename T>
QString failureOf(QFuture<T> future) {
    try {
        awaitFuture(future);
    } catch (const NorvexError& e) {
        return e.message();
    }
    return {};
}

struct ModelMirror {
    HttpTestServer primary;
    HttpTestServer mirror;

    // A new inner client for a downloader: both host names mapped to their servers.
    std::shared_ptr<HttpClient> client() const {
        auto mapping = std::make_shared<HostMappingClient>(std::make_shared<QtHttpClient>());
        mapping->map(defaultMirrorHosts().primary, QUrl(primary.origin()));
        mapping->map(defaultMirrorHosts().secondary, QUrl(mirror.origin()));
        return mapping;
    }

    // Serves the model's files on the primary host (and on the mirror when `both`).
    void serve(const GeneratedModel& model, bool both = false) {
        for (qsizetype i = 0; i < model.contents.size(); ++i) {
            primary.setFile(model.pathOf(i), model.contents[i]);
            if (both) mirror.setFile(model.pathOf(i), model.contents[i]);
        }
    }
};

}  // namespace norvex::testing
