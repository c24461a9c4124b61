/*
 * Checks the interface style picker on two levels: the functions that work out how a swatch looks,
 * and the live widget inside a host window. The fixture dresses the host and places a new picker
 * in it; the tests then read the swatches' names, accessible state and borders, or click one and
 * follow the choice into the settings state and the preference store. Host, container and store
 * are shared by the passes of a test's loop, so each pass deletes its picker before the next one
 * starts.
 */
#include "features/settings/presentation/style_pickers.h"

#include "core/settings/settings_controller.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/theme.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLocale>

#include "../../core/settings/settings_test_support.h"
#include "support/await_future.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

class InterfaceStylePickerTest : public ::testing::Test {
protected:
    std::shared_ptr<PreferenceStore> prefs = std::make_shared<PreferenceStore>();
    ProviderContainer container{{overrideValue(sharedPreferencesProvider, prefs),
                                 overrideValue(themeRegistryProvider, norvex::testing::standardRegistry())}};
    // Declared last, so it is destroyed first: a picker still parented to it goes while the
    // container it was built on is alive.
    QWidget host;

    // The picker in a window dressed by `look`, in `locale`'s language.
    InterfaceStylePicker* show(const UiLook& look, bool reducedMotion, QLocale::Language language = QLocale::English) {
        // The base theme supplies everything apart from the look, which is then replaced. Theme,
        // reduced motion, locale and direction are all set on the host before the picker is
        // created, so the picker finds them in place from its construction on.
        Theme theme = Theme::material(look.dark);
        theme.look = look;
        ThemeScope::install(&host, theme);
        ThemeScope::setReduceMotion(&host, reducedMotion);
        host.setLocale(QLocale(language));
        host.setLayoutDirection(language == QLocale::Arabic ? Qt::RightToLeft : Qt::LeftToRight);
        auto* picker = new InterfaceStylePicker(container, &host);
        host.resize(480, 260);
        // The picker is in no layout, so its height has to be asked for explicitly, at the same
        // width of 480 that it is given.
        picker->setGeometry(0, 0, 480, picker->heightForWidth(480));
        host.show();
        picker->show();
        QCoreApplication::processEvents();
        return picker;
    }
};

TEST_F(InterfaceStylePickerTest, EachSwatchIsDrawnInItsStyleForTheLightModeInForce) {
    const UiLook light = UiLook::resolve(InterfaceStyle::handasi, false);
    const UiLook white = UiLook::resolve(InterfaceStyle::handasi, false, {.white = true});
    const UiLook night = UiLook::resolve(InterfaceStyle::makhtuta, true);
    // The look in force contributes its light mode and not its style: `white` is resolved for
    // handasi, yet the layli swatch must come out in layli's own white palette. In the dark the
    // palette is also passed through UiLook::darkened, while the two light modes use it unchanged.
    for (const InterfaceStyle style : allValues<InterfaceStyle>()) {
        EXPECT_EQ(swatchLookFor(style, light), UiLook::palette(style, false));
        EXPECT_EQ(swatchLookFor(style, white), UiLook::palette(style, false, true));
        EXPECT_EQ(swatchLookFor(style, white).bg, QColor(Qt::white));
        EXPECT_EQ(swatchLookFor(style, night), UiLook::darkened(UiLook::palette(style, true)));
        EXPECT_EQ(swatchLookFor(style, light).style, style);
    }
    // The night-gold sample's gradient ends in the page colour when dark, else in the navy.
    const UiLook layliDark = swatchLookFor(InterfaceStyle::layli, night);
    EXPECT_EQ(layliGradientEnd(layliDark), layliDark.paper);
    EXPECT_EQ(layliGradientEnd(swatchLookFor(InterfaceStyle::layli, light)), QColor::fromRgba(0xFF223459));
    EXPECT_EQ(layliGradientEnd(swatchLookFor(InterfaceStyle::layli, white)), QColor::fromRgba(0xFF223459));
}

TEST_F(InterfaceStylePickerTest, SwatchesAreKeyedButtonsNamedWithTheirStateInTheLanguage) {
    for (const QLocale::Language language : {QLocale::English, QLocale::Arabic}) {
        InterfaceStylePicker* picker = show(UiLook::resolve(InterfaceStyle::handasi, false), true, language);
        const bool en = language == QLocale::English;
        EXPECT_EQ(picker->heading(), en ? QStringLiteral("Interface style") : QStringLiteral("شكل الواجهة"));
        const struct {
            InterfaceStyle style;
            QString key, english, arabic;
        } cases[] = {
            {InterfaceStyle::makhtuta, "interfaceStyle.makhtuta", "Manuscript", "مخطوطة"},
            {InterfaceStyle::handasi, "interfaceStyle.handasi", "Geometric", "هندسي"},
            {InterfaceStyle::layli, "interfaceStyle.layli", "Night gold", "ليلي ذهبي"},
        };
        // This has to be fatal, because the loop and the position check below index the list up to
        // 2.
        ASSERT_EQ(picker->swatches().size(), 3);
        for (int i = 0; i < 3; ++i) {
            StyleSwatch* swatch = picker->swatches()[i];
            EXPECT_EQ(swatch->style(), cases[i].style);
            EXPECT_EQ(swatch->objectName(), cases[i].key);
            EXPECT_EQ(swatch->accessibleName(), en ? cases[i].english : cases[i].arabic);
            // Assistive technology reads this interface, so the role, the selected state and the
            // name are checked apart from what is painted. Having no children means that a swatch
            // is presented as one button, without separate entries for parts of its sample.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(swatch);
            ASSERT_NE(a, nullptr);
            EXPECT_EQ(a->role(), QAccessible::Button);
            EXPECT_EQ(bool(a->state().selected), cases[i].style == InterfaceStyle::handasi);  // the default
            EXPECT_EQ(a->childCount(), 0);
        }
        // Declaration order from the start side.
        const int first = picker->swatches()[0]->x(), last = picker->swatches()[2]->x();
        // In English the first swatch lies left of the last, so the comparison is true; in Arabic
        // the row is mirrored and it must be false. Comparing with `en` covers both cases.
        EXPECT_EQ(first < last, en);
        delete picker;
    }
}

TEST_F(InterfaceStylePickerTest, ATapStoresTheStyleAndMovesTheBorderAtOnceOrOver180Ms) {
    // Both passes use the same store, and the first one leaves layli chosen. The style is
    // therefore set back to handasi before each picker is built, or the second pass would start
    // from the wrong swatch.
    for (const bool reduced : {true, false}) {
        (void)container.read(settingsProvider).setInterfaceStyle(InterfaceStyle::handasi);
        InterfaceStylePicker* picker = show(UiLook::resolve(InterfaceStyle::handasi, false), reduced);
        StyleSwatch* layli = picker->swatch(InterfaceStyle::layli);
        StyleSwatch* handasi = picker->swatch(InterfaceStyle::handasi);
        // Taken before the click and kept as the reference for the border colours: 3 wide in the
        // accent colour for the chosen swatch, 1 wide in the border colour for the other.
        const UiLook look = lookOf(picker);
        EXPECT_DOUBLE_EQ(handasi->borderWidth(), 3);
        EXPECT_EQ(handasi->borderColour(), look.accent);
        EXPECT_DOUBLE_EQ(layli->borderWidth(), 1);
        EXPECT_EQ(layli->borderColour(), look.border);

        layli->click();
        // No events are processed between the click and these checks, so the state, the store and
        // the selected flags must change within the click itself. The border alone may lag behind.
        EXPECT_EQ(container.read(settingsProvider).state().interfaceStyle, InterfaceStyle::layli);
        EXPECT_EQ(prefs->getString(QStringLiteral("settings.interfaceStyle")), QStringLiteral("layli"));
        EXPECT_TRUE(layli->selected());
        EXPECT_FALSE(handasi->selected());
        EXPECT_TRUE(bool(QAccessible::queryAccessibleInterface(layli)->state().selected));
        if (reduced) {
            EXPECT_FALSE(layli->animating());
            EXPECT_DOUBLE_EQ(layli->borderWidth(), 3);
            EXPECT_DOUBLE_EQ(handasi->borderWidth(), 1);
        } else {
            // Straight after the click the border is still on its way from 1 to 3, so a value
            // below 3 shows that it did not jump.
            EXPECT_TRUE(layli->animating());
            EXPECT_LT(layli->borderWidth(), 3);
            // Both swatches animate, one growing and one shrinking, so the wait covers the two of
            // them. The limit of 2000 ms is far above the 180 ms of the animation and leaves room
            // for a slow machine.
            ASSERT_TRUE(testing::spinUntil([&] { return !layli->animating() && !handasi->animating(); }, 2000));
            EXPECT_DOUBLE_EQ(layli->borderWidth(), 3);
            EXPECT_EQ(layli->borderColour(), look.accent);
            EXPECT_DOUBLE_EQ(handasi->borderWidth(), 1);
        }
        delete picker;
    }
}

}  // namespace
}  // namespace norvex
