/*
 * Collects all the stars into a single path and strokes it once, clipped to the box.
 */
#include "core/ui/painters/girih_painter.h"

#include "core/ui/painters/ornament_paths.h"

namespace norvex {

void GirihPainter::paint(QPainter& painter, QSizeF size) const {
    // A cell of zero or less would never step across the box.
    if (!(cell > 0)) return;
    QPainterPath lattice;
    // Runs past the far edges because stars reach half a cell back: at width 100 and cell 56, the
    // star centred on 112 still starts at 84.
    for (double y = 0; y < size.height() + cell; y += cell) {
        for (double x = 0; x < size.width() + cell; x += cell) {
            lattice.addPath(starPath(QPointF(x, y), cell / 2, 8, 0.72));
            lattice.addPath(starPath(QPointF(x + cell / 2, y + cell / 2), 0.22 * cell, 8, 0.45));
        }
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(QRectF(QPointF(0, 0), size), Qt::IntersectClip);
    painter.strokePath(lattice, ornamentPen(colour, strokeWidth));
    painter.restore();
}

}  // namespace norvex
