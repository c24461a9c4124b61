/*
 * Checks the ornament painters by what they draw. Shapes, pens and brushes are examined through a
 * recording paint device that keeps each drawing step in order, while coverage, blur and
 * transparency are examined as pixels of a real image. Many checks therefore address a step by its
 * index, so adding or reordering drawing steps in a painter shifts them. The shouldRepaint rules
 * are tested by themselves and again through PainterCache, which relies on them to decide when to
 * draw anew.
 */
#include "core/ui/contrast.h"
#include "core/ui/painters/arch_painters.h"
#include "core/ui/painters/corner_pixels_painter.h"
#include "core/ui/painters/dome_painter.h"
#include "core/ui/painters/girih_painter.h"
#include "core/ui/painters/kaaba_painter.h"
#include "core/ui/painters/ornament_paths.h"
#include "core/ui/painters/painter_cache.h"
#include "core/ui/painters/ring_painter.h"
#include "core/ui/painters/sky_painter.h"
#include "core/ui/painters/star_painter.h"
#include "core/ui/painters/tazhib_painter.h"

#include "core/ui/ui_test_support.h"

#include <QImage>
#include <QLinearGradient>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

namespace norvex {
namespace {

using Drawn = test::RecordingPaintDevice::Drawn;

template <typename P>
std::vector<Drawn> record(const P& painter, QSizeF size) {
    // The device is declared before the painter so that it outlives it, as QPainter requires, and
    // the painter is ended before the recorded steps are read.
    test::RecordingPaintDevice device;
    QPainter p(&device);
    painter.paint(p, size);
    p.end();
    return device.drawn();
}

template <typename P>
QImage render(const P& painter, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents. Starting from transparent also lets tests take alpha 0
    // as proof that nothing was drawn at a pixel.
    image.fill(Qt::transparent);
    QPainter p(&image);
    painter.paint(p, QSizeF(size));
    p.end();
    return image;
}

// The vertices of the first closed polygon of a path.
QPolygonF vertices(const QPainterPath& path) {
    // value(0) gives an empty polygon for an empty path, so a missing shape shows up as a wrong
    // size and not as a bad index.
    QPolygonF polygon = path.toSubpathPolygons().value(0);
    // A closed subpath repeats its first point at the end. It is removed so that a four-sided face
    // counts 4 vertices and not 5.
    if (polygon.size() > 1 && polygon.first() == polygon.last()) polygon.removeLast();
    return polygon;
}

void expectNear(QPointF actual, QPointF expected, double tolerance = 1e-6) {
    // The tolerance applies to x and y separately, not to the distance between the points.
    EXPECT_NEAR(actual.x(), expected.x(), tolerance);
    EXPECT_NEAR(actual.y(), expected.y(), tolerance);
}

bool nearOrnament(const QColor& a, const QColor& b, int tolerance = 2) {
    // Compares each channel, alpha included, since blending and premultiplied storage can round a
    // colour by a small amount.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

TEST(OrnamentPainterTest, StarPathVertices) {
    const QPolygonF star = vertices(starPath(QPointF(50, 50), 40));
    // Eight points give 16 vertices, outer and inner in turn, 22.5 degrees apart and starting at
    // the top.
    ASSERT_EQ(star.size(), 16);
    expectNear(star[0], QPointF(50, 10));
    // The first inner vertex is one step clockwise from the top: -90 + 22.5 = -67.5 degrees, at
    // 0.765 of the outer radius.
    const double a = -67.5 * std::numbers::pi / 180;
    expectNear(star[1], QPointF(50 + 0.765 * 40 * std::cos(a), 50 + 0.765 * 40 * std::sin(a)));
    expectNear(star[4], QPointF(90, 50));  // a quarter turn clockwise: east
    EXPECT_EQ(vertices(starPath(QPointF(0, 0), 10, 5, 0.5)).size(), 10);
}

TEST(OrnamentPainterTest, ArchPathShoulder) {
    const struct {
        QSizeF size;
        double ratio, shoulder;
    } cases[] = {{{100, 300}, 0.5, 50}, {{100, 50}, 0.5, 30}};
    // The shoulder is the ratio times the width, 0.5 * 100 = 50, while there is height for it. In
    // the box only 50 high that would reach the bottom, and it is held at 30.
    for (const auto& c : cases) {
        const QPainterPath arch = archPath(c.size, c.ratio);
        // QPainterPath stores a curve as three elements, two control points and an end point.
        // After the start and the left side at 0 and 1, the first curve ends at 4, the second at
        // 7, and the right side at 8.
        ASSERT_GE(arch.elementCount(), 9);
        expectNear(arch.elementAt(0), QPointF(0, c.size.height()));
        expectNear(arch.elementAt(1), QPointF(0, c.shoulder));
        expectNear(arch.elementAt(2), QPointF(0, 0.45 * c.shoulder));   // first control point
        expectNear(arch.elementAt(4), QPointF(c.size.width() / 2, 0));  // the apex
        expectNear(arch.elementAt(7), QPointF(c.size.width(), c.shoulder));
        expectNear(arch.elementAt(8), QPointF(c.size.width(), c.size.height()));
    }
}

TEST(OrnamentPainterTest, StarPainterFillsStrokesAndRings) {
    const StarPainter star{rgb(0x224466), rgb(0xD9AE4E)};
    const auto drawn = record(star, QSizeF(60, 40));
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_TRUE(drawn[0].filled());
    EXPECT_EQ(drawn[0].brush.color(), rgb(0x224466));
    EXPECT_NEAR(drawn[0].path.boundingRect().height(), 40, 1e-6);  // R is half the shorter side
    EXPECT_EQ(drawn[1].pen.widthF(), 1.2);
    EXPECT_EQ(drawn[1].pen.color(), rgb(0xD9AE4E));
    EXPECT_EQ(drawn[2].pen.widthF(), 0.8);
    EXPECT_NEAR(drawn[2].pen.color().alphaF(), 0.55, 1e-3);
    // R is 20 in a box of 60 by 40, so the inner ring of radius 0.58 R measures 23.2 across.
    EXPECT_NEAR(drawn[2].path.boundingRect().width(), 2 * 0.58 * 20, 1e-3);
}

TEST(OrnamentPainterTest, RepaintRules) {
    const QColor a = rgb(0x111111);
    const QColor b = rgb(0x222222);
    // The painter is put in parentheses because the macro would otherwise split its arguments at
    // the comma inside the braces.
    EXPECT_FALSE((StarPainter{a, b}).shouldRepaint(StarPainter{a, b}));
    EXPECT_TRUE((StarPainter{a, a}).shouldRepaint(StarPainter{a, b}));
    EXPECT_FALSE((ArchBorder{a, 0.5, 4}).shouldRepaint(ArchBorder{a, 0.3, 8}));  // shoulder and inset alone
    EXPECT_TRUE((ArchBorder{b, 0.3, 8}).shouldRepaint(ArchBorder{a, 0.3, 8}));
    // The last value alone does not ask for a repaint, but the cell size in the next line does.
    EXPECT_FALSE((GirihPainter{a, 56, 2}).shouldRepaint(GirihPainter{a, 56, 1}));
    EXPECT_TRUE((GirihPainter{a, 40, 1}).shouldRepaint(GirihPainter{a, 56, 1}));
    EXPECT_TRUE((Ring{0.5, 5, a, b}).shouldRepaint(Ring{0.25, 5, a, b}));
    EXPECT_FALSE((Ring{0.5, 5, a, b}).shouldRepaint(Ring{0.5, 5, a, b}));
    EXPECT_TRUE((TazhibPainter{a, a}).shouldRepaint(TazhibPainter{a, b}));
    // As with the border, the shoulder alone does not ask, while a change in the shadow itself,
    // here its offset, does.
    EXPECT_FALSE((ArchShadow{{a, {0, 4}, 8}, 0.3}).shouldRepaint(ArchShadow{{a, {0, 4}, 8}, 0.5}));
    EXPECT_TRUE((ArchShadow{{a, {0, 6}, 8}, 0.3}).shouldRepaint(ArchShadow{{a, {0, 4}, 8}, 0.3}));
    // The outline colour is not compared in these two painters, so going from no outline to one
    // does not ask for a repaint.
    EXPECT_FALSE(KaabaPainter{a}.shouldRepaint(KaabaPainter{}));
    EXPECT_FALSE(DomePainter{a}.shouldRepaint(DomePainter{}));
    EXPECT_FALSE(CornerPixelsPainter{}.shouldRepaint(CornerPixelsPainter{}));
    EXPECT_FALSE(ArchClipper{0.3}.shouldReclip(ArchClipper{0.6}));
}

TEST(OrnamentPainterTest, KaabaFacesAndOutline) {
    // A box twice as high as it is wide keeps the two scales apart: the front corner at (10, 60)
    // is 0.1 of the width and 0.3 of the height, and a mix-up of the two would show.
    const auto plain = record(KaabaPainter{}, QSizeF(100, 200));
    ASSERT_EQ(plain.size(), 5u);  // three faces, the band, the door
    EXPECT_EQ(plain[0].brush.color(), rgb(0x1A1714));
    EXPECT_EQ(plain[1].brush.color(), rgb(0x2E2924));
    EXPECT_EQ(plain[2].brush.color(), rgb(0x45403A));
    const QPolygonF front = vertices(plain[0].path);
    ASSERT_EQ(front.size(), 4);
    expectNear(front[0], QPointF(10, 60));
    expectNear(front[2], QPointF(62, 188));
    EXPECT_EQ(plain[3].pen.color(), rgb(0xD9AE4E));
    EXPECT_NEAR(plain[3].pen.widthF(), 0.055 * 200, 1e-9);
    EXPECT_EQ(plain[4].brush.color(), rgb(0xD9AE4E));

    const auto outlined = record(KaabaPainter{rgb(0xFFFFFF)}, QSizeF(100, 200));
    ASSERT_EQ(outlined.size(), 8u);
    // Steps 5 to 7 outline the three faces. They come after the band and the door, so the outline
    // lies on top of the fills.
    for (std::size_t i = 5; i < 8; ++i) {
        EXPECT_EQ(outlined[i].pen.color(), rgb(0xFFFFFF));
        EXPECT_EQ(outlined[i].pen.widthF(), 1);
        EXPECT_FALSE(outlined[i].filled());
    }
}

TEST(OrnamentPainterTest, DomeGradientWindowsAndOutline) {
    const auto plain = record(DomePainter{}, QSizeF(100, 100));
    int windows = 0;
    // The windows and the dome are found by their brush and not by index, so the order of the
    // steps before the crescent does not matter. The pointer stays valid because `plain` is not
    // changed afterwards.
    const Drawn* dome = nullptr;
    for (const Drawn& d : plain) {
        if (d.filled() && d.brush.color() == rgb(0xBFE3CD)) ++windows;
        if (d.brush.style() == Qt::LinearGradientPattern) dome = &d;
        EXPECT_FALSE(d.stroked() && d.pen.widthF() == 1) << "no outline without one";
    }
    EXPECT_EQ(windows, 4);
    ASSERT_TRUE(dome);
    // The cast relies on the brush style tested in the loop, since only a linear gradient pattern
    // carries a QLinearGradient.
    const auto* gradient = static_cast<const QLinearGradient*>(dome->brush.gradient());
    EXPECT_EQ(gradient->start(), QPointF(0, 0));
    EXPECT_EQ(gradient->finalStop(), QPointF(100, 100));
    ASSERT_EQ(gradient->stops().size(), 3);
    EXPECT_EQ(gradient->stops()[1], qMakePair(0.5, rgb(0x2E8B5A)));
    const QRectF domeBox = dome->path.boundingRect();
    EXPECT_NEAR(domeBox.top(), 16 + 0.0, 1.5);  // the apex at 0.16 h
    EXPECT_NEAR(domeBox.bottom(), 67, 1e-6);

    // The crescent: gold, inside the circle of diameter 0.14 w around (50, 5), with a bite out.
    const Drawn& crescent = plain[plain.size() - 1];
    EXPECT_EQ(crescent.brush.color(), rgb(0xD9AE4E));
    // Both points lie within the radius of 7 around (50, 5): this one is about 6.1 away and the
    // next about 4.5. Only the second falls in the bite.
    EXPECT_TRUE(crescent.path.contains(QPointF(44, 6)));
    EXPECT_FALSE(crescent.path.contains(QPointF(54, 3)));

    const auto outlined = record(DomePainter{rgb(0x000000)}, QSizeF(100, 100));
    // The outline adds exactly one step, the last one, and it follows the dome alone: its box
    // equals the dome's.
    ASSERT_EQ(outlined.size(), plain.size() + 1);
    EXPECT_EQ(outlined.back().pen.widthF(), 1);
    EXPECT_EQ(outlined.back().path.boundingRect(), domeBox);
}

TEST(OrnamentPainterTest, GirihTilesStarsOverTheBox) {
    const auto drawn = record(GirihPainter{rgb(0x445566), 56, 1}, QSizeF(100, 100));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].pen.widthF(), 1);
    // Centres are rounded to whole pixels so that tiny floating point differences do not split one
    // star into two set entries. Being sets, they show where stars stand but not whether one was
    // drawn twice.
    std::set<std::pair<int, int>> big;
    std::set<std::pair<int, int>> small;
    for (const QPolygonF& star : drawn[0].path.toSubpathPolygons()) {
        const QRectF box = star.boundingRect();
        const std::pair centre{int(std::lround(box.center().x())), int(std::lround(box.center().y()))};
        (box.height() > 40 ? big : small).insert(centre);
    }
    std::set<std::pair<int, int>> expectedBig;
    std::set<std::pair<int, int>> expectedSmall;
    // The grid goes on past the box of 100. A big star at 112 is more than 40 high, so it still
    // reaches back over the edge, and stopping at 56 would leave a gap there.
    for (int y : {0, 56, 112})
        for (int x : {0, 56, 112}) expectedBig.insert({x, y});
    // The small stars sit in the middle of the cells, half of 56 further on: 28, 84 and 140.
    for (int y : {28, 84, 140})
        for (int x : {28, 84, 140}) expectedSmall.insert({x, y});
    EXPECT_EQ(big, expectedBig);
    EXPECT_EQ(small, expectedSmall);
}

TEST(OrnamentPainterTest, GirihWithoutACellDrawsNothing) {
    // A cell of 0 gives no step to move along the box, so the painter has to leave before it tiles
    // anything.
    EXPECT_TRUE(record(GirihPainter{rgb(0x445566), 0, 1}, QSizeF(100, 100)).empty());
}

TEST(OrnamentPainterTest, TazhibLeavesAndDots) {
    const auto drawn = record(TazhibPainter{rgb(0xD9AE4E), rgb(0x7A4A26)}, QSizeF(100, 10));
    ASSERT_EQ(drawn.size(), 4u);  // two rules, the leaves, the dots
    EXPECT_EQ(drawn[0].path.boundingRect().top(), 0);
    EXPECT_EQ(drawn[1].path.boundingRect().top(), 10);
    std::vector<int> leaves;
    for (const QPolygonF& leaf : drawn[2].path.toSubpathPolygons())
        leaves.push_back(int(std::lround(leaf.boundingRect().center().x())));
    // Leaves stand 14 apart from 7, with the dots halfway between them. The next leaf would be at
    // 105, outside the width of 100, while the last dot at 98 with its radius of 1.2 still fits.
    EXPECT_EQ(leaves, (std::vector<int>{7, 21, 35, 49, 63, 77, 91}));
    std::vector<int> dots;
    for (const QPolygonF& dot : drawn[3].path.toSubpathPolygons()) {
        dots.push_back(int(std::lround(dot.boundingRect().center().x())));
        EXPECT_NEAR(dot.boundingRect().width(), 2.4, 1e-6);
    }
    EXPECT_EQ(dots, (std::vector<int>{14, 28, 42, 56, 70, 84, 98}));
    EXPECT_EQ(drawn[3].brush.color(), rgb(0x7A4A26));
}

TEST(OrnamentPainterTest, SkyIsTheSameOnEveryPaint) {
    const SkyPainter sky{rgb(0xF3EAD6)};
    const auto first = record(sky, QSizeF(300, 200));
    // The second recording has to give the same paths, since stars placed anew on each paint would
    // jump whenever the widget is redrawn.
    const auto second = record(sky, QSizeF(300, 200));
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].path, second[0].path);
    EXPECT_EQ(first[1].path, second[1].path);
    const auto faint = first[0].path.toSubpathPolygons();
    const auto bright = first[1].path.toSubpathPolygons();
    // The faint and the bright stars share one total of 70, so a star that becomes bright is
    // missing from the faint path.
    EXPECT_EQ(faint.size() + bright.size(), 70u);
    EXPECT_GE(bright.size(), 3u);  // about one in ten
    EXPECT_LE(bright.size(), 14u);
    EXPECT_NEAR(first[0].brush.color().alphaF(), 0.25, 1e-3);
    EXPECT_NEAR(first[1].brush.color().alphaF(), 0.55, 1e-3);
    EXPECT_NEAR(bright[0].boundingRect().height(), 6.4, 1e-6);
    EXPECT_NEAR(faint[0].boundingRect().height(), 2.8, 1e-6);
    // Star centres stay in the sky but their points may pass its edge. Half of a faint star's
    // height is 1.4, which the margin of 2 covers.
    for (const auto& star : faint) EXPECT_TRUE(QRectF(-2, -2, 304, 204).contains(star.boundingRect()));
    // A sky twice as big spreads the same stars twice as far.
    const auto big = record(sky, QSizeF(600, 400));
    expectNear(big[0].path.toSubpathPolygons()[0].boundingRect().center(), faint[0].boundingRect().center() * 2, 1e-6);
}

TEST(OrnamentPainterTest, RingShowsProgressClockwiseFromTheTop) {
    const QColor colour = rgb(0xD9AE4E);
    const QColor track = rgb(0x334455);
    // Each point lies about 47 from the centre, inside the band of width 5 along the edge of the
    // box. The two diagonal points separate a quarter from what comes before and after it.
    const QPoint top(50, 2), right(97, 50), bottom(50, 97), left(2, 50), upperRight(83, 17), lowerRight(83, 83);
    const struct {
        // At 0.25 the top is in neither list, because the arc begins there.
        double progress;
        std::vector<QPoint> coloured, tracked;
    } cases[] = {{0, {}, {top, right, bottom, left}},
                 {0.25, {upperRight, right}, {bottom, left, lowerRight}},
                 {1, {top, right, bottom, left, lowerRight}, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        const QImage image = render(Ring{c.progress, 5, colour, track}, QSize(100, 100));
        for (const QPoint& p : c.coloured)
            EXPECT_TRUE(nearOrnament(image.pixelColor(p), colour)) << p.x() << "," << p.y();
        for (const QPoint& p : c.tracked)
            EXPECT_TRUE(nearOrnament(image.pixelColor(p), track)) << p.x() << "," << p.y();
        // The middle stays clear, so the ring is a stroke and not a filled disc.
        EXPECT_EQ(image.pixelColor(50, 50).alpha(), 0);
    }
}

TEST(OrnamentPainterTest, ArchBorderDrawsTwoOutlines) {
    const auto drawn = record(ArchBorder{rgb(0xA9781F), 0.4, 6}, QSizeF(120, 200));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].pen.widthF(), 1.2);
    EXPECT_EQ(drawn[0].path, archPath(QSizeF(120, 200), 0.4));
    EXPECT_EQ(drawn[1].pen.widthF(), 0.7);
    // The inner outline is moved in by 6 on every side: 120 - 12 = 108 wide and 200 - 12 = 188
    // high.
    EXPECT_EQ(drawn[1].path.boundingRect(), QRectF(6, 6, 108, 188));
    // The clip and the outer outline are the same path, so clipped content ends exactly where the
    // border runs.
    EXPECT_EQ(ArchClipper{0.4}.clip(QSizeF(120, 200)), archPath(QSizeF(120, 200), 0.4));
}

TEST(OrnamentPainterTest, ArchShadowIsOffsetAndSoft) {
    const DropShadow shadow{QColor(0, 0, 0, 200), QPointF(0, 10), 10};
    EXPECT_NEAR(shadow.sigma(), 0.57735 * 10 + 0.5, 1e-9);
    // The arch of 200 by 200 is drawn at (50, 50), which leaves room around it for the blur and
    // the offset to be measured.
    QImage image(300, 320, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.translate(50, 50);
        ArchShadow{shadow, 0.3}.paint(p, QSizeF(200, 200));
    }
    EXPECT_NEAR(image.pixelColor(150, 200).alpha(), 200, 3);   // deep inside
    // A blurred straight edge has half the full strength at the edge itself, 100 of 200. The
    // tolerance is wide because the value changes fast there: sigma is about 6.3 pixels.
    EXPECT_NEAR(image.pixelColor(150, 260).alpha(), 100, 25);  // the bottom edge, moved down by 10: half
    // 25 pixels beyond the moved edge is about four sigma, where almost nothing of the shadow is
    // left.
    EXPECT_LT(image.pixelColor(150, 285).alpha(), 10);         // well past the blur
    EXPECT_GT(image.pixelColor(47, 200).alpha(), 20);          // the blur spills past the side
    // Just outside the side edge at 50 the strength has to be below the half that it has on the
    // edge.
    EXPECT_LT(image.pixelColor(47, 200).alpha(), 100);
}

TEST(OrnamentPainterTest, CornerPixelsAreNearlyTransparentBlack) {
    const QImage image = render(CornerPixelsPainter{}, QSize(20, 10));
    // The corners of an image of 20 by 10 are at 19 and 9, the last valid pixels. Alpha 1 of 255
    // differs from untouched pixels but cannot be seen.
    for (const QPoint corner : {QPoint(0, 0), QPoint(19, 0), QPoint(0, 9), QPoint(19, 9)})
        EXPECT_EQ(qAlpha(image.pixel(corner)), 1) << corner.x() << "," << corner.y();
    // The direct neighbour of a corner is still clear, so each mark is a single pixel.
    EXPECT_EQ(qAlpha(image.pixel(1, 0)), 0);
    EXPECT_EQ(qAlpha(image.pixel(10, 5)), 0);
}

TEST(OrnamentPainterTest, CacheRedrawsOnlyWhenThePainterAsks) {
    PainterCache<ArchBorder> cache;
    const QColor gold = rgb(0xA9781F);
    // The first call has nothing stored and always draws; the two that follow must reuse its
    // pixmap. The counts below add up over the whole test, so the order of the calls matters.
    cache.pixmap(ArchBorder{gold, 0.3, 4}, QSizeF(80, 120), 1);
    cache.pixmap(ArchBorder{gold, 0.3, 4}, QSizeF(80, 120), 1);
    cache.pixmap(ArchBorder{gold, 0.5, 8}, QSizeF(80, 120), 1);  // shoulder and inset do not ask
    EXPECT_EQ(cache.renders(), 1);
    cache.pixmap(ArchBorder{rgb(0x000000), 0.3, 4}, QSizeF(80, 120), 1);
    EXPECT_EQ(cache.renders(), 2);
    // The painter and the size are unchanged, and the new pixel ratio alone forces a redraw. At
    // ratio 2 the pixmap holds 160 by 240 real pixels and still covers 80 by 120 in layout units.
    const QPixmap& big = cache.pixmap(ArchBorder{rgb(0x000000), 0.3, 4}, QSizeF(80, 120), 2);
    EXPECT_EQ(cache.renders(), 3);
    EXPECT_EQ(big.size(), QSize(160, 240));
    EXPECT_EQ(big.deviceIndependentSize(), QSizeF(80, 120));
}

}  // namespace
}  // namespace norvex
