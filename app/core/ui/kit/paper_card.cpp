/*
 * Fills and strokes a single rounded path, so paper and border share the same corners.
 */
#include "core/ui/kit/paper_card.h"

#include "core/ui/kit/kit_context.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

#include <algorithm>

namespace norvex {

void paintPaperCard(QWidget* widget) {
    const UiLook look = lookOf(widget);
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const double r = std::max(8.0, look.radius);
    // A one-pixel pen straddles its path; the half-pixel inset keeps the whole stroke inside the
    // widget.
    path.addRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), r, r);
    p.fillPath(path, look.paper);
    p.setPen(QPen(look.border, 1));
    p.drawPath(path);
}

}  // namespace norvex
