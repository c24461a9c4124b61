/*
 * Drives the settings cards as live widgets on top of a working settings controller. Each widget
 * test builds its cards on the fixture's container, clicks a chip or tile or calls a setter, lets
 * the event loop run, and then reads the controller's state or the card's children. Cards and
 * controller meet through that one container, so a change made on either side shows up on the
 * other. The label test needs no card, since it calls a static function.
 */
#include "features/settings/presentation/settings_widgets.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/radio_tile.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLocale>

#include "../../core/settings/settings_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

class SettingsCardsTest : public ::testing::Test {
protected:
    // Outside a root view a card speaks the default locale's language; make it Arabic.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::Arabic)); }
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    // Members are built in declaration order, so the store must stand above the container whose
    // override takes it.
    ProviderContainer container{{overrideValue(sharedPreferencesProvider, prefs),
                                 overrideValue(themeRegistryProvider, norvex::testing::standardRegistry())}};
    SettingsController& settings() { return container.read(settingsProvider); }
    template <typename W>
    static QList<W*> all(QWidget& w) {
        return w.findChildren<W*>();
    }
    // Handling one event can queue another, so the loop is run several times before a test looks
    // at the result of a change.
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
};

TEST_F(SettingsCardsTest, SajdahChipsAppearWithTheTimerAndSelectTheStoredLength) {
    SajdahTimerCard card(container);
    EXPECT_TRUE(all<ChoiceChip>(card).isEmpty());
    (void)settings().setSajdahTimer(true);
    settle();
    const QList<ChoiceChip*> chips = all<ChoiceChip>(card);
    ASSERT_EQ(chips.size(), 6);
    QStringList checked;
    for (ChoiceChip* chip : chips)
        if (chip->isChecked()) checked << chip->text();
    EXPECT_EQ(checked, QStringList({QStringLiteral("٢٠ ث")}));  // Arabic interface, 20 by default
    // The fifth of the six chips stands for 45 seconds, so the order of the chips is tested along
    // with the click.
    chips[4]->click();
    settle();
    EXPECT_EQ(settings().state().sajdahSeconds, 45);
    (void)settings().setSajdahTimer(false);
    // After this the card has no chips left, so the pointers held in `chips` may dangle and must
    // not be used again.
    settle();
    EXPECT_TRUE(all<ChoiceChip>(card).isEmpty());
}

TEST_F(SettingsCardsTest, ChipLabelsFollowTheLanguage) {
    EXPECT_EQ(SajdahTimerCard::chipLabel(30, true, false), QStringLiteral("30 s"));
    EXPECT_EQ(SajdahTimerCard::chipLabel(30, false, true), QStringLiteral("٣٠ ث"));
}

TEST_F(SettingsCardsTest, RadioCardsCallTheirSettersAndShowTheCurrentChoice) {
    PageTurnCard turn(container);
    LandscapeFitCard fit(container);
    PlayerStyleCard player(container);
    ASSERT_EQ(all<RadioTile>(turn).size(), 5);
    ASSERT_EQ(all<RadioTile>(fit).size(), 2);
    ASSERT_EQ(all<RadioTile>(player).size(), 4);
    // With nothing stored the first tile is the checked one. The click on the last tile has to
    // move the check there and also clear it here, as the end of the test confirms.
    EXPECT_TRUE(all<RadioTile>(turn)[0]->isChecked());
    all<RadioTile>(turn)[4]->click();
    all<RadioTile>(fit)[1]->click();
    all<RadioTile>(player)[3]->click();
    settle();
    EXPECT_EQ(settings().state().pageTurn, PageTurn::fade);
    EXPECT_EQ(settings().state().landscapeFit, LandscapeFit::page);
    EXPECT_EQ(settings().state().playerStyle, PlayerStyle::button);
    EXPECT_TRUE(all<RadioTile>(turn)[4]->isChecked());
    EXPECT_FALSE(all<RadioTile>(turn)[0]->isChecked());
}

TEST_F(SettingsCardsTest, FocusModeCardHasTheSwitchAndBothGroupsWhileOff) {
    FocusModeCard card(container);
    // The two groups share these five tiles, and they stay enabled while the mode is off, so a
    // tool can be chosen beforehand.
    EXPECT_EQ(all<RadioTile>(card).size(), 5);
    for (RadioTile* t : all<RadioTile>(card)) EXPECT_TRUE(t->isEnabled());
    all<RadioTile>(card)[1]->click();  // menu
    settle();
    EXPECT_EQ(settings().state().focusTools, FocusTools::menu);
}

}  // namespace
}  // namespace norvex
