/*
 * Turns a typeset page into stored geometry: verse outlines and word boxes, and on pages with a
 * line grid also the band cuts and the hulls of ink that leaves its band. The steps build on each
 * other: inkRows measures the ink in each pixel row, valleyCuts picks the emptiest height between
 * neighbouring lines from such rows, and applyBands writes the cuts into the lines. pageGeometry
 * reads those bands, so it must run after applyBands. Outlines come from the font's cache, so
 * every glyph on the page must have been shaped before.
 */
#include "page_builder/page_geometry.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <QSet>

#include <optional>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace norvex::page_builder {

using namespace layout;

namespace {

QString number(double v) {
    QString text = QString::number(std::round(v * 100.0) / 100.0, 'f', 2);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    if (text == QLatin1String("-0")) text = QStringLiteral("0");
    return text;
}

// Twice the signed area of the triangle o, a, b. It is positive for a clockwise turn on the page,
// where y grows downwards: (0,0), (1,0), (0,1) gives 1.
double cross(QPointF o, QPointF a, QPointF b) {
    return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
}

}  // namespace

// Paints the glyphs white on black and adds up each pixel row, giving the inked width of every row
// in page units. A higher rowsPerUnit gives finer rows without changing that unit.
QList<double> inkRows(const PageLayout& page, const PageFont& font, double rowsPerUnit) {
    const int width = int(std::ceil(kViewWidth * rowsPerUnit));
    const int height = int(std::ceil(kViewHeight * rowsPerUnit));
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(0);
    {
        // The braces end the painter before the pixels are read below.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(rowsPerUnit, rowsPerUnit);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        for (const PlacedItem& item : page.items)
            for (const PlacedGlyph& g : item.glyphs) {
                QPainterPath path;
                // With winding fill, overlapping contours of the same direction stay solid; the
                // default odd-even rule would turn the overlap into a hole.
                path.setFillRule(Qt::WindingFill);
                for (const QList<QPointF>& polygon : placedPolygons(font.cachedOutline(g.id), g.origin, g.scale))
                    path.addPolygon(QPolygonF(polygon));
                painter.drawPath(path);
            }
    }
    QList<double> rows(height, 0.0);
    for (int y = 0; y < height; ++y) {
        const uchar* line = image.constScanLine(y);
        double sum = 0.0;
        for (int x = 0; x < width; ++x) sum += line[x];
        // A fully inked pixel counts 255, so 40 of them at 4 rows per unit make 10 units.
        rows[y] = sum / 255.0 / rowsPerUnit;
    }
    return rows;
}

// Returns kLines - 1 cuts, where cut i separates lines i and i + 1.
QList<double> valleyCuts(const QList<double>& rows, double rowsPerUnit) {
    QList<double> cuts;
    for (int i = 0; i + 1 < kLines; ++i) {
        const double a = centreOf(i), b = centreOf(i + 1), mid = (a + b) / 2.0;
        // Takes only rows that lie wholly between the two centres. Centres 10.3 and 20.6 at 2 rows
        // per unit give rows 21 to 40, which cover 10.5 to 20.5.
        const int first = int(std::ceil(a * rowsPerUnit)), last = int(std::floor(b * rowsPerUnit)) - 1;
        double least = std::numeric_limits<double>::infinity();
        for (int r = first; r <= last; ++r) least = std::min(least, rows.value(r));
        double best = mid;
        double bestDistance = std::numeric_limits<double>::infinity();
        for (int r = first; r <= last; ++r) {
            if (rows.value(r) > least + 1e-9) continue;
            const double top = r / rowsPerUnit, bottom = (r + 1) / rowsPerUnit;
            // An emptiest row that contains the midpoint wins outright and gives the midpoint
            // itself. Otherwise the nearest row's centre is taken, and the upper one on a tie: at
            // 1 row per unit with midpoint 15, rows 12 and 17 are equally far and the cut is 12.5.
            if (top <= mid && mid <= bottom) {
                best = mid;
                break;
            }
            const double centre = (top + bottom) / 2.0;
            if (std::abs(centre - mid) < bestDistance) {
                bestDistance = std::abs(centre - mid);
                best = centre;
            }
        }
        // Rounded like the coordinates in the geometry texts, so a band edge and its printed value
        // are the same number.
        cuts.append(std::round(best * 100.0) / 100.0);
    }
    return cuts;
}

// Neighbouring lines share a cut, so the bands cover the page from 0 to kViewHeight without gap or
// overlap. It needs kLines - 1 cuts and no more than kLines lines. Opening pages keep the bands
// they already have.
void applyBands(PageLayout& page, const QList<double>& cuts) {
    if (page.opening) return;
    for (int i = 0; i < page.lines.size(); ++i) {
        page.lines[i].top = i == 0 ? 0.0 : cuts[i - 1];
        page.lines[i].bottom = i == kLines - 1 ? kViewHeight : cuts[i];
    }
}

// Builds the hull as two chains over the points sorted by x, then y, dropping each corner that
// does not turn clockwise on the page. Duplicates and points along an edge disappear, and points
// on one straight line leave fewer than three corners, which callers must check for.
// simplifyHullOutward depends on this corner order.
QList<QPointF> convexHull(QList<QPointF> points) {
    std::sort(points.begin(), points.end(),
              [](QPointF a, QPointF b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    QList<QPointF> hull(2 * points.size());
    qsizetype k = 0;
    for (const QPointF& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // The way back starts one before the last point, which is already on the hull. The lower bound
    // keeps this pass from removing corners of the first chain.
    for (qsizetype i = points.size() - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The second chain ends on the starting point again, so that repeat is cut off.
    hull.resize(k - 1);
    return hull;
}

namespace {

// Where the lines through a-b and c-d meet; nothing when they are (nearly) parallel.
std::optional<QPointF> meet(QPointF a, QPointF b, QPointF c, QPointF d) {
    // Both lines are treated as endless, so the meeting point may lie outside the segments:
    // (0,0)-(1,0) and (3,1)-(3,2) meet at (3,0), with t = 3.
    const QPointF r = b - a, s = d - c;
    const double denominator = r.x() * s.y() - r.y() * s.x();
    if (std::abs(denominator) < 1e-12) return std::nullopt;
    const double t = ((c.x() - a.x()) * s.y() - (c.y() - a.y()) * s.x()) / denominator;
    return a + t * r;
}

}  // namespace

// Each round replaces two neighbouring corners by one point outside them, choosing the pair that
// adds the least area, so the result still contains the original hull. It stops at four corners or
// when every possible drop would add maxArea or more. The limit applies to each drop, not to their
// sum.
QList<QPointF> simplifyHullOutward(QList<QPointF> hull, double maxArea) {
    while (hull.size() > 4) {
        const qsizetype n = hull.size();
        qsizetype best = -1;
        double bestArea = maxArea;
        QPointF bestPoint;
        for (qsizetype i = 0; i < n; ++i) {
            // Drop corners i and i+1 in favour of the meeting point of edges (i-1, i) and (i+1, i+2).
            const QPointF a = hull[(i + n - 1) % n], b = hull[i], c = hull[(i + 1) % n], d = hull[(i + 2) % n];
            const std::optional<QPointF> m = meet(a, b, d, c);
            if (!m) continue;
            // The meeting point must lie beyond the edge b-c (outside the polygon), else the
            // edges diverge.
            if (cross(b, c, *m) > 0) continue;
            // The added area is the triangle over the removed edge. Cutting the corner (10,0) from
            // (9.8,0) to (10,0.2) leaves one of 0.02, which a limit of 0.05 restores; from (9,0)
            // to (10,1) it is 0.5 and the edge stays.
            const double added = std::abs(cross(b, *m, c)) / 2.0;
            if (added < bestArea) {
                bestArea = added;
                best = i;
                bestPoint = *m;
            }
        }
        if (best < 0) break;
        // The modulo covers the case where the pair wraps round, being the last corner and the
        // first.
        hull[best] = bestPoint;
        hull.remove((best + 1) % n);
    }
    return hull;
}

// Collects the corners strictly past the limit and the points where edges cross it. For a concave
// contour this is a set of points, not a proper clipped polygon, which is enough for convexHull.
// "Above" means a smaller y.
QList<QPointF> pointsBeyond(const QList<QPointF>& polygon, double limit, bool above) {
    QList<QPointF> out;
    auto beyond = [&](QPointF p) { return above ? p.y() < limit : p.y() > limit; };
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF p = polygon[i], q = polygon[(i + 1) % polygon.size()];
        if (beyond(p)) out.append(p);
        if (beyond(p) != beyond(q) && p.y() != q.y()) {
            // The share of the edge up to the limit: from (0,8) to (4,12) with limit 10 it is 0.5,
            // giving (2,10).
            const double t = (limit - p.y()) / (q.y() - p.y());
            out.append(QPointF(p.x() + t * (q.x() - p.x()), limit));
        }
    }
    return out;
}

QString pointListText(const QList<QPointF>& points) {
    QStringList tokens;
    for (const QPointF& p : points) tokens.append(number(p.x()) + QLatin1Char(',') + number(p.y()));
    return tokens.join(QLatin1Char(' '));
}

// Writes each rectangle as a closed path from its top right corner over the left side: x 10 to 30
// and y 20 to 40 become "M 30 20 L 10 20 L 10 40 L 30 40 Z". An empty list gives an empty string.
QString rectanglesText(const QList<QRectF>& rects) {
    QStringList parts;
    for (const QRectF& r : rects) {
        const QString l = number(r.left()), t = number(r.top()), ri = number(r.right()), b = number(r.bottom());
        parts.append(QStringLiteral("M %1 %2 L %3 %2 L %3 %4 L %1 %4 Z").arg(ri, t, l, b));
    }
    return parts.join(QLatin1Char(' '));
}

// Pass the same cuts that applyBands was given: they are stored as they are, while the rectangles
// and overflows are measured against the bands already in the lines.
PageGeometry pageGeometry(const PageLayout& page, const PageFont& font, const QList<double>& cuts) {
    PageGeometry geometry;
    // Verse outlines: on each line the verse spans from the middle of the space before its
    // first piece to the middle of the space after its marker; line ends go to the column's
    // edges (or, on the opening pages, to the line's ink).
    QList<QList<QRectF>> verseRects(page.verses.size());
    for (const PageLine& line : page.lines) {
        if (line.kind != PageLine::text || line.items.isEmpty()) continue;
        double lineRight = kColumnRight, lineLeft = kColumnLeft;
        if (page.opening) {
            QRectF ink;
            for (int k : line.items) ink |= page.items[k].ink;
            lineRight = ink.right();
            lineLeft = ink.left();
        }
        // A line's items run from right to left, and each stretch of one verse becomes one
        // rectangle. Items of verses 4, 4, 5 give two, and a verse on three lines collects three.
        for (qsizetype n = 0; n < line.items.size();) {
            const int verse = page.items[line.items[n]].verse;
            qsizetype end = n;
            while (end + 1 < line.items.size() && page.items[line.items[end + 1]].verse == verse) ++end;
            const PlacedItem& first = page.items[line.items[n]];
            const PlacedItem& last = page.items[line.items[end]];
            // Both neighbours compute the same midpoint, so their rectangles meet exactly: a piece
            // ending at 300 and the next starting at 290 share the edge 295.
            const double right = n == 0 ? lineRight : (first.right + page.items[line.items[n - 1]].left) / 2.0;
            const double left =
                end + 1 == line.items.size() ? lineLeft : (last.left + page.items[line.items[end + 1]].right) / 2.0;
            verseRects[verse].append(QRectF(QPointF(left, line.top), QPointF(right, line.bottom)));
            n = end + 1;
        }
    }
    for (int v = 0; v < page.verses.size(); ++v) {
        AyahPolygonRow row{page.page,    page.verses[v].surah, page.verses[v].number, rectanglesText(verseRects[v]),
                           std::nullopt, std::nullopt};
        // A verse with no marker among the page's items keeps its empty marker position.
        for (const PlacedItem& item : page.items)
            if (item.kind == ItemKind::marker && item.verse == v) {
                row.markerX = std::round(item.ink.center().x() * 100.0) / 100.0;
                row.markerY = std::round(item.ink.center().y() * 100.0) / 100.0;
            }
        geometry.polygons.append(row);
    }
    for (const PlacedItem& item : page.items) {
        if (item.kind != ItemKind::word) continue;
        const PageVerse& verse = page.verses[item.verse];
        // Boxes are whole tenths of a unit, rounded outwards so they never cut ink: 12.34 to 15.61
        // becomes 123 to 157.
        geometry.wordBoxes.append(
            {verse.surah, verse.number, item.word, page.page, qint64(std::floor(item.ink.left() * 10.0)),
             qint64(std::floor(item.ink.top() * 10.0)), qint64(std::ceil(item.ink.right() * 10.0)),
             qint64(std::ceil(item.ink.bottom() * 10.0)), 1});
    }
    // The cuts and overflows below belong to the line grid, which opening pages do not use.
    if (page.opening) return geometry;
    for (int i = 0; i < cuts.size(); ++i) geometry.cuts.append({QStringLiteral("madina1441"), page.page, i, cuts[i]});
    // Ink outside its band: per glyph and side, the hull of what lies beyond.
    QSet<QString> seen;
    for (const PlacedItem& item : page.items) {
        const PageLine& line = page.lines[item.line];
        for (const PlacedGlyph& g : item.glyphs) {
            const GlyphOutline& outline = font.cachedOutline(g.id);
            if (outline.bounds.isEmpty()) continue;
            const QRectF ink(g.origin + g.scale * outline.bounds.topLeft(),
                             g.origin + g.scale * outline.bounds.bottomRight());
            for (const bool above : {true, false}) {
                // The bounds decide cheaply whether a glyph leaves its band on this side; a tall
                // one can do so on both and then gets two hulls.
                if (above ? ink.top() >= line.top : ink.bottom() <= line.bottom) continue;
                QList<QPointF> points;
                for (const QList<QPointF>& polygon : placedPolygons(outline, g.origin, g.scale))
                    points += pointsBeyond(polygon, above ? line.top : line.bottom, above);
                QList<QPointF> hull = convexHull(points);
                // Ink that merely touches the edge, or leaves points on one line, has no area to
                // store.
                if (hull.size() < 3) continue;
                // Fewer corners keep the rows small; each drop adds at most a sliver.
                hull = simplifyHullOutward(hull, 0.05);
                // Outward by a hair, so the hull still holds the ink after rounding to hundredths.
                const QPointF centre = std::accumulate(hull.begin(), hull.end(), QPointF()) / double(hull.size());
                // Each corner moves 0.02 away from the mean of the corners, while rounding shifts
                // a coordinate by at most 0.005. A corner on the mean itself has no direction and
                // stays put.
                for (QPointF& p : hull) {
                    const QPointF d = p - centre;
                    const double length = std::hypot(d.x(), d.y());
                    if (length > 0) p += d / length * 0.02;
                }
                const QString text = pointListText(hull);
                // Glyphs on the same line whose hulls come out as the same text are stored once.
                if (seen.contains(QString::number(item.line) + text)) continue;
                seen.insert(QString::number(item.line) + text);
                geometry.overflows.append({page.page, line.slot, text});
            }
        }
    }
    return geometry;
}

}  // namespace norvex::page_builder
