#pragma once

// A provider container over a temporary pack root and an in-memory settings store, for the
// tests of the pack catalogue and the pack downloads.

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
