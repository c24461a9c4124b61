/*
 * Checks the colour tokens along the way from a look to a finished theme. forElderly raises
 * contrast in a set of tokens, fromLook derives tokens from a look plus the base tokens, and
 * lookThemeData applies that derivation to a whole theme. Expected colours are mostly read from
 * the same look or computed with the same mixing and contrast helpers, so the tests pin the
 * relations between colours more than fixed values. Sample tokens come from the test support and
 * are changed locally where a case needs a known contrast.
 */
#include "core/ui/norvex_tokens.h"
#include "core/errors/errors.h"
#include "core/ui/contrast.h"
#include "core/ui/look_theme.h"

#include "core/ui/ui_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

const QColor kBlack(Qt::black);

// The twentieth k at which `result` is `from` mixed toward `toward`, or -1.
int stepOf(const QColor& result, const QColor& from, const QColor& toward) {
    // Counts upward, so an unchanged colour gives 0 and the smallest matching step wins. Dividing
    // by 20.0 keeps the fraction; integer division would give 0 for every k below 20.
    for (int k = 0; k <= 20; ++k)
        if (mixColours(from, toward, k / 20.0) == result) return k;
    return -1;
}

TEST(NorvexTokensTest, ElderlyDarkensGreyInkInTwentiethsUntilSevenToOne) {
    ModeTokens t = test::sampleTokens(ThemeModeId::light);
    t.paper = rgb(0xFAFAFA);
    t.bg = rgb(0xF2F2F2);
    t.ink = rgb(0x8A8A8A);
    const ModeTokens e = forElderly(t);
    const int k = stepOf(e.ink, t.ink, kBlack);
    // Rules out both -1, a colour that is not on the path to black, and 0, an ink that was not
    // changed. It is an ASSERT because the check of step k - 1 below needs a real step.
    ASSERT_GT(k, 0);
    for (const QColor& s : {t.paper, t.bg}) EXPECT_GE(contrastRatio(e.ink, s), 7);
    // One step less must still fail, which proves that the darkening stops at the first sufficient
    // step. The check uses bg because it is the darker of the two surfaces, so dark ink reaches
    // 7:1 there last.
    EXPECT_LT(contrastRatio(mixColours(t.ink, kBlack, (k - 1) / 20.0), t.bg), 7);
    // What the elderly set leaves alone.
    EXPECT_EQ(e.bg, t.bg);
    EXPECT_EQ(e.paper, t.paper);
    EXPECT_EQ(e.frame, t.frame);
    EXPECT_EQ(e.highlight, t.highlight);
    EXPECT_EQ(e.artTint, t.artTint);
}

TEST(NorvexTokensTest, ElderlyInkBecomesTheTargetWhenNoStepIsEnough) {
    // Only the surfaces are replaced. With no step good enough, the result is the far end of the
    // mixing range, not the ink it started from.
    ModeTokens t = test::sampleTokens(ThemeModeId::light);
    t.paper = t.bg = rgb(0x808080);  // neither black nor white reaches 7:1 on mid grey
    EXPECT_EQ(forElderly(t).ink, kBlack);
}

TEST(NorvexTokensTest, ElderlyMovesTowardTheOriginalInk) {
    ModeTokens t = test::sampleTokens(ThemeModeId::light);
    t.paper = t.bg = QColor(Qt::white);
    t.ink = rgb(0x777777);    // 4.48:1: darkened in the elderly set
    t.muted = rgb(0xBBBBBB);  // cannot reach 7:1 toward #777777, so it ends there
    t.goldText = rgb(0xC8A050);
    const ModeTokens e = forElderly(t);
    EXPECT_GE(contrastRatio(e.ink, t.paper), 7);
    // The target is the ink as given, #777777, and not the darkened e.ink. If the new ink were
    // used as the target, muted and goldText would end at a darker colour than this.
    EXPECT_EQ(e.muted, rgb(0x777777));
    EXPECT_EQ(e.goldText, rgb(0x777777));
}

TEST(NorvexTokensTest, ElderlyPairsReachSevenToOne) {
    for (const ThemeModeId mode : allValues<ThemeModeId>()) {
        SCOPED_TRACE(toName(mode).toStdString());
        const ModeTokens t = test::sampleTokens(mode);
        const ModeTokens e = forElderly(t);
        // These colours are used in pairs, so they are measured against their own partner and not
        // against the page.
        EXPECT_GE(contrastRatio(e.control, e.onControl), 7);
        EXPECT_GE(contrastRatio(e.accent, e.accentFg), 7);
        EXPECT_GE(contrastRatio(e.player, e.playerFg), 7);
        EXPECT_GE(contrastRatio(e.headBg, e.headFg), 7);
        // A marker that cannot reach its ratio may end at the original ink instead, which is why
        // equality with t.ink also passes. The same exception applies to border and muted below,
        // each with its own ratio.
        EXPECT_TRUE(contrastRatio(e.marker, t.paper) >= 4.5 || e.marker == t.ink);
        for (const QColor& s : {t.paper, t.bg}) {
            EXPECT_TRUE(contrastRatio(e.border, s) >= 3 || e.border == t.ink);
            EXPECT_TRUE(contrastRatio(e.muted, s) >= 7 || e.muted == t.ink);
        }
    }
}

TEST(NorvexTokensTest, FromLookFollowsTheLook) {
    const ModeTokens base = test::sampleTokens(ThemeModeId::light);
    for (const InterfaceStyle style : allValues<InterfaceStyle>()) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(toName(style).toStdString() + (dark ? " dark" : " light"));
            const UiLook look = UiLook::resolve(style, dark);
            const ModeTokens t = fromLook(look, base);
            EXPECT_EQ(t.marker, look.gold);
            // Handasi frames take the accent, and the other styles take gold like the marker.
            EXPECT_EQ(t.frame, style == InterfaceStyle::handasi ? look.accent : look.gold);
            // Highlight and art tint are carried over from the base tokens, while the colours
            // checked below come from the look.
            EXPECT_EQ(t.highlight, base.highlight);
            EXPECT_EQ(t.artTint, base.artTint);
            EXPECT_EQ(t.bg, look.bg);
            EXPECT_EQ(t.muted, look.muted);
            EXPECT_EQ(t.headBg, look.band);
            EXPECT_EQ(t.playerFg, look.onBand);
            EXPECT_EQ(t.control, look.control);
            EXPECT_EQ(t.goldText, look.goldText);
            // Light layli is the one combination that starts from the second accent.
            const QColor fill = style == InterfaceStyle::layli && !dark ? look.accent2 : look.accent;
            // readablePair may have to adjust the fill to reach 4.5:1, so the expected accent is
            // its result and not the raw fill. The colour it is paired with is bg in the dark and
            // paper in the light.
            EXPECT_EQ(t.accent, readablePair(fill, dark ? look.bg : look.paper, 4.5).fill);
            EXPECT_GE(contrastRatio(t.accent, t.accentFg), 4.5);
        }
    }
}

TEST(NorvexTokensTest, LayliLightAccentStartsFromTheSecondAccent) {
    const UiLook look = UiLook::resolve(InterfaceStyle::layli, false);
    const ModeTokens t = fromLook(look, test::sampleTokens(ThemeModeId::light));
    // Shows that the two accents differ in this look; without that, the next check could pass with
    // the wrong accent.
    EXPECT_NE(t.accent, look.accent);
    EXPECT_EQ(t.accent, look.accent2);  // green already reads 4.5:1 under cream
}

TEST(NorvexTokensTest, CopyWithKeepsStyleAndElderly) {
    const NorvexStyle style = test::sampleStyle();
    const NorvexTokens tokens{style, ThemeModeId::night, style.modes[ThemeModeId::night], true};
    // Only the colours are replaced here. The mode stays night although light colours are passed
    // in, because a new mode has to be given as the second argument, as in the last check.
    const NorvexTokens same = tokens.copyWith(style.modes[ThemeModeId::light]);
    EXPECT_EQ(same.mode, ThemeModeId::night);
    EXPECT_EQ(same.tokens, style.modes[ThemeModeId::light]);
    EXPECT_TRUE(same.elderly);
    EXPECT_EQ(same.style, style);
    EXPECT_EQ(tokens.copyWith(style.modes[ThemeModeId::light], ThemeModeId::light).mode, ThemeModeId::light);
}

TEST(NorvexTokensTest, OfAThemeWithoutTokensIsAnError) {
    EXPECT_THROW(NorvexTokens::of(Theme::material(false)), StateError);
}

// A theme that carries both tokens and a look, so that lookThemeData has everything it derives
// from. The same `dark` picks the material base, the token mode and the look, which keeps the
// three in agreement.
Theme rootLikeTheme(bool dark) {
    const NorvexStyle style = test::sampleStyle();
    const ThemeModeId mode = dark ? ThemeModeId::night : ThemeModeId::light;
    Theme base = Theme::material(dark);
    base.tokens = NorvexTokens{style, mode, style.modes[mode], false};
    base.look = UiLook::resolve(InterfaceStyle::makhtuta, dark);
    return base;
}

TEST(NorvexTokensTest, LookThemeReDerivesTokensFromTheLook) {
    const Theme base = rootLikeTheme(false);
    const Theme t = lookThemeData(base);
    ASSERT_TRUE(t.tokens);
    EXPECT_EQ(t.tokens->tokens, fromLook(*base.look, base.tokens->tokens));
    EXPECT_EQ(t.tokens->tokens.marker, base.look->gold);
    // The frame is gold because the look is makhtuta; a handasi look would give its accent here.
    EXPECT_EQ(t.tokens->tokens.frame, base.look->gold);
    EXPECT_EQ(t.tokens->tokens.highlight, base.tokens->tokens.highlight);
    EXPECT_EQ(t.tokens->mode, base.tokens->mode);
    EXPECT_EQ(t.tokens->style, base.tokens->style);
    EXPECT_EQ(t.tokens->elderly, base.tokens->elderly);
    EXPECT_EQ(t.look, base.look);
}

TEST(NorvexTokensTest, LookThemeWithoutLookOrTokens) {
    for (const bool dark : {false, true}) {
        const Theme t = lookThemeData(Theme::material(dark));
        // A theme without a look falls back to handasi in the theme's own brightness. Missing
        // tokens stay missing and are not made up from that look.
        EXPECT_EQ(t.look, UiLook::resolve(InterfaceStyle::handasi, dark));
        EXPECT_FALSE(t.tokens);
    }
}

TEST(NorvexTokensTest, LookThemeColours) {
    const Theme base = rootLikeTheme(true);
    // A reference into `base`, which therefore has to outlive every use of `l` in this test.
    const UiLook& l = *base.look;
    const Theme t = lookThemeData(base);
    EXPECT_EQ(t.scheme.primary, l.control);
    EXPECT_EQ(t.scheme.onPrimary, l.onControl);
    EXPECT_EQ(t.scheme.secondary, l.goldText);
    EXPECT_EQ(t.scheme.surface, l.paper);
    EXPECT_EQ(t.scheme.onSurface, l.ink);
    EXPECT_EQ(t.scheme.outline, l.border);
    // The tint is blended onto paper beforehand, 30% control over 70% paper, so the scheme holds
    // the flattened colour and not a translucent one.
    EXPECT_EQ(t.scheme.primaryContainer, alphaBlend(withOpacity(l.control, 0.3), l.paper));
    EXPECT_EQ(t.scheme.surfaceContainer, l.raised);
    EXPECT_EQ(t.scheme.surfaceContainerHighest, alphaBlend(withOpacity(l.ink, 0.06), l.paper));
    EXPECT_EQ(t.progress.colour, l.control);
    EXPECT_EQ(t.progress.circularTrack, l.border);
    EXPECT_EQ(t.slider.inactiveTrack, l.border);
    EXPECT_EQ(t.radio.selected, l.control);
    EXPECT_EQ(t.radio.unselected, l.muted);
    EXPECT_EQ(t.card.radius, l.radius);
    EXPECT_EQ(t.card.edge, (Side{l.border, 1.4}));  // makhtuta cards have a heavier edge
    EXPECT_EQ(t.scaffoldBackground, l.bg);
    EXPECT_EQ(t.appBar.titleStyle->family, QStringLiteral("VorelRuqaa"));
    EXPECT_EQ(t.appBar.titleStyle->size, 26);
}

TEST(NorvexTokensTest, ThemeDataButtonsAndTabsByStyle) {
    // Gold outlines appear only in dark layli. The onBand tab label appears in both makhtuta modes
    // and in light layli, so layli changes both answers with brightness and the other two styles
    // change neither.
    const struct {
        InterfaceStyle style;
        bool dark;
        bool goldOutline;   // outlined and text buttons in gold
        bool bandTabLabel;  // selected tab label in onBand
    } cases[] = {{InterfaceStyle::makhtuta, false, false, true}, {InterfaceStyle::makhtuta, true, false, true},
                 {InterfaceStyle::handasi, false, false, false}, {InterfaceStyle::handasi, true, false, false},
                 {InterfaceStyle::layli, false, false, true},    {InterfaceStyle::layli, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(toName(c.style).toStdString() + (c.dark ? " dark" : " light"));
        const UiLook l = UiLook::resolve(c.style, c.dark);
        const Theme t = UiLook::themeData(l, Theme::material(c.dark));
        EXPECT_EQ(t.outlinedButton.foreground, c.goldOutline ? l.goldText : l.control);
        EXPECT_EQ(t.outlinedButton.edge->colour, c.goldOutline ? l.gold : l.control);
        EXPECT_EQ(t.textButton.foreground, c.goldOutline ? l.goldText : l.control);
        EXPECT_EQ(t.filledButton.background, l.control);
        EXPECT_EQ(t.filledButton.radius, c.style == InterfaceStyle::makhtuta ? 4 : 12);
        EXPECT_EQ(t.filledButton.minimumSize, QSizeF(48, 48));
        // No label style is set for a normal look; the elderly look in the next test sets one.
        EXPECT_FALSE(t.filledButton.label);
        EXPECT_EQ(t.tabs.selectedLabel, c.bandTabLabel ? l.onBand : l.control);
        EXPECT_EQ(t.tabs.divider, c.style == InterfaceStyle::handasi ? l.border : QColor(Qt::transparent));
        EXPECT_EQ(t.textField.radius, c.style == InterfaceStyle::makhtuta ? 4 : 14);
        // The parentheses around Side are needed because the macro would otherwise split its
        // arguments at the comma inside the braces.
        EXPECT_EQ(t.textField.focusedEdge, (Side{l.control, 2}));
    }
}

TEST(NorvexTokensTest, ThemeDataElderlyButtons) {
    const UiLook l = UiLook::resolve(InterfaceStyle::handasi, false, {.elderly = true});
    const Theme base = Theme::material(false);
    const Theme t = UiLook::themeData(l, base);
    // The elderly look raises the minimum height from 48 to 56 and leaves the width at 48.
    EXPECT_EQ(t.filledButton.minimumSize, QSizeF(48, 56));
    // Has to stop the test when it fails, because the next two lines dereference the label.
    ASSERT_TRUE(t.filledButton.label);
    EXPECT_EQ(t.filledButton.label->size, 18);
    EXPECT_EQ(t.filledButton.label->weight, 600);
    EXPECT_EQ(t.divider.thickness, 1.5);
}

}  // namespace
}  // namespace norvex
