/*
 * Builds the interface theme from a style's colour tokens and the user's choices, and recolours a
 * finished theme for the player. appTheme picks the tokens of the mode, fills a plain theme from
 * them, lets the resolved UiLook rework it and, for the elderly variant, lays larger components on
 * top. That order matters, because later steps overwrite earlier ones. applyTo works separately,
 * on a copy of any theme it is given.
 */
#include "core/ui/app_theme.h"

#include "core/ui/contrast.h"
#include "core/ui/fonts/font_families.h"

namespace norvex {

// The platform's brightness counts only for the system setting, and it chooses between night and
// light; white and black come only from an explicit choice.
ThemeModeId themeModeFor(ModeSetting mode, bool platformDark) {
    switch (mode) {
        case ModeSetting::system:
            return platformDark ? ThemeModeId::night : ThemeModeId::light;
        case ModeSetting::light:
            return ThemeModeId::light;
        case ModeSetting::white:
            return ThemeModeId::white;
        case ModeSetting::night:
            return ThemeModeId::night;
        case ModeSetting::black:
            return ThemeModeId::black;
    }
    // Reached only for a value outside the enumerators.
    return ThemeModeId::light;
}

QString uiFontFamily(UiFont font) {
    switch (font) {
        case UiFont::plex:
            return fontfamily::ibmPlexSansArabic;
        case UiFont::kfgqpcAn:
            return fontfamily::kfgqpcAn;
        case UiFont::changa:
            return fontfamily::changa;
    }
    return fontfamily::ibmPlexSansArabic;
}

// The chosen font leads the list, followed by families for glyphs it lacks. For changa that gives
// four entries; for plex it gives three, because the test below keeps the same family from being
// listed twice.
QStringList interfaceFontFallback(UiFont font) {
    QStringList families{uiFontFamily(font)};
    if (families.first() != fontfamily::ibmPlexSansArabic) families << fontfamily::ibmPlexSansArabic;
    families << fontfamily::ibmPlexSans << fontfamily::wenQuanYiMicroHei;
    return families;
}

TextStyle largeLabelStyle(const Theme& theme) {
    return theme.text.labelLarge.withSize(18).withWeight(600);
}

ButtonStyle elderlySegmentedStyle() {
    ButtonStyle style;
    style.minimumSize = QSizeF(56, 56);
    return style;
}

namespace {

// Starts from the baseline so that roles not set here still have a colour for the given
// brightness. The error pair is fixed per brightness, since ModeTokens has no error colour.
ColourScheme rootScheme(const ModeTokens& t, bool dark) {
    ColourScheme s = ColourScheme::baseline(dark);
    s.primary = t.control;
    s.onPrimary = t.onControl;
    s.secondary = t.goldText;
    s.onSecondary = t.paper;
    s.tertiary = t.accent;
    s.onTertiary = t.accentFg;
    s.surface = t.paper;
    s.onSurface = t.ink;
    s.onSurfaceVariant = t.muted;
    s.outline = t.border;
    s.outlineVariant = t.border;
    s.error = dark ? rgb(0xF2B2A6) : rgb(0x9B2C1F);
    s.onError = dark ? rgb(0x3A0B05) : rgb(0xFFFFFF);
    // Copies the role set above, so it must come after primary.
    s.surfaceTint = s.primary;
    return s;
}

// Each component is reset or assigned whole before use, so nothing set on it earlier survives. The
// card radius is the one value taken from the style itself; colours come from the tokens passed
// in, which may already be adjusted for elderly users.
void addPlainComponents(Theme& theme, const ModeTokens& t, const NorvexStyle& style) {
    theme.appBar = {};
    theme.appBar.background = t.bg;
    theme.appBar.foreground = t.ink;
    theme.appBar.elevation = 0;
    theme.appBar.scrolledUnderElevation = 0;
    theme.appBar.centerTitle = true;

    theme.card = {};
    theme.card.colour = t.paper;
    theme.card.elevation = 0;
    theme.card.margin = 0;
    theme.card.radius = style.radii.card;
    theme.card.edge = Side{t.border, 1};

    theme.divider = {};
    theme.divider.colour = t.border;
    theme.divider.space = 1;

    theme.scrollbar = {};
    theme.scrollbar.hoveredThickness = 10;
    theme.scrollbar.thickness = 6;
    theme.scrollbar.trackVisibleOnHover = true;
    theme.scrollbar.thumbRadius = 8;
    // The scrollbar uses the ink colour at falling strength (dragged, hovered, resting, track), so
    // it stands out from the page in light and dark modes alike.
    theme.scrollbar.thumbDragged = withOpacity(t.ink, 0.55);
    theme.scrollbar.thumbHovered = withOpacity(t.ink, 0.4);
    theme.scrollbar.thumb = withOpacity(t.ink, 0.25);
    theme.scrollbar.track = withOpacity(t.ink, 0.05);
    theme.scrollbar.trackEdge = QColor(Qt::transparent);
    theme.scrollbar.interactive = true;

    theme.listTile = {};
    theme.listTile.iconColour = t.goldText;
    theme.listTile.textColour = t.ink;
    theme.listTile.minVerticalPadding = 12;

    theme.radio = {t.control, t.muted};

    theme.checkbox = {};
    theme.checkbox.selected = t.control;
    theme.checkbox.check = t.onControl;
    theme.checkbox.edge = Side{t.muted, 2};

    theme.switchStyle = {};
    theme.switchStyle.thumbSelected = t.onControl;
    theme.switchStyle.thumbUnselected = t.muted;
    theme.switchStyle.trackSelected = t.control;
    theme.switchStyle.trackUnselected = t.paper;
    theme.switchStyle.outlineSelected = t.control;
    theme.switchStyle.outlineUnselected = t.muted;

    theme.progress = {};
    theme.progress.colour = t.control;
    theme.progress.linearTrack = t.border;

    theme.filledButton = {};
    theme.filledButton.background = t.control;
    theme.filledButton.foreground = t.onControl;
    theme.filledButton.minimumSize = QSizeF(48, 48);
}

// Writes the larger sizes over what the look has set. The filled button and list tile are copied
// from the plain theme, not from the look's result, so here the look's changes to those two are
// dropped and only the sizes and label differ from the plain theme.
void addElderlyComponents(Theme& theme, const Theme& plain, const ModeTokens& t) {
    const TextStyle large = largeLabelStyle(plain);
    const QSizeF big(88, 56);

    theme.density = VisualDensity::standard;
    theme.icon.size = 28;
    theme.iconButton = {};
    theme.iconButton.minimumSize = QSizeF(56, 56);
    theme.iconButton.iconSize = 28;

    theme.filledButton = plain.filledButton;
    theme.filledButton.minimumSize = big;
    theme.filledButton.label = large;

    theme.textButton = {};
    theme.textButton.foreground = t.control;
    theme.textButton.minimumSize = big;
    theme.textButton.label = large;

    theme.outlinedButton = {};
    theme.outlinedButton.foreground = t.control;
    theme.outlinedButton.minimumSize = big;
    theme.outlinedButton.edge = Side{t.control, 1.5};
    theme.outlinedButton.label = large;

    theme.segmentedButton = elderlySegmentedStyle();

    theme.listTile = plain.listTile;
    theme.listTile.minTileHeight = 64;
    theme.listTile.minLeadingWidth = 32;

    theme.slider = {};
    theme.slider.trackHeight = 6;
    theme.slider.thumbRadius = 14;

    theme.divider = {};
    theme.divider.colour = t.border;
    theme.divider.space = 1;
    theme.divider.thickness = 1.5;

    theme.pageTransitions = PageTransitions::elderly;
}

}  // namespace

Theme appTheme(bool elderly, InterfaceStyle interfaceStyle, ThemeModeId mode, const NorvexStyle& style,
               UiFont interfaceFont) {
    const bool dark = isDark(mode);
    // The dark flag folds four modes into two, so black and white are passed separately; otherwise
    // white would look the same as light, and black the same as night.
    const UiLook look =
        UiLook::resolve(interfaceStyle, dark,
                        {.black = mode == ThemeModeId::black, .elderly = elderly, .white = mode == ThemeModeId::white});
    // A copy, so the elderly adjustment leaves the shared style untouched.
    ModeTokens tokens = style.modes[mode];
    if (elderly) tokens = forElderly(tokens);

    Theme theme;
    theme.scheme = rootScheme(tokens, dark);
    theme.scaffoldBackground = tokens.bg;
    // The numerals family is asked first, and the user's interface font follows through the
    // fallback list.
    theme.fontFamily = fontfamily::norvexNumerals;
    theme.fontFallback = interfaceFontFallback(interfaceFont);
    theme.text = TextTheme::baseline()
                     .apply(theme.scheme.onSurface, theme.scheme.onSurface)
                     .withFont(theme.fontFamily, theme.fontFallback);
    theme.padTapTargets = true;

    addPlainComponents(theme, tokens, style);
    // Stores the tokens actually used, which for elderly users differ from those inside the stored
    // style.
    theme.tokens = NorvexTokens{style, mode, tokens, elderly};
    theme.look = look;

    Theme result = UiLook::applyTo(look, theme);
    // Runs after the look so that its sizes win; the plain theme is passed along as the source of
    // the parts it copies.
    if (elderly) addElderlyComponents(result, theme, tokens);
    // The desktop has no text scale of its own to pass on.
    result.textScale = pageTextScale(elderly, 1.0);
    return result;
}

double pageTextScale(bool elderly, double system) {
    constexpr double kElderly = 1.25;
    return elderly && system < kElderly ? kElderly : system;
}

// Reduces the theme to two colours, the player's foreground and fill, plus shades of the
// foreground. What is not assigned here, such as fonts, sizes and the error colours, stays as in
// the base theme.
Theme applyTo(const Theme& base, const ModeTokens& tokens) {
    const QColor fg = tokens.playerFg;
    const QColor fill = tokens.player;
    // Blended into the fill rather than left translucent, so with an opaque fill it looks the same
    // wherever it is drawn. White on black gives about 219 of 255 per channel.
    const QColor soft = alphaBlend(withOpacity(fg, 0.86), fill);
    Theme t = base;

    ColourScheme& s = t.scheme;
    // Taken from the fill, not from the base theme, because a player can be dark inside a light
    // theme.
    s.dark = !isLightColour(fill);
    s.primary = s.secondary = s.secondaryContainer = s.onSurface = fg;
    s.onPrimary = s.onSecondary = s.onSecondaryContainer = s.surface = fill;
    s.surfaceContainerLowest = s.surfaceContainerLow = s.surfaceContainer = s.surfaceContainerHigh =
        s.surfaceContainerHighest = fill;
    s.onSurfaceVariant = s.outline = soft;
    s.outlineVariant = withOpacity(fg, 0.3);

    t.text = base.text.apply(fg, fg);
    t.icon.colour = fg;

    t.divider = {};
    t.divider.colour = withOpacity(fg, 0.3);
    t.divider.space = 1;
    t.listTile.textColour = fg;
    t.listTile.iconColour = fg;

    t.radio = {fg, soft};
    // Selected parts invert the pair: the thumb takes the fill colour so that it shows against a
    // track in the foreground colour.
    t.switchStyle.thumbSelected = fill;
    t.switchStyle.thumbUnselected = soft;
    t.switchStyle.trackSelected = fg;
    t.switchStyle.trackUnselected = fill;
    t.switchStyle.outlineSelected = fg;
    t.switchStyle.outlineUnselected = soft;

    t.chip.checkmark = fill;
    t.chip.edge = Side{soft, 1};
    t.chip.selected = fg;
    t.chip.background = fill;

    t.outlinedButton.foreground = fg;
    t.outlinedButton.disabledForeground = withOpacity(fg, 0.45);
    t.outlinedButton.edge = Side{soft, 1};
    t.progress.colour = fg;
    return t;
}

}  // namespace norvex
