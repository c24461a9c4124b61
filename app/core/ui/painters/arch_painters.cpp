/*
 * Strokes, clips to and shadows one shared arch outline, so the three line up when given the same
 * size and shoulder.
 */
#include "core/ui/painters/arch_painters.h"

#include "core/ui/painters/ornament_paths.h"
#include "core/ui/painters/soft_shadow.h"

namespace norvex {

void ArchBorder::paint(QPainter& painter, QSizeF size) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(archPath(size, shoulder), ornamentPen(colour, 1.2));
    // The inner arch is built smaller, then moved: 200 × 300 with inset 6 gives 188 × 288 at (6,
    // 6).
    const QPainterPath inner = archPath(QSizeF(size.width() - 2 * inset, size.height() - 2 * inset), shoulder);
    painter.strokePath(inner.translated(inset, inset), ornamentPen(colour, 0.7));
    painter.restore();
}

QPainterPath ArchClipper::clip(QSizeF size) const {
    return archPath(size, shoulder);
}

void ArchShadow::paint(QPainter& painter, QSizeF size) const {
    fillBlurredPath(painter, archPath(size, shoulder).translated(shadow.offset), shadow.colour, shadow.sigma());
}

}  // namespace norvex
