/*
 * Supplies the stock values a theme starts from and turns a finished theme into a Qt palette.
 * `Theme::material` joins the two baselines, colouring the text scale from the scheme of the same
 * brightness. `apply` and `withFont` change a copy and return it, so calls can be chained and the
 * scale they start from stays as it was. `toPalette` reads the scheme, the scaffold background and
 * the tooltip style; fonts and the other control styles do not pass through it.
 */
#include "core/ui/theme.h"

#include "core/ui/contrast.h"

namespace norvex {

// Both branches set the same roles. A role added to one branch only would stay an invalid QColor
// in the other brightness.
ColourScheme ColourScheme::baseline(bool dark) {
    // The Material 3 baseline scheme: what a theme shows for roles nobody sets.
    ColourScheme s;
    s.dark = dark;
    if (!dark) {
        s.primary = rgb(0x6750A4), s.onPrimary = rgb(0xFFFFFF);
        s.primaryContainer = rgb(0xEADDFF), s.onPrimaryContainer = rgb(0x21005D);
        s.secondary = rgb(0x625B71), s.onSecondary = rgb(0xFFFFFF);
        s.secondaryContainer = rgb(0xE8DEF8), s.onSecondaryContainer = rgb(0x1D192B);
        s.tertiary = rgb(0x7D5260), s.onTertiary = rgb(0xFFFFFF);
        s.tertiaryContainer = rgb(0xFFD8E4), s.onTertiaryContainer = rgb(0x31111D);
        s.error = rgb(0xB3261E), s.onError = rgb(0xFFFFFF);
        s.errorContainer = rgb(0xF9DEDC), s.onErrorContainer = rgb(0x410E0B);
        s.surface = rgb(0xFEF7FF), s.onSurface = rgb(0x1D1B20), s.onSurfaceVariant = rgb(0x49454F);
        s.surfaceContainerLowest = rgb(0xFFFFFF), s.surfaceContainerLow = rgb(0xF7F2FA);
        s.surfaceContainer = rgb(0xF3EDF7), s.surfaceContainerHigh = rgb(0xECE6F0);
        s.surfaceContainerHighest = rgb(0xE6E0E9);
        s.outline = rgb(0x79747E), s.outlineVariant = rgb(0xCAC4D0);
        s.inverseSurface = rgb(0x322F35), s.onInverseSurface = rgb(0xF5EFF7), s.inversePrimary = rgb(0xD0BCFF);
    } else {
        s.primary = rgb(0xD0BCFF), s.onPrimary = rgb(0x381E72);
        s.primaryContainer = rgb(0x4F378B), s.onPrimaryContainer = rgb(0xEADDFF);
        s.secondary = rgb(0xCCC2DC), s.onSecondary = rgb(0x332D41);
        s.secondaryContainer = rgb(0x4A4458), s.onSecondaryContainer = rgb(0xE8DEF8);
        s.tertiary = rgb(0xEFB8C8), s.onTertiary = rgb(0x492532);
        s.tertiaryContainer = rgb(0x633B48), s.onTertiaryContainer = rgb(0xFFD8E4);
        s.error = rgb(0xF2B8B5), s.onError = rgb(0x601410);
        s.errorContainer = rgb(0x8C1D18), s.onErrorContainer = rgb(0xF9DEDC);
        s.surface = rgb(0x141218), s.onSurface = rgb(0xE6E0E9), s.onSurfaceVariant = rgb(0xCAC4D0);
        s.surfaceContainerLowest = rgb(0x0F0D13), s.surfaceContainerLow = rgb(0x1D1B20);
        s.surfaceContainer = rgb(0x211F26), s.surfaceContainerHigh = rgb(0x2B2930);
        s.surfaceContainerHighest = rgb(0x36343B);
        s.outline = rgb(0x938F99), s.outlineVariant = rgb(0x49454F);
        s.inverseSurface = rgb(0xE6E0E9), s.onInverseSurface = rgb(0x322F35), s.inversePrimary = rgb(0x6750A4);
    }
    s.shadow = rgb(0x000000);
    s.scrim = rgb(0x000000);
    // Copies primary, so it has to follow the branches: #6750A4 in light, #D0BCFF in dark.
    s.surfaceTint = s.primary;
    return s;
}

// Sets size, weight and line height only. Family, fallbacks and colour stay unset until `withFont`
// and `apply` fill them or the theme's defaults step in.
TextTheme TextTheme::baseline() {
    const auto style = [](double size, int weight, double lineHeight) {
        TextStyle s;
        s.size = size;
        s.weight = weight;
        // The line height comes in as pixels and is stored as a multiple: 24 on a size of 16 gives
        // 1.5. A style resized to 20 with `withSize` then has lines of 30.
        s.height = lineHeight / size;
        return s;
    };
    TextTheme t;
    t.displayLarge = style(57, 400, 64);
    t.displayMedium = style(45, 400, 52);
    t.displaySmall = style(36, 400, 44);
    t.headlineLarge = style(32, 400, 40);
    t.headlineMedium = style(28, 400, 36);
    t.headlineSmall = style(24, 400, 32);
    t.titleLarge = style(22, 400, 28);
    t.titleMedium = style(16, 500, 24);
    t.titleSmall = style(14, 500, 20);
    t.bodyLarge = style(16, 400, 24);
    t.bodyMedium = style(14, 400, 20);
    t.bodySmall = style(12, 400, 16);
    t.labelLarge = style(14, 500, 20);
    t.labelMedium = style(12, 500, 16);
    t.labelSmall = style(11, 500, 16);
    return t;
}

// Overwrites any colour the styles already had. The two lists together name all fifteen styles,
// and a new style has to join one of them to be coloured.
TextTheme TextTheme::apply(const QColor& body, const QColor& display) const {
    TextTheme t = *this;
    for (TextStyle* s :
         {&t.displayLarge, &t.displayMedium, &t.displaySmall, &t.headlineLarge, &t.headlineMedium, &t.headlineSmall})
        s->colour = display;
    for (TextStyle* s : {&t.titleLarge, &t.titleMedium, &t.titleSmall, &t.bodyLarge, &t.bodyMedium, &t.bodySmall,
                         &t.labelLarge, &t.labelMedium, &t.labelSmall})
        s->colour = body;
    return t;
}

// Sets the family and fallbacks as given, even when empty. An empty family still counts as set, so
// `TextStyle::toFont` skips it and goes on to the fallbacks instead of using the theme's family.
TextTheme TextTheme::withFont(const QString& family, const QStringList& fallback) const {
    TextTheme t = *this;
    for (TextStyle* s : {&t.displayLarge, &t.displayMedium, &t.displaySmall, &t.headlineLarge, &t.headlineMedium,
                         &t.headlineSmall, &t.titleLarge, &t.titleMedium, &t.titleSmall, &t.bodyLarge, &t.bodyMedium,
                         &t.bodySmall, &t.labelLarge, &t.labelMedium, &t.labelSmall}) {
        s->family = family;
        s->fallback = fallback;
    }
    return t;
}

Theme Theme::material(bool dark) {
    Theme t;
    t.scheme = ColourScheme::baseline(dark);
    // The member defaults of `Theme` come from the light baseline, so replacing the scheme alone
    // would leave a light background behind a dark scheme.
    t.scaffoldBackground = t.scheme.surface;
    t.text = TextTheme::baseline().apply(t.scheme.onSurface, t.scheme.onSurface);
    return t;
}

QPalette toPalette(const Theme& theme) {
    const ColourScheme& s = theme.scheme;
    QPalette p;
    const QColor tipBackground = theme.tooltip.background.value_or(s.inverseSurface);
    // A tooltip text style may be set without a colour. Both levels are checked, and the scheme's
    // colour is used if either is unset.
    const QColor tipText =
        theme.tooltip.text && theme.tooltip.text->colour ? *theme.tooltip.text->colour : s.onInverseSurface;
    // QPalette keeps separate colours for each group, so every role is written three times. Only
    // the three roles that use `text` differ when disabled; the backgrounds and the selection look
    // the same in all groups.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        const QColor text = disabled ? withOpacity(s.onSurface, 0.38) : s.onSurface;
        // Windows take the scaffold background while Base, the ground of entry fields and lists,
        // takes surface. The two match in `Theme::material` but can differ once a theme sets its
        // own background.
        p.setColor(group, QPalette::Window, theme.scaffoldBackground);
        p.setColor(group, QPalette::WindowText, text);
        p.setColor(group, QPalette::Base, s.surface);
        p.setColor(group, QPalette::AlternateBase, s.surfaceContainer);
        p.setColor(group, QPalette::Text, text);
        p.setColor(group, QPalette::PlaceholderText, s.onSurfaceVariant);
        p.setColor(group, QPalette::Button, s.surfaceContainerHigh);
        p.setColor(group, QPalette::ButtonText, text);
        p.setColor(group, QPalette::BrightText, s.error);
        p.setColor(group, QPalette::Highlight, s.primary);
        p.setColor(group, QPalette::HighlightedText, s.onPrimary);
        p.setColor(group, QPalette::Link, s.primary);
        p.setColor(group, QPalette::LinkVisited, s.tertiary);
        p.setColor(group, QPalette::ToolTipBase, tipBackground);
        p.setColor(group, QPalette::ToolTipText, tipText);
        p.setColor(group, QPalette::Light, s.surfaceContainerLowest);
        p.setColor(group, QPalette::Midlight, s.surfaceContainerLow);
        p.setColor(group, QPalette::Mid, s.outlineVariant);
        p.setColor(group, QPalette::Dark, s.outline);
        p.setColor(group, QPalette::Shadow, s.shadow);
    }
    return p;
}

}  // namespace norvex
