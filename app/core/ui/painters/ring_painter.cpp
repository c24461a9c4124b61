/*
 * Strokes two round-capped outlines along one inset box, the track ellipse and then the progress
 * arc over it, while the repaint test compares progress in the same clamped form the painting
 * uses.
 */
#include "core/ui/painters/ring_painter.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace norvex {

double Ring::drawnProgress() const {
    // The finite test comes first because clamping would pass NaN through; infinity also gives 0,
    // not 1.
    return std::isfinite(progress) ? std::clamp(progress, 0.0, 1.0) : 0.0;
}

bool Ring::shouldRepaint(const Ring& old) const {
    return drawnProgress() != old.drawnProgress() || colour != old.colour || track != old.track || inset != old.inset;
}

void Ring::paint(QPainter& painter, QSizeF size) const {
    // Negated comparisons also turn away NaN sizes.
    if (!(size.width() > 0) || !(size.height() > 0)) return;
    const double in = inset.value_or(thickness / 2);
    const QRectF box = QRectF(QPointF(0, 0), size).adjusted(in, in, -in, -in);
    // The inset can use up the area: width 8 with inset 5 leaves -2.
    if (!(box.width() > 0) || !(box.height() > 0)) return;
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
    // Progress 0.25 sweeps 90 degrees, from the top to the right.
    const double sweep = drawnProgress() * 360.0;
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
