#pragma once

// What the tests of the page views share: an interaction whose every callback does nothing, and
// a fixture over a pack root and the built content database whose baked pictures and compiled
// page drawings start and end empty.

#include "core/db/content/content_database.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/pages/svg_compiler.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "features/mushaf/presentation/widgets/page/page_bake.h"
#include "features/mushaf/presentation/widgets/page/page_interaction.h"
#include "fixtures/db/real_content.h"
#include "support/await_future.h"

#include <functional>
#include <vector>

namespace norvex::testing {

inline PageInteraction plainInteraction() {
    PageInteraction i;
    i.onPageTap = [] {};
    i.onVerseLongPress = [](VerseKey) {};
    i.onMarkerTap = [](VerseKey) {};
    i.onHandleDrag = [](bool, VerseKey) {};
    return i;
}

class BuiltPagesFixture : public PackRootFixture {
protected:
    std::vector<ProviderOverride> overrides() override {
        auto all = PackRootFixture::overrides();
        all.push_back(overrideValue(contentDatabaseProvider, openBuiltContentDatabase()));
        return all;
    }
    void SetUp() override {
        PackRootFixture::SetUp();
        BakedPageCache::instance().clear();
    }
    void TearDown() override {
        BakedPageCache::instance().clear();
        SvgCompiler::resetForTesting();
    }

    // Runs the event loop until `done` holds or `ms` have passed; whether it holds.
    static bool waitUntil(const std::function<bool()>& done, int ms = 30000) { return spinUntil(done, ms); }
};

}  // namespace norvex::testing
