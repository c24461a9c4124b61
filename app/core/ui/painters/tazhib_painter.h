#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

namespace norvex {

// A gilded band: two gold rules with a row of leaves between them and a dot after every leaf,
// repeating every 1.4 × the band's height.
struct TazhibPainter {
    QColor gold;
    QColor dot;

    bool operator==(const TazhibPainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const TazhibPainter& old) const { return gold != old.gold || dot != old.dot; }
};

}  // namespace norvex
