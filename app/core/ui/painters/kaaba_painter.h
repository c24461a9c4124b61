#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

#include <optional>

namespace norvex {

// The Kaaba seen from the front left: the mark of Meccan surahs. Its colours are fixed.
struct KaabaPainter {
    std::optional<QColor> outline;

    bool operator==(const KaabaPainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    // Redrawn only with its parent.
    bool shouldRepaint(const KaabaPainter&) const { return false; }
};

}  // namespace norvex
