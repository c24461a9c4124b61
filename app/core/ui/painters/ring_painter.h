#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

namespace norvex {

// A progress ring: the full track, then the arc of `progress` (0..1) clockwise from the top.
struct Ring {
    double progress = 0;
    double thickness = 5;
    QColor colour;
    QColor track;

    bool operator==(const Ring&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const Ring& old) const {
        return progress != old.progress || colour != old.colour || track != old.track;
    }
};

}  // namespace norvex
