#pragma once

// Small shapes and colours every turn painter and clip uses.

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>

namespace norvex {

// The item's rectangle.
inline QRectF turnItemRect(QSizeF size) {
    return QRectF(QPointF(0, 0), size);
}

// `rect` grown to whole device pixels at `dpr`, so that a layer over it lies on the device's grid.
inline QRectF onDevicePixels(const QRectF& rect, double dpr) {
    return QRectF(QPointF(std::floor(rect.left() * dpr) / dpr, std::floor(rect.top() * dpr) / dpr),
                  QPointF(std::ceil(rect.right() * dpr) / dpr, std::ceil(rect.bottom() * dpr) / dpr));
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
