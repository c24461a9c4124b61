/*
 * Places the fifteen lines of a vector page on a screen box and paints them. The line grid gives
 * centres and bands; from it and the overflow outlines come the line regions that the layout's
 * constructor takes ready-made. The constructor settles scale, mode, offset and pads once, and
 * conversions and painting read those same values, so highlights mapped to the screen and lines
 * drawn through the painter agree. Outside strips one offset and scale serve the whole page; in
 * strips a line is moved by its own strip centre, so a conversion must first know its line.
 */
#include "features/mushaf/presentation/widgets/layout/vector_page_layout.h"

#include "features/mushaf/domain/verse_polygons.h"
#include "features/mushaf/presentation/widgets/layout/layout_rules.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

using layout_rules::hasArea;
using layout_rules::isFinite;
using layout_rules::overlaps;

constexpr int kLines = PageLineBands::kLines;
// Overflow outlines are thickened by this much, so their anti-aliased edges stay with them.
constexpr double kThicken = 0.4;
// The page margins above the first and below the last line.
constexpr double kTopMargin = 22.2;
constexpr double kBottomMargin = 21.4;
constexpr double kHalfBand = 0.42;

int clampLine(int line) {
    return std::clamp(line, 0, kLines - 1);
}

// The outline united with eight copies of itself shifted by kThicken around it.
QPainterPath thickened(const QPainterPath& outline) {
    // The sine of 45 degrees keeps diagonal shifts as long as the straight ones: 0.4 units become
    // about 0.283 along each axis.
    constexpr double d = 0.70710678;
    static const QPointF directions[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {d, d}, {d, -d}, {-d, d}, {-d, -d}};
    QPainterPath thick = outline;
    for (const QPointF& direction : directions) thick = thick.united(outline.translated(direction * kThicken));
    return thick;
}

struct ThickOutline {
    qint64 line = 0;
    QPainterPath path;
    QRectF bounds;
};

}  // namespace

// Inner lines take the cut just above them, so this equals the bottom of the line before and the
// bands leave no gap.
double PageLineBands::bandTop(int line) const {
    line = clampLine(line);
    if (line == 0) return viewBox.top();
    if (hasCuts()) return cuts[line - 1];
    return centre(line) - pitch / 2;
}

double PageLineBands::bandBottom(int line) const {
    line = clampLine(line);
    if (line == kLines - 1) return viewBox.bottom();
    if (hasCuts()) return cuts[line];
    return centre(line) + pitch / 2;
}

int PageLineBands::lineOf(double y) const {
    if (hasCuts()) {
        for (int i = 0; i < kLines - 1; ++i)
            if (y <= cuts[i]) return i;
        return kLines - 1;
    }
    // Clamped before it becomes an integer: a grid without pitch gives no number here.
    const double line = std::floor((y - firstCentre + pitch / 2) / pitch);
    if (!(line >= 0)) return 0;
    if (line > kLines - 1) return kLines - 1;
    return int(line);
}

// Outlines are applied in order, so where outlines of two lines overlap, the line that appears
// later in the data keeps the shared area: it is cut from the earlier line's region and united
// into its own.
QList<QPainterPath> lineClips(const QRectF& viewBox, const SvgPageGeometry& geometry) {
    const PageLineBands bands{viewBox, geometry.cuts, geometry.firstCentre, geometry.pitch};
    // The thick outlines grouped by line, lines in order of first appearance.
    QList<qint64> lineOrder;
    // Grouping puts a line's outlines side by side, so its reach has grown by all of them before a
    // later line's outlines are tested against it.
    for (const LineOverflowShape& overflow : geometry.overflows)
        if (!lineOrder.contains(overflow.line)) lineOrder.append(overflow.line);
    QList<ThickOutline> kept;
    kept.reserve(geometry.overflows.size());
    for (const qint64 line : lineOrder) {
        for (const LineOverflowShape& overflow : geometry.overflows) {
            if (overflow.line != line) continue;
            QPainterPath thick = thickened(versePath(overflow.path));
            const QRectF bounds = thick.boundingRect();
            kept.append({line, std::move(thick), bounds});
        }
    }
    QList<QPainterPath> clips;
    clips.reserve(kLines);
    for (int i = 0; i < kLines; ++i) {
        const QRectF bandRect(QPointF(viewBox.left(), bands.bandTop(i)), QPointF(viewBox.right(), bands.bandBottom(i)));
        QPainterPath clip;
        clip.addRect(bandRect);
        QRectF reach = bandRect;
        for (const ThickOutline& outline : kept) {
            if (outline.line == i) {
                clip = clip.united(outline.path);
                // Bounds that are not finite are kept out, since they would spoil the overlap
                // tests that follow.
                if (isFinite(outline.bounds)) reach = reach.united(outline.bounds);
            } else if (overlaps(outline.bounds, reach)) {
                clip = clip.subtracted(outline.path);
            }
        }
        clips.append(std::move(clip));
    }
    return clips;
}

// Depends on the painter's current transform, so it must be called after the line is set up.
// Without a result the caller draws the line instead of passing it over.
std::optional<QRectF> paintedReach(const QPainter& painter) {
    const QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster) return std::nullopt;
    const QTransform toDevice = painter.combinedTransform();
    if (!toDevice.isInvertible()) return std::nullopt;
    const QRectF window = QRectF(painter.window()).adjusted(-2, -2, 2, 2);
    return toDevice.inverted().mapRect(window).adjusted(-0.5, -0.5, 0.5, 0.5);
}

// Plain assignment would share the data between both paths; adding the elements to a new path does
// not. The fill rule is set separately because adding elements does not carry it over.
QPainterPath ownPathCopy(const QPainterPath& path) {
    QPainterPath copy;
    copy.setFillRule(path.fillRule());
    copy.addPath(path);
    return copy;
}

// On opening pages just the frame and opening box change; the bands still come from the view box,
// so the outer ones may reach beyond the frame.
PageGeometry stripGeometry(const QRectF& viewBox, const SvgPageGeometry& geometry, bool opening) {
    const PageLineBands bands{viewBox, geometry.cuts, geometry.firstCentre, geometry.pitch};
    PageGeometry g;
    g.frame = opening ? geometry.openingFrame : viewBox;
    if (opening) g.openingBox = geometry.openingText;
    for (int i = 0; i < kLines; ++i) {
        g.centres.append(bands.centre(i));
        g.slots.append(i);
        g.tops.append(bands.bandTop(i));
        g.bottoms.append(bands.bandBottom(i));
    }
    g.topMargin = kTopMargin;
    g.bottomMargin = kBottomMargin;
    g.halfBand = kHalfBand * geometry.pitch;
    g.opening = opening;
    return g;
}

// With centres at 40, 80 and 120 and even bands, a rectangle from 30 to 90 becomes 30 to 60 and 60
// to 90. One from 30 to 110 ends at 100, because the centre at 120 lies outside it.
QList<QRectF> splitAtLines(const QList<QRectF>& rects, const PageLineBands& bands) {
    QList<QRectF> out;
    for (const QRectF& r : rects) {
        bool split = false;
        for (int i = 0; i < kLines; ++i) {
            const double c = bands.centre(i);
            if (c < r.top() || c > r.bottom()) continue;
            out.append(QRectF(QPointF(r.left(), std::max(r.top(), bands.bandTop(i))),
                              QPointF(r.right(), std::min(r.bottom(), bands.bandBottom(i)))));
            split = true;
        }
        if (!split) out.append(r);
    }
    return out;
}

VectorPageLayout::VectorPageLayout(QSizeF size, const SvgPageGeometry& geometry, const QRectF& viewBox,
                                   QList<QPainterPath> lineClips, std::optional<PageFill> fill, bool opening,
                                   bool framedOpening)
    : size_(size),
      bands_{viewBox, geometry.cuts, geometry.firstCentre, geometry.pitch},
      lineClips_(std::move(lineClips)) {
    if (opening && framedOpening) clip_ = geometry.openingText;
    const QRectF r = clip_ ? *clip_ : opening ? geometry.openingFrame : viewBox;
    // Leaving here keeps the scale at 0, which is what painting tests before it draws.
    if (!hasArea(size) || !hasArea(r)) return;
    const double sx = size.width() / r.width();
    const double sy = size.height() / r.height();
    // For a 200 x 300 page in a 400 x 900 box the ratios are 2 and 3: a full fill uses both, any
    // other fill gives strips at scale 2. Opening pages take neither path and are scaled
    // uniformly.
    const bool full = fill == PageFill::full && !opening;
    scale_ = full ? sy : std::min(sx, sy);
    strips_ = !full && !opening && sx < sy;
    if (full)
        scaleX_ = sx;
    else if (fill == PageFill::stretch && !strips_ && !opening)
        scaleX_ = std::min(sx, layout_rules::kStretch * scale_);
    else
        scaleX_ = scale_;
    // Subtracting the scaled left and top lets page units start anywhere, not just at 0. In strips
    // the horizontal part still applies, while the vertical part gives way to the strip centres.
    offset_ = QPointF((size.width() - r.width() * scaleX_) / 2 - r.left() * scaleX_,
                      (size.height() - r.height() * scale_) / 2 - r.top() * scale_);
    // Half an even strip already leaves room beyond the outer line's centre, so the pad covers
    // just what the margin needs above that, plus 3. At scale 2 in a height of 900 the top pad is
    // 44.4 - 30 + 3 = 17.4; a negative result becomes 0.
    const auto pad = [&](double margin) {
        const double p = margin * scale_ - (size.height() / kLines) / 2 + 3;
        return p > 0 ? p : 0.0;
    };
    padTop_ = pad(kTopMargin);
    padBottom_ = pad(kBottomMargin);
}

double VectorPageLayout::stripHeight() const {
    return (size_.height() - padTop_ - padBottom_) / kLines;
}

double VectorPageLayout::stripCentre(int line) const {
    return padTop_ + (line + 0.5) * stripHeight();
}

// Strips scale both axes alike, so x uses the plain scale there. The distance from the line's
// centre is scaled about its strip centre; the extra height of the box goes between lines, not
// into the glyphs.
QPointF VectorPageLayout::toScreen(QPointF point, std::optional<int> line) const {
    if (strips_) {
        const int i = line ? clampLine(*line) : lineOf(point.y());
        return QPointF(point.x() * scale_ + offset_.x(), stripCentre(i) + (point.y() - centre(i)) * scale_);
    }
    return QPointF(point.x() * scaleX_ + offset_.x(), point.y() * scale_ + offset_.y());
}

// One line serves both corners; if each found its own, a rectangle crossing a band edge would also
// take in the gap between strips.
QRectF VectorPageLayout::toScreenRect(const QRectF& rect) const {
    const int line = lineOf(rect.center().y());
    return QRectF(toScreen(rect.topLeft(), line), toScreen(rect.bottomRight(), line)).normalized();
}

// Sets the same mapping as the screen conversion for this line, apart from the enlargement, which
// that conversion does not know of.
void VectorPageLayout::setUpLine(QPainter& painter, int line, bool enlarged) const {
    painter.translate(offset_.x(), stripCentre(line) - scale_ * centre(line));
    painter.scale(scale_, scale_);
    if (enlarged) {
        const double cx = bands_.viewBox.center().x();
        // Moving the centre to the origin, scaling and moving back keeps that point fixed, so the
        // line grows evenly around it.
        painter.translate(cx, centre(line));
        painter.scale(layout_rules::kEnlarge, layout_rules::kEnlarge);
        painter.translate(-cx, -centre(line));
    }
}

void VectorPageLayout::setUpWhole(QPainter& painter) const {
    painter.translate(offset_);
    painter.scale(scaleX_, scale_);
}

// The copied list still shares path data at first; replacing each entry ends that for the copy and
// leaves this layout untouched.
VectorPageLayout VectorPageLayout::withOwnPaths() const {
    VectorPageLayout copy = *this;
    for (QPainterPath& clip : copy.lineClips_) clip = ownPathCopy(clip);
    return copy;
}

// Clips are set after the transform, so they are in page units and an enlarged line's region grows
// with it. Intersecting keeps a clip the caller has already set. Outside strips the enlarged lines
// have no effect.
void VectorPageLayout::paint(QPainter& painter, const Drawer& drawer, const QSet<int>& enlargedLines) const {
    if (empty()) return;
    if (!strips_) {
        painter.save();
        setUpWhole(painter);
        if (clip_) painter.setClipRect(*clip_, Qt::IntersectClip);
        drawer(painter, false, -1);
        painter.restore();
        return;
    }
    for (int i = 0; i < kLines; ++i) {
        const bool enlarged = enlargedLines.contains(i);
        painter.save();
        setUpLine(painter, i, enlarged);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF band(QPointF(bands_.viewBox.left(), bandTop(i)), QPointF(bands_.viewBox.right(), bandBottom(i)));
        // Nothing of the line lands outside its region.
        const QRectF region = i < lineClips_.size() ? lineClips_[i].boundingRect() : band;
        // This early way out must restore the painter too, or the next line would be set up on top
        // of this one's transform.
        if (const std::optional<QRectF> reach = paintedReach(painter); reach && !reach->intersects(region)) {
            painter.restore();
            continue;
        }
        if (i < lineClips_.size())
            painter.setClipPath(lineClips_[i], Qt::IntersectClip);
        else
            painter.setClipRect(band, Qt::IntersectClip);
        drawer(painter, enlarged, i);
        painter.restore();
    }
}

// Clamps the line in strips and ignores it outside them, where the whole page shares one
// transform. The painter's state is restored after the callback, so its changes do not leak to the
// caller.
void VectorPageLayout::drawInLine(QPainter& painter, int line, bool enlarged,
                                  const std::function<void(QPainter&)>& draw) const {
    if (empty()) return;
    painter.save();
    if (strips_)
        setUpLine(painter, clampLine(line), enlarged);
    else
        setUpWhole(painter);
    draw(painter);
    painter.restore();
}

}  // namespace norvex
