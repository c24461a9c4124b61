/*
 * Draws a solid block as three filled quadrilaterals, then a gold band and door over them, and an
 * optional outline last. Points are fractions of the box, so the drawing stretches with it.
 */
#include "core/ui/painters/kaaba_painter.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/ornament_paths.h"

#include <QPolygonF>

namespace norvex {

void KaabaPainter::paint(QPainter& painter, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    const auto at = [w, h](double x, double y) { return QPointF(x * w, y * h); };
    const auto quad = [&](QPointF a, QPointF b, QPointF c, QPointF d) {
        QPainterPath path;
        path.addPolygon(QPolygonF({a, b, c, d}));
        // addPolygon() leaves the path open; without closing it, the outline would lack its fourth
        // side.
        path.closeSubpath();
        return path;
    };
    const QColor gold = rgb(0xD9AE4E);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The faces share corners, and (0.62, 0.38) belongs to all three: moving one means moving it
    // in each, or a gap opens.
    const QPainterPath front = quad(at(0.1, 0.3), at(0.62, 0.38), at(0.62, 0.94), at(0.1, 0.84));
    const QPainterPath side = quad(at(0.62, 0.38), at(0.92, 0.26), at(0.92, 0.8), at(0.62, 0.94));
    const QPainterPath top = quad(at(0.1, 0.3), at(0.42, 0.18), at(0.92, 0.26), at(0.62, 0.38));
    painter.fillPath(front, rgb(0x1A1714));
    painter.fillPath(side, rgb(0x2E2924));
    painter.fillPath(top, rgb(0x45403A));

    QPainterPath band;
    band.moveTo(at(0.1, 0.42));
    // The band bends on the edge between front and side, at x = 0.62.
    band.lineTo(at(0.62, 0.5));
    band.lineTo(at(0.92, 0.385));
    painter.strokePath(band, ornamentPen(gold, 0.055 * h));

    painter.fillPath(quad(at(0.4, 0.6), at(0.52, 0.62), at(0.52, 0.82), at(0.4, 0.8)), gold);

    if (outline) {
        const QPen pen = ornamentPen(*outline, 1);
        for (const QPainterPath* face : {&front, &side, &top}) painter.strokePath(*face, pen);
    }
    painter.restore();
}

}  // namespace norvex
