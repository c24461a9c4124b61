#pragma once

// A provider container over a temporary pack root and an in-memory settings store, for the
// tests of the pack catalogue and the pack downloads.

#include "core/downloads/file_downloader.h"
#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "core/theme/theme_registry.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFuture>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace norvex::testing {

class PackRootFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        packsDir = QDir(root.path()).filePath(QStringLiteral("packs"));
        container = std::make_unique<ProviderContainer>(overrides());
    }

    virtual std::vector<ProviderOverride> overrides() {
        return {overrideValue(themeRegistryProvider, standardRegistry()),
                overrideValue(sharedPreferencesProvider, prefs), overrideValue(packRootProvider, root.path())};
    }

    // Writes the marker of an edition's pack, as a finished install leaves it.
    void markInstalled(MushafEdition edition) {
        const PagePackInstaller installer{packsDir, pagePackSpecOf(edition)};
        ASSERT_TRUE(QDir().mkpath(installer.directory()));
        QFile marker(installer.markerFile());
        ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
        marker.write("2025-03-01T09:15:02.417");
    }

    // A downloader keeping its tasks in the root's "support" folder, with the short retry delay and
    // the progress on every chunk that the download tests wait on.
    std::shared_ptr<FileDownloader> makeDownloader(HttpClient& client, DownloadNotifier& notifier) const {
        DownloaderOptions options;
        options.retryDelayMs = 10;
        options.progressIntervalMs = 0;
        options.requestTimeoutMs = 5000;
        const QString support = QDir(root.path()).filePath(QStringLiteral("support"));
        auto downloader = std::make_shared<FileDownloader>(
            client, support, QDir(support).filePath(QStringLiteral("tasks.json")), SystemClock::instance(), options);
        downloader->setNotifier(&notifier);
        return downloader;
    }

    void chooseEdition(MushafEdition edition) { waitFor(container->read(settingsProvider).setEdition(edition)); }

    template <typename T>
    static void waitFor(QFuture<T> future) {
        QDeadlineTimer deadline(20000);
        while (!future.isFinished() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        ASSERT_TRUE(future.isFinished()) << "the operation did not finish";
    }

    QTemporaryDir root;
    QString packsDir;
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    std::unique_ptr<ProviderContainer> container;
};

}  // namespace norvex::testing
