/*
 * Builds the interface look from a small table of base colours and writes it into a theme.
 * `resolve` is the full path: it picks a row by style and brightness, `build` derives the
 * remaining colours, a dark look then goes through `blackVariant` or `darkened`, and the elderly
 * adjustments come last. Each stage returns a new look and measures text contrast against the
 * surfaces of that stage, so the order matters. `applyTo` works from a finished look and changes
 * only the styles of dialogs, sheets, snack bars, menus, tooltips and banners.
 */
#include "core/ui/ui_look.h"

#include "core/ui/contrast.h"
#include "core/ui/theme.h"

#include <array>

namespace norvex {

namespace {

const QString kRuqaa = QStringLiteral("VorelRuqaa");

// Rows in the order of InterfaceStyle, light then dark.
const std::array<UiPalette, 6>& palettes() {
    // Built on the first call and kept for the life of the program, which lets `UiPalette::of`
    // return references into it. Values are matched to fields by position, so a field inserted in
    // `UiPalette` needs a value at the same place in every row.
    static const std::array<UiPalette, 6> rows{{
        // makhtuta: manuscript paper, brown and gold
        {rgb(0xEFE2CB), rgb(0xF7EDDE), rgb(0xF7EDDE), rgb(0x1E1915), rgb(0x6A5644), rgb(0xA9781F), rgb(0x7A4A26),
         rgb(0x23466E), rgb(0x4A2B15), rgb(0xF0CF83), rgb(0x7A4A26), kRuqaa, 4},
        {rgb(0x16110D), rgb(0x221A13), rgb(0x2A2018), rgb(0xF1E4CC), rgb(0xC2AE92), rgb(0xD6A94E), rgb(0xC98B5A),
         rgb(0x6E9BD1), rgb(0x0C0806), rgb(0xE2B95E), rgb(0xD6A94E), kRuqaa, 4},
        // handasi: geometric, cream and teal, no title face
        {rgb(0xF6F1E8), rgb(0xFFFCF6), rgb(0xFFFCF6), rgb(0x1E1915), rgb(0x5E5A52), rgb(0x9A7428), rgb(0x0F6660),
         rgb(0xB4561F), rgb(0x0F6660), rgb(0xFFFCF6), rgb(0x0F6660), std::nullopt, 18},
        {rgb(0x0E1A1B), rgb(0x152627), rgb(0x152627), rgb(0xE7EFEC), rgb(0x9DB6B1), rgb(0xD9B266), rgb(0x55BDB2),
         rgb(0xE59A62), rgb(0x0A1314), rgb(0x55BDB2), rgb(0x55BDB2), std::nullopt, 18},
        // layli: night gold, navy and gold
        {rgb(0xF8F1E1), rgb(0xFFFAEE), rgb(0xFFFAEE), rgb(0x14203A), rgb(0x545E73), rgb(0x9C7524), rgb(0x14203A),
         rgb(0x2E7D5B), rgb(0x14203A), rgb(0xE6C47A), rgb(0x14203A), kRuqaa, 16},
        {rgb(0x0B1424), rgb(0x13203A), rgb(0x111D33), rgb(0xF3EAD6), rgb(0xAFB6C6), rgb(0xDDB665), rgb(0xDDB665),
         rgb(0x4FA37C), rgb(0x070D18), rgb(0xDDB665), rgb(0xDDB665), kRuqaa, 16},
    }};
    return rows;
}

// The three grounds on which text has to stay readable, used as the backgrounds of the contrast
// checks.
QList<QColor> surfaces(const UiLook& look) {
    return {look.bg, look.paper, look.raised};
}

std::optional<Side> lookEdge(const UiLook& look) {
    // An unset edge leaves the choice to the stock default; it is not a side of zero width.
    if (look.style == InterfaceStyle::handasi) return std::nullopt;
    return Side{look.border, 1.2};
}

std::optional<Side> goldSide(const UiLook& look) {
    if (look.style == InterfaceStyle::handasi) return std::nullopt;
    return Side{look.gold, 1};
}

}  // namespace

const UiPalette& UiPalette::of(InterfaceStyle style, bool dark) {
    // Two rows per style: handasi in dark is 1 * 2 + 1 = row 3. The index is not checked, so a new
    // style needs both of its rows.
    return palettes()[std::size_t(style) * 2 + (dark ? 1 : 0)];
}

UiLook UiLook::palette(InterfaceStyle style, bool dark, bool white) {
    return build(style, dark, UiPalette::of(style, dark), white);
}

UiLook UiLook::build(InterfaceStyle style, bool dark, const UiPalette& values, bool white) {
    UiPalette p = values;
    if (white) {
        // Band text that is nearly white becomes pure white along with the surfaces: #FFFCF6 has a
        // luminance of about 0.98. A gold such as #F0CF83, at about 0.65, is kept.
        if (relativeLuminance(p.onBand) > 0.8) p.onBand = QColor(Qt::white);
        p.paper = p.raised = p.bg = QColor(Qt::white);
    }
    // Taken after the white option has replaced the surfaces, so contrast is measured against what
    // will be shown.
    const QList<QColor> s{p.bg, p.paper, p.raised};

    UiLook look;
    look.style = style;
    look.dark = dark;
    look.bg = p.bg;
    look.paper = p.paper;
    look.raised = p.raised;
    look.ink = p.ink;
    look.muted = ensureContrast(p.mutedBase, p.ink, s, 4.6);
    look.gold = p.gold;
    // `gold` keeps the palette's value for edges and ornaments, while `goldText` is the variant
    // adjusted for reading.
    look.goldText = ensureContrast(p.gold, p.ink, s, 4.6);
    look.accent = p.accent;
    look.accent2 = ensureContrast(p.accent2Base, p.ink, s, 4.6);
    look.band = p.band;
    look.onBand = p.onBand;
    look.control = p.control;
    // Only the content of the pair is used here, and the control keeps its palette colour.
    // `forElderly` takes the fill as well.
    look.onControl = readablePair(p.control, dark ? p.bg : p.paper, 4.5).content;
    // White is tested before the style, so all white looks share one border: black at 0x29 (41 of
    // 255) over white gives #D6D6D6. Each border is blended to an opaque colour in advance.
    if (white)
        look.border = alphaBlend(QColor(0, 0, 0, 0x29), QColor(Qt::white));
    else if (style == InterfaceStyle::handasi)
        look.border = alphaBlend(withOpacity(p.ink, 0.1), p.paper);
    else
        look.border = alphaBlend(withOpacity(p.gold, 0.55), p.paper);
    look.titleFont = p.titleFont;
    look.radius = p.radius;
    look.elderly = false;
    return look;
}

UiLook UiLook::resolve(InterfaceStyle style, bool dark, UiLookOptions options) {
    // The white option has no effect in dark, nor the black one in light.
    UiLook look = palette(style, dark, options.white && !dark);
    if (dark) look = options.black ? blackVariant(look) : darkened(look);
    // Must come last: recolouring the surfaces or text afterwards would undo the stronger contrast
    // reached here.
    if (options.elderly) look = forElderly(look);
    return look;
}

UiLook UiLook::of(const Theme& theme) {
    // A look installed in the theme wins. Without one, only the theme's brightness is taken into
    // account.
    if (theme.look) return *theme.look;
    return resolve(InterfaceStyle::handasi, theme.dark());
}

// Changes the surfaces, the band and the ink; border, gold, accent and control colours pass
// through as `build` made them. The new surfaces make the earlier contrast results stale, hence
// the final `liftText`.
UiLook UiLook::darkened(const UiLook& look) {
    UiLook d = look;
    d.bg = mixColours(look.bg, rgb(0x1E3A40), 0.45);
    d.paper = mixColours(look.paper, rgb(0x2A4A50), 0.45);
    d.raised = mixColours(look.raised, rgb(0x2A4A50), 0.45);
    d.band = mixColours(look.band, rgb(0x1E3A40), 0.5);
    d.ink = rgb(0xDDD8CC);
    d.dark = true;
    return liftText(d);
}

UiLook UiLook::blackVariant(const UiLook& look) {
    const QColor black(Qt::black);
    UiLook b = look;
    b.bg = black;
    b.paper = rgb(0x0A0A0A);
    b.raised = rgb(0x0A0A0A);
    b.ink = rgb(0xC9C7C1);
    b.band = black;
    b.border = rgb(0x1C1C1C);
    b.dark = true;
    // Dimming comes before `liftText`, which then raises any text colour that fell below 4.5 on
    // the near-black surfaces.
    b.muted = mixColours(look.muted, black, 0.25);
    b.gold = mixColours(look.gold, black, 0.25);
    b.goldText = mixColours(look.goldText, black, 0.2);
    b.accent = mixColours(look.accent, black, 0.2);
    b.onBand = mixColours(look.onBand, black, 0.2);
    return liftText(b);
}

// Moves text toward white, which helps only on dark surfaces. The look passed in must already have
// its final surfaces.
UiLook UiLook::liftText(const UiLook& look) {
    const QColor white(Qt::white);
    const QList<QColor> s = surfaces(look);
    UiLook l = look;
    l.ink = ensureContrast(look.ink, white, s, 4.5);
    l.muted = ensureContrast(look.muted, white, s, 4.5);
    l.goldText = ensureContrast(look.goldText, white, s, 4.5);
    l.accent2 = ensureContrast(look.accent2, white, s, 4.5);
    return l;
}

UiLook UiLook::forElderly(const UiLook& look) {
    // Moves toward ink use the look's ink as it came in, not the strengthened one.
    const QColor ink = look.ink;
    const QList<QColor> s = surfaces(look);
    UiLook e = look;
    // The control is first set off from the surfaces at 4.5, then paired with its content at 7.
    // The pairing may change the fill too, so both results are stored.
    const ColourPair control = readablePair(ensureContrast(look.control, ink, s, 4.5), look.onControl, 7);
    e.control = control.fill;
    e.onControl = control.content;
    // Ink cannot be strengthened by moving toward itself, so it moves toward the colour readable
    // on paper.
    e.ink = ensureContrast(ink, readableOn(look.paper), s, 7);
    e.muted = ensureContrast(look.muted, ink, s, 7);
    e.goldText = ensureContrast(look.goldText, ink, s, 7);
    e.accent2 = ensureContrast(look.accent2, ink, s, 7);
    e.border = ensureContrast(look.border, ink, s, 3);
    e.elderly = true;
    return e;
}

// Does not store the look in `t.look`, so `UiLook::of` on the result still answers from what
// `base` held.
Theme UiLook::applyTo(const UiLook& look, const Theme& base) {
    const bool m = look.style == InterfaceStyle::makhtuta;
    const bool handasi = look.style == InterfaceStyle::handasi;
    const TextStyle& body = base.text.bodyMedium;
    const QColor transparent(Qt::transparent);
    Theme t = base;

    // Each style is emptied before it is filled, so nothing set in `base` for it lingers and
    // fields not named below return to the stock default.
    t.dialog = {};
    t.dialog.background = look.paper;
    t.dialog.surfaceTint = transparent;
    // The palette radii of 4, 18 and 16 give dialogs 6 for makhtuta, 24 for handasi and 22 for
    // layli.
    t.dialog.radius = m ? 6 : look.radius + 6;
    t.dialog.edge = lookEdge(look);
    t.dialog.title = body.withColour(look.ink).withSize(look.elderly ? 24 : 20).withWeight(700);
    t.dialog.content = body.withColour(look.ink).withSize(look.elderly ? 18 : 15);
    t.dialog.barrier = withOpacity(look.band, 0.55);

    t.bottomSheet = {};
    t.bottomSheet.background = look.paper;
    t.bottomSheet.modalBackground = look.paper;
    t.bottomSheet.surfaceTint = transparent;
    t.bottomSheet.topRadius = m ? 8 : look.radius + 10;
    t.bottomSheet.edge = lookEdge(look);
    t.bottomSheet.modalBarrier = withOpacity(look.band, 0.45);
    t.bottomSheet.showDragHandle = true;
    t.bottomSheet.dragHandleSize = QSizeF(40, 4);
    t.bottomSheet.dragHandleColour = handasi ? withOpacity(look.accent, 0.45) : look.gold;

    t.snackBar = {};
    t.snackBar.floating = true;
    t.snackBar.background = look.band;
    t.snackBar.content = body.withColour(look.onBand).withSize(look.elderly ? 18 : 15);
    t.snackBar.action = handasi ? look.onBand : look.gold;
    t.snackBar.closeIcon = look.onBand;
    t.snackBar.radius = m ? 4 : 14;
    t.snackBar.edge = goldSide(look);

    t.popupMenu = {};
    t.popupMenu.background = look.paper;
    t.popupMenu.surfaceTint = transparent;
    t.popupMenu.radius = m ? 4 : 14;
    t.popupMenu.edge = Side{look.border, 1};
    t.popupMenu.text = body.withColour(look.ink).withSize(look.elderly ? 18 : 15);
    t.popupMenu.icon = look.accent;

    t.menu = {};
    t.menu.background = look.paper;
    t.menu.surfaceTint = transparent;
    t.menu.radius = m ? 4 : 14;
    t.menu.edge = Side{look.border, 1};

    t.tooltip = {};
    t.tooltip.background = look.band;
    t.tooltip.radius = m ? 3 : 8;
    t.tooltip.edge = goldSide(look);
    t.tooltip.text = body.withColour(look.onBand).withSize(look.elderly ? 16 : 13);

    t.banner = {};
    t.banner.background = look.paper;
    t.banner.surfaceTint = transparent;
    t.banner.divider = look.border;
    t.banner.content = body.withColour(look.ink);
    return t;
}

TextStyle lookTitleStyle(const UiLook& look, bool arabic, std::optional<double> size) {
    TextStyle style;
    // The family stays unset for other scripts and for a look without a title face, and the
    // theme's family then applies.
    if (arabic) style.family = look.titleFont;
    // A given size wins. Otherwise 26 is used only for Arabic titles outside handasi, and 20 for
    // the rest.
    style.size = size.value_or(look.style == InterfaceStyle::handasi || !arabic ? 20 : 26);
    // The title face keeps its own weight.
    style.weight = arabic && look.titleFont ? 400 : 700;
    style.colour = look.style == InterfaceStyle::layli ? look.goldText : look.ink;
    style.height = 1.3;
    return style;
}

QString styleModeKey(InterfaceStyle style, ThemeModeId mode) {
    return toName(style) + QLatin1Char('_') + toName(mode);
}

}  // namespace norvex
