#pragma once

// Small shapes and colours every turn painter and clip uses.

#include "core/ui/painters/polygon_mask.h"

#include <QColor>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSizeF>

#include <algorithm>
#include <cmath>
#include <optional>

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
    // Room for the corners and the close at once: bands of a frame make their paths on several
    // threads, where every reallocation takes the lock of the heap the block came from.
    p.reserve(int(polygon.size()) + 2);
    p.addPolygon(polygon);
    p.closeSubpath();
    return p;
}

// The convex `polygon` grown by `d` outward along every edge (mitred corners); none when it has
// no area or a corner is so sharp that its mitre would reach past 4 d.
inline std::optional<QPolygonF> grownConvexPolygon(const QPolygonF& polygon, double d) {
    const QPolygonF p = distinctCorners(polygon);
    if (p.size() < 3) return std::nullopt;
    double area = 0;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF a = p[i];
        const QPointF b = p[(i + 1) % p.size()];
        area += a.x() * b.y() - b.x() * a.y();
    }
    if (!(std::abs(area) > 1e-9)) return std::nullopt;
    const double side = area > 0 ? 1 : -1;
    const auto outward = [&](QPointF a, QPointF b) {
        const QPointF e = b - a;
        const double len = std::hypot(e.x(), e.y());
        return QPointF(e.y(), -e.x()) * (side / len);
    };
    QPolygonF grown;
    for (qsizetype i = 0; i < p.size(); ++i) {
        const QPointF before = p[(i + p.size() - 1) % p.size()];
        const QPointF at = p[i];
        const QPointF after = p[(i + 1) % p.size()];
        const QPointF n0 = outward(before, at);
        const QPointF n1 = outward(at, after);
        const double k = 1 + n0.x() * n1.x() + n0.y() * n1.y();
        if (!(k > 2.0 / 16)) return std::nullopt;  // the mitre d * sqrt(2 / k) would pass 4 d
        grown << at + (n0 + n1) * (d / k);
    }
    return grown;
}

// Black at `alpha`, clamped to 0..1.
inline QColor shadeBlack(double alpha) {
    return QColor::fromRgbF(0, 0, 0, float(std::clamp(alpha, 0.0, 1.0)));
}

}  // namespace norvex
