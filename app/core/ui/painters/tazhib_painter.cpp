/*
 * Collects the leaves and dots into two paths while stepping along the band, then fills each path
 * once.
 */
#include "core/ui/painters/tazhib_painter.h"

#include "core/ui/painters/ornament_paths.h"

namespace norvex {

void TazhibPainter::paint(QPainter& painter, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ornamentPen(gold, 1));
    painter.drawLine(QPointF(0, 0), QPointF(w, 0));
    painter.drawLine(QPointF(0, h), QPointF(w, h));

    const double period = 1.4 * h;
    // A band of no height has a period of 0, and the loop below would never advance.
    if (period > 0) {
        QPainterPath leaves;
        QPainterPath dots;
        const double mid = h / 2;
        // With h = 20 and w = 100 the period is 28: leaves centre on 14, 42, 70 and 98.
        for (double x = period / 2; x < w; x += period) {
            const QPointF start(x - 0.36 * h, mid);
            leaves.moveTo(start);
            leaves.quadTo(QPointF(x, mid - 0.468 * h), QPointF(x + 0.36 * h, mid));
            leaves.quadTo(QPointF(x, mid + 0.468 * h), start);
            leaves.closeSubpath();
            dots.addEllipse(QPointF(x + period / 2, mid), 0.12 * h, 0.12 * h);
        }
        painter.fillPath(leaves, gold);
        painter.fillPath(dots, dot);
    }
    painter.restore();
}

}  // namespace norvex
