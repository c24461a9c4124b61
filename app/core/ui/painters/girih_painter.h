#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

namespace norvex {

// A lattice of eight-point star outlines on a square grid of `cell`, with a small star in the
// middle of every cell. Stars at the right and bottom edges are cut by the box, so the lattice
// tiles seamlessly at any size.
struct GirihPainter {
    QColor colour;
    double cell = 56;
    double strokeWidth = 1;

    bool operator==(const GirihPainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const GirihPainter& old) const { return colour != old.colour || cell != old.cell; }
};

}  // namespace norvex
