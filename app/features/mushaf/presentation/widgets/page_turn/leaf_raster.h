#pragma once

// The leaf of a flip (a page swung about a vertical axis in perspective) drawn pixel by pixel
// instead of through QPainter's projective image draw, which costs several times more: such a
// turn keeps every vertical line of the page vertical, so each output column reads one column
// of the picture and lays one colour of the shading gradient over it.

#include <QGradientStops>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QSizeF>
#include <QTransform>

namespace norvex {

// A horizontal linear gradient over the item, from x = `from` to x = `to`, padded beyond.
struct LeafShade {
    double from = 0;
    double to = 1;
    QGradientStops stops;
};

// Draws `picture`, stretched over the item of `size`, where it lies within `leaf` (item
// coordinates), under `matrix`, with `shade` laid over the leaf, the leaf's edges anti-aliased:
// what setting `matrix` on the painter and drawing the picture (smoothly) and the gradient into
// `leaf` gives. False, drawing nothing, when it is not the better way or cannot: the painter
// has a world transform, the matrix has no perspective (Qt draws affine images fast) or does not
// keep vertical lines vertical, or the leaf is (nearly) edge-on.
bool drawLeafRaster(QPainter& painter, QSizeF size, const QImage& picture, const QRectF& leaf, const QTransform& matrix,
                    const LeafShade& shade);

}  // namespace norvex
