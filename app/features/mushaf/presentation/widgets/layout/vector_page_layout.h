#pragma once

// How a vector page's 15 lines (page units: its drawing's view box) land in the box its view
// gets on screen, and the geometry built around that:
// - PageLineBands: the 15 line centres and bands of a page (its cuts, else even pitch);
// - lineClips: the region of each line, its band plus its own overflowing glyph parts minus
//   its neighbours', built once per page load;
// - VectorPageLayout: the fit for the fill setting and the opening pages, the strip mode (a box
//   proportionally taller than the page spreads the lines, each at the full width, clipped to
//   its region), the conversions every drawing and highlight goes through, and the painting;
// - stripGeometry: the page's grid as a PageGeometry for the touch layout (StripLayout);
// - splitAtLines: verse rectangles cut at line bands.
// A box or reference rectangle without width or height lays out nothing (scales 0, no strips,
// nothing painted). UI thread only (plain values; no widget).

#include "core/settings/settings_enums.h"
#include "features/mushaf/data/pages/svg_page_geometry.h"
#include "features/mushaf/presentation/widgets/layout/page_geometry.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSet>
#include <QSizeF>

#include <functional>
#include <optional>
#include <utility>

class QPainter;

namespace norvex {

// The line grid of a vector page: line i is centred at firstCentre + i x pitch; with exactly
// 14 cuts the bands end at the cuts, otherwise they are pitch-wide around the centres. The
// first band starts at the view box's top and the last ends at its bottom.
struct PageLineBands {
    static constexpr int kLines = 15;

    QRectF viewBox;
    QList<double> cuts;
    double firstCentre = 0.0;
    double pitch = 0.0;

    bool hasCuts() const { return cuts.size() == kLines - 1; }
    double centre(int line) const { return firstCentre + line * pitch; }
    double bandTop(int line) const;
    double bandBottom(int line) const;
    std::pair<double, double> band(int line) const { return {bandTop(line), bandBottom(line)}; }
    // The line holding y, clamped to 0..14.
    int lineOf(double y) const;
};

// The 15 line regions of a page from its view box, grid and overflow outlines (each thickened
// by 0.4 units). Throws FormatError (InvalidDoubleError) when an outline does not read.
QList<QPainterPath> lineClips(const QRectF& viewBox, const SvgPageGeometry& geometry);

// The page's grid for StripLayout: its bands and centres, slots 0..14, margins 22.2 and 21.4,
// half band 0.42 x pitch; an opening page lays out its opening frame (opening box: its text).
PageGeometry stripGeometry(const QRectF& viewBox, const SvgPageGeometry& geometry, bool opening);

// A copy of a path with elements of its own. Qt fills in a path's shared data on its first draw,
// unguarded, so drawings painted at once on several threads each draw copies of their own.
QPainterPath ownPathCopy(const QPainterPath& path);

// What a painter on pixels can reach of its device, in its current units (page units within a
// drawer): its window mapped back, grown by two device pixels of anti-aliasing and half a unit
// (the basmala's sideways copies). None for a device that records rather than paints pixels (a
// QPicture), whose window says nothing of what will be shown.
std::optional<QRectF> paintedReach(const QPainter& painter);

// Each rectangle cut into one piece per line whose centre lies within its vertical span (the
// piece's span cut to that band); a rectangle holding no line centre stays whole.
QList<QRectF> splitAtLines(const QList<QRectF>& rects, const PageLineBands& bands);

class VectorPageLayout {
public:
    // Draws the page content in page units: (painter, enlarged, line), line -1 outside strips.
    using Drawer = std::function<void(QPainter&, bool enlarged, int line)>;

    // `opening`: pages 1 and 2; `framedOpening`: the interaction shows them framed (then only
    // the opening text rectangle is laid out and clipped).
    VectorPageLayout(QSizeF size, const SvgPageGeometry& geometry, const QRectF& viewBox, QList<QPainterPath> lineClips,
                     std::optional<PageFill> fill, bool opening, bool framedOpening);

    QSizeF size() const { return size_; }
    double firstCentre() const { return bands_.firstCentre; }
    double pitch() const { return bands_.pitch; }
    const std::optional<QRectF>& clip() const { return clip_; }
    QRectF viewBox() const { return bands_.viewBox; }
    const QList<double>& cuts() const { return bands_.cuts; }
    const QList<QPainterPath>& lineClips() const { return lineClips_; }
    const PageLineBands& bands() const { return bands_; }

    double scale() const { return scale_; }
    double scaleX() const { return scaleX_; }
    bool strips() const { return strips_; }
    QPointF offset() const { return offset_; }
    double padTop() const { return padTop_; }
    double padBottom() const { return padBottom_; }

    double centre(int line) const { return bands_.centre(line); }
    double bandTop(int line) const { return bands_.bandTop(line); }
    double bandBottom(int line) const { return bands_.bandBottom(line); }
    std::pair<double, double> band(int line) const { return bands_.band(line); }
    int lineOf(double y) const { return bands_.lineOf(y); }
    double stripHeight() const;
    double stripCentre(int line) const;

    // Page units to the screen; in strips with the given line, else the line of point's y.
    QPointF toScreen(QPointF point, std::optional<int> line = std::nullopt) const;
    // Both corners mapped with the line of the rectangle's vertical centre.
    QRectF toScreenRect(const QRectF& rect) const;

    // The same layout holding line regions of its own (ownPathCopy), for another thread.
    VectorPageLayout withOwnPaths() const;

    // Draws the content: once per line in strips (set up for that line, enlarged by 1.12 about
    // its centre when listed, clipped to its region), else once with line -1. A line whose region
    // lies outside the painter's window is passed over.
    void paint(QPainter& painter, const Drawer& drawer, const QSet<int>& enlargedLines = {}) const;
    // Runs `draw` with the painter set up for page units of that line (no clip).
    void drawInLine(QPainter& painter, int line, bool enlarged, const std::function<void(QPainter&)>& draw) const;

private:
    bool empty() const { return scale_ <= 0.0; }
    void setUpLine(QPainter& painter, int line, bool enlarged) const;
    void setUpWhole(QPainter& painter) const;

    QSizeF size_;
    PageLineBands bands_;
    std::optional<QRectF> clip_;
    QList<QPainterPath> lineClips_;
    double scale_ = 0.0;
    double scaleX_ = 0.0;
    bool strips_ = false;
    QPointF offset_;
    double padTop_ = 0.0;
    double padBottom_ = 0.0;
};

}  // namespace norvex
