#pragma once

#include <QColor>
#include <QPainter>
#include <QSizeF>

#include <optional>

namespace norvex {

// A green dome on a drum with a crescent finial: the mark of Medinan surahs. Fixed colours.
struct DomePainter {
    std::optional<QColor> outline;

    bool operator==(const DomePainter&) const = default;
    void paint(QPainter& painter, QSizeF size) const;
    bool shouldRepaint(const DomePainter&) const { return false; }
};

}  // namespace norvex
