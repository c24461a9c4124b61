/*
 * Checks that each look picker lists the right rows and that a click ends up in both the
 * preference store and the settings state. make() puts a picker in a new window over the fixture's
 * lasting container; the tests then find rows by their visible title, click them and let events
 * run. Marker tiles are tested without a panel around them, as widgets that paint, report their
 * accessible state and run an action.
 */
#include "features/settings/presentation/look_pickers.h"

#include "core/settings/settings_controller.h"
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/radio_tile.h"

#include <QAccessible>
#include <QCoreApplication>

#include "../../core/settings/settings_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using norvex::testing::WriteRecorder;

class LookPickersTest : public ::testing::Test {
protected:
    // Each call replaces the window, which destroys the earlier picker, while the container and
    // preferences stay. A test can thus open the same picker in two languages over one settings
    // record.
    template <typename Card>
    Card* make(bool arabic = false) {
        window = test::kitWindow({.arabic = arabic});
        auto* card = new Card(container, window.get());
        card->resize(400, 500);
        window->show();
        settle();
        return card;
    }
    static void settle() {
        for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    }
    QList<RadioTile*> tiles() const { return window->findChildren<RadioTile*>(); }
    // Matches the exact title in the language the window was made with. A missing row is reported
    // as a test failure with its title, and null is returned.
    RadioTile* tile(const QString& title) const {
        for (RadioTile* t : tiles())
            if (t->text() == title) return t;
        ADD_FAILURE() << "no row " << title.toStdString();
        return nullptr;
    }
    QStringList titles() const {
        QStringList out;
        for (RadioTile* t : tiles()) out << t->text();
        return out;
    }
    SettingsController& settings() { return container.read(settingsProvider); }

    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ProviderContainer container{{overrideValue(sharedPreferencesProvider, prefs),
                                 overrideValue(themeRegistryProvider, norvex::testing::standardRegistry())}};
    // Declared last so that it is destroyed first: the pickers inside hold the container and must
    // go before it.
    std::unique_ptr<QWidget> window;
};

TEST_F(LookPickersTest, ModeRowsStoreTheirNameAndTheSelectedRowWritesNothing) {
    (void)settings().setMode(ModeSetting::night);
    make<LightModePicker>();
    EXPECT_EQ(titles(), (QStringList{"Automatic", "Light", "Bright white", "Night", "Black"}));
    EXPECT_EQ(tile("Automatic")->subtitle(), QStringLiteral("Follows the device setting"));
    EXPECT_TRUE(tile("Night")->isChecked());
    // The recorder is attached after setMode() has stored "night", so it sees only writes caused
    // by the clicks.
    WriteRecorder writes(*prefs);
    tile("Night")->click();
    settle();
    EXPECT_TRUE(writes.writes().empty());
    tile("Automatic")->click();
    settle();
    // The stored word is the mode's own name, "system", and not the row's title, "Automatic".
    EXPECT_EQ(prefs->getString("settings.mode"), QStringLiteral("system"));
    EXPECT_EQ(settings().state().mode, ModeSetting::system);
    EXPECT_TRUE(tile("Automatic")->isChecked());  // rebuilt from the record
}

TEST_F(LookPickersTest, LanguageRowsNameEachLanguageInItself) {
    // Only the device row is translated; the two language names read the same in both windows. The
    // Arabic window is still open after the loop, and the "English" row is found there under that
    // same title.
    for (const bool arabic : {false, true}) {
        make<LanguagePicker>(arabic);
        EXPECT_EQ(titles(), (QStringList{arabic ? "لغة الجهاز" : "Device language", "العربية", "English"}));
    }
    tile("English")->click();
    settle();
    EXPECT_EQ(prefs->getString("settings.language"), QStringLiteral("en"));
}

TEST_F(LookPickersTest, EachFontRowIsDrawnInItsFamily) {
    make<UiFontPicker>(true);
    EXPECT_EQ(titles(), (QStringList{"آي بي إم بلكس عربي", "خط المجمع (AN)", "Changa"}));
    // In the same order as the rows, so row i is compared with the family of font i.
    const UiFont fonts[] = {UiFont::plex, UiFont::kfgqpcAn, UiFont::changa};
    for (int i = 0; i < 3; ++i) {
        // Compared without case: the first face of a list is spelled apart from other lists'.
        EXPECT_EQ(tiles()[i]->titleFont().families().value(0).toLower(),
                  resolveFontFamilies({uiFontFamily(fonts[i])}).value(0).toLower());
    }
    tile("آي بي إم بلكس عربي")->click();
    settle();
    EXPECT_EQ(prefs->getString("settings.uiFont"), QStringLiteral("plex"));
}

TEST_F(LookPickersTest, MarkerTilesRunTheirActions) {
    window = test::kitWindow();
    SettingsController& c = settings();
    // Counts calls of the tile's paint callback; grabbing the tile below forces a paint, so the
    // count must rise above zero.
    int drawn = 0;
    auto* styleTile = new MarkerChoiceTile(
        QStringLiteral("Rosette 9"), [&](QPainter&, const QRectF&) { ++drawn; }, false,
        [&c] { (void)chooseMarkerStyle(c, MarkerStyle::rosette9); }, window.get());
    auto* colourTile = new MarkerChoiceTile(
        QStringLiteral("Blue"), {}, false, [&c] { (void)chooseMarkerTint(c, 0xFF1D2F55); }, window.get());
    auto* noColour = new MarkerChoiceTile(
        QStringLiteral("No colour"), {}, true, [&c] { (void)chooseNoMarkerTint(c); }, window.get());
    window->show();
    (void)styleTile->grab();
    EXPECT_GT(drawn, 0);
    // The accessible interface is what a screen reader sees: a tile must announce itself as a
    // button, with its name and whether it is selected.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(noColour);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Button);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("No colour"));
    EXPECT_TRUE(a->state().selected);
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(colourTile)->state().selected);

    styleTile->click();
    EXPECT_EQ(prefs->getString("settings.markerStyle"), QStringLiteral("rosette9"));
    EXPECT_FALSE(styleTile->selected());  // the panel marks the selection from the record
    colourTile->click();
    // Read as a 64-bit integer because the colour with its full alpha byte is 4280102741, above
    // the signed 32-bit limit of 2147483647.
    EXPECT_EQ(prefs->getInt("settings.markerTint"), qint64(0xFF1D2F55));
    noColour->click();
    // Choosing no colour removes the key instead of storing a special value, and the state then
    // holds no tint at all.
    EXPECT_FALSE(prefs->containsKey("settings.markerTint"));
    EXPECT_EQ(settings().state().markerTint, std::nullopt);
}

}  // namespace
}  // namespace norvex
