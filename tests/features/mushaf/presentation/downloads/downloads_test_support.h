#pragma once

// The download fakes over the stock test registry, and the windows of the screen tests.

#include "core/settings/settings_test_support.h"
#include "features/mushaf/presentation/downloads/download_fakes.h"
#include "features/mushaf/presentation/index/index_test_support.h"

namespace norvex::testing {

struct TestDownloads : DownloadsHarness {
    TestDownloads() : TestDownloads(Options{}) {}
    explicit TestDownloads(Options o) : DownloadsHarness(std::move(o), standardRegistry()) {}
};

}  // namespace norvex::testing
