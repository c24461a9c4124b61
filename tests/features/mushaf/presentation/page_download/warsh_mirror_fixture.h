/*
 * Packs a small archive, serves it over loopback and points the pack mirror and the downloader at
 * that server. SetUp makes the server's file and the mirror before the base class sets up its
 * container, and overrides() adds the real downloader to the base's providers. A derived test then
 * calls startDownloads() when its own preparations are done.
 */
#pragma once

// The warsh page pack served by a loopback mirror on 127.0.0.1, with a real downloader over the
// pack root of PackRootFixture: the download screen and the download catalogue take it through
// every phase.

#include "core/downloads/background_downloads.h"
#include "core/downloads/file_downloader.h"
#include "core/net/qt_http_client.h"
#include "features/mushaf/packs/background_packs.h"
#include "features/mushaf/packs/pack_archives.h"
#include "features/mushaf/packs/pack_mirror.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "support/await_future.h"
#include "support/http_test_server.h"
#include "support/recording_notifier.h"

#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>
#include <optional>

namespace norvex::testing {

inline const QString kWarshPackPath = QStringLiteral("/mirror/packs/pages-warsh-v1.zip");

// The zip writer works on a path, so the archive goes through a temporary folder, which is removed
// on return once the bytes are read.
inline QByteArray zipBytes(const QList<ZipEntry>& entries) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pack.zip"));
    writeZip(path, entries);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

class WarshMirrorFixture : public PackRootFixture {
protected:
    void SetUp() override {
        // Sends the file in pieces of 16 KiB, so that progress can be seen between the start and
        // the end.
        server.setChunking(16 * 1024, 2);
        archive = zipBytes(vectorPack(40).withManifest());
        server.setFile(kWarshPackPath, archive);
        // Comes after the archive, whose checksum it holds, and before the base set-up, so the
        // mirror already stands when that runs.
        mirror.emplace(PackMirror{.origin = server.origin(),
                                  .releasesBase = server.origin() + QStringLiteral("/releases"),
                                  .imageSourceOrigin = server.origin() + QStringLiteral("/outside"),
                                  .sha256ById = {{QStringLiteral("pages-warsh-v1"), sha256Hex(archive)}}});
        PackRootFixture::SetUp();
    }
    // The downloads started, after whatever the test set up first.
    void startDownloads() {
        (void)container->read(settingsProvider).completeOnboarding();
        (void)container->read(backgroundPacksProvider);
        awaitFuture(container->read(backgroundDownloadsProvider).start());
    }
    // Widgets go first because they use the container, then the container, then the fixture's own
    // share of the downloader. The client and the notifier the downloader was made with are
    // members and outlive all three.
    void TearDown() override {
        window.reset();
        container.reset();
        downloader.reset();
    }
    std::vector<ProviderOverride> overrides() override {
        downloader = makeDownloader(client, notifier);
        std::vector<ProviderOverride> all = PackRootFixture::overrides();
        all.push_back(overrideValue(fileDownloaderProvider, downloader));
        return all;
    }

    HttpTestServer server;
    QtHttpClient client;
    RecordingNotifier notifier;
    std::shared_ptr<FileDownloader> downloader;
    // Optional because the server's origin is known only at run time; emplace fills it in SetUp.
    std::optional<ScopedPackMirror> mirror;
    QByteArray archive;
    std::unique_ptr<QWidget> window;
};

}  // namespace norvex::testing
