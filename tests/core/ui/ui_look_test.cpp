/*
 * Checks the chain that turns an InterfaceStyle and a brightness into the colours of a Theme.
 * UiPalette::of gives the fixed values, UiLook::palette derives readable text and border colours
 * from them, UiLook::resolve adds the white, darkened, black or elderly variant, and
 * UiLook::applyTo writes the finished look into the overlay parts of a Theme. Expected colours are
 * either literals or the same mixColours, alphaBlend and withOpacity steps repeated in the test,
 * so a changed ratio in the look code has to be changed here too. Readability is checked by
 * contrast ratio instead of by exact colour where a loop covers several styles.
 */
#include "core/ui/ui_look.h"
#include "core/ui/contrast.h"
#include "core/ui/theme.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

const QColor kBlack(Qt::black);
const QColor kWhite(Qt::white);

// QColor::name() returns lower-case "#rrggbb", so the upper-casing is what makes it match the
// literals in the tables. The alpha channel is not part of that name: two colours that differ only
// in opacity compare equal here, and tests that care about alpha compare QColor values directly.
std::string hex(const QColor& c) {
    return c.name().toUpper().toStdString();
}

// Palette rows as the interface styles define them.
struct PaletteRow {
    InterfaceStyle style;
    bool dark;
    const char* bg;
    const char* paper;
    const char* raised;
    const char* ink;
    // The base value before any contrast correction. UiLook::muted starts from it and may end up
    // different, which is why the palette and the look are tested separately.
    const char* mutedBase;
    const char* gold;
    const char* accent;
    const char* accent2Base;
    const char* band;
    const char* onBand;
    const char* control;
    // True expects the title font "VorelRuqaa"; false expects an empty optional, not an empty
    // string.
    bool ruqaa;
    double radius;
};

// One light and one dark row for each of the three styles. The hex digits must be written in upper
// case, because hex() upper-cases the actual value and the comparison is by text.
const PaletteRow kRows[] = {
    {InterfaceStyle::makhtuta, false, "#EFE2CB", "#F7EDDE", "#F7EDDE", "#1E1915", "#6A5644", "#A9781F", "#7A4A26",
     "#23466E", "#4A2B15", "#F0CF83", "#7A4A26", true, 4},
    {InterfaceStyle::makhtuta, true, "#16110D", "#221A13", "#2A2018", "#F1E4CC", "#C2AE92", "#D6A94E", "#C98B5A",
     "#6E9BD1", "#0C0806", "#E2B95E", "#D6A94E", true, 4},
    {InterfaceStyle::handasi, false, "#F6F1E8", "#FFFCF6", "#FFFCF6", "#1E1915", "#5E5A52", "#9A7428", "#0F6660",
     "#B4561F", "#0F6660", "#FFFCF6", "#0F6660", false, 18},
    {InterfaceStyle::handasi, true, "#0E1A1B", "#152627", "#152627", "#E7EFEC", "#9DB6B1", "#D9B266", "#55BDB2",
     "#E59A62", "#0A1314", "#55BDB2", "#55BDB2", false, 18},
    {InterfaceStyle::layli, false, "#F8F1E1", "#FFFAEE", "#FFFAEE", "#14203A", "#545E73", "#9C7524", "#14203A",
     "#2E7D5B", "#14203A", "#E6C47A", "#14203A", true, 16},
    {InterfaceStyle::layli, true, "#0B1424", "#13203A", "#111D33", "#F3EAD6", "#AFB6C6", "#DDB665", "#DDB665",
     "#4FA37C", "#070D18", "#DDB665", "#DDB665", true, 16},
};

TEST(UiLookTest, PalettesHoldTheStylesValues) {
    for (const PaletteRow& row : kRows) {
        // The checks in the loop share the same source lines for six rows, so the trace is what
        // tells which style and brightness failed.
        SCOPED_TRACE(toName(row.style).toStdString() + (row.dark ? " dark" : " light"));
        const UiPalette& p = UiPalette::of(row.style, row.dark);
        EXPECT_EQ(hex(p.bg), row.bg);
        EXPECT_EQ(hex(p.paper), row.paper);
        EXPECT_EQ(hex(p.raised), row.raised);
        EXPECT_EQ(hex(p.ink), row.ink);
        EXPECT_EQ(hex(p.mutedBase), row.mutedBase);
        EXPECT_EQ(hex(p.gold), row.gold);
        EXPECT_EQ(hex(p.accent), row.accent);
        EXPECT_EQ(hex(p.accent2Base), row.accent2Base);
        EXPECT_EQ(hex(p.band), row.band);
        EXPECT_EQ(hex(p.onBand), row.onBand);
        EXPECT_EQ(hex(p.control), row.control);
        // Both branches are spelled as optionals so that an unset font and a font with an empty
        // name stay different results.
        EXPECT_EQ(p.titleFont, row.ruqaa ? std::optional<QString>(QStringLiteral("VorelRuqaa")) : std::nullopt);
        EXPECT_EQ(p.radius, row.radius);
    }
}

TEST(UiLookTest, HandasiLightDerivesItsTextColours) {
    const UiLook look = UiLook::palette(InterfaceStyle::handasi, false);
    // The background and the paper. The raised surface of light handasi has the same value as its
    // paper, so these two cover all three surfaces.
    const QList<QColor> surfaces{rgb(0xF6F1E8), rgb(0xFFFCF6)};
    // Already above 4.6:1 against both surfaces.
    EXPECT_EQ(hex(look.muted), "#5E5A52");
    // 3/20 toward ink is the first mix that reaches 4.6:1; 2/20 is not.
    EXPECT_EQ(look.goldText, mixColours(rgb(0x9A7428), rgb(0x1E1915), 3 / 20.0));
    for (const QColor& s : surfaces) EXPECT_GE(contrastRatio(look.goldText, s), 4.6);
    // The step before the expected one falls short on the darker of the two surfaces, which proves
    // that 3/20 is the smallest sufficient step and not merely a sufficient one.
    EXPECT_LT(contrastRatio(mixColours(rgb(0x9A7428), rgb(0x1E1915), 2 / 20.0), rgb(0xF6F1E8)), 4.6);
    // The second accent goes through the same search as the gold text but already stops after one
    // step of 1/20 toward the ink.
    EXPECT_EQ(look.accent2, mixColours(rgb(0xB4561F), rgb(0x1E1915), 1 / 20.0));
    EXPECT_EQ(hex(look.onControl), "#FFFCF6");
    EXPECT_EQ(hex(look.control), "#0F6660");
    // handasi borders are ink at 10 % over paper.
    EXPECT_EQ(look.border, alphaBlend(withOpacity(rgb(0x1E1915), 0.1), rgb(0xFFFCF6)));
    EXPECT_FALSE(look.elderly);
    // An empty optional: handasi brings no title font of its own.
    EXPECT_FALSE(look.titleFont);
}

TEST(UiLookTest, OtherStylesEdgeWithGold) {
    const UiLook look = UiLook::palette(InterfaceStyle::makhtuta, false);
    // Gold at 55 % over paper, flattened to an opaque colour. For red that is 0xA9 = 169 and 0xF7
    // = 247, so 169 * 0.55 + 247 * 0.45 gives about 204.
    EXPECT_EQ(look.border, alphaBlend(withOpacity(rgb(0xA9781F), 0.55), rgb(0xF7EDDE)));
}

TEST(UiLookTest, WhiteVariantIsPureWhite) {
    const struct {
        InterfaceStyle style;
        // Makhtuta and layli keep the band text of their palette. Handasi's is the cream of its
        // paper, #FFFCF6, and has to become pure white along with the paper.
        const char* onBand;
    } cases[] = {{InterfaceStyle::makhtuta, "#F0CF83"},
                 {InterfaceStyle::handasi, "#FFFFFF"},
                 {InterfaceStyle::layli, "#E6C47A"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(toName(c.style).toStdString());
        // The second argument asks for a light look; the white variant has an effect only there,
        // as the last check of this test shows.
        const UiLook look = UiLook::resolve(c.style, false, {.white = true});
        EXPECT_EQ(look.bg, kWhite);
        EXPECT_EQ(look.paper, kWhite);
        EXPECT_EQ(look.raised, kWhite);
        EXPECT_EQ(hex(look.border), "#D6D6D6");
        EXPECT_EQ(hex(look.onBand), c.onBand);
        EXPECT_FALSE(look.dark);
    }
    // A dark look has no white variant.
    EXPECT_EQ(UiLook::resolve(InterfaceStyle::handasi, true, {.white = true}),
              UiLook::resolve(InterfaceStyle::handasi, true));
}

TEST(UiLookTest, DarkLooksKeepTheirTextReadable) {
    for (const InterfaceStyle style : allValues<InterfaceStyle>()) {
        // False gives the default dark look, which is the darkened tint, and true gives the black
        // variant, so both dark forms of each style are measured.
        for (const bool black : {false, true}) {
            SCOPED_TRACE(toName(style).toStdString() + (black ? " black" : " night"));
            const UiLook look = UiLook::resolve(style, true, {.black = black});
            EXPECT_TRUE(look.dark);
            for (const QColor& text : {look.ink, look.muted, look.goldText, look.accent2})
                for (const QColor& surface : {look.bg, look.paper, look.raised})
                    EXPECT_TRUE(contrastRatio(text, surface) >= 4.5 || text == kWhite)
                        << hex(text) << " on " << hex(surface);
        }
    }
}

TEST(UiLookTest, DarkenedTintsTheDarkPaletteTowardTeal) {
    const UiLook palette = UiLook::palette(InterfaceStyle::makhtuta, true);
    const UiLook look = UiLook::resolve(InterfaceStyle::makhtuta, true);
    // The third argument is the share of the second colour. For green, 0x11 = 17 moves 45 % of the
    // way to 0x3A = 58, which gives about 35.
    EXPECT_EQ(look.bg, mixColours(palette.bg, rgb(0x1E3A40), 0.45));
    EXPECT_EQ(look.paper, mixColours(palette.paper, rgb(0x2A4A50), 0.45));
    EXPECT_EQ(look.raised, mixColours(palette.raised, rgb(0x2A4A50), 0.45));
    // The band takes the background's teal, not the paper's, and a larger share of it: one half
    // instead of 0.45.
    EXPECT_EQ(look.band, mixColours(palette.band, rgb(0x1E3A40), 0.5));
    // Lifting the finished look once more must not change its ink. That shows the lift has been
    // applied, and against the tinted surfaces rather than those of the palette.
    EXPECT_EQ(look.ink, UiLook::liftText(look).ink);
    // Controls and gold stay outside the tint and come straight from the palette.
    EXPECT_EQ(look.control, palette.control);
    EXPECT_EQ(look.gold, palette.gold);
}

TEST(UiLookTest, BlackVariantIsBlackAndKeepsTheControls) {
    for (const InterfaceStyle style : allValues<InterfaceStyle>()) {
        SCOPED_TRACE(toName(style).toStdString());
        const UiLook night = UiLook::resolve(style, true);
        const UiLook black = UiLook::resolve(style, true, {.black = true});
        // The dimmed colours below are measured from the untouched palette, so the expected values
        // do not depend on what the default dark look does to it.
        const UiLook palette = UiLook::palette(style, true);
        EXPECT_EQ(black.bg, kBlack);
        EXPECT_EQ(black.band, kBlack);
        EXPECT_EQ(hex(black.paper), "#0A0A0A");
        EXPECT_EQ(hex(black.border), "#1C1C1C");
        // Controls are compared with the default dark look: switching to black must not change how
        // a button looks.
        EXPECT_EQ(black.control, night.control);
        EXPECT_EQ(black.onControl, night.onControl);
        // Gold is dimmed by a quarter and the two colours below by a fifth. For makhtuta the red
        // of the gold, 0xD6 = 214, drops to about 160.
        EXPECT_EQ(black.gold, mixColours(palette.gold, kBlack, 0.25));
        EXPECT_EQ(black.accent, mixColours(palette.accent, kBlack, 0.2));
        EXPECT_EQ(black.onBand, mixColours(palette.onBand, kBlack, 0.2));
    }
}

TEST(UiLookTest, ElderlyRaisesContrast) {
    for (const InterfaceStyle style : allValues<InterfaceStyle>()) {
        for (const bool dark : {false, true}) {
            SCOPED_TRACE(toName(style).toStdString() + (dark ? " dark" : " light"));
            const UiLook plain = UiLook::resolve(style, dark);
            const UiLook look = UiLook::resolve(style, dark, {.elderly = true});
            // The elderly option is a last step on top of the resolved look, so resolving with the
            // option and converting the plain look afterwards must give equal results.
            EXPECT_EQ(look, UiLook::forElderly(plain));
            EXPECT_TRUE(look.elderly);
            EXPECT_GE(contrastRatio(look.control, look.onControl), 7);
            for (const QColor& surface : {look.bg, look.paper, look.raised}) {
                // Where 7:1 cannot be reached by moving the ink, it may end at whatever readableOn
                // picks for the plain paper.
                EXPECT_TRUE(contrastRatio(look.ink, surface) >= 7 || look.ink == readableOn(plain.paper));
                // A border needs only 3:1, and it may stop at the plain ink when it gets there
                // first. The other text colours below have the same end point but aim for 7:1.
                EXPECT_TRUE(contrastRatio(look.border, surface) >= 3 || look.border == plain.ink);
                for (const QColor& text : {look.muted, look.goldText, look.accent2})
                    EXPECT_TRUE(contrastRatio(text, surface) >= 7 || text == plain.ink);
            }
            // Background and band are left alone, so the extra contrast comes from the colours
            // drawn on them.
            EXPECT_EQ(look.bg, plain.bg);
            EXPECT_EQ(look.band, plain.band);
        }
    }
}

TEST(UiLookTest, ElderlyMovesTowardTheInkItWasGiven) {
    // A grey ink that cannot give 7:1 itself: the muted text ends at that grey, not at the black
    // the ink becomes.
    UiLook look = UiLook::palette(InterfaceStyle::handasi, false);
    // One colour for all three surfaces leaves a single ratio to reason about.
    look.bg = look.paper = look.raised = kWhite;
    // On white this grey gives about 4.5:1, which is below the 7:1 target, so even a full move to
    // it is not enough.
    look.ink = rgb(0x777777);
    look.muted = rgb(0xAAAAAA);
    const UiLook elderly = UiLook::forElderly(look);
    EXPECT_GE(contrastRatio(elderly.ink, kWhite), 7);  // the ink itself moves on
    // Muted ends exactly at the ink that was passed in. If the ink were raised first and muted
    // moved toward the new one, the result would be darker than this grey.
    EXPECT_EQ(elderly.muted, rgb(0x777777));
}

TEST(UiLookTest, OfFallsBackToTheHandasiLookOfTheBrightness) {
    for (const bool dark : {false, true}) {
        // A theme made by Theme::material carries no look of its own, so UiLook::of has to fall
        // back, and the theme's brightness decides between light and dark.
        const Theme theme = Theme::material(dark);
        EXPECT_EQ(UiLook::of(theme), UiLook::resolve(InterfaceStyle::handasi, dark));
    }
    Theme withLook = Theme::material(false);
    // Layli differs from the fallback style, so the check below can pass only if the stored look
    // is used.
    withLook.look = UiLook::resolve(InterfaceStyle::layli, false);
    EXPECT_EQ(UiLook::of(withLook).style, InterfaceStyle::layli);
}

TEST(UiLookTest, TitleStyleFollowsLanguageAndStyle) {
    for (const InterfaceStyle style : allValues<InterfaceStyle>()) {
        // The second argument tells whether the title is Arabic. For other languages all styles
        // share one bold title, and the style's own title font is not applied.
        const TextStyle english = lookTitleStyle(UiLook::resolve(style, false), false);
        EXPECT_EQ(english.size, 20);
        EXPECT_EQ(english.weight, 700);
        EXPECT_FALSE(english.family);
        EXPECT_EQ(english.height, 1.3);
    }
    const UiLook layli = UiLook::resolve(InterfaceStyle::layli, false);
    const TextStyle arabic = lookTitleStyle(layli, true);
    EXPECT_EQ(arabic.size, 26);
    EXPECT_EQ(arabic.family, QStringLiteral("VorelRuqaa"));
    EXPECT_EQ(arabic.colour, layli.goldText);
    // The calligraphic face is not requested in bold, unlike the titles without a font of their
    // own.
    EXPECT_NE(arabic.weight, 700);

    const UiLook handasi = UiLook::resolve(InterfaceStyle::handasi, false);
    const TextStyle handasiArabic = lookTitleStyle(handasi, true);
    EXPECT_EQ(handasiArabic.size, 20);
    EXPECT_EQ(handasiArabic.weight, 700);
    EXPECT_FALSE(handasiArabic.family);
    EXPECT_EQ(handasiArabic.colour, handasi.ink);
    // An explicit third argument replaces the default size of 20.
    EXPECT_EQ(lookTitleStyle(handasi, true, 31).size, 31);
}

TEST(UiLookTest, StyleModeKey) {
    // The key is the style name and the mode name joined by an underscore.
    EXPECT_EQ(styleModeKey(InterfaceStyle::layli, ThemeModeId::white), QStringLiteral("layli_white"));
    EXPECT_EQ(styleModeKey(InterfaceStyle::handasi, ThemeModeId::night), QStringLiteral("handasi_night"));
}

TEST(UiLookTest, ApplyToShapesOverlaysByStyle) {
    const struct {
        InterfaceStyle style;
        double dialogRadius, sheetRadius, snackRadius, tooltipRadius;
        // Whether the dialog, snack bar and tooltip get an outline; handasi does without.
        bool edged;
    } cases[] = {{InterfaceStyle::makhtuta, 6, 8, 4, 3, true},
                 {InterfaceStyle::handasi, 24, 28, 14, 8, false},
                 {InterfaceStyle::layli, 22, 26, 14, 8, true}};
    const Theme base = Theme::material(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(toName(c.style).toStdString());
        const UiLook look = UiLook::resolve(c.style, false);
        const Theme t = UiLook::applyTo(look, base);
        EXPECT_EQ(t.dialog.radius, c.dialogRadius);
        EXPECT_EQ(t.bottomSheet.topRadius, c.sheetRadius);
        EXPECT_EQ(t.snackBar.radius, c.snackRadius);
        EXPECT_EQ(t.tooltip.radius, c.tooltipRadius);
        EXPECT_EQ(t.dialog.edge.has_value(), c.edged);
        EXPECT_EQ(t.snackBar.edge.has_value(), c.edged);
        EXPECT_EQ(t.tooltip.edge.has_value(), c.edged);
        // The edge is an optional, so it is read only for the styles that are expected to have
        // one.
        if (c.edged) {
            EXPECT_EQ(*t.dialog.edge, (Side{look.border, 1.2}));
        }
        EXPECT_EQ(t.dialog.background, look.paper);
        EXPECT_EQ(t.dialog.barrier, withOpacity(look.band, 0.55));
        EXPECT_EQ(t.bottomSheet.modalBarrier, withOpacity(look.band, 0.45));
        EXPECT_EQ(t.bottomSheet.dragHandleColour,
                  c.style == InterfaceStyle::handasi ? withOpacity(look.accent, 0.45) : look.gold);
        EXPECT_EQ(t.snackBar.action, c.style == InterfaceStyle::handasi ? look.onBand : look.gold);
        // The popup menu is outlined in all three styles, handasi included, and with a thinner
        // line than the dialog's 1.2.
        EXPECT_EQ(t.popupMenu.edge, (Side{look.border, 1}));
        EXPECT_EQ(t.dialog.title->size, 20);
        EXPECT_EQ(t.dialog.title->weight, 700);
        EXPECT_EQ(t.dialog.content->colour, look.ink);
        // Everything else of the base stays.
        EXPECT_EQ(t.scheme, base.scheme);
        // The card belongs to the page and not to an overlay, so applyTo must hand it through
        // unchanged.
        EXPECT_EQ(t.card, base.card);
    }
}

TEST(UiLookTest, ApplyToEnlargesOverlayTextWhenElderly) {
    const UiLook look = UiLook::resolve(InterfaceStyle::handasi, false, {.elderly = true});
    const Theme t = UiLook::applyTo(look, Theme::material(false));
    // The title grows from 20 to 24. The body texts below share the size 18, while the tooltip
    // stops at 16.
    EXPECT_EQ(t.dialog.title->size, 24);
    EXPECT_EQ(t.dialog.content->size, 18);
    EXPECT_EQ(t.snackBar.content->size, 18);
    EXPECT_EQ(t.popupMenu.text->size, 18);
    EXPECT_EQ(t.tooltip.text->size, 16);
}

}  // namespace
}  // namespace norvex
