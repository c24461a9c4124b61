/*
 * Builds a widget theme from an interface look in two layers. The first recolours the scheme and
 * the component styles of a base theme; the second calls it with the base theme's own look, then
 * adds the colours the first leaves alone and derives the tokens from that same look. The second
 * layer writes over the first one's result, so their order matters.
 */
#include "core/ui/look_theme.h"

#include "core/ui/contrast.h"

namespace norvex {

// Groups assigned {} start empty and lose what the base theme set in them, while those copied from
// `base` keep each field not overwritten here. Text styles are also taken from `base`, not from
// the theme that applyTo returns.
Theme UiLook::themeData(const UiLook& look, const Theme& base) {
    const InterfaceStyle style = look.style;
    const bool makhtuta = style == InterfaceStyle::makhtuta;
    const bool handasi = style == InterfaceStyle::handasi;
    const bool layli = style == InterfaceStyle::layli;

    // Stays empty outside the elderly look, which leaves the buttons' label style unset.
    std::optional<TextStyle> buttonText;
    if (look.elderly) buttonText = base.text.labelLarge.withSize(18).withWeight(600);

    Theme t = UiLook::applyTo(look, base);

    ColourScheme& s = t.scheme;
    s.primary = look.control;
    s.onPrimary = look.onControl;
    s.secondary = look.goldText;
    s.surface = look.paper;
    s.onSurface = look.ink;
    s.onSurfaceVariant = look.muted;
    s.outline = look.border;
    s.outlineVariant = look.border;

    // Icon buttons draw in the look's ink, which reads on every surface of the look.
    t.iconButton.foreground = look.ink;

    t.appBar = base.appBar;
    t.appBar.background = look.bg;
    t.appBar.foreground = look.ink;
    TextStyle title = base.text.titleLarge.withColour(layli ? look.goldText : look.ink).withSize(handasi ? 20 : 26);
    // Without a title font the family of the base theme's titleLarge remains.
    if (look.titleFont) title.family = look.titleFont;
    t.appBar.titleStyle = title;

    t.card = {};
    t.card.colour = look.paper;
    t.card.elevation = 0;
    t.card.margin = 0;
    t.card.radius = look.radius;
    t.card.edge = Side{look.border, makhtuta ? 1.4 : 1.0};

    t.divider = {};
    t.divider.colour = look.border;
    t.divider.space = 1;
    t.divider.thickness = look.elderly ? 1.5 : 1.0;

    t.listTile = base.listTile;
    t.listTile.iconColour = look.accent;
    t.listTile.textColour = look.ink;

    t.radio = {look.control, look.muted};

    t.checkbox = {};
    t.checkbox.selected = look.control;
    t.checkbox.check = look.onControl;
    t.checkbox.edge = Side{look.muted, 2};

    t.switchStyle = {};
    t.switchStyle.thumbSelected = look.onControl;
    t.switchStyle.thumbUnselected = look.muted;
    t.switchStyle.trackSelected = look.control;
    t.switchStyle.trackUnselected = look.paper;
    t.switchStyle.outlineSelected = look.control;
    t.switchStyle.outlineUnselected = look.muted;

    t.chip = base.chip;
    t.chip.checkmark = look.onControl;
    t.chip.edge = Side{look.border, 1};
    t.chip.background = look.paper;
    t.chip.selected = look.control;
    t.chip.secondarySelected = look.control;
    t.chip.label = base.text.bodyMedium.withColour(look.ink);
    t.chip.secondaryLabel = base.text.bodyMedium.withColour(look.onControl);

    t.tabs = {};
    t.tabs.indicator = look.control;
    t.tabs.divider = handasi ? look.border : QColor(Qt::transparent);
    // Brightness counts only for layli: makhtuta takes onBand in light and dark alike, layli only
    // in light, and every other case takes the control colour.
    t.tabs.selectedLabel = makhtuta || (layli && !look.dark) ? look.onBand : look.control;
    t.tabs.unselectedLabel = look.muted;

    t.textField = {};
    t.textField.filled = true;
    t.textField.fill = look.paper;
    t.textField.hint = base.text.bodyMedium.withColour(look.muted);
    t.textField.prefixIcon = look.muted;
    t.textField.radius = makhtuta ? 4 : 14;
    t.textField.edge = Side{look.border, 1};
    t.textField.focusedEdge = Side{look.control, 2};
    t.textField.labelFloatsAuto = true;
    t.textField.labelAlignsToStart = true;
    t.textField.dense = false;
    t.textField.collapsed = false;
    t.textField.alignLabelWithHint = false;

    // The elderly look raises only the minimum height, from 48 to 56.
    const QSizeF minimum = look.elderly ? QSizeF(48, 56) : QSizeF(48, 48);
    const double radius = makhtuta ? 4 : 12;
    const bool layliDark = layli && look.dark;
    // The three button kinds start as copies of this one, so size, radius and label must be set
    // before the copies are made.
    ButtonStyle button;
    button.minimumSize = minimum;
    button.radius = radius;
    button.label = buttonText;

    t.filledButton = button;
    t.filledButton.background = look.control;
    t.filledButton.foreground = look.onControl;

    t.outlinedButton = button;
    // Dark layli splits its gold: goldText for the label, gold for the edge. Elsewhere both are
    // the control colour.
    t.outlinedButton.foreground = layliDark ? look.goldText : look.control;
    t.outlinedButton.edge = Side{layliDark ? look.gold : look.control, 1};

    t.textButton = button;
    t.textButton.foreground = layliDark ? look.goldText : look.control;

    t.scaffoldBackground = look.bg;
    return t;
}

Theme lookThemeData(const Theme& base) {
    const UiLook look = UiLook::of(base);
    Theme d = UiLook::themeData(look, base);

    // fromLook in norvex_tokens.cpp makes the same choice with the same background and ratio, so
    // the scheme's tertiary pair and the accent tokens match. Change both together.
    const QColor accentFill = look.style == InterfaceStyle::layli && !look.dark ? look.accent2 : look.accent;
    const ColourPair accent = readablePair(accentFill, look.dark ? look.bg : look.paper, 4.5);
    // Lets 16% of the control colour (30% in dark) show over paper: in light, a channel of 0 over
    // 250 gives 210.
    const QColor containerTint = alphaBlend(withOpacity(look.control, look.dark ? 0.3 : 0.16), look.paper);

    ColourScheme& s = d.scheme;
    s.tertiary = accent.fill;
    s.onTertiary = accent.content;
    s.primaryContainer = containerTint;
    s.secondaryContainer = containerTint;
    s.onPrimaryContainer = look.ink;
    s.onSecondaryContainer = look.ink;
    s.surfaceContainerLowest = look.paper;
    s.surfaceContainerLow = look.paper;
    s.surfaceContainer = look.raised;
    s.surfaceContainerHigh = look.raised;
    s.surfaceContainerHighest = alphaBlend(withOpacity(look.ink, 0.06), look.paper);

    d.progress = {look.control, look.border, look.border};
    d.slider.activeTrack = look.control;
    d.slider.thumb = look.control;
    d.slider.inactiveTrack = look.border;

    // Stored even when the base theme had no look and UiLook::of supplied one, so the result names
    // the look it was coloured from.
    d.look = look;
    // The old tokens go into fromLook as well, because a look has no source there for highlight
    // and artTint. The reset keeps the result without tokens whatever themeData handed on.
    if (base.tokens)
        d.tokens = base.tokens->copyWith(fromLook(look, base.tokens->tokens));
    else
        d.tokens.reset();
    return d;
}

}  // namespace norvex
