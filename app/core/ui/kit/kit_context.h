#pragma once

// What every kit widget reads from the window it sits in: the theme in force (installed on an
// ancestor by the root view or a test), whether motion is to be skipped, and the interface
// language. Direction is never global: each widget reads its own layoutDirection().

#include "core/ui/theme.h"

#include <QWidget>

#include <functional>

namespace norvex {

namespace ThemeScope {
// Gives `host` and everything below it `theme`; repaints the subtree.
void install(QWidget* host, const Theme& theme);
// Gives `host` and everything below it `derive` of the theme around `host`, recomputed whenever
// a theme is installed anywhere or `host` moves under another theme.
void installDerived(QWidget* host, std::function<Theme(const Theme&)> derive);
// The theme of the nearest ancestor (the widget included) that carries one; the stock light
// theme when none does.
const Theme& of(const QWidget* widget);
// Asks every kit widget below `host` to skip motion (the root view sets it when the platform
// asks for reduced motion or the setting forces it).
void setReduceMotion(QWidget* host, bool on);
}  // namespace ThemeScope

// The look of the theme in force at `widget`.
UiLook lookOf(const QWidget* widget);

// The text scale of the theme in force at `widget`: what text sizes are multiplied by, for layouts
// that grow with the text (a header's height, a grid's columns).
inline double textScaleOf(const QWidget* widget) {
    return ThemeScope::of(widget).textScale;
}

// True when motion is to be skipped at `widget`.
bool reduceMotion(const QWidget* widget);

// True when the interface language at `widget` is Arabic.
bool isArabic(const QWidget* widget);

inline bool isRtl(const QWidget* widget) {
    return widget->layoutDirection() == Qt::RightToLeft;
}

// Draws `text` in `box` with the widget's direction; `align` is logical (leading/trailing
// follow the direction), Qt::AlignHCenter centres.
void drawKitText(QPainter& p, const QRectF& box, const QString& text, const QFont& font, const QColor& colour, bool rtl,
                 Qt::Alignment align = Qt::AlignVCenter | Qt::AlignLeading, bool wrap = false, bool elide = true);

// The height of a line of `text` in `font` as shaping sets it: the tallest of the faces its
// characters are drawn in. The interface's first family holds only digits, so its own metrics
// (far taller than the letters' face) would space every line of plain words too loosely.
double naturalLineHeight(const QString& text, const QFont& font);

}  // namespace norvex
