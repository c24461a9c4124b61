#pragma once

// The download fakes over the stock test registry, the windows of the screen tests, and packs
// marked installed.

#include "core/settings/settings_test_support.h"
#include "features/downloads/presentation/download_fakes.h"
#include "features/mushaf/packs/page_pack_installer.h"
#include "features/mushaf/presentation/index/index_test_support.h"

#include <gtest/gtest.h>

namespace norvex::testing {

struct TestDownloads : DownloadsHarness {
    TestDownloads() : TestDownloads(Options{}) {}
    explicit TestDownloads(Options o) : DownloadsHarness(std::move(o), standardRegistry()) {}
};

// Leaves the installed marker of `spec` under `packsDir`, as an install would.
inline void markInstalled(const QString& packsDir, const PagePackSpec& spec) {
    const PagePackInstaller installer{packsDir, spec};
    ASSERT_TRUE(QDir().mkpath(installer.directory()));
    QFile marker(installer.markerFile());
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    marker.write("2026-03-01T09:00:00.000");
}

}  // namespace norvex::testing
