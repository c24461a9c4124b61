// The layout of vector pages: fit and strips by box, fill and opening page, the line bands, the
// line regions drawn in strips, the touch geometry and verse rectangles split at lines.

#include "features/mushaf/presentation/widgets/layout/vector_page_layout.h"

#include "core/errors/errors.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace norvex {
namespace {

// Each test lays a 345 by 550 view box with fifteen lines out on a screen box and checks the
// result against worked numbers. hafsGrid supplies the line grid, optionally with cuts and
// overflowing outlines, and layoutOf derives the line regions from that same grid before it builds
// the layout. Later tests paint through a callback to see which region lets ink through and which
// lines are visited at all. The last two check the grid handed to touch handling and the splitting
// of verse rectangles, both against the same line bands.
QRectF vectorLtrb(double l, double t, double r, double b) {
    return QRectF(QPointF(l, t), QPointF(r, b));
}

const QRectF kViewBox = vectorLtrb(0, 0, 345, 550);

// Without arguments the grid has no cuts, so its bands follow the pitch, and no outlines, so no
// line reaches into another.
SvgPageGeometry hafsGrid(QList<double> cuts = {}, QList<LineOverflowShape> overflows = {}) {
    SvgPageGeometry g;
    g.firstCentre = SvgPageGeometry::kHafsFirstCentre;
    g.pitch = SvgPageGeometry::kHafsPitch;
    g.openingFrame = SvgPageGeometry::hafsOpeningFrame();
    g.openingText = SvgPageGeometry::hafsOpeningText();
    g.cuts = std::move(cuts);
    g.overflows = std::move(overflows);
    return g;
}

QList<double> evenCuts(int count) {
    QList<double> cuts;
    // The nominal boundary lies half a pitch, 17.875, below a centre. Adding 20 puts each cut
    // 2.125 lower, the first at 46.2 and not 44.075, so the tests can tell which of the two the
    // bands follow.
    for (int i = 0; i < count; ++i) cuts.append(26.2 + 35.75 * i + 20);
    return cuts;
}

VectorPageLayout layoutOf(QSizeF size, const SvgPageGeometry& g, std::optional<PageFill> fill, bool opening = false,
                          bool framed = false) {
    // The regions are worked out outside the layout and passed in, so they must come from the same
    // view box and grid as the layout itself.
    return VectorPageLayout(size, g, kViewBox, lineClips(kViewBox, g), fill, opening, framed);
}

// The choice of strips turns on the box's proportions: 690 by 1100 is exactly twice the page and
// is fitted, while ten more pixels of height give strips with an offset of 5. Opening pages and
// the full fill never go to strips in these cases.
TEST(VectorPageLayoutTest, FitsOrSpreadsTheLinesByBoxFillAndPage) {
    // Pads are optional because not every case states them; the stretched page in strips leaves
    // them out and is then not checked for them.
    struct Case {
        const char* what;
        QSizeF size;
        std::optional<PageFill> fill;
        bool opening = false;
        bool framed = false;
        bool strips;
        double scale, scaleX;
        QPointF offset;
        std::optional<std::pair<double, double>> pads;  // checked in strips
    };
    const std::vector<Case> cases = {
        {"exactly the page's proportions: fitted", {690, 1100}, PageFill::lines, false, false, false, 2, 2, {0, 0}, {}},
        {"slightly taller: strips with pads at the width-limited scale",
         {690, 1110},
         PageFill::lines,
         false,
         false,
         true,
         2,
         2,
         {0, 5},
         std::pair(22.2 * 2 - 1110.0 / 30 + 3, 21.4 * 2 - 1110.0 / 30 + 3)},
        {"pads are never negative", {345, 1100}, PageFill::lines, false, false, true, 1, 1, {0, 275}, std::pair(0, 0)},
        {"wider: fitted and centred", {1000, 550}, PageFill::lines, false, false, false, 1, 1, {327.5, 0}, {}},
        {"no fill setting: like lines", {1000, 550}, std::nullopt, false, false, false, 1, 1, {327.5, 0}, {}},
        {"stretch in a wider box: 1.12 times the vertical scale",
         {1000, 550},
         PageFill::stretch,
         false,
         false,
         false,
         1,
         1.12,
         {(1000 - 345 * 1.12) / 2, 0},
         {}},
        {"stretch: never beyond the width ratio",
         {362.25, 550},
         PageFill::stretch,
         false,
         false,
         false,
         1,
         1.05,
         {0, 0},
         {}},
        {"stretch in a taller box: strips, never stretched",
         {345, 1000},
         PageFill::stretch,
         false,
         false,
         true,
         1,
         1,
         {0, 225},
         {}},
        {"full: both ways, no strips", {345, 1100}, PageFill::full, false, false, false, 2, 1, {0, 0}, {}},
        {"full on an opening page: like no fill",
         {454, 1000},
         PageFill::full,
         true,
         false,
         false,
         2,
         2,
         {-10, 332},
         {}},
        {"an opening page without fill", {454, 1000}, std::nullopt, true, false, false, 2, 2, {-10, 332}, {}},
        {"a framed opening page lays out its text",
         {436, 1000},
         PageFill::lines,
         true,
         true,
         false,
         2,
         2,
         {-20, 268},
         {}},
        {"a box without width lays out nothing", {0, 800}, PageFill::lines, false, false, false, 0, 0, {0, 0}, {}},
        {"a box without height lays out nothing", {345, 0}, PageFill::full, false, false, false, 0, 0, {0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const VectorPageLayout layout = layoutOf(c.size, hafsGrid(), c.fill, c.opening, c.framed);
        EXPECT_EQ(layout.strips(), c.strips);
        EXPECT_NEAR(layout.scale(), c.scale, 1e-12);
        EXPECT_NEAR(layout.scaleX(), c.scaleX, 1e-12);
        // The offset is where the page's origin lands, so it can be negative. On the opening page
        // the scale is 2 and the offset -10, which brings the frame's left edge at page x 5 to 5 *
        // 2 - 10 = 0 on the screen.
        EXPECT_NEAR(layout.offset().x(), c.offset.x(), 1e-9);
        EXPECT_NEAR(layout.offset().y(), c.offset.y(), 1e-9);
        // Only a framed opening page is clipped; every other page must report no clip.
        EXPECT_EQ(layout.clip().has_value(), c.framed);
        if (c.pads) {
            EXPECT_NEAR(layout.padTop(), c.pads->first, 1e-9);
            EXPECT_NEAR(layout.padBottom(), c.pads->second, 1e-9);
        }
        const QPointF p = layout.toScreen(QPointF(100, 300));
        // This matters for the boxes without width or height, where a ratio taken without a guard
        // would give infinity or NaN.
        EXPECT_TRUE(std::isfinite(p.x()) && std::isfinite(p.y()));
    }
    // A reference rectangle without height (a damaged opening frame) lays out nothing either.
    SvgPageGeometry flat = hafsGrid();
    // The width of 227 alone would still give the scale 454 / 227 = 2. The missing height has to
    // win and make the scale 0.
    flat.openingFrame = vectorLtrb(5, 10, 232, 10);
    EXPECT_EQ(layoutOf({454, 1000}, flat, PageFill::lines, true).scale(), 0);
}

TEST(VectorPageLayoutTest, BandsFollowTheCutsOrThePitch) {
    for (const int count : {0, 13, 14, 15}) {
        SCOPED_TRACE(count);
        const VectorPageLayout layout = layoutOf({345, 550}, hafsGrid(evenCuts(count)), PageFill::lines);
        // The first and last bands reach the view box's edges whether or not the cuts are used, so
        // every y has a line.
        EXPECT_EQ(layout.bandTop(0), 0);
        EXPECT_EQ(layout.bandBottom(14), 550);
        EXPECT_EQ(layout.lineOf(-100), 0);
        EXPECT_EQ(layout.lineOf(1e6), 14);
        // NaN makes each ordered comparison false, so it gets no meaningful line. What counts is
        // that the result stays a valid index: the last line when the cuts are in use, the first
        // when the pitch is.
        EXPECT_EQ(layout.lineOf(qQNaN()), count == 14 ? 14 : 0);
        if (count == 14) {
            EXPECT_EQ(layout.bandTop(3), evenCuts(14)[2]);
            EXPECT_EQ(layout.bandBottom(3), evenCuts(14)[3]);
            EXPECT_EQ(layout.lineOf(evenCuts(14)[0]), 0);          // on the first cut: line 0
            EXPECT_EQ(layout.lineOf(evenCuts(14)[13] + 0.1), 14);  // below the last cut
        } else {
            for (int i = 1; i < 14; ++i) {
                EXPECT_DOUBLE_EQ(layout.bandTop(i), layout.centre(i) - 35.75 / 2);
                EXPECT_DOUBLE_EQ(layout.bandBottom(i), layout.centre(i) + 35.75 / 2);
                EXPECT_EQ(layout.lineOf(layout.centre(i)), i);
            }
        }
    }
    // A grid without pitch still names a line.
    SvgPageGeometry flat = hafsGrid();
    // Finding a line from the pitch would divide by zero here. The index must still lie between 0
    // and 14, though which line it names is left open.
    flat.pitch = 0;
    const VectorPageLayout layout = layoutOf({345, 550}, flat, PageFill::lines);
    for (const double y : {-5.0, 26.2, 400.0}) {
        EXPECT_GE(layout.lineOf(y), 0);
        EXPECT_LE(layout.lineOf(y), 14);
    }
}

TEST(VectorPageLayoutTest, AnOverflowIsDrawnWithItsLineAndCutOutOfTheNeighbour) {
    // A glyph part of line 3 reaching up into line 2's band (79.825..115.575).
    const SvgPageGeometry g = hafsGrid({}, {{3, QStringLiteral("150,100 200,100 200,120 150,120")}});
    const VectorPageLayout layout = layoutOf({345, 1100}, g, PageFill::lines);
    ASSERT_TRUE(layout.strips());
    EXPECT_TRUE(layout.lineClips()[3].contains(QPointF(175, 105)));
    EXPECT_FALSE(layout.lineClips()[2].contains(QPointF(175, 105)));
    EXPECT_TRUE(layout.lineClips()[2].contains(QPointF(100, 105)));

    // The callback ignores the line it is called for and draws both shapes each time, so what
    // appears in a row is decided by the line's region alone.
    const auto ink = [](QPainter& p, bool, int) {
        p.fillRect(vectorLtrb(150, 100, 200, 120), Qt::black);  // the overflowing glyph
        p.fillRect(vectorLtrb(20, 90, 60, 110), Qt::black);     // line 2's own ink
    };
    const auto enlarged = [&](QPointF p, int line) {
        const QPointF c(172.5, layout.centre(line));
        return c + (p - c) * 1.12;
    };
    for (const bool enlarge : {false, true}) {
        SCOPED_TRACE(enlarge);
        QImage screen(345, 1100, QImage::Format_RGB32);
        screen.fill(Qt::white);
        {
            QPainter p(&screen);
            layout.paint(p, ink, enlarge ? QSet<int>{3} : QSet<int>{});
        }
        const auto at = [&](QPointF page, int line) {
            const QPointF s = layout.toScreen(enlarge && line == 3 ? enlarged(page, 3) : page, line);
            return screen.pixelColor(s.toPoint());
        };
        EXPECT_EQ(at({175, 105}, 3), QColor(Qt::black));  // with line 3
        EXPECT_EQ(at({175, 105}, 2), QColor(Qt::white));  // not with line 2
        EXPECT_EQ(at({40, 100}, 2), QColor(Qt::black));
        EXPECT_EQ(at({175, 118}, 3), QColor(Qt::black));
    }
    // An outline that does not read fails the page's regions.
    EXPECT_THROW(lineClips(kViewBox, hafsGrid({}, {{3, QStringLiteral("1,2 nan,3 4,5")}})), FormatError);
}

// Lines outside what a painter on pixels can reach are passed over; a recording (a QPicture,
// whose window says nothing of where it will be played) keeps every line.
TEST(VectorPageLayoutTest, OnlyTheLinesAPainterCanReachAreDrawn) {
    const VectorPageLayout layout = layoutOf({345, 1100}, hafsGrid(), PageFill::lines);
    ASSERT_TRUE(layout.strips());
    QList<int> drawn;
    // The callback only records the line numbers, so the list shows which lines the layout visited
    // and in what order.
    const auto note = [&](QPainter&, bool, int line) { drawn.append(line); };
    // Down to a few pixels above line 2's band.
    QImage top(345, int(layout.toScreen(QPointF(0, layout.bandTop(2)), 2).y()) - 4, QImage::Format_RGB32);
    {
        QPainter p(&top);
        layout.paint(p, note);
    }
    EXPECT_EQ(drawn, (QList<int>{0, 1}));

    // The list still holds the lines of the first painting and must be emptied before the next one
    // is counted.
    drawn.clear();
    QPicture recording;
    {
        QPainter p(&recording);
        layout.paint(p, note);
    }
    EXPECT_EQ(drawn.size(), PageLineBands::kLines);
}

TEST(VectorPageLayoutTest, TheTouchGeometryIsThePageGrid) {
    const SvgPageGeometry g = hafsGrid(evenCuts(14));
    // The bands are built directly from the grid's values, giving the loop below a separate source
    // to compare the touch geometry with.
    const PageLineBands bands{kViewBox, g.cuts, g.firstCentre, g.pitch};
    const PageGeometry text = stripGeometry(kViewBox, g, false);
    ASSERT_EQ(text.lineCount(), 15);
    EXPECT_EQ(text.frame, kViewBox);
    EXPECT_EQ(text.openingBox, std::nullopt);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(text.slots[i], i);
        EXPECT_EQ(text.centres[i], bands.centre(i));
        EXPECT_EQ(text.tops[i], bands.bandTop(i));
        EXPECT_EQ(text.bottoms[i], bands.bandBottom(i));
    }
    EXPECT_EQ(text.topMargin, 22.2);
    EXPECT_EQ(text.bottomMargin, 21.4);
    // The half band is 0.42 of the pitch, 15.015, and so a little less than the 17.875 from a
    // centre to its nominal band edge.
    EXPECT_DOUBLE_EQ(text.halfBand, 0.42 * 35.75);
    EXPECT_FALSE(text.opening);
    EXPECT_TRUE(text.overflows.isEmpty());
    const PageGeometry opening = stripGeometry(kViewBox, g, true);
    EXPECT_EQ(opening.frame, g.openingFrame);
    // The opening page keeps its text box apart from its frame, so a framed layout can use one and
    // an unframed layout the other.
    EXPECT_EQ(opening.openingBox, g.openingText);
    EXPECT_TRUE(opening.opening);
}

TEST(VectorPageLayoutTest, VerseRectanglesAreSplitAtLineBands) {
    const PageLineBands bands{kViewBox, {}, 26.2, 35.75};  // line 2: 79.825..115.575, centre 97.7
    struct Case {
        const char* what;
        QRectF rect;
        QList<QRectF> pieces;
    };
    const std::vector<Case> cases = {
        {"no line centre: whole", vectorLtrb(10, 100, 50, 110), {vectorLtrb(10, 100, 50, 110)}},
        {"two centres: two pieces cut to their bands",
         vectorLtrb(10, 90, 50, 140),
         {vectorLtrb(10, 90, 50, 115.575), vectorLtrb(10, 115.575, 50, 140)}},
        {"a centre on the top edge counts",
         vectorLtrb(10, bands.centre(2), 50, 110),
         {vectorLtrb(10, bands.centre(2), 50, 110)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(splitAtLines({c.rect}, bands), c.pieces);
    }
}

}  // namespace
}  // namespace norvex
