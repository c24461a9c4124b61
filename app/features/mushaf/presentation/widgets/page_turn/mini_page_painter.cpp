/*
 * Paints a toy page in proportions of the given size, so it looks alike at any scale apart from
 * the stroke's minimum width. The painter's state is saved and restored around the drawing.
 */
#include "features/mushaf/presentation/widgets/page_turn/mini_page_painter.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace norvex {

namespace {

// The colour at opacity x: its alpha is set, not multiplied.
QColor atOpacity(const QColor& colour, double opacity) {
    QColor c = colour;
    c.setAlphaF(float(opacity));
    return c;
}

}  // namespace

double MiniPagePainter::strokeWidth(double height) {
    return std::max(1.0, 0.022 * height);
}

bool MiniPagePainter::isShortRow(int row) const {
    // Facing wins over highlighted. Seed 5 shortens rows 0 and 5, seed 11 row 2, and seed 23 rows
    // 1 and 6, though row 1 is then covered by the band branch.
    const int seed = facing ? 11 : highlighted ? 23 : 5;
    return (37 * row + seed) % 5 == 0;
}

void MiniPagePainter::paint(QPainter& painter, QSizeF size) const {
    const double w = size.width();
    const double h = size.height();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(0, 0, w, h), paperColor);
    QPen stroke(atOpacity(lineColor, 0.38), strokeWidth(h), Qt::SolidLine, Qt::RoundCap);
    const double mx = 0.14 * w;
    const double my = 0.14 * h;
    // Seven rows have six gaps: at height 100 the rows run from 14 to 86, 12 apart.
    const double step = (h - 2 * my) / 6;
    for (int i = 0; i < 7; ++i) {
        const double y = my + i * step;
        if (highlighted && i == 1) {
            QPainterPath band;
            band.addRoundedRect(QRectF(QPointF(mx, y - 0.35 * step), QPointF(w - mx, y + 0.35 * step)), 0.2 * step,
                                0.2 * step);
            painter.fillPath(band, atOpacity(highlightColor, 0.55));
            continue;
        }
        painter.setPen(stroke);
        painter.drawLine(QPointF(isShortRow(i) ? 0.42 * w : mx, y), QPointF(w - mx, y));
    }
    painter.restore();
}

// The size is an argument of paint, not a field, so a resize is not detected here.
bool MiniPagePainter::shouldRepaint(const MiniPagePainter& old) const {
    return old.paperColor != paperColor || old.lineColor != lineColor || old.highlightColor != highlightColor ||
           old.highlighted != highlighted || old.facing != facing;
}

}  // namespace norvex
