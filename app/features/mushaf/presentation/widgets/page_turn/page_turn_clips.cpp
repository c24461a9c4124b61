/*
 * Builds the outlines a turn clips its pages to, by cutting or intersecting plain shapes. Each
 * path follows from the clip's own fields and the size alone, which lets `ClipCache` keep it
 * between frames. An empty path used as a clip lets nothing through.
 */
#include "features/mushaf/presentation/widgets/page_turn/page_turn_clips.h"

#include "features/mushaf/presentation/widgets/page_turn/page_turn_shapes.h"

namespace norvex {

namespace {

QPainterPath pageRect(QSizeF size) {
    QPainterPath p;
    p.addRect(turnItemRect(size));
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
    return pageRect(size).subtracted(closedPolygonPath(leaf.map(corners(QRectF(QPointF(0, 0), size)))));
}

QPainterPath FoldClip::path(QSizeF size) const {
    // An invalid fold lifts nothing: its empty region makes the inside clip empty and the outside
    // clip the whole page.
    const QPainterPath region = fold.valid() ? closedPolygonPath(fold.region()) : QPainterPath();
    return inside ? region.intersected(pageRect(size)) : pageRect(size).subtracted(region);
}

QPainterPath Beyond::path(QSizeF size) const {
    return pageRect(size).intersected(closedPolygonPath(curl.beyond()));
}

QPainterPath RectClip::path(QSizeF) const {
    QPainterPath p;
    if (!rect.isEmpty()) p.addRect(rect);
    return p;
}

QPainterPath SpreadStill::path(QSizeF) const {
    QPainterPath p;
    p.addRect(still);
    // `moving` is mapped corner by corner, since under a perspective or rotation it is no longer a
    // rectangle.
    return p.subtracted(closedPolygonPath(transform.map(corners(moving))));
}

}  // namespace norvex
