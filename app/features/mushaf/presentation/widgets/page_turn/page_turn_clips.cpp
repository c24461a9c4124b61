#include "features/mushaf/presentation/widgets/page_turn/page_turn_clips.h"

namespace norvex {

namespace {

QPainterPath pageRect(QSizeF size) {
    QPainterPath p;
    p.addRect(QRectF(QPointF(0, 0), size));
    return p;
}

QPainterPath polygonPath(const QPolygonF& polygon) {
    QPainterPath p;
    p.addPolygon(polygon);
    p.closeSubpath();
    return p;
}

QPolygonF corners(const QRectF& r) {
    return QPolygonF({r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
}

}  // namespace

QPainterPath Uncovered::path(QSizeF size) const {
    const QTransform leaf = leafMatrix(size, rtl, progress);
    // A leaf seen edge-on covers nothing.
    if (!leafDrawable(size, leaf)) return pageRect(size);
    return pageRect(size).subtracted(polygonPath(leaf.map(corners(QRectF(QPointF(0, 0), size)))));
}

QPainterPath FoldClip::path(QSizeF size) const {
    const QPainterPath region = fold.valid() ? polygonPath(fold.region()) : QPainterPath();
    return inside ? region.intersected(pageRect(size)) : pageRect(size).subtracted(region);
}

QPainterPath Beyond::path(QSizeF size) const {
    return pageRect(size).intersected(polygonPath(curl.beyond()));
}

QPainterPath RectClip::path(QSizeF) const {
    QPainterPath p;
    if (!rect.isEmpty()) p.addRect(rect);
    return p;
}

QPainterPath SpreadStill::path(QSizeF) const {
    QPainterPath p;
    p.addRect(still);
    return p.subtracted(polygonPath(transform.map(corners(moving))));
}

}  // namespace norvex
