#include "core/ui/painters/ring_painter.h"

#include <QPainterPath>

#include <algorithm>

namespace norvex {

void Ring::paint(QPainter& painter, QSizeF size) const {
    const double half = thickness / 2;
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(half, half, -half, -half);
    const auto pen = [this](const QColor& c) {
        QPen p(c, thickness);
        p.setCapStyle(Qt::RoundCap);
        return p;
    };
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(pen(track));
    painter.drawEllipse(box);
    const double sweep = std::clamp(progress, 0.0, 1.0) * 360.0;
    if (sweep > 0) {
        QPainterPath arc;
        arc.arcMoveTo(box, 90);
        arc.arcTo(box, 90, -sweep);  // Qt's angles run counter-clockwise
        painter.setPen(pen(colour));
        painter.drawPath(arc);
    }
    painter.restore();
}

}  // namespace norvex
