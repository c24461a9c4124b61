#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

#include <optional>

namespace norvex {

// A progress ring: the full track, then the arc of `progress` (0..1) clockwise from the top.
// The oval sits inside the area by `inset` on every side, by half the stroke when none is given
// (the stroke then touches the area's edge). An area without width or height draws nothing, and
// a progress that is not a number counts as 0.
struct Ring {
    double progress = 0;
    double thickness = 5;
    QColor colour;
    QColor track;
    std::optional<double> inset{};

    bool operator==(const Ring&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const Ring& old) const;
    // The progress as drawn: clamped to 0..1, 0 for one that is not finite.
    double drawnProgress() const;
};

}  // namespace norvex
