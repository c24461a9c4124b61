#pragma once

// The rows the reading features need beside the drawing, all taken from the same layout:
// verse outlines (one rectangle per line, tiling the lines), word ink boxes, the cuts between
// lines at the ink valleys, and the ink that reaches out of its line's band.

#include "core/db/content/content_tables.h"
#include "page_builder/page_font.h"
#include "page_builder/page_layout.h"

#include <QList>

namespace norvex::page_builder {

struct PageGeometry {
    QList<AyahPolygonRow> polygons;
    QList<WordBoxRow> wordBoxes;
    QList<LineCutRow> cuts;
    QList<LineOverflowRow> overflows;
    bool operator==(const PageGeometry&) const = default;
};

// The y of the boundaries between adjacent lines (14 values), each at the emptiest row of ink
// between the two centres; the midpoint when the ink there is even. `inkRows` is the page's
// ink coverage per row of `rowsPerUnit` rows a unit.
QList<double> valleyCuts(const QList<double>& inkRows, double rowsPerUnit);

// Ink coverage per row (4 rows a page unit) of the glyphs of a laid-out page.
QList<double> inkRows(const PageLayout& page, const PageFont& font, double rowsPerUnit = 4.0);

// Sets every line's band from the cuts (pages 3..604; the opening pages keep theirs).
void applyBands(PageLayout& page, const QList<double>& cuts);

// The convex hull of the points, counter-clockwise, without repeated or collinear points.
QList<QPointF> convexHull(QList<QPointF> points);

// A convex polygon with fewer corners that still holds it: a corner is dropped by extending its
// neighbouring edges until they meet, while the area that adds stays below `maxArea` each time.
QList<QPointF> simplifyHullOutward(QList<QPointF> hull, double maxArea);

// The part of a polygon above y = limit (`above`) or below it, as the points of the clipped
// polygon (its corners on that side and where its edges cross the limit).
QList<QPointF> pointsBeyond(const QList<QPointF>& polygon, double limit, bool above);

// A point list in ayah polygon text ("x,y x,y ...").
QString pointListText(const QList<QPointF>& points);
// One closed rectangle per entry in ayah polygon path commands.
QString rectanglesText(const QList<QRectF>& rects);

// All rows of one page. The page's bands must be set (applyBands) first.
PageGeometry pageGeometry(const PageLayout& page, const PageFont& font, const QList<double>& cuts);

}  // namespace norvex::page_builder
