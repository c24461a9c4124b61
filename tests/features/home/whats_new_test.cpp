/*
 * Checks when the notice about new features is due, what it holds, how it looks in each language
 * and how it closes. The stored tag under kWhatsNewSeenKey links these parts: closing the sheet
 * writes it, and whatsNewDue compares with it. The first two tests need no screen. The others
 * build a HomeHarness and let it settle before they look at the result of an action.
 */
#include "features/home/presentation/whats_new.h"

#include "core/prefs/preference_store.h"
#include "core/ui/kit/kit_button.h"
#include "features/home/presentation/home_sections.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QTest>

#include "home_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::HomeHarness;
using testing::HomeOptions;

TEST(WhatsNew, DueOnlyWithOnboardingDoneAndAnotherTag) {
    const struct {
        // An empty optional leaves the preference unwritten, so "absent" and "false" are separate
        // cases. Both hold the notice back.
        std::optional<bool> onboardingDone;
        std::optional<QString> tag;
        bool due;
    } cases[] = {
        {true, std::nullopt, true},          {true, QString("build-41"), true},   {true, QString("build-42b"), false},
        {false, QString("build-41"), false}, {std::nullopt, std::nullopt, false},
    };
    for (const auto& c : cases) {
        // The last row writes nothing, so it tests absence only if no values from earlier rows are
        // in the store.
        PreferenceStore prefs;
        if (c.onboardingDone) (void)prefs.setBool("settings.onboardingDone", *c.onboardingDone);
        if (c.tag) (void)prefs.setString(kWhatsNewSeenKey, *c.tag);
        EXPECT_EQ(whatsNewDue(prefs), c.due);
    }
    PreferenceStore prefs;
    markWhatsNewSeen(prefs);
    EXPECT_EQ(prefs.getString(kWhatsNewSeenKey), "build-42b");
}

TEST(WhatsNew, TheContentHoldsEighteenItemsInThreeBuilds) {
    const QList<WhatsNewBuild>& builds = whatsNewBuilds();
    ASSERT_EQ(builds.size(), 3);
    EXPECT_EQ(builds[0].build, 42);
    EXPECT_EQ(builds[1].build, 41);
    EXPECT_EQ(builds[2].build, 40);
    // 10 + 7 + 1 gives the 18 cards the sheet test counts, so a new item means changing both
    // tests.
    EXPECT_EQ(builds[0].items.size(), 10);
    EXPECT_EQ(builds[1].items.size(), 7);
    EXPECT_EQ(builds[2].items.size(), 1);
    EXPECT_EQ(builds[0].items[0].title.english(), "Fawasil your way");
    EXPECT_EQ(builds[0].items[9].title.english(), "Anonymous crash reports");
    EXPECT_EQ(builds[2].items[0].title.arabic(), "المسبحة");
}

TEST(WhatsNew, TheSheetListsTheBuildsWithTheDigitsOfTheLanguage) {
    for (const auto& [language, headings] :
         {std::pair{LanguageSetting::en, QStringList{"Build 42", "Build 41", "Build 40"}},
          std::pair{LanguageSetting::ar, QStringList{"التحديث ٤٢", "التحديث ٤١", "التحديث ٤٠"}}}) {
        HomeHarness h({.language = language});
        (void)showWhatsNew(h.screen());
        HomeHarness::settle();
        BottomSheet* sheet = h.whatsNewSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_DOUBLE_EQ(sheet->currentSize(), 0.75);
        auto* list = sheet->findChild<QScrollArea*>("whatsNewList");
        ASSERT_NE(list, nullptr);
        QStringList shown;
        // The headers are compared in the order findChildren returns them, so the newest build has
        // to come first in the object tree too.
        for (home::BuildHeader* header : list->findChildren<home::BuildHeader*>()) shown << header->accessibleName();
        EXPECT_EQ(shown, headings);
        EXPECT_EQ(list->findChildren<home::WhatsNewCard*>().size(), 18);
        EXPECT_NE(list->findChild<KitButton*>("whatsNewDone"), nullptr);
    }
}

TEST(WhatsNew, EveryWayOfClosingEndsTheNotice) {
    enum class Way { ok, escape, dragDown, tapOutside };
    for (const Way way : {Way::ok, Way::escape, Way::dragDown, Way::tapOutside}) {
        // With the notice unseen the harness brings up the sheet by itself; showWhatsNew is not
        // called here.
        HomeHarness h({.whatsNewSeen = false});
        BottomSheet* sheet = h.whatsNewSheet();
        ASSERT_NE(sheet, nullptr);
        EXPECT_TRUE(whatsNewShowing());
        switch (way) {
            case Way::ok:
                sheet->findChild<KitButton*>("whatsNewDone")->click();
                break;
            case Way::escape:
                QTest::keyClick(sheet, Qt::Key_Escape);
                break;
            case Way::dragDown:
                sheet->dragBy(sheet->height());
                break;
            case Way::tapOutside:
                // The click goes to the sheet widget itself, at half its width and 5 pixels below
                // its top edge, which is above a panel of less than full height.
                QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(sheet->width() / 2, 5));
                break;
        }
        HomeHarness::settle();
        // The pointer is read after closing, so the sheet object has to outlast its closing at
        // least until here.
        EXPECT_TRUE(sheet->isClosed()) << int(way);
        EXPECT_FALSE(whatsNewShowing()) << int(way);
        EXPECT_EQ(h.prefs().getString(kWhatsNewSeenKey), kWhatsNewTag);
        // Not shown again by later builds.
        h.screen()->rebuild();
        HomeHarness::settle();
        EXPECT_EQ(h.whatsNewSheet(), nullptr);
    }
}

}  // namespace
}  // namespace norvex
