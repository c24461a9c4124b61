#pragma once

// One layout of a page's line grid (PageGeometry) on one screen box. When the box is
// proportionally taller than the page, every line is laid out as its own strip at the box's
// full width and the strips are spread evenly down the box ("Spread the lines"); otherwise the
// page is scaled (uniformly, slightly stretched or filling the box, by the fill setting) and
// centred. It maps page points to the screen and back, finds the line under a screen height,
// draws an image page strip by strip and hit-tests verse boxes.
//
// Built anew on every layout pass and never changed after construction; the pads, the line
// regions and the screen cuts are computed on first use and kept. A box or laid-out rectangle
// without width or height lays out nothing: scales 0, no strips, nothing drawn or hit.
// UI thread only (plain values; no widget).

#include "core/settings/settings_enums.h"
#include "features/mushaf/presentation/widgets/layout/page_geometry.h"

#include <QImage>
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

// Screen insets above the first and below the last strip.
struct StripPads {
    double top = 0.0;
    double bottom = 0.0;
    bool operator==(const StripPads&) const = default;
};

// The insets of strips of `lineCount` lines of a page rectangle `frame` with the given page
// margins in a box of `size`: zero unless the box is proportionally taller than the frame.
StripPads stripPads(QSizeF size, const QRectF& frame, qsizetype lineCount, double topMargin, double bottomMargin);

// One page rectangle per key: the rectangles grouped by keyOf (first appearance order) with the
// smallest left and largest right of each group, `half` above and below centreOf(key), kept one
// unit inside band(key) when a band is given.
QList<QRectF> lineRects(const QList<QRectF>& rects, const std::function<double(int)>& centreOf,
                        const std::function<int(const QRectF&)>& keyOf, double half,
                        const std::function<std::pair<double, double>(int)>& band = {});

// Rows of loose rectangles (boxes without usable line numbers): each box joins the first row
// whose running centre is less than half the median box height from its own, in order of
// centre y; rows in creation order.
QList<QRectF> rowsOf(const QList<QRectF>& rects);

class StripLayout {
public:
    // `stretch`: the image page's stretch (used when `fill` is none) that also zooms a 1405
    // page to its ink box outside strips; the vector page passes false.
    StripLayout(QSizeF size, PageGeometry geometry, std::optional<PageFill> fill, bool useOpeningBox,
                bool stretch = false);

    QSizeF size() const { return size_; }
    const PageGeometry& geometry() const { return geometry_; }
    std::optional<PageFill> fill() const { return fill_; }
    QRectF ink() const { return ink_; }  // the page rectangle actually laid out
    double scale() const { return scale_; }
    double scaleX() const { return scaleX_; }
    bool strips() const { return strips_; }
    QPointF offset() const { return offset_; }  // screen position of ink's top-left outside strips

    qsizetype lineCount() const { return geometry_.lineCount(); }
    std::pair<double, double> band(int line) const;
    double centre(int line) const;

    QPointF toScreen(QPointF point, int line) const;
    QRectF toScreenRect(const QRectF& rect) const;
    QPointF toPage(QPointF screenPoint) const;
    int lineOf(double y) const;
    int rowAt(double screenY) const;

    StripPads pads() const;
    // Screen y between consecutive strips (lineCount - 1 entries).
    const QList<double>& screenCuts() const;
    double rowHeight() const;
    double rowCentre(double slot) const;

    // The image page drawn into the box: whole outside strips, else line by line through each
    // line's region; emphasised lines are enlarged by 1.12 about their row and drawn bolder.
    // The painter's hints (smooth scaling) are the caller's.
    void paint(QPainter& painter, const QImage& image, const QSet<int>& emphasisedLines) const;

    // Screen bars, one per line touched by the page rectangles, 2 x halfBand high.
    QList<QRectF> lineCover(const QList<QRectF>& rects) const;

    // The index into `rects` (page rectangles) of the one under the screen point, or none.
    // `lines` may give each rectangle's line in the data (used on opening pages).
    std::optional<qsizetype> indexAt(QPointF screenPoint, const QList<QRectF>& rects, double tolerance,
                                     const QList<int>& lines = {}) const;

    // The clip region of one line in page units: its band across the ink width, plus its own
    // overflow rectangles, minus other lines' rectangles meeting its reach.
    QPainterPath region(int line) const;
    const QList<QPainterPath>& regions() const;

private:
    bool empty() const { return scale_ <= 0.0; }
    int clampLine(int line) const;
    QPainterPath buildRegion(int line) const;

    QSizeF size_;
    PageGeometry geometry_;
    std::optional<PageFill> fill_;
    QRectF ink_;
    double scale_ = 0.0;
    double scaleX_ = 0.0;
    bool strips_ = false;
    QPointF offset_;

    mutable std::optional<StripPads> pads_;
    mutable std::optional<QList<QPainterPath>> regions_;
    mutable std::optional<QList<double>> screenCuts_;
};

}  // namespace norvex
