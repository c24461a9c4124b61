#pragma once

// Fetches the speech model's manifest from the maker's mirror and downloads a model's files in
// the foreground: each body streams into "<file>.part" (never held in memory), a partial file is
// resumed with a Range request, and every file is verified by size and SHA-256 (hashed off the
// UI thread) before it is renamed into place; the version is committed once all are complete.
// A downloader serves one operation and is closed right after it.

#include "core/net/fallback_client.h"
#include "features/tasmee/data/model_download_types.h"
#include "features/tasmee/data/model_store.h"

#include <QFuture>
#include <QObject>
#include <QUrl>

#include <memory>

namespace norvex {

inline constexpr qint64 kMaxManifestBytes = 65536;

// The manifest of `recitationModelId` on the primary host of `hosts`.
QUrl modelManifestUrl(const MirrorHosts& hosts = defaultMirrorHosts());

class ModelDownloader : public QObject {
    Q_OBJECT
public:
    // Without an inner client the default one is made; tests hand in a host-mapping one.
    explicit ModelDownloader(ModelStore store, std::shared_ptr<HttpClient> inner = nullptr,
                             MirrorHosts hosts = defaultMirrorHosts());
    ~ModelDownloader() override;

    const ModelStore& store() const { return store_; }
    void close();

    QFuture<ModelManifest> fetchManifest();
    QFuture<InstalledModel> download(const ModelManifest& manifest, std::shared_ptr<ModelDownloadCancel> cancel,
                                     ModelProgressCallback progress);
    // One file into `target`, through "<target>.part"; `done` bytes of the model are already in.
    QFuture<void> downloadFile(const ModelFileSpec& file, const QString& target,
                               std::shared_ptr<ModelDownloadCancel> cancel, qint64 done, qint64 total,
                               ModelProgressCallback progress);
    // Receives the file's body into `part` from `held` bytes on; at most two attempts.
    QFuture<void> transfer(const ModelFileSpec& file, const QString& part, qint64 held,
                           std::shared_ptr<ModelDownloadCancel> cancel, qint64 done, qint64 total,
                           ModelProgressCallback progress);

private:
    ModelStore store_;
    MirrorHosts hosts_;
    FallbackClient client_;
};

}  // namespace norvex
