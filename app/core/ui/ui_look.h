#pragma once

// The interface look: the named colours and shapes of the chosen interface style for one
// brightness, read by every screen outside the mushaf page. Looks are values, rebuilt with the
// theme; nothing caches them.

#include "core/settings/ui_enums.h"
#include "core/theme/mode_tokens.h"
#include "core/ui/text_style.h"

#include <QColor>
#include <QString>

#include <optional>

namespace norvex {

struct Theme;

// The fixed input values of one interface style at one brightness. `mutedBase` and
// `accent2Base` are what `muted` and `accent2` are derived from.
struct UiPalette {
    QColor bg;
    QColor paper;
    QColor raised;
    QColor ink;
    QColor mutedBase;
    QColor gold;
    QColor accent;
    QColor accent2Base;
    QColor band;
    QColor onBand;
    QColor control;
    std::optional<QString> titleFont;
    double radius = 0;

    bool operator==(const UiPalette&) const = default;

    static const UiPalette& of(InterfaceStyle style, bool dark);
};

struct UiLookOptions {
    bool black = false;
    bool elderly = false;
    bool white = false;
};

struct UiLook {
    InterfaceStyle style = InterfaceStyle::handasi;
    bool dark = false;
    QColor bg;
    QColor paper;
    QColor raised;    // second surface
    QColor ink;       // main text
    QColor muted;     // secondary text
    QColor gold;      // ornament gold: lines, frames, edges
    QColor goldText;  // gold that reads as text on the surfaces
    QColor accent;
    QColor accent2;  // second accent, usable for text
    QColor band;     // header band, tooltip, snack bar and player fill; barrier tint
    QColor onBand;
    QColor control;  // filled controls
    QColor onControl;
    QColor border;                     // hairlines and outlines
    std::optional<QString> titleFont;  // Arabic title face
    double radius = 0;
    bool elderly = false;

    bool operator==(const UiLook&) const = default;

    // The palette row of (style, dark) built into a look.
    static UiLook palette(InterfaceStyle style, bool dark, bool white = false);
    static UiLook build(InterfaceStyle style, bool dark, const UiPalette& values, bool white = false);

    // The look for the settings: palette, then the dark or black variant, then the elderly one.
    static UiLook resolve(InterfaceStyle style, bool dark, UiLookOptions options = {});

    // The look a theme carries; a theme without one gets the handasi look of its brightness.
    static UiLook of(const Theme& theme);

    static UiLook darkened(const UiLook& look);
    static UiLook blackVariant(const UiLook& look);
    static UiLook liftText(const UiLook& look);
    static UiLook forElderly(const UiLook& look);

    // `base` with dialogs, bottom sheets, snack bars, popup menus, menus, tooltips and banners
    // drawn from the look.
    static Theme applyTo(const UiLook& look, const Theme& base);

    // `base` re-dressed by the look: colour scheme, app bar, cards, dividers, list tiles,
    // selection controls, chips, tabs, text fields and buttons. Extensions stay as they are.
    static Theme themeData(const UiLook& look, const Theme& base);
};

// The text style of titles in the interface language (`arabic`): the look's title face in
// Arabic, 26 there (20 in the handasi style and in English) unless `size` is given.
TextStyle lookTitleStyle(const UiLook& look, bool arabic, std::optional<double> size = std::nullopt);

// "<style>_<mode>", e.g. "handasi_night": the key of pictures drawn per look.
QString styleModeKey(InterfaceStyle style, ThemeModeId mode);

}  // namespace norvex
