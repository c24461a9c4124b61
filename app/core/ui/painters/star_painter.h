#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

namespace norvex {

// An eight-point star filling the shorter side of the box, outlined, with a faint inner circle.
struct StarPainter {
    QColor fill;
    QColor stroke;

    bool operator==(const StarPainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const StarPainter& old) const { return fill != old.fill || stroke != old.stroke; }
};

}  // namespace norvex
