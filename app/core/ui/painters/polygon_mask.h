#pragma once

// A layer cut to a polygon with anti-aliased edges, without Qt's anti-aliased clip: Qt
// rasterises such a clip anew at every call into coverage for every line of the device, several
// times the cost of the drawing it cuts (a page turn's flap set one every frame). Here only the
// pixels the polygon's edges pass are worked out; between them a row keeps its coverage.

#include <QImage>
#include <QPolygonF>

namespace norvex {

// Scales every pixel of `layer` (premultiplied) by the share of it that `polygon` covers (its
// winding, non-zero), in the layer's pixel coordinates: pixel (i, j) is the square from (i, j) to
// (i + 1, j + 1). The share is the exact area, as Qt's anti-aliased fill gives it; pixels outside
// become transparent, pixels inside stay as they are.
void maskToPolygon(QImage& layer, const QPolygonF& polygon);

// Sets every pixel of `mask` (Alpha8) to the share of it that `polygon` covers, 0 to 255, in the
// same coordinates and with the same shares as `maskToPolygon`: a polygon's anti-aliased fill
// without Qt's rasteriser.
void fillPolygonCoverage(QImage& mask, const QPolygonF& polygon);

// `polygon`'s corners without repeats: a corner equal to the one before it, and a last corner
// closing back on the first, are dropped.
QPolygonF distinctCorners(const QPolygonF& polygon);

}  // namespace norvex
