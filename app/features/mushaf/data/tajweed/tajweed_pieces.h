#pragma once

// The coloured shapes of a vector page's tajweed: each contour-form record (tajweed_records.h)
// becomes one piece, the outline of its whole sub-path of the page drawing with the rule and,
// for a record with a horizontal range, a clip to that range. Outlines and their boxes are
// computed from the drawing in a one-off thread per page; paths are built on the UI thread.

#include "features/mushaf/data/tajweed/svg_contours.h"
#include "features/mushaf/data/tajweed/tajweed_records.h"

#include <QFuture>
#include <QList>
#include <QPainterPath>
#include <QRectF>

#include <optional>

namespace norvex {

struct TajweedPiece {
    TajweedRule rule = TajweedRule::hamzatWasl;
    // The whole sub-path, in page coordinates.
    QPainterPath path;
    // Where painting this piece is limited to, when the rule covers part of the sub-path.
    std::optional<QRectF> clip;
    // The area the piece covers.
    QRectF bounds;

    bool operator==(const TajweedPiece&) const = default;
};

// What the worker gives for one record; plain data, built into a piece on the UI thread.
struct TajweedOutline {
    QRectF bounds;
    std::optional<QRectF> clip;
    ContourGeometry contour;
    TajweedRule rule = TajweedRule::hamzatWasl;

    bool operator==(const TajweedOutline&) const = default;
};

// The smallest rectangle holding every stored point of the contour, control points included;
// the zero rectangle for a contour without points.
QRectF contourBox(const ContourGeometry& contour);

// The box of the parts of the contour between x0 and x1 (each curve followed in 16 straight
// steps, each step cut at the two edges); none when no part lies there.
std::optional<QRectF> slabBox(const ContourGeometry& contour, double x0, double x1);

// The outline of each record, in record order: none for a record whose contour the drawing does
// not hold or whose range is empty or reversed. A range that misses the contour still gives an
// outline, whose bounds (the contour's box cut to the clip) then have no area but keep the
// contour's height. Throws what readContours throws.
QList<TajweedOutline> tajweedOutlines(const QString& svg, const QList<TajweedContourRecord>& records);

// The pieces of a page, from its drawing text and its contour-form tajweed text (UI thread
// only). The last 6 (page, drawing length, tajweed text) keys keep their future: a repeated
// request shares it (follow it with whenReady, shared_future.h). A malformed tajweed text fails
// at once and caches nothing; a drawing that cannot be read fails the future and leaves the
// cache, so the next request tries again.
QFuture<QList<TajweedPiece>> tajweedPieces(qint64 page, const QString& svg, const QString& tajweedText);

namespace tajweed_testing {
struct PiecesKey {
    qint64 page = 0;
    qsizetype svgLength = 0;
    QString text;
    bool operator==(const PiecesKey&) const = default;
};
// The cached piece keys, used last last.
QList<PiecesKey> cachedPieceKeys();
void resetPiecesCache();
}  // namespace tajweed_testing

}  // namespace norvex
