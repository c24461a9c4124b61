#pragma once

// The pointed arch of hero panels: its double outline, its clip and its soft drop shadow.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QSizeF>

namespace norvex {

struct ArchBorder {
    QColor colour;
    double shoulder = 0.3;
    double inset = 0;

    bool operator==(const ArchBorder&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    // Only the colour asks for a repaint; a new shoulder or inset shows with the next layout.
    bool shouldRepaint(const ArchBorder& old) const { return colour != old.colour; }
};

struct ArchClipper {
    double shoulder = 0.3;

    bool operator==(const ArchClipper&) const = default;
    QPainterPath clip(QSizeF size) const;
    bool shouldReclip(const ArchClipper&) const { return false; }
};

struct DropShadow {
    QColor colour;
    QPointF offset;
    double blurRadius = 0;

    bool operator==(const DropShadow&) const = default;
    // The Gaussian sigma of a blur radius: 0.57735 r + 0.5, none for a radius of 0.
    double sigma() const { return blurRadius > 0 ? 0.57735 * blurRadius + 0.5 : 0; }
};

// The arch filled with the shadow colour, moved by its offset and blurred. The blur is costly:
// hosts draw it through a PainterCache.
struct ArchShadow {
    DropShadow shadow;
    double shoulder = 0.3;

    bool operator==(const ArchShadow&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const ArchShadow& old) const { return shadow != old.shadow; }
};

}  // namespace norvex
