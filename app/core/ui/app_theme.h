#pragma once

// The root theme of the application, built on every build of the root view from the chosen
// style document, interface style, theme mode, interface font and elderly setting; and the theme
// of views drawn on the player's fill.

#include "core/settings/settings_enums.h"
#include "core/settings/ui_enums.h"
#include "core/theme/mode_tokens.h"
#include "core/theme/norvex_style.h"
#include "core/ui/theme.h"

#include <QStringList>

namespace norvex {

// The theme mode in force: `system` follows the platform (night when it is dark, never black).
ThemeModeId themeModeFor(ModeSetting mode, bool platformDark);

// The font family of an interface font choice.
QString uiFontFamily(UiFont font);

// The fallback list after the digits face: the choice's family, "IBMPlexSansArabic" unless
// that came first, then "IBMPlexSans", then the system's Han face.
QStringList interfaceFontFallback(UiFont font);

// The large label style of a theme: its large label at 18, weight 600.
TextStyle largeLabelStyle(const Theme& theme);

// The minimum size of segmented buttons in the elderly theme.
ButtonStyle elderlySegmentedStyle();

// The text scale the pages see: at least 1.25 in the elderly look, a larger `system` scale kept;
// otherwise `system` unchanged.
double pageTextScale(bool elderly, double system);

// Its text scale is `pageTextScale(elderly, 1)`.
Theme appTheme(bool elderly, InterfaceStyle interfaceStyle, ThemeModeId mode, const NorvexStyle& style,
               UiFont interfaceFont);

// `base` for views drawn on the player's fill: content in `playerFg`, surfaces in `player`.
Theme applyTo(const Theme& base, const ModeTokens& tokens);

}  // namespace norvex
