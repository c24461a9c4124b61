#pragma once

// The one theme of the application as a value: colour roles, text styles, the values of every
// kind of control, and the two extensions screens colour themselves from (the design tokens and
// the interface look). Qt Widgets has no theme object of its own; views read this value, and
// `toPalette` hands its colours to stock widgets. An unset optional means "the stock default".

#include "core/ui/norvex_tokens.h"
#include "core/ui/text_style.h"
#include "core/ui/ui_look.h"

#include <QColor>
#include <QPalette>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

namespace norvex {

// The colour roles. Roles a theme does not set keep the Material 3 baseline of its brightness
// (`ColourScheme::baseline`).
struct ColourScheme {
    bool dark = false;
    QColor primary, onPrimary, primaryContainer, onPrimaryContainer;
    QColor secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    QColor tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    QColor error, onError, errorContainer, onErrorContainer;
    QColor surface, onSurface, onSurfaceVariant;
    QColor surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh, surfaceContainerHighest;
    QColor outline, outlineVariant;
    QColor shadow, scrim, inverseSurface, onInverseSurface, inversePrimary, surfaceTint;

    bool operator==(const ColourScheme&) const = default;

    static ColourScheme baseline(bool dark);
};

// The type scale; every style carries the theme's family and fallbacks once the theme is made.
struct TextTheme {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;

    bool operator==(const TextTheme&) const = default;

    static TextTheme baseline();
    // Body, title and label styles take `body`; display and headline styles take `display`.
    TextTheme apply(const QColor& body, const QColor& display) const;
    TextTheme withFont(const QString& family, const QStringList& fallback) const;
};

struct Side {
    QColor colour;
    double width = 1;
    bool operator==(const Side&) const = default;
};

enum class VisualDensity { platform, standard };
enum class PageTransitions { platform, elderly };

struct AppBarStyle {
    std::optional<QColor> background, foreground;
    std::optional<double> elevation, scrolledUnderElevation;
    std::optional<bool> centerTitle;
    std::optional<TextStyle> titleStyle;
    bool operator==(const AppBarStyle&) const = default;
};

struct CardStyle {
    std::optional<QColor> colour;
    std::optional<double> elevation, margin, radius;
    std::optional<Side> edge;
    bool operator==(const CardStyle&) const = default;
};

struct DividerStyle {
    std::optional<QColor> colour;
    std::optional<double> space, thickness;
    bool operator==(const DividerStyle&) const = default;
};

struct ScrollbarStyle {
    std::optional<double> thickness, hoveredThickness, thumbRadius;
    std::optional<bool> trackVisibleOnHover, interactive;
    std::optional<QColor> thumb, thumbHovered, thumbDragged, track, trackEdge;
    bool operator==(const ScrollbarStyle&) const = default;
};

struct ListTileStyle {
    std::optional<QColor> iconColour, textColour;
    std::optional<double> minVerticalPadding, minTileHeight, minLeadingWidth;
    bool operator==(const ListTileStyle&) const = default;
};

struct RadioStyle {
    std::optional<QColor> selected, unselected;
    bool operator==(const RadioStyle&) const = default;
};

struct CheckboxStyle {
    std::optional<QColor> selected, unselected, check;
    std::optional<Side> edge;
    bool operator==(const CheckboxStyle&) const = default;
};

struct SwitchStyle {
    std::optional<QColor> thumbSelected, thumbUnselected, trackSelected, trackUnselected, outlineSelected,
        outlineUnselected;
    bool operator==(const SwitchStyle&) const = default;
};

struct ProgressStyle {
    std::optional<QColor> colour, linearTrack, circularTrack;
    bool operator==(const ProgressStyle&) const = default;
};

struct ButtonStyle {
    std::optional<QColor> background, foreground, disabledForeground;
    std::optional<QSizeF> minimumSize;
    std::optional<Side> edge;
    std::optional<double> radius, iconSize;
    std::optional<TextStyle> label;
    bool operator==(const ButtonStyle&) const = default;
};

struct IconStyle {
    std::optional<QColor> colour;
    std::optional<double> size;
    bool operator==(const IconStyle&) const = default;
};

struct SliderStyle {
    std::optional<double> trackHeight, thumbRadius;
    std::optional<QColor> activeTrack, inactiveTrack, thumb;
    bool operator==(const SliderStyle&) const = default;
};

struct DialogStyle {
    std::optional<QColor> background, surfaceTint, barrier;
    std::optional<double> radius;
    std::optional<Side> edge;
    std::optional<TextStyle> title, content;
    bool operator==(const DialogStyle&) const = default;
};

struct BottomSheetStyle {
    std::optional<QColor> background, modalBackground, surfaceTint, modalBarrier, dragHandleColour;
    std::optional<double> topRadius;  // the bottom corners are square
    std::optional<Side> edge;
    std::optional<bool> showDragHandle;
    std::optional<QSizeF> dragHandleSize;
    bool operator==(const BottomSheetStyle&) const = default;
};

struct SnackBarStyle {
    std::optional<bool> floating;
    std::optional<QColor> background, action, closeIcon;
    std::optional<TextStyle> content;
    std::optional<double> radius;
    std::optional<Side> edge;
    bool operator==(const SnackBarStyle&) const = default;
};

struct MenuStyle {
    std::optional<QColor> background, surfaceTint, icon;
    std::optional<double> radius;
    std::optional<Side> edge;
    std::optional<TextStyle> text;
    bool operator==(const MenuStyle&) const = default;
};

struct TooltipStyle {
    std::optional<QColor> background;
    std::optional<double> radius;
    std::optional<Side> edge;
    std::optional<TextStyle> text;
    bool operator==(const TooltipStyle&) const = default;
};

struct BannerStyle {
    std::optional<QColor> background, surfaceTint, divider;
    std::optional<TextStyle> content;
    bool operator==(const BannerStyle&) const = default;
};

struct ChipStyle {
    std::optional<QColor> checkmark, background, selected, secondarySelected;
    std::optional<Side> edge;
    std::optional<TextStyle> label, secondaryLabel;
    bool operator==(const ChipStyle&) const = default;
};

struct TabStyle {
    std::optional<QColor> indicator, divider, selectedLabel, unselectedLabel;
    bool operator==(const TabStyle&) const = default;
};

struct TextFieldStyle {
    std::optional<bool> filled;
    std::optional<QColor> fill, prefixIcon;
    std::optional<TextStyle> hint;
    std::optional<double> radius;
    std::optional<Side> edge, focusedEdge;
    std::optional<bool> labelFloatsAuto, labelAlignsToStart, dense, collapsed, alignLabelWithHint;
    bool operator==(const TextFieldStyle&) const = default;
};

struct Theme {
    ColourScheme scheme = ColourScheme::baseline(false);
    QColor scaffoldBackground = scheme.surface;
    QString fontFamily;
    QStringList fontFallback;
    TextTheme text = TextTheme::baseline();
    bool padTapTargets = false;
    VisualDensity density = VisualDensity::platform;
    PageTransitions pageTransitions = PageTransitions::platform;
    // The text scale every page sees: the sizes of text styles are multiplied by it when they
    // become fonts (1.25 in the elderly look). Layouts that grow with the text read it too.
    double textScale = 1.0;

    AppBarStyle appBar;
    CardStyle card;
    DividerStyle divider;
    ScrollbarStyle scrollbar;
    ListTileStyle listTile;
    RadioStyle radio;
    CheckboxStyle checkbox;
    SwitchStyle switchStyle;
    ProgressStyle progress;
    ButtonStyle filledButton, textButton, outlinedButton, iconButton, segmentedButton;
    IconStyle icon;
    SliderStyle slider;
    DialogStyle dialog;
    BottomSheetStyle bottomSheet;
    SnackBarStyle snackBar;
    MenuStyle popupMenu, menu;
    TooltipStyle tooltip;
    BannerStyle banner;
    ChipStyle chip;
    TabStyle tabs;
    TextFieldStyle textField;

    // Extensions, in the order the root theme installs them.
    std::optional<NorvexTokens> tokens;
    std::optional<UiLook> look;

    bool operator==(const Theme&) const = default;

    bool dark() const { return scheme.dark; }

    // A theme of the stock defaults for a brightness, text coloured on-surface.
    static Theme material(bool dark);

    // The font of a text style of this theme (family and fallbacks filled in from the theme), at
    // the theme's text scale.
    QFont font(const TextStyle& style) const { return fontAtScale(style, textScale); }
    // The same at a fixed scale instead of the theme's: text sized to a box of its own (a badge,
    // a page's frame) that must not grow with the user's text scale.
    QFont fontAtScale(const TextStyle& style, double scale) const {
        return style.withSize(style.size * scale).toFont(fontFamily, fontFallback);
    }
};

// The theme's colours for stock Qt widgets (windows, bases, text, buttons, selection, tips).
QPalette toPalette(const Theme& theme);

}  // namespace norvex
