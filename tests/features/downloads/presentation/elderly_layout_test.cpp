// The elderly look enlarges the texts of every screen through the one text scale of the theme,
// not only on home: the downloads centre and the other screens of this build grow alike.

#include "core/ui/kit/kit_label.h"
#include "features/downloads/presentation/downloads_center_screen.h"
#include "features/downloads/presentation/downloads_section_screen.h"
#include "features/downloads/presentation/downloads_test_support.h"
#include "features/downloads/presentation/hub_tiles.h"
#include "features/downloads/presentation/sticky_header.h"
#include "features/onboarding/presentation/onboarding_pending_step.h"

#include <gtest/gtest.h>

#include <functional>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::TestDownloads;

// One screen and the label measured on it.
struct Screen {
    const char* name;
    std::function<QWidget*(ProviderContainer&)> make;
    QString label;
};

// What grows with the text on a screen, under the plain or the elderly look.
struct Measured {
    double labelPx = 0;
    int headerHeight = 0;  // a pinned group header's height, 0 where the screen has none
};

Measured measure(const Screen& screen, bool elderly, bool arabic) {
    TestDownloads h;
    QWidget* widget = screen.make(*h.container);
    const auto window = test::screenWindow(widget, {.arabic = arabic, .elderly = elderly, .size = {1280, 820}});
    test::settleIndex();
    Measured m;
    const auto labels = window->findChildren<KitLabel*>(screen.label);
    if (!labels.isEmpty()) m.labelPx = labels.first()->font().pointSizeF() * 96.0 / 72.0;
    if (auto* header = window->findChild<downloads_centre::StickyHeader*>(u"downloads-header-available"_s))
        m.headerHeight = header->height();
    return m;
}

TEST(ElderlyLayout, TextsGrowByTheElderlyTextScaleOnEveryScreen) {
    const Screen screens[] = {
        {"the downloads centre's hub", [](ProviderContainer& c) { return new DownloadsCenterScreen(c, std::nullopt); },
         u"downloads-tile-title-mushaf"_s},
        {"a downloads section page",
         [](ProviderContainer& c) { return new DownloadsSectionScreen(c, DownloadsSection::mushaf, {}); },
         u"downloads-section-count"_s},
        {"the first run's edition step",
         [](ProviderContainer& c) { return new OnboardingPendingStep(c, OnboardingStep::edition); },
         u"onboarding-title"_s},
    };
    for (const Screen& screen : screens) {
        for (const bool arabic : {false, true}) {
            SCOPED_TRACE(std::string(screen.name) + (arabic ? " in Arabic" : " in English"));
            const Measured plain = measure(screen, false, arabic);
            const Measured elderly = measure(screen, true, arabic);
            ASSERT_GT(plain.labelPx, 0);
            EXPECT_NEAR(elderly.labelPx / plain.labelPx, 1.25, 0.01);
            // A pinned header grows with its title: 15 scaled, plus 24.
            if (plain.headerHeight > 0) {
                EXPECT_EQ(plain.headerHeight, 39);
                EXPECT_EQ(elderly.headerHeight, 43);
            }
        }
    }
}

}  // namespace
}  // namespace norvex
