/*
 * Paints three layers around the centre of the box, in an order that keeps the outline and the
 * ring on top of the fill.
 */
#include "core/ui/painters/star_painter.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/ornament_paths.h"

#include <algorithm>

namespace norvex {

void StarPainter::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF c(size.width() / 2, size.height() / 2);
    const double r = std::min(size.width(), size.height()) / 2;
    const QPainterPath star = starPath(c, r);
    painter.fillPath(star, fill);
    painter.strokePath(star, ornamentPen(stroke, 1.2));
    painter.setPen(ornamentPen(withOpacity(stroke, 0.55), 0.8));
    painter.setBrush(Qt::NoBrush);
    // A 100 by 60 box gives r = 30, so the ring's radius is 17.4.
    painter.drawEllipse(c, 0.58 * r, 0.58 * r);
    painter.restore();
}

}  // namespace norvex
