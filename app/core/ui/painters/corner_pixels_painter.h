#pragma once

#include <QPainter>
#include <QSizeF>

namespace norvex {

// Four nearly transparent pixels (black at alpha 1/255) in the corners of the box. They are
// invisible; they make the painted area of a layer span the whole box.
struct CornerPixelsPainter {
    bool operator==(const CornerPixelsPainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const CornerPixelsPainter&) const { return false; }
};

}  // namespace norvex
