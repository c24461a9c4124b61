/*
 * Builds interface themes from a mode, a style, an interface font and the elderly flag, and checks
 * where each part comes from. A setting and the platform's brightness give the mode, the mode
 * picks colour tokens out of the style, and appTheme turns them into scheme roles, component
 * styles and a look. Two further steps start from a finished theme: applyTo recolours it for the
 * player, and toPalette reduces it to a QPalette.
 */
#include "core/ui/app_theme.h"
#include "core/ui/contrast.h"

#include "core/ui/ui_test_support.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Only the system setting listens to the platform, and it yields night or light, so white and
// black are reached by explicit choice alone. Light on a dark platform and night on a light one
// show that an explicit setting wins.
TEST(AppThemeTest, ThemeModeFromTheSetting) {
    const struct {
        ModeSetting setting;
        bool platformDark;
        ThemeModeId mode;
    } cases[] = {{ModeSetting::system, true, ThemeModeId::night}, {ModeSetting::system, false, ThemeModeId::light},
                 {ModeSetting::light, true, ThemeModeId::light},  {ModeSetting::white, false, ThemeModeId::white},
                 {ModeSetting::night, false, ThemeModeId::night}, {ModeSetting::black, false, ThemeModeId::black}};
    for (const auto& c : cases)
        EXPECT_EQ(themeModeFor(c.setting, c.platformDark), c.mode) << toName(c.setting).toStdString();
}

// Order matters because Qt takes a character from the first family in the list that has it. The
// chosen font leads, and the Han face stands last so that it draws just what the others lack. With
// Plex as the choice it is not named twice, which leaves three entries instead of four.
TEST(AppThemeTest, InterfaceFontFallback) {
    const QString han = QStringLiteral("WenQuanYi Micro Hei");
    EXPECT_EQ(interfaceFontFallback(UiFont::plex), QStringList({"IBMPlexSansArabic", "IBMPlexSans", han}));
    EXPECT_EQ(interfaceFontFallback(UiFont::changa), QStringList({"Changa", "IBMPlexSansArabic", "IBMPlexSans", han}));
    EXPECT_EQ(interfaceFontFallback(UiFont::kfgqpcAn),
              QStringList({"KFGQPCAN", "IBMPlexSansArabic", "IBMPlexSans", han}));
}

TEST(AppThemeTest, ColourRolesComeFromTheModeTokens) {
    const NorvexStyle style = test::sampleStyle();
    for (const ThemeModeId mode : allValues<ThemeModeId>()) {
        SCOPED_TRACE(toName(mode).toStdString());
        const ModeTokens& t = style.modes[mode];
        const Theme theme = appTheme(false, InterfaceStyle::handasi, mode, style, UiFont::plex);
        const ColourScheme& s = theme.scheme;
        const bool dark = isDark(mode);
        EXPECT_EQ(theme.dark(), dark);
        EXPECT_EQ(s.primary, t.control);
        EXPECT_EQ(s.onPrimary, t.onControl);
        EXPECT_EQ(s.secondary, t.goldText);
        EXPECT_EQ(s.onSecondary, t.paper);
        EXPECT_EQ(s.tertiary, t.accent);
        EXPECT_EQ(s.onTertiary, t.accentFg);
        EXPECT_EQ(s.surface, t.paper);
        EXPECT_EQ(s.onSurface, t.ink);
        EXPECT_EQ(s.onSurfaceVariant, t.muted);
        EXPECT_EQ(s.outline, t.border);
        EXPECT_EQ(s.outlineVariant, t.border);
        // The error pair has no token. It is one of two fixed pairs picked by brightness alone, so
        // night and black share one, light and white the other.
        EXPECT_EQ(s.error, dark ? rgb(0xF2B2A6) : rgb(0x9B2C1F));
        EXPECT_EQ(s.onError, dark ? rgb(0x3A0B05) : rgb(0xFFFFFF));
        // Roles nobody sets keep the stock ones of the brightness.
        EXPECT_EQ(s.primaryContainer, ColourScheme::baseline(dark).primaryContainer);
        // Page and app bar stand on bg while cards and surfaces use paper, so the two tokens are
        // not interchangeable.
        EXPECT_EQ(theme.scaffoldBackground, t.bg);
        EXPECT_EQ(theme.text.bodyMedium.colour, t.ink);
        EXPECT_EQ(theme.card.colour, t.paper);
        EXPECT_EQ(theme.card.radius, 11);
        EXPECT_EQ(theme.card.edge, (Side{t.border, 1}));
        EXPECT_EQ(theme.appBar.background, t.bg);
        EXPECT_EQ(theme.appBar.centerTitle, true);
        EXPECT_EQ(theme.listTile.iconColour, t.goldText);
        EXPECT_EQ(theme.scrollbar.thumbHovered, withOpacity(t.ink, 0.4));
        EXPECT_EQ(theme.switchStyle.trackUnselected, t.paper);
        EXPECT_EQ(theme.filledButton.minimumSize, QSizeF(48, 48));
        EXPECT_EQ(theme.pageTransitions, PageTransitions::platform);
        // The lines below dereference tokens, so a null here has to end the test; the modes still
        // to come are then not run.
        ASSERT_TRUE(theme.tokens);
        EXPECT_EQ(theme.tokens->tokens, t);
        EXPECT_EQ(theme.tokens->mode, mode);
        EXPECT_FALSE(theme.tokens->elderly);
    }
}

// The mode reaches the look as its dark argument and, for two modes, as a flag: white is a light
// look with the white flag, black a dark look with the black flag, night a dark look with no flag.
TEST(AppThemeTest, ModeChoosesTheLookVariant) {
    const NorvexStyle style = test::sampleStyle();
    const Theme white = appTheme(false, InterfaceStyle::layli, ThemeModeId::white, style, UiFont::plex);
    EXPECT_FALSE(white.dark());
    EXPECT_EQ(white.look, UiLook::resolve(InterfaceStyle::layli, false, {.white = true}));
    EXPECT_EQ(white.look->paper, QColor(Qt::white));

    const Theme black = appTheme(false, InterfaceStyle::layli, ThemeModeId::black, style, UiFont::plex);
    EXPECT_TRUE(black.dark());
    EXPECT_EQ(black.look, UiLook::resolve(InterfaceStyle::layli, true, {.black = true}));
    EXPECT_EQ(black.tokens->tokens, style.modes[ThemeModeId::black]);

    const Theme night = appTheme(false, InterfaceStyle::makhtuta, ThemeModeId::night, style, UiFont::plex);
    EXPECT_EQ(night.look, UiLook::resolve(InterfaceStyle::makhtuta, true));
}

TEST(AppThemeTest, LookOverlaysSitOnTheRootTheme) {
    const NorvexStyle style = test::sampleStyle();
    const Theme theme = appTheme(false, InterfaceStyle::makhtuta, ThemeModeId::light, style, UiFont::plex);
    EXPECT_EQ(theme.dialog.background, theme.look->paper);
    EXPECT_EQ(theme.dialog.radius, 6);
    EXPECT_EQ(theme.tooltip.background, theme.look->band);
}

TEST(AppThemeTest, FontsPutTheDigitsFaceFirst) {
    const Theme theme =
        appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, test::sampleStyle(), UiFont::changa);
    // The digits face is the main family and the interface font only starts the fallbacks. Letters
    // are missing from the first face and fall through; with the order turned round, the interface
    // font would be asked for the digits first.
    EXPECT_EQ(theme.fontFamily, QStringLiteral("NorvexNumerals"));
    EXPECT_EQ(theme.fontFallback, interfaceFontFallback(UiFont::changa));
    EXPECT_EQ(theme.text.bodyMedium.family, QStringLiteral("NorvexNumerals"));
    EXPECT_EQ(theme.text.bodyMedium.fallback, interfaceFontFallback(UiFont::changa));
    // A style given its own family keeps the interface fallbacks.
    const TextStyle title = theme.text.titleLarge.withFamily(QStringLiteral("VorelRuqaa"));
    EXPECT_EQ(title.fallback, interfaceFontFallback(UiFont::changa));
}

TEST(AppThemeTest, ElderlyThemeIsLargerAndStronger) {
    const NorvexStyle style = test::sampleStyle();
    const Theme plain = appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex);
    const Theme theme = appTheme(true, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex);
    // The tokens pass through forElderly before the roles are filled, so onSurface and the button
    // colours must match the adjusted tokens, not those of the style.
    EXPECT_EQ(theme.tokens->tokens, forElderly(style.modes[ThemeModeId::light]));
    EXPECT_TRUE(theme.tokens->elderly);
    EXPECT_TRUE(theme.look->elderly);
    EXPECT_EQ(theme.scheme.onSurface, theme.tokens->tokens.ink);
    EXPECT_EQ(theme.density, VisualDensity::standard);
    EXPECT_EQ(theme.filledButton.minimumSize, QSizeF(88, 56));
    EXPECT_EQ(theme.filledButton.background, theme.tokens->tokens.control);
    EXPECT_EQ(theme.textButton.minimumSize, QSizeF(88, 56));
    EXPECT_EQ(theme.outlinedButton.edge, (Side{theme.tokens->tokens.control, 1.5}));
    // The label may be empty, and the next two lines read through it.
    ASSERT_TRUE(theme.filledButton.label);
    EXPECT_EQ(theme.filledButton.label->size, 18);
    EXPECT_EQ(theme.filledButton.label->weight, 600);
    EXPECT_EQ(theme.iconButton.minimumSize, QSizeF(56, 56));
    EXPECT_EQ(theme.icon.size, 28);
    EXPECT_EQ(theme.segmentedButton.minimumSize, QSizeF(56, 56));
    EXPECT_EQ(theme.listTile.minTileHeight, 64);
    EXPECT_EQ(theme.listTile.minLeadingWidth, 32);
    EXPECT_EQ(theme.listTile.minVerticalPadding, 12);
    EXPECT_EQ(theme.slider.thumbRadius, 14);
    EXPECT_EQ(theme.divider.thickness, 1.5);
    EXPECT_EQ(theme.pageTransitions, PageTransitions::elderly);
    // Entries without an elderly value stay as in the plain build.
    EXPECT_EQ(plain.textButton, ButtonStyle{});
    EXPECT_FALSE(plain.divider.thickness);
    EXPECT_EQ(theme.dialog.title->size, 24);
}

TEST(AppThemeTest, PlayerThemeDrawsOnThePlayerFill) {
    const NorvexStyle style = test::sampleStyle();
    const Theme base = appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex);
    const ModeTokens& t = style.modes[ThemeModeId::light];
    const Theme p = applyTo(base, t);
    // Outline and unselected radio use the foreground at 0.86 already blended into the fill, while
    // outlineVariant and divider keep their 0.3 as real alpha.
    const QColor soft = alphaBlend(withOpacity(t.playerFg, 0.86), t.player);
    // Brightness follows the player fill and not the base, which is a light theme here.
    EXPECT_TRUE(p.dark());  // the sample player is dark brown
    EXPECT_EQ(p.scheme.primary, t.playerFg);
    EXPECT_EQ(p.scheme.onSurface, t.playerFg);
    EXPECT_EQ(p.scheme.surface, t.player);
    EXPECT_EQ(p.scheme.surfaceContainerHighest, t.player);
    // Foreground and fill swap places for controls: primary is the foreground colour, so what lies
    // on it, such as the thumb of a selected switch, takes the fill.
    EXPECT_EQ(p.scheme.onPrimary, t.player);
    EXPECT_EQ(p.scheme.outline, soft);
    EXPECT_EQ(p.scheme.outlineVariant, withOpacity(t.playerFg, 0.3));
    EXPECT_EQ(p.text.bodyMedium.colour, t.playerFg);
    EXPECT_EQ(p.text.displayLarge.colour, t.playerFg);
    EXPECT_EQ(p.radio.unselected, soft);
    EXPECT_EQ(p.switchStyle.thumbSelected, t.player);
    EXPECT_EQ(p.chip.selected, t.playerFg);
    EXPECT_EQ(p.outlinedButton.disabledForeground, withOpacity(t.playerFg, 0.45));
    EXPECT_EQ(p.divider.colour, withOpacity(t.playerFg, 0.3));
    // The rest of the base theme stays.
    EXPECT_EQ(p.card, base.card);
    EXPECT_EQ(p.scheme.error, base.scheme.error);
    EXPECT_EQ(p.tokens, base.tokens);

    // A copy, since t is a const reference into style. Only the fill changes, to a pale colour,
    // and the same base now gives a light theme.
    ModeTokens light = t;
    light.player = rgb(0xF4E6C8);
    EXPECT_FALSE(applyTo(base, light).dark());
}

TEST(AppThemeTest, PaletteForStockWidgets) {
    const Theme theme = appTheme(false, InterfaceStyle::handasi, ThemeModeId::night, test::sampleStyle(), UiFont::plex);
    // Stock Qt widgets read the palette, not Theme. Window is the page behind them and Base the
    // inside of input fields and lists, hence the scaffold colour for one and surface for the
    // other.
    const QPalette p = toPalette(theme);
    EXPECT_EQ(p.color(QPalette::Window), theme.scaffoldBackground);
    EXPECT_EQ(p.color(QPalette::WindowText), theme.scheme.onSurface);
    EXPECT_EQ(p.color(QPalette::Base), theme.scheme.surface);
    EXPECT_EQ(p.color(QPalette::Highlight), theme.scheme.primary);
    EXPECT_EQ(p.color(QPalette::HighlightedText), theme.scheme.onPrimary);
    EXPECT_EQ(p.color(QPalette::ToolTipBase), theme.look->band);
}

TEST(AppThemeTest, TheElderlyLookScalesTheTextOfEveryPage) {
    struct Case {
        bool elderly;
        double system, scale;
    };
    // A larger scale of the user's own is kept; without the elderly look nothing changes.
    const Case cases[] = {
        {false, 1.0, 1.0}, {true, 1.0, 1.25}, {true, 1.5, 1.5}, {false, 1.5, 1.5}, {true, 1.25, 1.25}};
    // The elderly look sets a floor of 1.25 and does not multiply: a system scale of 1.0 is raised
    // to 1.25, while 1.5 stays 1.5 and does not become 1.875.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(pageTextScale(c.elderly, c.system), c.scale);

    const NorvexStyle style = test::sampleStyle();
    const Theme plain = appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex);
    const Theme elderly = appTheme(true, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex);
    const TextStyle body = plain.text.bodyMedium;
    EXPECT_EQ(QFontInfo(plain.font(body)).pixelSize(), 14);
    // 14 px times 1.25 is 17.5 px, or 13.125 pt at 96 dots per inch. The check goes through points
    // because QFont holds pixel sizes as whole numbers, which would lose the half.
    EXPECT_NEAR(elderly.font(body).pointSizeF() * 96 / 72, 17.5, 1e-9);
    // Text sized to a box of its own stays at the scale it asks for.
    EXPECT_NEAR(elderly.fontAtScale(body, 1).pointSizeF() * 96 / 72, 14, 1e-9);
}

TEST(AppThemeTest, TextSizesAreLogicalPixels) {
    TextStyle style;
    style.size = 16;
    style.weight = 600;
    const QFont font = style.toFont();
    // QFontInfo gives the size the font resolves to. Had 16 been taken as points, it would come
    // out near 21 px at 96 dots per inch.
    EXPECT_EQ(QFontInfo(font).pixelSize(), 16);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
}

}  // namespace
}  // namespace norvex
