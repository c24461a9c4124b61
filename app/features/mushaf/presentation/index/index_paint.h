#pragma once

// Painting helpers the index views share: the theme's font at a fixed pixel size, and boxes
// given left to right placed on the reading side.

#include <QFont>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <optional>

namespace norvex {

// The body face of the theme at `w`, `size` pixels (never following the text size), `weight`.
QFont styledFont(const QWidget* w, double size, int weight, std::optional<QString> family = std::nullopt);

// `box` given in left-to-right coordinates, placed on the reading side of a row `width` wide.
QRectF onReadingSide(const QRectF& box, double width, bool rtl);

}  // namespace norvex
