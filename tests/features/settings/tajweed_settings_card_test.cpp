/*
 * Exercises the tajweed settings card in a window, from its switch and rule rows to the sheets
 * that the rows open. The fixture's make() builds harness, window and card afresh, and the tests
 * then change settings through the controller or by clicking, let events run and compare the
 * card's swatches with the stored hues. Stored hues are treated as departures from the defaults:
 * choosing a default removes the entry, an empty name means no colour, and the restore button is
 * enabled while there is an entry to clear. Rule rows exist while the colours are switched on, so
 * most tests switch them on first.
 */
#include "features/settings/presentation/tajweed_settings_card.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_switch.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_hue_sheet.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_legend.h"
#include "features/mushaf/presentation/widgets/tajweed/tajweed_swatch.h"

#include "../mushaf/presentation/tajweed_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::settle;

class TajweedSettingsTest : public ::testing::Test {
protected:
    // May be called repeatedly in one test. Each call starts with a new harness, so settings made
    // before it are not carried over, and pointers to the earlier card or its rows are no longer
    // valid.
    void make(MushafEdition edition = MushafEdition::madina1441, bool arabic = false,
              ThemeModeId mode = ThemeModeId::light) {
        window.reset();  // the card goes before the container it listens to
        harness = std::make_unique<test::TajweedHarness>(edition);
        window = test::tajweedWindow(arabic, mode);
        // The window is the card's parent and deletes it, which is why the fixture keeps a plain
        // pointer and resets just the window.
        card = new TajweedSettings(harness->container, window.get());
        window->layout()->addWidget(card);
        window->layout()->setAlignment(card, Qt::AlignTop);
        window->show();
        settle();
    }
    SettingsController& settings() { return harness->settings(); }
    // Finds the row by object name, the prefix followed by the rule's key. The result is null
    // while the colours are off, and a test relies on that.
    SettingsTapRow* row(TajweedRule rule) {
        return card->findChild<SettingsTapRow*>(TajweedSettings::kRulePrefix + tajweedRuleKey(rule));
    }
    // An empty result normally means that the rule has no colour. A missing row would look the
    // same, so that case also records a test failure.
    std::optional<QColor> swatchOf(TajweedRule rule) {
        SettingsTapRow* r = row(rule);
        if (!r) ADD_FAILURE() << "no row for " << tajweedRuleKey(rule).toStdString();
        return r ? qobject_cast<TajweedSwatch*>(r->trailing())->colour() : std::nullopt;
    }
    QAbstractButton* restore() { return card->findChild<QAbstractButton*>(TajweedSettings::kRestoreName); }
    // Taps the rule's row and then the tile of `hue` (none: "No colour") in the sheet it opens.
    void choose(TajweedRule rule, std::optional<TajweedHue> hue) {
        row(rule)->click();
        settle();
        BottomSheet* sheet = test::openSheet(*window, QStringLiteral("tajweed-hue-sheet"));
        // A fatal assertion in a helper leaves the helper and not the test, so the calling test
        // goes on to its own checks after a failure here.
        ASSERT_NE(sheet, nullptr);
        for (TajweedHueTile* tile : qobject_cast<TajweedHueSheet*>(sheet->content())->tiles())
            if (tile->hue() == hue) tile->click();
        settle();
        EXPECT_EQ(test::openSheet(*window, QStringLiteral("tajweed-hue-sheet")), nullptr);  // closed
    }

    std::unique_ptr<test::TajweedHarness> harness;
    std::unique_ptr<QWidget> window;
    TajweedSettings* card = nullptr;
};

TEST_F(TajweedSettingsTest, RiwayaEditionsShowTheNoticeFirstAndTheSwitchStillWorks) {
    const std::pair<MushafEdition, bool> cases[] = {{MushafEdition::madina1441, false},
                                                    {MushafEdition::shamarly, false},
                                                    {MushafEdition::warsh, true},
                                                    {MushafEdition::shubah, true}};
    for (const auto& [edition, notice] : cases) {
        SCOPED_TRACE(toName(edition).toStdString());
        make(edition);
        QWidget* info = card->findChild<QWidget*>(TajweedSettings::kNoticeName);
        EXPECT_EQ(info != nullptr, notice);
        auto* toggle = card->findChild<KitSwitch*>();
        ASSERT_NE(toggle, nullptr);
        if (info) {
            // The two widgets may have different parents, so both positions are mapped to the card
            // before they are compared.
            EXPECT_LT(info->mapTo(card, QPoint()).y(), toggle->mapTo(card, QPoint()).y());
        }
        if (edition == MushafEdition::warsh) test::keep(*window, QStringLiteral("tajweed_card_en_warsh_off"));
        // The switch starts off, so there are no rule rows yet. The same lookup after the click
        // must succeed, while the notice stays as it was.
        EXPECT_EQ(row(TajweedRule::madd6), nullptr);
        toggle->click();
        settle();
        EXPECT_TRUE(settings().state().tajweedColors);
        EXPECT_NE(row(TajweedRule::madd6), nullptr);
        EXPECT_EQ(card->findChild<QWidget*>(TajweedSettings::kNoticeName) != nullptr, notice);
    }
}

TEST_F(TajweedSettingsTest, RowsInOrderWithTheModesVariant) {
    for (const bool arabic : {false, true}) {
        for (const ThemeModeId mode : {ThemeModeId::light, ThemeModeId::night}) {
            make(MushafEdition::madina1441, arabic, mode);
            (void)settings().setTajweedColors(true);
            settle();
            // Starts below zero so that a first row at y = 0 still passes. After that each row
            // must lie strictly lower than the one before it, which checks the display order by
            // position.
            int lastY = -1;
            for (const TajweedRule rule : kTajweedDisplayOrder) {
                ASSERT_NE(row(rule), nullptr);
                const int y = row(rule)->mapTo(card, QPoint()).y();
                EXPECT_GT(y, lastY) << tajweedRuleKey(rule).toStdString();
                lastY = y;
                EXPECT_EQ(swatchOf(rule), tajweedHueColour(defaultTajweedHue(rule), isDark(mode)));
            }
            EXPECT_EQ(row(TajweedRule::qalqalah)->text(),
                      arabic ? QStringLiteral("القلقلة") : QStringLiteral("Qalqalah"));
            // Nothing has been chosen in this fresh harness, so there is nothing to restore.
            EXPECT_FALSE(restore()->isEnabled());
            test::keep(*window, QStringLiteral("tajweed_card_%1_%2_on").arg(arabic ? "ar" : "en", toName(mode)));
        }
    }
}

TEST_F(TajweedSettingsTest, ChoosingTheDefaultHueRemovesTheEntry) {
    make();
    (void)settings().setTajweedColors(true);
    (void)settings().setTajweedHue(QStringLiteral("ghunnah"), QStringLiteral("blue"));
    settle();
    // Blue is not this rule's default, so it is kept as an entry and enables the restore button.
    // That gives the choice of green below something to remove.
    EXPECT_EQ(swatchOf(TajweedRule::ghunnah), tajweedHueColour(TajweedHue::blue, false));
    EXPECT_TRUE(restore()->isEnabled());
    choose(TajweedRule::ghunnah, TajweedHue::green);
    // Green is the default for ghunnah, so the result is an empty map and not an entry that says
    // green. The stored list has to be empty as well.
    EXPECT_TRUE(settings().state().tajweedHues.isEmpty());
    EXPECT_EQ(harness->prefs->getStringList(QStringLiteral("settings.tajweedHues")), QStringList());
    EXPECT_EQ(swatchOf(TajweedRule::ghunnah), tajweedHueColour(TajweedHue::green, false));
    EXPECT_FALSE(restore()->isEnabled());  // that was the last entry
}

TEST_F(TajweedSettingsTest, NoColourStoresAnEmptyNameAndRestoreClearsIt) {
    make();
    (void)settings().setTajweedColors(true);
    settle();
    choose(TajweedRule::qalqalah, std::nullopt);
    // A lookup gives an empty string for a missing key too, so it is the stored list, with
    // `qalqalah=` in it, that shows the entry exists.
    EXPECT_EQ(settings().state().tajweedHues.value(QStringLiteral("qalqalah")), QString());
    EXPECT_EQ(harness->prefs->getStringList(QStringLiteral("settings.tajweedHues")),
              QStringList{QStringLiteral("qalqalah=")});
    EXPECT_EQ(swatchOf(TajweedRule::qalqalah), std::nullopt);
    ASSERT_TRUE(restore()->isEnabled());
    choose(TajweedRule::madd2, TajweedHue::pink);
    // The colourless qalqalah entry counts like any other: together with pink for madd2 that makes
    // two, and one click on restore has to clear both.
    EXPECT_EQ(settings().state().tajweedHues.size(), 2);
    restore()->click();
    settle();
    EXPECT_TRUE(settings().state().tajweedHues.isEmpty());
    EXPECT_EQ(swatchOf(TajweedRule::qalqalah), tajweedHueColour(TajweedHue::blue, false));
}

TEST_F(TajweedSettingsTest, TheKeyRowOpensTheColourKey) {
    make();
    (void)settings().setTajweedColors(true);
    settle();
    auto* key = card->findChild<QAbstractButton*>(TajweedSettings::kKeyRowName);
    ASSERT_NE(key, nullptr);
    key->click();
    settle();
    BottomSheet* sheet = test::openSheet(*window, QStringLiteral("tajweed-legend"));
    ASSERT_NE(sheet, nullptr);
    // The sheet's name alone does not show what is in it, so the type of its content is checked
    // too.
    EXPECT_NE(qobject_cast<TajweedLegend*>(sheet->content()), nullptr);
}

}  // namespace
}  // namespace norvex
