#pragma once

// Large blends of a turn frame laid down in bands of rows. Qt's raster engine hands every blend
// of 96 spans or more (a span for each row of a shape, a few more where a clip path or another
// shape cuts a row, one for nearly every pixel along anti-aliased edges) to its thread pool in
// pieces and waits for them; waking those threads costs more than the blend itself. Cut into
// bands of whole device rows, each blend stays under that size and runs on the painting thread,
// and every pixel is still worked out once, as before.

#include <QBrush>
#include <QPainter>
#include <QPolygonF>
#include <QRectF>

#include <functional>
#include <optional>
#include <utility>

namespace norvex {

// Device rows a band holds: under 96 spans with up to three spans a row (a shape cut by a clip
// path, or a page less a corner and the flap beside it).
inline constexpr int kBandRows = 30;
// Device rows a band holds where anti-aliased edges cross it.
inline constexpr int kAntialiasedBandRows = 16;

// The painter's device pixel ratio (1 without a device).
double bandPixelRatio(const QPainter& painter);

// Runs `draw(band)` for consecutive bands covering `area` (logical units) from top to bottom,
// each at most `deviceRows` device rows at `dpr`, their edges on whole device rows.
void forEachRowBand(const QRectF& area, double dpr, int deviceRows, const std::function<void(const QRectF&)>& draw);

// Fills `polygon`, or `rect`, with `brush` band by band, with the painter's own hints.
void fillConvexInBands(QPainter& painter, const QPolygonF& polygon, const QBrush& brush);
void fillRectInBands(QPainter& painter, const QRectF& rect, const QBrush& brush);

// Runs `draw()` once a band over what `covered` (logical units of the painter's device, before
// any world transform) reaches: each band a clip of whole device rows and columns, a pixel wider
// than `covered` each way so that no pixel it reaches is cut, joined to the painter's own clip;
// the world transform stays as it was. With a convex `within` (same units), a band's columns are
// only those of `within`'s part in its rows (and a pixel more each way): what lies outside it is
// left as it was, as where only `within` is kept. With the `outline` of what `draw` fills
// anti-aliased (same units), a band its edges cross at length is cut smaller: such an edge makes
// a span of nearly every pixel along it.
void drawInClipBands(QPainter& painter, const QRectF& covered, const std::function<void()>& draw,
                     const QPolygonF& within = {}, const QPolygonF& outline = {});

// Draws `image` over `target` under `transform` (after the painter's own) through
// `drawInClipBands`, only over the convex `within` (the painter's logical units) when given.
void drawImageInBands(QPainter& painter, const QTransform& transform, const QRectF& target, const QImage& image,
                      const QPolygonF& within = {});

// The columns (left, right) that `polygon`'s part in the rows top <= y <= bottom spans; none
// where it has no part there.
std::optional<std::pair<double, double>> columnsWithinRows(const QPolygonF& polygon, double top, double bottom);

// `image` laid over `target` (its size in logical units, no world transform but a move) band by
// band of its own rows, with smoothing set aside: a one-for-one draw samples nothing.
void drawUnscaledInBands(QPainter& painter, const QRectF& target, const QImage& image);

}  // namespace norvex
