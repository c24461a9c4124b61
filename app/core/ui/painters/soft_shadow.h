#pragma once

// Soft shadows and glows of a shape: the shape filled and blurred by a Gaussian, and the
// toolkit's elevation shadow (an ambient and a key shadow below the shape).

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace norvex {

// Fills `path` with `colour` blurred by a Gaussian of `sigma` logical pixels (a plain fill for
// a sigma of 0). The blur runs in device pixels, so it stays smooth on high-density screens.
// The last few blurred fills of each thread are kept, so a shadow painted again unchanged is not
// blurred again.
void fillBlurredPath(QPainter& painter, const QPainterPath& path, const QColor& colour, double sigma);

// `colour` laid through the coverage of `mask` (its alpha), premultiplied: the pixels of the
// colour filled and blended destination-in with the mask, in one pass on the calling thread
// (Qt hands that blend to its worker threads once the mask has a few dozen rows).
QImage colourThroughMask(const QImage& mask, const QColor& colour);

// The shadow an opaque shape lifted by `elevation` casts: a faint ambient shadow all round and
// a key shadow below it, both in `colour` at the opacity of elevation shadows.
void paintElevationShadow(QPainter& painter, const QPainterPath& path, const QColor& colour, double elevation);

// A cheap, even shadow of a rounded box: four widening rings of falling opacity, moved by
// `offset` and spreading over `blur`.
void paintRoundedBoxShadow(QPainter& painter, const QRectF& box, double radius, const QColor& colour, QPointF offset,
                           double blur);

}  // namespace norvex
