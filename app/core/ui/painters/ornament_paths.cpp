/*
 * Builds the star and arch outlines as closed paths, along with the pen that strokes them with
 * sharp corners.
 */
#include "core/ui/painters/ornament_paths.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvex {

QPainterPath starPath(QPointF centre, double radius, int points, double inner) {
    QPainterPath path;
    const int vertices = 2 * std::max(points, 0);
    for (int i = 0; i < vertices; ++i) {
        const double r = i % 2 == 0 ? radius : inner * radius;
        // Minus a quarter turn puts the first vertex on top; 8 points step by 22.5 degrees. With
        // no points the loop never runs, so this never divides by zero.
        const double angle = i * std::numbers::pi / points - std::numbers::pi / 2;
        const QPointF vertex(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0)
            path.moveTo(vertex);
        else
            path.lineTo(vertex);
    }
    path.closeSubpath();
    return path;
}

QPainterPath archPath(QSizeF size, double shoulderRatio) {
    const double w = size.width();
    const double h = size.height();
    // The height limit keeps a wide box from being all curve: 200 × 100 at ratio 0.5 gives
    // min(100, 60) = 60.
    const double s = std::min(shoulderRatio * w, 0.6 * h);
    QPainterPath path;
    path.moveTo(0, h);
    path.lineTo(0, s);
    path.cubicTo(QPointF(0, 0.45 * s), QPointF(0.32 * w, 0.18 * s), QPointF(w / 2, 0));
    // Mirrors the left curve about w / 2, so both sets of factors must change together.
    path.cubicTo(QPointF(0.68 * w, 0.18 * s), QPointF(w, 0.45 * s), QPointF(w, s));
    path.lineTo(w, h);
    path.closeSubpath();
    return path;
}

QPen ornamentPen(const QColor& colour, double width) {
    QPen pen(colour, width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

}  // namespace norvex
