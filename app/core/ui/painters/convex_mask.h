#pragma once

// A layer cut to a convex polygon with anti-aliased edges, without Qt's anti-aliased clip: Qt
// rasterises such a clip anew at every call into coverage for every line of the device, several
// times the cost of the drawing it cuts (a page turn's flap set one every frame). A convex
// polygon crosses each row in one span, so its coverage is worked out row by row, and only the
// pixels along its edges are touched.

#include <QImage>
#include <QPolygonF>

namespace norvex {

// Scales every pixel of `layer` (premultiplied) by the share of it that `polygon` covers:
// `polygon` is convex, in the layer's pixel coordinates (pixel (i, j) is the square from (i, j)
// to (i + 1, j + 1)). The share is exact across a row and taken on 16 sub-rows down it; pixels
// outside become transparent, pixels inside stay as they are.
void maskToConvexPolygon(QImage& layer, const QPolygonF& polygon);

}  // namespace norvex
