#pragma once

// Small shapes and colours every turn painter and clip uses.

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>

namespace norvex {

// The item's rectangle.
inline QRectF turnItemRect(QSizeF size) {
    return QRectF(QPointF(0, 0), size);
}

// `polygon` as a closed path.
inline QPainterPath closedPolygonPath(const QPolygonF& polygon) {
    QPainterPath p;
    p.addPolygon(polygon);
    p.closeSubpath();
    return p;
}

// Black at `alpha`, clamped to 0..1.
inline QColor shadeBlack(double alpha) {
    return QColor::fromRgbF(0, 0, 0, float(std::clamp(alpha, 0.0, 1.0)));
}

}  // namespace norvex
