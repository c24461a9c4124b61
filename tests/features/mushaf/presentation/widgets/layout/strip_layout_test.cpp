// The line grids of image pages and their layout on screen boxes: fit, strips, pads, the
// conversions both ways, line regions, line covers and the hit test.

#include "features/mushaf/presentation/widgets/layout/strip_layout.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace norvex {
namespace {

// Each test builds a small page geometry, lays it out on a screen box with StripLayout and
// compares the results with numbers worked out by hand. The helpers below supply the geometries: a
// fifteen-line page with its opening variant, a two-line page whose round numbers are easy to
// trace, and the rows of a Shamarly page. The cases run from the layout's numbers to the
// conversions between page and screen, and then to what a line draws, covers and answers to a
// touch. No state is shared between tests, so they can run in any order.
QRectF ltrbStripLayout(double l, double t, double r, double b) {
    return QRectF(QPointF(l, t), QPointF(r, b));
}

// Fifteen nominal bands share 1594 units, about 106.267 each. The expectations below count them
// from page y 8, so the fifth nominal band ends at 8 + 5 * 106.267, about 539.33.
constexpr double kOldPitch = 1594.0 / 15.0;

// Fourteen cuts a little below the nominal band ends, so they are told apart.
QList<double> oldCuts(int count = 14) {
    QList<double> cuts;
    // The extra 3 is what separates a cut from its nominal band end: the fifth cut lies at about
    // 542.33, not 539.33. Without it the builder test could not tell whether the cuts were used.
    for (int i = 0; i < count; ++i) cuts.append(8 + (i + 1) * kOldPitch + 3);
    return cuts;
}

PageGeometry oldPage(std::optional<QRectF> ink = std::nullopt) {
    return oldPageGeometry(oldCuts(), false, {}, ink);
}

// The ink box given here must not shape an opening page: the cases that use this geometry expect
// the opening frame or the opening box as their ink, never 100, 100, 900, 700.
PageGeometry oldOpening() {
    return oldPageGeometry(oldCuts(), true, {}, ltrbStripLayout(100, 100, 900, 700));
}

// Two lines on a 100 by 100 page: bands 0..50 and 50..100.
PageGeometry twoLinesStripLayout(QList<LineOverflowRects> overflows = {}, bool opening = false) {
    PageGeometry g;
    g.frame = ltrbStripLayout(0, 0, 100, 100);
    g.centres = {25, 75};
    g.slots = {0, 1};
    g.tops = {0, 50};
    g.bottoms = {50, 100};
    // At 20 the half band is narrower than half of a 50-unit band, so a line cover of centre plus
    // or minus 20 stays inside its band. The cover test raises it to 30 to reach the limit.
    g.halfBand = 20;
    g.overflows = std::move(overflows);
    g.opening = opening;
    return g;
}

// Leaving out the grid top makes the builder fall back to a single line, which is why the grid
// values are optional here. The page number matches the 12 in the line rows below.
ShamarlyPageRow shamarlyRow(const char* kind, std::optional<double> gridTop, std::optional<double> pitch) {
    ShamarlyPageRow row;
    row.page = 12;
    row.kind = QString::fromLatin1(kind);
    row.lines = 15;
    row.gridTop = gridTop;
    row.pitch = pitch;
    return row;
}

QList<ShamarlyLineRow> shamarlyLines() {
    QList<ShamarlyLineRow> lines;
    for (int i = 0; i < 15; ++i) lines.append({12, i, QStringLiteral("text"), std::nullopt, 60 + 80 * i, 140 + 80 * i});
    return lines;
}

// A box taller than the page's proportions turns a normal page into strips. At 496 by 1000 the
// width ratio is 496 / 992 = 0.5, the page would be only 813 high, and the 187 left over give the
// offset 93.5. Opening pages, one-line pages and the full fill stay out of strips even in such a
// box.
TEST(StripLayoutTest, FitsStripsAndScalesByBoxAndFill) {
    const double inkScale = 1626.0 / 1416;  // the grown ink box (816 by 1416) in a 1984 by 1626 box
    // The expected scale is the vertical one and scaleX the horizontal one; they differ only where
    // a case stretches or fills both ways. Pads are compared in every case, because a tall box has
    // them even when the page is not in strips: 83.1 * 0.5 - 1000 / 30 + 3 is about 11.22 at the
    // bottom.
    struct Case {
        const char* what;
        PageGeometry geometry;
        QSizeF size;
        std::optional<PageFill> fill;
        bool useOpeningBox = false;
        bool stretch = false;
        bool strips;
        double scale, scaleX;
        QRectF ink;
        QPointF offset;
        StripPads pads;
    };
    const QRectF frame = ltrbStripLayout(19, 6, 1011, 1632);  // 992 by 1626
    // This is 916 by 808, so a box 458 wide gives the scale 0.5 and a height of 404, which leaves
    // an offset of (1000 - 404) / 2 = 298.
    const QRectF openingFrame = ltrbStripLayout(51, 6, 967, 814);
    PageGeometry flat = oldPage();
    // Left and right are both 19, so the width ratio would divide by zero. The layout must give
    // scale 0 instead.
    flat.frame = ltrbStripLayout(19, 6, 19, 1632);
    const std::vector<Case> cases = {
        {"a wider box: fitted and centred",
         oldPage(),
         {1984, 1626},
         PageFill::lines,
         false,
         false,
         false,
         1,
         1,
         frame,
         {496, 0},
         {}},
        {"exactly the page's proportions: no strips, no pads",
         oldPage(),
         {496, 813},
         PageFill::lines,
         false,
         false,
         false,
         0.5,
         0.5,
         frame,
         {0, 0},
         {}},
        {"proportionally taller: strips at the width ratio",
         oldPage(),
         {496, 1000},
         PageFill::lines,
         false,
         false,
         true,
         0.5,
         0.5,
         frame,
         {0, 93.5},
         {0, 83.1 * 0.5 - 1000.0 / 30 + 3}},
        {"no fill setting behaves like lines",
         oldPage(),
         {496, 1000},
         std::nullopt,
         false,
         false,
         true,
         0.5,
         0.5,
         frame,
         {0, 93.5},
         {0, 83.1 * 0.5 - 1000.0 / 30 + 3}},
        {"an opening page in a tall box is fitted",
         oldOpening(),
         {458, 1000},
         PageFill::lines,
         false,
         false,
         false,
         0.5,
         0.5,
         openingFrame,
         {0, 298},
         {0, 83.1 * 0.5 - 1000.0 / 30 + 3}},
        {"an opening page with its opening box",
         oldOpening(),
         {310, 1000},
         PageFill::lines,
         true,
         false,
         false,
         0.5,
         0.5,
         ltrbStripLayout(204, 204, 824, 816),
         {0, 347},
         {0, 83.1 * 0.5 - 1000.0 / 30 + 3}},
        {"full fills both ways",
         oldPage(),
         {496, 1000},
         PageFill::full,
         false,
         false,
         false,
         1000.0 / 1626,
         0.5,
         frame,
         {0, 0},
         {0, 83.1 * 0.5 - 1000.0 / 30 + 3}},
        {"full on an opening page is uniform",
         oldOpening(),
         {458, 1000},
         PageFill::full,
         false,
         false,
         false,
         0.5,
         0.5,
         openingFrame,
         {0, 298},
         {0, 83.1 * 0.5 - 1000.0 / 30 + 3}},
        {"stretch: 1.12 times the uniform scale",
         oldPage(),
         {1984, 1626},
         PageFill::stretch,
         false,
         false,
         false,
         1,
         1.12,
         frame,
         {(1984 - 992 * 1.12) / 2, 0},
         {}},
        {"stretch: never beyond the width ratio",
         oldPage(),
         {1041.6, 1626},
         PageFill::stretch,
         false,
         false,
         false,
         1,
         1.05,
         frame,
         {0, 0},
         {}},
        {"stretch in strips is uniform",
         oldPage(),
         {496, 1000},
         PageFill::stretch,
         false,
         false,
         true,
         0.5,
         0.5,
         frame,
         {0, 93.5},
         {0, 83.1 * 0.5 - 1000.0 / 30 + 3}},
        {"the 1405 ink box grown by 8 outside strips",
         oldPage(ltrbStripLayout(100, 100, 900, 1500)),
         {1984, 1626},
         std::nullopt,
         false,
         true,
         false,
         inkScale,
         1.12 * inkScale,
         ltrbStripLayout(92, 92, 908, 1508),
         {(1984 - 816 * 1.12 * inkScale) / 2, 0},
         {}},
        {"the grown ink box is cut to the frame",
         oldPage(ltrbStripLayout(15, 2, 900, 1630)),
         {1778, 1626},
         std::nullopt,
         false,
         true,
         false,
         1,
         1.12,
         ltrbStripLayout(19, 6, 908, 1632),
         {(1778 - 889 * 1.12) / 2, 0},
         {}},
        {"no ink box in strips",
         oldPage(ltrbStripLayout(100, 100, 900, 1500)),
         {496, 1000},
         std::nullopt,
         false,
         true,
         true,
         0.5,
         0.5,
         frame,
         {0, 93.5},
         {0, 83.1 * 0.5 - 1000.0 / 30 + 3}},
        {"a Shamarly page without grid values is one fitted line",
         shamarlyGeometry(shamarlyRow("text", std::nullopt, 80), shamarlyLines(), {}, {}),
         {443, 1000},
         PageFill::lines,
         false,
         false,
         false,
         0.5,
         0.5,
         ltrbStripLayout(0, 0, 886, 1377),
         {0, (1000 - 688.5) / 2},
         {}},
        {"a box without height lays out nothing",
         oldPage(),
         {800, 0},
         PageFill::lines,
         false,
         false,
         false,
         0,
         0,
         frame,
         {0, 0},
         {}},
        {"a frame without width lays out nothing",
         flat,
         {800, 600},
         PageFill::full,
         false,
         false,
         false,
         0,
         0,
         flat.frame,
         {0, 0},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const StripLayout layout(c.size, c.geometry, c.fill, c.useOpeningBox, c.stretch);
        EXPECT_EQ(layout.strips(), c.strips);
        EXPECT_NEAR(layout.scale(), c.scale, 1e-12);
        EXPECT_NEAR(layout.scaleX(), c.scaleX, 1e-12);
        // QRectF compares its edges with a small tolerance, so the grown and cut ink boxes need no
        // explicit margin here.
        EXPECT_EQ(layout.ink(), c.ink);
        EXPECT_NEAR(layout.offset().x(), c.offset.x(), 1e-9);
        EXPECT_NEAR(layout.offset().y(), c.offset.y(), 1e-9);
        EXPECT_NEAR(layout.pads().top, c.pads.top, 1e-9);
        EXPECT_NEAR(layout.pads().bottom, c.pads.bottom, 1e-9);
    }
}

TEST(StripLayoutTest, NothingLaidOutGivesNoNumberThatIsNotFinite) {
    // The sizes cover zero, negative and NaN widths. NaN makes every ordered comparison false, so
    // a guard that only asks whether the width is at most zero would let it through and spread it
    // into all later numbers.
    for (const QSizeF size : {QSizeF(0, 800), QSizeF(600, 0), QSizeF(0, 0), QSizeF(-5, 100), QSizeF(qQNaN(), 100)}) {
        SCOPED_TRACE(size.width());
        const StripLayout layout(size, oldPage(), PageFill::lines, false);
        EXPECT_EQ(layout.scale(), 0);
        EXPECT_FALSE(layout.strips());
        EXPECT_EQ(layout.indexAt(QPointF(10, 10), {ltrbStripLayout(19, 6, 500, 100)}, 5), std::nullopt);
        const QPointF page = layout.toPage(QPointF(10, 10));
        const QPointF screen = layout.toScreen(QPointF(300, 300), 2);
        for (const double v : {page.x(), page.y(), screen.x(), screen.y(), layout.rowCentre(3)})
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_GE(layout.rowAt(40), 0);
    }
    // The pads have guards of their own, since this function is also called without a layout:
    // first a frame without size, then a page without lines. Either would otherwise put a zero in
    // a divisor.
    EXPECT_EQ(stripPads({400, 900}, ltrbStripLayout(5, 5, 5, 5), 15, 50, 50), StripPads{});
    EXPECT_EQ(stripPads({400, 900}, ltrbStripLayout(0, 0, 100, 100), 0, 50, 50), StripPads{});
}

TEST(StripLayoutTest, BuildersGiveTheLineGrids) {
    // 1405: with 14 cuts the bands end at them; any other count gives the nominal bands.
    for (const int count : {0, 13, 14, 15}) {
        SCOPED_TRACE(count);
        const PageGeometry g = oldPageGeometry(oldCuts(count), false, {}, std::nullopt);
        ASSERT_EQ(g.lineCount(), 15);
        // The outer bands reach the frame's edges at 6 and 1632 instead of stopping at the first
        // or last nominal end, so no part of the frame is without a line.
        EXPECT_EQ(g.tops[0], 6);
        EXPECT_EQ(g.bottoms[14], 1632);
        const double end = count == 14 ? oldCuts()[4] : 8 + 5 * kOldPitch;
        EXPECT_DOUBLE_EQ(g.bottoms[4], end);
        EXPECT_DOUBLE_EQ(g.tops[5], end);
        // The centre is the same for all four counts: cuts move the band edges, never the place
        // where a line is centred.
        EXPECT_DOUBLE_EQ(g.centres[4], 8 + 4.5 * kOldPitch);
    }
    // Shamarly: a surah header at line 3 and the line after it share the slot 3.5.
    ShamarlyHeaderRow header;
    header.firstLine = 3;
    ShamarlyHeaderRow empty;  // a header without a first line is skipped
    const PageGeometry g = shamarlyGeometry(shamarlyRow("text", 100, 80), shamarlyLines(), {header, empty}, {});
    ASSERT_EQ(g.lineCount(), 15);
    EXPECT_EQ(g.slots.mid(2, 4), (QList<double>{2, 3.5, 3.5, 5}));
    EXPECT_DOUBLE_EQ(g.centres[3], 100 + 3.3 * 80);
    EXPECT_DOUBLE_EQ(g.centres[4], 100 + 3.3 * 80);
    EXPECT_EQ(g.tops[0], 0);
    EXPECT_EQ(g.tops[1], 140);
    EXPECT_EQ(g.bottoms[14], 1377);
    EXPECT_FALSE(g.opening);
    EXPECT_EQ(shamarlyGeometry(shamarlyRow("ornate", 100, 80), shamarlyLines(), {}, {}).frame,
              ltrbStripLayout(95, 325, 791, 1060));
    EXPECT_TRUE(shamarlyGeometry(shamarlyRow("ornate", 100, 80), shamarlyLines(), {}, {}).opening);
    // Without line rows there is nothing to band, so even valid grid values give the one-line
    // page.
    EXPECT_EQ(shamarlyGeometry(shamarlyRow("text", 100, 80), {}, {}, {}).lineCount(), 1);
}

// The first size lays the page out in strips and the second fits it, so the round trip is checked
// through both conversions.
TEST(StripLayoutTest, PagePointsComeBackFromTheScreen) {
    for (const QSizeF size : {QSizeF(496, 1000), QSizeF(1984, 1626)}) {
        const StripLayout layout(size, oldPage(), PageFill::lines, false);
        SCOPED_TRACE(layout.strips());
        for (int i = 0; i < 15; ++i) {
            const auto [top, bottom] = layout.band(i);
            // The points keep 30 percent from the band's top and 20 percent from its bottom.
            // toPage is not told the line and must find it from the screen row, which is only sure
            // to be line i for points well inside the band.
            for (const double y : {top + 0.3 * (bottom - top), layout.centre(i), bottom - 0.2 * (bottom - top)}) {
                const QPointF p(420, y);
                const QPointF back = layout.toPage(layout.toScreen(p, i));
                EXPECT_NEAR(back.x(), p.x(), 1e-9);
                EXPECT_NEAR(back.y(), p.y(), 1e-9);
            }
        }
    }
    // In strips a screen point between two rows lands in the band of the row its cut chooses.
    const StripLayout strips({496, 1000}, oldPage(), PageFill::lines, false);
    // Cut 3 is the boundary between rows 3 and 4, so half a pixel to either side must choose
    // different rows.
    const double cut = strips.screenCuts()[3];
    EXPECT_EQ(strips.rowAt(cut - 0.5), 3);
    EXPECT_EQ(strips.rowAt(cut + 0.5), 4);
    // Between two rows the screen shows space that belongs to no page position. The result is held
    // inside the chosen row's band, so a touch there cannot slip into the neighbouring line.
    EXPECT_LE(strips.toPage(QPointF(100, cut - 0.5)).y(), strips.band(3).second);
    EXPECT_GE(strips.toPage(QPointF(100, cut + 0.5)).y(), strips.band(4).first);
    EXPECT_EQ(strips.rowAt(-50), 0);
    EXPECT_EQ(strips.rowAt(5000), 14);
    // This takes a page coordinate, unlike rowAt above, and it too ends at the last line instead
    // of running past it.
    EXPECT_EQ(strips.lineOf(1e9), 14);
}

TEST(StripLayoutTest, ALineShowsItsOwnTallLettersAndNoneOfItsNeighbours) {
    // Line 0 has a tall letter reaching into line 1's band.
    const StripLayout layout({100, 400}, twoLinesStripLayout({{0, {ltrbStripLayout(40, 45, 60, 58)}}}), PageFill::lines,
                             false);
    ASSERT_TRUE(layout.strips());
    EXPECT_TRUE(layout.region(0).contains(QPointF(50, 55)));
    EXPECT_FALSE(layout.region(1).contains(QPointF(50, 55)));
    EXPECT_TRUE(layout.region(1).contains(QPointF(20, 55)));
    EXPECT_TRUE(layout.region(1).contains(QPointF(50, 70)));
    EXPECT_FALSE(layout.region(0).contains(QPointF(20, 55)));

    QImage page(100, 100, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        // The inner scope ends this painter before the image is read as the picture to lay out.
        QPainter p(&page);
        p.fillRect(ltrbStripLayout(40, 45, 60, 58), Qt::black);  // line 0's tall letter
        p.fillRect(ltrbStripLayout(10, 60, 30, 90), Qt::black);  // line 1's own ink
    }
    QImage screen(100, 400, QImage::Format_RGB32);
    screen.fill(Qt::white);
    {
        QPainter p(&screen);
        layout.paint(p, page, {});
    }
    // Rows are centred at 100 and 300: line 0 draws page y at y + 75, line 1 at y + 225.
    EXPECT_EQ(screen.pixelColor(50, 128), QColor(Qt::black));  // the tall letter with its line
    EXPECT_EQ(screen.pixelColor(50, 279), QColor(Qt::white));  // and not again with line 1
    EXPECT_EQ(screen.pixelColor(20, 300), QColor(Qt::black));
}

TEST(StripLayoutTest, LineCoversAreOneBarPerLine) {
    const QList<QRectF> boxes = {ltrbStripLayout(10, 10, 30, 40), ltrbStripLayout(50, 5, 70, 45),
                                 ltrbStripLayout(20, 60, 40, 90)};
    const StripLayout fitted({100, 100}, twoLinesStripLayout(), PageFill::lines, false);
    EXPECT_EQ(fitted.lineCover(boxes),
              (QList<QRectF>{ltrbStripLayout(10, 5, 70, 45), ltrbStripLayout(20, 55, 40, 95)}));
    // A half band wider than the band stays one unit inside it.
    PageGeometry wide = twoLinesStripLayout();
    wide.halfBand = 30;
    // Centre 25 with half band 30 would span -5 to 55; it is held to 1 to 49, which keeps
    // neighbouring bars from touching.
    EXPECT_EQ(StripLayout({100, 100}, wide, PageFill::lines, false).lineCover(boxes),
              (QList<QRectF>{ltrbStripLayout(10, 1, 70, 49), ltrbStripLayout(20, 51, 40, 99)}));
}

TEST(StripLayoutTest, IndexAtFindsTheBoxUnderTheFinger) {
    const QRectF a = ltrbStripLayout(10, 10, 30, 40), b = ltrbStripLayout(50, 10, 70, 40);
    // These two overlap between x 20 and 60, with centres at 35 and 50. A point at x 30 is 5 from
    // the first centre and 20 from the second, so the first wins; at x 55 the distances swap.
    const QRectF c = ltrbStripLayout(10, 60, 60, 90), d = ltrbStripLayout(20, 60, 80, 90);
    const QList<QRectF> page = {a, b, c, d};
    struct Case {
        const char* what;
        PageGeometry geometry;
        QPointF point;
        QList<QRectF> rects;
        // The tolerance limits hits beyond the outer ends of a line's boxes, not in the gaps
        // between them: x 42 is 8 from the nearer box and is still hit with a tolerance of 4,
        // while x 5, only 5 before the first box, is not.
        double tolerance;
        std::optional<qsizetype> index;
    };
    // Opening pages are hit by rows of their boxes.
    const std::vector<Case> cases = {
        {"no boxes", twoLinesStripLayout(), {20, 20}, {}, 4, std::nullopt},
        {"beside the line's boxes beyond the tolerance", twoLinesStripLayout(), {5, 25}, page, 4, std::nullopt},
        {"beside the line's boxes within the tolerance", twoLinesStripLayout(), {5, 25}, page, 6, 0},
        {"above the laid-out page", twoLinesStripLayout(), {20, -5}, page, 4, std::nullopt},
        {"between two boxes the nearer one", twoLinesStripLayout(), {42, 25}, page, 4, 1},
        {"inside two boxes the nearer centre", twoLinesStripLayout(), {30, 75}, page, 4, 2},
        {"inside two boxes the other nearer centre", twoLinesStripLayout(), {55, 75}, page, 4, 3},
        {"a full tie: the earlier box", twoLinesStripLayout(), {20, 20}, {a, a}, 4, 0},
        {"an opening page: the row under the point", twoLinesStripLayout({}, true), {65, 80}, page, 4, 3},
        {"an opening page: above the first row", twoLinesStripLayout({}, true), {20, 3}, page, 4, std::nullopt},
        {"an opening page: below the last row within the tolerance",
         twoLinesStripLayout({}, true),
         {30, 93},
         page,
         4,
         2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // The box has the page's own size, so the scale is 1 with no offset, and the points in the
        // cases can be read as page coordinates.
        const StripLayout layout({100, 100}, k.geometry, PageFill::lines, false);
        EXPECT_EQ(layout.indexAt(k.point, k.rects, k.tolerance), k.index);
    }
}

TEST(StripLayoutTest, RowsOfLooseBoxes) {
    EXPECT_TRUE(rowsOf({}).isEmpty());
    const QList<QRectF> rows = rowsOf({ltrbStripLayout(0, 100, 10, 120), ltrbStripLayout(20, 12, 30, 28),
                                       ltrbStripLayout(40, 10, 50, 30), ltrbStripLayout(60, 104, 70, 118)});
    // The boxes arrive out of order and with uneven heights. Those that overlap vertically join
    // into one rectangle around them all, and the rows come out from top to bottom: 12 to 28 and
    // 10 to 30 become 10 to 30.
    EXPECT_EQ(rows, (QList<QRectF>{ltrbStripLayout(20, 10, 50, 30), ltrbStripLayout(0, 100, 70, 120)}));
}

}  // namespace
}  // namespace norvex
