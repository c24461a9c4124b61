#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

namespace norvex {

// A fixed scatter of 70 small stars, about one in ten of them bright. The generator is seeded
// the same way on every paint, so every sky of a size shows the same stars.
struct SkyPainter {
    QColor colour;

    static constexpr int starCount = 70;
    static constexpr unsigned seed = 14;

    bool operator==(const SkyPainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const SkyPainter& old) const { return colour != old.colour; }
};

}  // namespace norvex
