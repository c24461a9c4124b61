/*
 * Fills one logical unit square in each corner of the box.
 */
#include "core/ui/painters/corner_pixels_painter.h"

namespace norvex {

void CornerPixelsPainter::paint(QPainter& painter, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const QColor colour(0, 0, 0, 1);
    // The far squares start one unit in, so they end on the box's edge: 39 to 40 for width 40.
    for (const QPointF corner : {QPointF(0, 0), QPointF(w - 1, 0), QPointF(0, h - 1), QPointF(w - 1, h - 1)})
        painter.fillRect(QRectF(corner, QSizeF(1, 1)), colour);
    painter.restore();
}

}  // namespace norvex
