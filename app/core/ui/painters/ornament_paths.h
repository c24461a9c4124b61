#pragma once

// The two shapes several ornaments and kit components share: the eight-point star and the
// pointed arch. Coordinates are logical pixels, y downward.

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QSizeF>

namespace norvex {

// 2 × `points` vertices alternating between `radius` and `inner` × `radius`, the first straight
// above `centre`, the angles growing clockwise on screen; closed.
QPainterPath starPath(QPointF centre, double radius, int points = 8, double inner = 0.765);

// A box with a pointed top: straight sides up to the shoulder s = min(q·w, 0.6·h), then two
// cubic curves meeting at the top centre; closed along the bottom edge.
QPainterPath archPath(QSizeF size, double shoulderRatio);

// A stroke as the ornaments draw it: flat ends, mitred corners.
QPen ornamentPen(const QColor& colour, double width);

}  // namespace norvex
