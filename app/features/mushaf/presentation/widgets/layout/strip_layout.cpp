/*
 * Lays a page's line grid out in a screen box, paints the picture there and maps points and
 * rectangles both ways. The constructor picks one of two modes: the picture in one piece, under
 * one scale and offset, or, in a box taller in proportion than the page, strips, where each line
 * is moved to its own evenly spaced row. Painting, mapping and hit testing branch on strips_ and
 * must agree on the same formulas. Pads, screen cuts and line regions are worked out on first use
 * and then kept, so they rely on size, geometry and scale staying as constructed.
 */
#include "features/mushaf/presentation/widgets/layout/strip_layout.h"

#include "features/mushaf/presentation/widgets/layout/layout_rules.h"

#include <QHash>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace norvex {

namespace {

using layout_rules::hasArea;
using layout_rules::isFinite;
using layout_rules::overlaps;

// How far the ink box of a 1405 page is grown before it is laid out.
constexpr double kInkMargin = 8;
// How far the bolder copies of an emphasised line are shifted.
constexpr double kBoldShift = 1.8;
// The limits of a line cover without a band.
constexpr double kUnbounded = 1'000'000'000;

QPainterPath rectPath(const QRectF& r) {
    QPainterPath p;
    p.addRect(r);
    return p;
}

// The horizontal distance from x to the rectangle (0 inside).
double distance(const QRectF& r, double x) {
    if (x < r.left()) return r.left() - x;
    if (x > r.right()) return x - r.right();
    return 0.0;
}

// The distance from the point to the rectangle's centre.
double off(const QRectF& r, QPointF p) {
    return std::hypot(p.x() - r.center().x(), p.y() - r.center().y());
}

}  // namespace

// Room added above and below the rows when the page margin, scaled, needs more than the half row
// already there. A 992 by 1626 frame with 15 lines in a 400 by 900 box has sx = 0.403 and a half
// row of 30: a top margin of 55.1 gives 22.2 - 30 + 3, so 0, and a bottom margin of 83.1 gives
// 33.5 - 30 + 3 = 6.5.
StripPads stripPads(QSizeF size, const QRectF& frame, qsizetype lineCount, double topMargin, double bottomMargin) {
    if (!hasArea(size) || !hasArea(frame) || lineCount <= 0) return {};
    const double sx = size.width() / frame.width();
    const double sy = size.height() / frame.height();
    if (sx >= sy) return {};
    const double half = size.height() / double(lineCount) / 2;
    return {std::max(0.0, topMargin * sx - half + 3), std::max(0.0, bottomMargin * sx - half + 3)};
}

// Merges the rectangles of each key into one bar from the smallest left to the largest right.
// Their own heights are ignored: the bar is `half` above and below the line's centre, cut to the
// band.
QList<QRectF> lineRects(const QList<QRectF>& rects, const std::function<double(int)>& centreOf,
                        const std::function<int(const QRectF&)>& keyOf, double half,
                        const std::function<std::pair<double, double>(int)>& band) {
    // Keeps the keys in order of first appearance, which the hash does not, so the bars come out
    // in a stable order.
    QList<int> keys;
    QHash<int, std::pair<double, double>> spans;  // key -> (smallest left, largest right)
    for (const QRectF& r : rects) {
        const int key = keyOf(r);
        const auto found = spans.find(key);
        if (found == spans.end()) {
            keys.append(key);
            spans.insert(key, {r.left(), r.right()});
        } else {
            found->first = std::min(found->first, r.left());
            found->second = std::max(found->second, r.right());
        }
    }
    QList<QRectF> out;
    out.reserve(keys.size());
    for (const int key : keys) {
        const double c = centreOf(key);
        const auto [bandTop, bandBottom] = band ? band(key) : std::pair(-kUnbounded, kUnbounded);
        // One unit inside the band, so the bars of two lines whose bands meet stay two units
        // apart: centre 100, half 45 and band 60 to 140 give 61 to 139.
        const double top = std::max(c - half, bandTop + 1);
        const double bottom = std::min(c + half, bandBottom - 1);
        const auto [left, right] = spans.value(key);
        out.append(QRectF(QPointF(left, top), QPointF(right, bottom)));
    }
    return out;
}

// Groups rectangles into rows by their vertical centres and returns each row's bounding rectangle,
// top row first.
QList<QRectF> rowsOf(const QList<QRectF>& rects) {
    if (rects.isEmpty()) return {};
    QList<double> heights;
    heights.reserve(rects.size());
    for (const QRectF& r : rects) heights.append(r.height());
    std::sort(heights.begin(), heights.end());
    // The median keeps one tall rectangle from widening the limit: heights 40, 40 and 90 give 40,
    // so a centre joins a row less than 20 away. With a median of 0 nothing joins.
    const double m = heights[heights.size() / 2];
    QList<qsizetype> order(rects.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return rects[a].center().y() < rects[b].center().y(); });
    struct Row {
        QRectF rect;
        double centre = 0;
        int count = 0;
    };
    QList<Row> rows;
    for (const qsizetype k : order) {
        const QRectF& box = rects[k];
        const double c = box.center().y();
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return std::abs(r.centre - c) < m / 2; });
        if (row == rows.end()) {
            rows.append({box, c, 1});
            continue;
        }
        row->rect = row->rect.united(box);
        // A running mean, so the row follows its members: centre 100 from two rectangles, joined
        // by one at 106, becomes 102.
        row->centre = (row->centre * row->count + c) / (row->count + 1);
        ++row->count;
    }
    QList<QRectF> out;
    out.reserve(rows.size());
    for (const Row& r : rows) out.append(r.rect);
    return out;
}

StripLayout::StripLayout(QSizeF size, PageGeometry geometry, std::optional<PageFill> fill, bool useOpeningBox,
                         bool stretch)
    : size_(size), geometry_(std::move(geometry)), fill_(fill) {
    QRectF r = useOpeningBox && geometry_.openingBox ? *geometry_.openingBox : geometry_.frame;
    // Set before the early return, since toPage answers with this rectangle's corner when nothing
    // is laid out.
    ink_ = r;
    const bool opening = geometry_.opening;
    if (!hasArea(size) || !hasArea(r) || lineCount() == 0) return;
    double sx = size.width() / r.width();
    double sy = size.height() / r.height();
    const bool full = fill == PageFill::full && !opening;
    // True when the width limits the scale, so height is left over to spread between the lines.
    // Full pages fill that height by scaling, and opening pages stay whole.
    strips_ = !full && !opening && sx < sy;
    if (stretch && !strips_ && !opening && geometry_.inkBox) {
        // The 1405 page zoomed to its ink.
        r = geometry_.inkBox->adjusted(-kInkMargin, -kInkMargin, kInkMargin, kInkMargin).intersected(r);
        ink_ = r;
        // An ink box that lies outside the frame leaves nothing after the intersection.
        if (!hasArea(r)) return;
        sx = size.width() / r.width();
        sy = size.height() / r.height();
    }
    scale_ = full ? sy : std::min(sx, sy);
    // A given `fill` overrides the `stretch` flag here, though the zoom to the ink above looks at
    // the flag alone.
    const bool stretched = fill ? *fill == PageFill::stretch : stretch;
    // Full scales each axis by itself. Otherwise only the width may exceed the uniform scale, up
    // to 1.12 times: an 800 by 1000 frame in a 1000 by 1000 box gets scale 1 and scaleX min(1.25,
    // 1.12), so it is 896 wide with 52 free on either side.
    if (full)
        scaleX_ = sx;
    else if (!stretched || strips_ || opening)
        scaleX_ = scale_;
    else
        scaleX_ = std::min(sx, layout_rules::kStretch * scale_);
    offset_ = QPointF((size.width() - ink_.width() * scaleX_) / 2, (size.height() - ink_.height() * scale_) / 2);
}

// The inner max keeps the range valid without lines, but the result is then 0, which is no valid
// index: callers check lineCount() before using it.
int StripLayout::clampLine(int line) const {
    return std::clamp(line, 0, int(std::max<qsizetype>(lineCount(), 1)) - 1);
}

std::pair<double, double> StripLayout::band(int line) const {
    if (lineCount() == 0) return {0, 0};
    const int i = clampLine(line);
    return {geometry_.tops[i], geometry_.bottoms[i]};
}

double StripLayout::centre(int line) const {
    return lineCount() == 0 ? 0.0 : geometry_.centres[clampLine(line)];
}

int StripLayout::lineOf(double y) const {
    const qsizetype n = lineCount();
    for (qsizetype i = 0; i + 1 < n; ++i)
        if (y <= geometry_.bottoms[i]) return int(i);
    return int(std::max<qsizetype>(n - 1, 0));
}

StripPads StripLayout::pads() const {
    if (!pads_)
        pads_ =
            empty() ? StripPads{} : stripPads(size_, ink_, lineCount(), geometry_.topMargin, geometry_.bottomMargin);
    return *pads_;
}

double StripLayout::rowHeight() const {
    if (empty()) return 0.0;
    const StripPads p = pads();
    return (size_.height() - p.top - p.bottom) / double(lineCount());
}

// Slots may be halves: 3.5 lies midway between the centres of rows 3 and 4.
double StripLayout::rowCentre(double slot) const {
    return pads().top + (slot + 0.5) * rowHeight();
}

// `line` counts only in strips, where it names the row the point moves with. A point outside that
// line's band still moves with it, as overflowing letters must.
QPointF StripLayout::toScreen(QPointF point, int line) const {
    if (strips_) {
        const int i = clampLine(line);
        return QPointF((point.x() - ink_.left()) * scale_,
                       rowCentre(geometry_.slots[i]) + (point.y() - geometry_.centres[i]) * scale_);
    }
    return QPointF((point.x() - ink_.left()) * scaleX_ + offset_.x(), (point.y() - ink_.top()) * scale_ + offset_.y());
}

QRectF StripLayout::toScreenRect(const QRectF& rect) const {
    // Both corners use the line of the rectangle's centre; a line chosen per corner would tear a
    // rectangle that reaches into the next band.
    const int line = lineOf(rect.center().y());
    return QRectF(toScreen(rect.topLeft(), line), toScreen(rect.bottomRight(), line)).normalized();
}

// The screen y that parts each row from the next. Strips may leave a gap or overlap, so the middle
// is taken: a band ending at 118 and the next starting at 130 are parted at 124.
const QList<double>& StripLayout::screenCuts() const {
    if (!screenCuts_) {
        QList<double> cuts;
        for (qsizetype i = 0; i + 1 < lineCount(); ++i) {
            const double above = toScreen(QPointF(0, geometry_.bottoms[i]), int(i)).y();
            const double below = toScreen(QPointF(0, geometry_.tops[i + 1]), int(i + 1)).y();
            cuts.append((above + below) / 2);
        }
        screenCuts_ = std::move(cuts);
    }
    return *screenCuts_;
}

int StripLayout::rowAt(double screenY) const {
    // rowAt calls toPage only without strips, and toPage calls rowAt only with them, so the two
    // never recurse into each other.
    if (!strips_) return lineOf(toPage(QPointF(0, screenY)).y());
    const QList<double>& cuts = screenCuts();
    for (qsizetype i = 0; i < cuts.size(); ++i)
        if (screenY <= cuts[i]) return int(i);
    return int(std::max<qsizetype>(lineCount() - 1, 0));
}

QPointF StripLayout::toPage(QPointF s) const {
    // Comes before the divisions by the scales below.
    if (empty()) return ink_.topLeft();
    if (strips_) {
        const int i = rowAt(s.y());
        const double y = geometry_.centres[i] + (s.y() - rowCentre(geometry_.slots[i])) / scale_;
        // A point in the gap between two strips is held to the band of its row, so that lineOf
        // does not place it in a line far from the one pointed at.
        return QPointF(s.x() / scale_ + ink_.left(), std::max(geometry_.tops[i], std::min(y, geometry_.bottoms[i])));
    }
    return QPointF((s.x() - offset_.x()) / scaleX_ + ink_.left(), (s.y() - offset_.y()) / scale_ + ink_.top());
}

void StripLayout::paint(QPainter& painter, const QImage& image, const QSet<int>& emphasisedLines) const {
    if (empty()) return;
    if (!strips_) {
        // ink_ is in page units and serves directly as the source rectangle, so the picture must
        // have one pixel per page unit.
        painter.drawImage(QRectF(offset_, QSizeF(ink_.width() * scaleX_, ink_.height() * scale_)), image, ink_);
        return;
    }
    const QRectF whole(QPointF(0, 0), QSizeF(image.size()));
    for (int i = 0; i < int(lineCount()); ++i) {
        painter.save();
        const double b = rowCentre(geometry_.slots[i]);
        const bool emphasised = emphasisedLines.contains(i);
        if (emphasised) {
            // Grows the line about the middle of its row, so it stays in place and spreads evenly
            // to both sides.
            painter.translate(size_.width() / 2, b);
            painter.scale(layout_rules::kEnlarge, layout_rules::kEnlarge);
            painter.translate(-size_.width() / 2, -b);
        }
        // Together with the scale below this is toScreen's strip formula; a change to one must be
        // made to the other, or hits and covers drift from the ink.
        painter.translate(-ink_.left() * scale_, b - geometry_.centres[i] * scale_);
        painter.scale(scale_, scale_);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath& clip = regions()[i];
        // Intersecting keeps a clip the caller has set on the painter.
        painter.setClipPath(clip, Qt::IntersectClip);
        // Only the part of the picture under the region is drawn (the same pixels, the picture
        // is not copied); a margin keeps the smoothing at the region's edge as it is.
        const QRectF source = clip.boundingRect().adjusted(-2, -2, 2, 2).intersected(whole);
        // Two copies, 1.8 page units to the left and right under the normal one, thicken the
        // strokes. The region's clip still holds, so they do not spill into other lines.
        if (emphasised) {
            painter.drawImage(source.translated(-kBoldShift, 0), image, source);
            painter.drawImage(source.translated(kBoldShift, 0), image, source);
        }
        painter.drawImage(source, image, source);
        painter.restore();
    }
}

// The bars are built in page units, where bands and half band are defined, and mapped to the
// screen last. Rectangles on the same line become one bar.
QList<QRectF> StripLayout::lineCover(const QList<QRectF>& rects) const {
    const QList<QRectF> bars = lineRects(
        rects, [this](int line) { return centre(line); }, [this](const QRectF& r) { return lineOf(r.center().y()); },
        geometry_.halfBand, [this](int line) { return band(line); });
    QList<QRectF> out;
    out.reserve(bars.size());
    for (const QRectF& bar : bars) out.append(toScreenRect(bar));
    return out;
}

// Finds the rectangle under a screen point in two steps: the point's y picks a line, then its x
// picks the nearest rectangle of that line. The result is an index into `rects`, or none when the
// point is too far out.
std::optional<qsizetype> StripLayout::indexAt(QPointF s, const QList<QRectF>& rects, double tolerance,
                                              const QList<int>& lines) const {
    if (empty() || rects.isEmpty()) return std::nullopt;
    QList<QRectF> mapped;
    mapped.reserve(rects.size());
    for (const QRectF& r : rects) mapped.append(toScreenRect(r));
    // The tolerance comes in page units and is compared on the screen: 10 at scale 0.4 is 4
    // pixels.
    const double tol = tolerance * scale_;

    QList<int> lineOfRect(rects.size());
    int chosen = 0;
    // An opening page's grid may be a single whole-page line, so its rows come from the caller's
    // `lines`, or from the rectangles themselves when the counts differ.
    if (geometry_.opening) {
        if (lines.size() == rects.size()) {
            lineOfRect = lines;
        } else {
            const QList<QRectF> rows = rowsOf(rects);
            for (qsizetype k = 0; k < rects.size(); ++k) {
                const double c = rects[k].center().y();
                int best = 0;
                for (int j = 1; j < int(rows.size()); ++j)
                    if (std::abs(rows[j].center().y() - c) < std::abs(rows[best].center().y() - c)) best = j;
                lineOfRect[k] = best;
            }
        }
        // One screen row per line, top to bottom.
        QList<int> rowLines;
        QHash<int, QRectF> rowRects;
        for (qsizetype k = 0; k < rects.size(); ++k) {
            const int line = lineOfRect[k];
            if (!rowRects.contains(line)) {
                rowLines.append(line);
                rowRects.insert(line, mapped[k]);
            } else {
                rowRects[line] = rowRects[line].united(mapped[k]);
            }
        }
        std::stable_sort(rowLines.begin(), rowLines.end(),
                         [&](int a, int b) { return rowRects[a].center().y() < rowRects[b].center().y(); });
        if (s.y() < rowRects[rowLines.first()].top() - tol || s.y() > rowRects[rowLines.last()].bottom() + tol)
            return std::nullopt;
        chosen = rowLines.last();
        // Rows are parted midway between one's bottom and the next one's top: 100 and 120 give
        // 110. A point below the last of these keeps the last row.
        for (qsizetype j = 0; j + 1 < rowLines.size(); ++j) {
            if (s.y() <= (rowRects[rowLines[j]].bottom() + rowRects[rowLines[j + 1]].top()) / 2) {
                chosen = rowLines[j];
                break;
            }
        }
    } else {
        // Strips fill the height of the box, so only a page in one piece can be missed above or
        // below.
        if (!strips_) {
            const double y = toPage(s).y();
            if (y < ink_.top() || y > ink_.bottom()) return std::nullopt;
        }
        for (qsizetype k = 0; k < rects.size(); ++k) lineOfRect[k] = lineOf(rects[k].center().y());
        chosen = rowAt(s.y());
    }

    QList<qsizetype> candidates;
    double left = 0, right = 0;
    for (qsizetype k = 0; k < rects.size(); ++k) {
        if (lineOfRect[k] != chosen) continue;
        left = candidates.isEmpty() ? mapped[k].left() : std::min(left, mapped[k].left());
        right = candidates.isEmpty() ? mapped[k].right() : std::max(right, mapped[k].right());
        candidates.append(k);
    }
    if (candidates.isEmpty()) return std::nullopt;
    // Only the ends of the line are bounded; a point in a gap between two rectangles goes on to
    // the nearest one.
    if (s.x() < left - tol || s.x() > right + tol) return std::nullopt;
    qsizetype best = candidates.first();
    for (const qsizetype k : candidates) {
        const double d = distance(mapped[k], s.x());
        const double bestD = distance(mapped[best], s.x());
        // Where rectangles overlap in x both distances are 0, and the nearer centre decides, which
        // also takes y into account. On a full tie the earlier index stays.
        if (d < bestD || (d == bestD && off(mapped[k], s) < off(mapped[best], s))) best = k;
    }
    return best;
}

// The part of the picture that is drawn with a line: its band and its own overflow rectangles,
// less those of other lines. Where rectangles of two lines overlap, the group later in the list
// gets the shared part in both regions, so it is not drawn twice.
QPainterPath StripLayout::buildRegion(int line) const {
    const QRectF bandRect(QPointF(ink_.left(), geometry_.tops[line]), QPointF(ink_.right(), geometry_.bottoms[line]));
    // Bounds everything the region can cover, so that the costly subtraction is skipped for
    // rectangles that cannot touch it.
    QRectF reach = bandRect;
    for (const LineOverflowRects& group : geometry_.overflows)
        if (group.line == line)
            for (const QRectF& r : group.rects) reach = reach.united(r);
    // With a value that is not finite the overlap test would mean nothing, so the band alone is
    // used for it.
    if (!isFinite(reach)) reach = bandRect;
    QPainterPath region = rectPath(bandRect);
    for (const LineOverflowRects& group : geometry_.overflows) {
        for (const QRectF& r : group.rects) {
            if (group.line == line)
                region = region.united(rectPath(r));
            else if (overlaps(r, reach))
                region = region.subtracted(rectPath(r));
        }
    }
    return region;
}

// Path union and subtraction are slow and paint needs each region on every frame, so all are built
// once. The reference points into this layout and must not outlive it.
const QList<QPainterPath>& StripLayout::regions() const {
    if (!regions_) {
        QList<QPainterPath> all;
        all.reserve(lineCount());
        for (int i = 0; i < int(lineCount()); ++i) all.append(buildRegion(i));
        regions_ = std::move(all);
    }
    return *regions_;
}

QPainterPath StripLayout::region(int line) const {
    if (lineCount() == 0) return {};
    return regions()[clampLine(line)];
}

}  // namespace norvex
