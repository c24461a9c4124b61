#pragma once

// Runs a painter (`paint(QPainter&, QSizeF)`) inside a box of the painter's current coordinates.

#include <QPainter>
#include <QRectF>

namespace norvex {

template <typename P>
void paintIn(QPainter& p, const P& painter, const QRectF& box) {
    p.save();
    p.translate(box.topLeft());
    painter.paint(p, box.size());
    p.restore();
}

}  // namespace norvex
