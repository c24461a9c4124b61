/*
 * Draws the building from back to front in fractions of the box, so it stretches with it: base,
 * openings, dome, finial, crescent and, if set, an outline of the dome alone.
 */
#include "core/ui/painters/dome_painter.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/ornament_paths.h"

#include <QLinearGradient>

namespace norvex {

void DomePainter::paint(QPainter& painter, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    const auto at = [w, h](double x, double y) { return QPointF(x * w, y * h); };
    const QColor gold = rgb(0xD9AE4E);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // drawRoundedRect() would otherwise outline the openings with the caller's pen.
    painter.setPen(Qt::NoPen);

    painter.fillRect(QRectF(at(0.18, 0.66), QSizeF(0.64 * w, 0.26 * h)), rgb(0x1E6A43));

    painter.setBrush(rgb(0xBFE3CD));
    for (int i = 0; i < 4; ++i)
        painter.drawRoundedRect(QRectF((0.26 + 0.14 * i) * w, 0.72 * h, 0.06 * w, 0.14 * h), 0.03 * w, 0.03 * w);

    QPainterPath dome;
    dome.moveTo(at(0.14, 0.67));
    dome.cubicTo(at(0.1, 0.4), at(0.34, 0.28), at(0.5, 0.16));
    dome.cubicTo(at(0.66, 0.28), at(0.9, 0.4), at(0.86, 0.67));
    dome.closeSubpath();
    // The gradient spans the whole box, not the dome, so the dome shows only part of its range.
    QLinearGradient gradient(QPointF(0, 0), QPointF(w, h));
    gradient.setColorAt(0, rgb(0x4FB27C));
    gradient.setColorAt(0.5, rgb(0x2E8B5A));
    gradient.setColorAt(1, rgb(0x1E6A43));
    gradient.setSpread(QGradient::PadSpread);
    painter.fillPath(dome, gradient);

    QPainterPath finial;
    // Starts just below the dome's tip at 0.16 so that no gap shows between them.
    finial.moveTo(at(0.5, 0.17));
    finial.lineTo(at(0.5, 0.06));
    painter.strokePath(finial, ornamentPen(gold, 0.04 * w));

    QPainterPath outer;
    outer.addEllipse(at(0.5, 0.05), 0.07 * w, 0.07 * w);
    QPainterPath bite;
    // The smaller circle is shifted right and up, leaving a crescent open to the upper right. Both
    // radii follow the width, so they stay round in a box that is not square.
    bite.addEllipse(at(0.535, 0.035), 0.06 * w, 0.06 * w);
    painter.fillPath(outer.subtracted(bite), gold);

    if (outline) painter.strokePath(dome, ornamentPen(*outline, 1));
    painter.restore();
}

}  // namespace norvex
