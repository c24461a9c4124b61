/*
 * Checks the shapes and painters of a page turn by numbers and sampled pixels, with no widget or
 * pager involved. Folds, curls and leaves are built from a page size, a reading direction and a
 * progress; their paths are then measured with areaOf, or their matrices are applied to chosen
 * points. Right-to-left puts the spine on the right edge and left-to-right on the left, which is
 * why several tests loop over both. The painting tests draw into an image and read it back once
 * the painter is gone.
 */
#include "features/mushaf/presentation/widgets/page_turn/page_turn_clips.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_painters.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_shapes.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace norvex {
namespace {

// Both sides are multiples of 4, the sampling step of areaOf, so its grid fits the page without
// remainder: 75 columns by 115 rows.
constexpr QSizeF kPage(300, 460);

// Each axis is compared by itself, so two points that pass may be almost eps * sqrt(2) apart.
bool nearPageTurnGeometry(QPointF a, QPointF b, double eps = 1e-6) {
    return std::abs(a.x() - b.x()) < eps && std::abs(a.y() - b.y()) < eps;
}

double dot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

double areaOf(const QPainterPath& path) {
    // Counts 1 x 1 cells whose centre lies in the path: enough to tell empty, part and whole.
    double cells = 0;
    // The grid is fixed to kPage, from (0.5, 0.5) to (296.5, 456.5), so a path made for a larger
    // page is measured in that corner alone and can still give 1.
    for (int y = 0; y < int(kPage.height()); y += 4)
        for (int x = 0; x < int(kPage.width()); x += 4)
            if (path.contains(QPointF(x + 0.5, y + 0.5))) ++cells;
    // A path over the whole grid holds 75 * 115 = 8625 points and gives exactly 1. A strip thinner
    // than 4 units can slip between the points and give 0.
    return cells / ((kPage.width() / 4) * (kPage.height() / 4));
}

TEST(PageTurnGeometry, FoldReflectionFixesTheFoldLineAndIsItsOwnInverse) {
    for (const bool rtl : {false, true})
        for (const double t : {0.1, 0.37, 0.5, 0.8}) {
            const Fold fold(kPage, rtl, t);
            const QTransform r = fold.reflection();
            SCOPED_TRACE(QStringLiteral("rtl %1 t %2").arg(rtl).arg(t).toStdString());
            // Points on the fold line must stay put, or the folded part would come apart from the
            // flat part along the crease.
            EXPECT_TRUE(nearPageTurnGeometry(r.map(fold.top), fold.top));
            EXPECT_TRUE(nearPageTurnGeometry(r.map(fold.bottom), fold.bottom));
            EXPECT_TRUE(nearPageTurnGeometry(r.map(fold.middle()), fold.middle()));
            for (const QPointF p : {QPointF(0, 0), QPointF(120, 40), QPointF(299, 460)})
                EXPECT_TRUE(nearPageTurnGeometry(r.map(r.map(p)), p, 1e-6));
            // The spineward normal points to the spine side.
            EXPECT_EQ(fold.spineward().x() > 0, rtl);
        }
}

TEST(PageTurnGeometry, FoldTopRestsOnTheSpineFromFiveSixthsWhileTheBottomMoves) {
    for (const bool rtl : {false, true}) {
        double lastBottom = -1;
        for (const double t : {5.0 / 6, 0.9, 0.95, 1.0}) {
            const Fold fold(kPage, rtl, t);
            EXPECT_DOUBLE_EQ(fold.top.x(), spineX(kPage.width(), rtl)) << t;
            // The first pass compares with the start value -1, later ones with the step before, so
            // a bottom that rests during two successive steps fails.
            EXPECT_NE(fold.bottom.x(), lastBottom);
            lastBottom = fold.bottom.x();
        }
        EXPECT_LT(std::abs(Fold(kPage, rtl, 0.8).top.x() - spineX(kPage.width(), rtl)), kPage.width());
        // At 0.8, just short of 5/6 = 0.833, the top must still be off the spine, so the test also
        // fails if it arrives too early.
        EXPECT_NE(Fold(kPage, rtl, 0.8).top.x(), spineX(kPage.width(), rtl));
    }
}

TEST(PageTurnGeometry, CurlTouchesTheLowerFreeCornerAtZeroAndPassesTheOppositeCornerByARadiusAtOne) {
    for (const bool rtl : {false, true}) {
        const QPointF lowerFree(freeEdgeX(kPage.width(), rtl), kPage.height());
        const QPointF upperSpine(spineX(kPage.width(), rtl), 0);
        const CurlGeometry start(kPage, rtl, 0);
        // The axis is held as a distance along the normal: a point lies on it when its dot product
        // with the normal equals `axis`. That reading needs a normal of length 1, which is checked
        // below for the end of the turn.
        EXPECT_NEAR(start.axis, dot(lowerFree, start.normal), 1e-9);
        EXPECT_NEAR(start.radius, 0.12 * kPage.width(), 1e-12);
        const CurlGeometry end(kPage, rtl, 1);
        EXPECT_NEAR(end.axis + end.radius, dot(upperSpine, end.normal), 1e-9);
        EXPECT_NEAR(std::hypot(end.normal.x(), end.normal.y()), 1.0, 1e-12);

        EXPECT_EQ(areaOf(Beyond{start}.path(kPage)), 0.0);
        EXPECT_GT(areaOf(Beyond{end}.path(kPage)), 0.99);
        const double middle = areaOf(Beyond{CurlGeometry(kPage, rtl, 0.5)}.path(kPage));
        EXPECT_GT(middle, 0.0);
        EXPECT_LT(middle, 1.0);
    }
}

TEST(PageTurnGeometry, ClipsKeepTheirPathWhileTheTestedFieldsAreEqual) {
    ClipCache<FoldClip> folds;
    const Fold fold(kPage, true, 0.4);
    folds.pathFor(FoldClip{fold, true}, kPage);
    // A Fold built anew from the same values must hit the cache, so clips are compared by value
    // and not by identity.
    folds.pathFor(FoldClip{Fold(kPage, true, 0.4), true}, kPage);
    EXPECT_EQ(folds.made(), 1);
    folds.pathFor(FoldClip{fold, false}, kPage);
    EXPECT_EQ(folds.made(), 2);
    // Only the progress differs from the request before, the flag staying false, so this shows
    // that the fold itself is compared too.
    folds.pathFor(FoldClip{Fold(kPage, true, 0.5), false}, kPage);
    EXPECT_EQ(folds.made(), 3);

    ClipCache<Uncovered> uncovered;
    uncovered.pathFor(Uncovered{-0.3, false}, kPage);
    uncovered.pathFor(Uncovered{-0.3, false}, kPage);
    EXPECT_EQ(uncovered.made(), 1);
    uncovered.pathFor(Uncovered{-0.3, true}, kPage);
    EXPECT_EQ(uncovered.made(), 2);

    ClipCache<Beyond> beyond;
    beyond.pathFor(Beyond{CurlGeometry(kPage, false, 0.2)}, kPage);
    beyond.pathFor(Beyond{CurlGeometry(kPage, false, 0.2)}, kPage);
    // The clip is the same but the size is not. The path depends on both, so reusing the first one
    // here would clip to the wrong page.
    beyond.pathFor(Beyond{CurlGeometry(kPage, false, 0.2)}, QSizeF(200, 300));
    EXPECT_EQ(beyond.made(), 2);

    EXPECT_TRUE(RectClip{QRectF()}.path(kPage).isEmpty());
    const SpreadStill still{QRectF(0, 0, 300, 460), QTransform(), QRectF(150, 0, 150, 460)};
    // The cut at x = 150 leaves 38 sample columns on its left and 37 on its right, so a half
    // measures 0.507 or 0.493; the tolerance covers that.
    EXPECT_NEAR(areaOf(still.path(kPage)), 0.5, 0.02);
}

TEST(PageTurnGeometry, DegenerateItemsAndEdgeOnLeavesDrawNothing) {
    // An item without area, and a fold line of zero length.
    const Fold flat(QSizeF(300, 0), false, 0.5);
    EXPECT_FALSE(flat.valid());
    EXPECT_TRUE(flat.reflection().isIdentity());
    EXPECT_TRUE(flat.flap().isEmpty());
    EXPECT_TRUE(std::isfinite(flat.spineward().x()));
    EXPECT_FALSE(leafDrawable(QSizeF(0, 0), leafMatrix(QSizeF(0, 0), false, -0.5)));

    // A page wider than 1 / 0.0008 seen edge-on divides by zero or less at its free edge.
    const QSizeF wide(1280, 820);
    EXPECT_TRUE(leafDrawable(wide, leafMatrix(wide, false, -0.5)));
    // At the free edge the perspective divisor is 1 - 1280 * 0.0008 = -0.024, which would throw
    // the edge to the far side of the eye. For the 300 wide page it would be 0.76.
    EXPECT_FALSE(leafDrawable(wide, leafMatrix(wide, false, -1)));
    EXPECT_FALSE(leafDrawable(wide, leafMatrix(wide, true, -1)));
    EXPECT_NEAR(areaOf(Uncovered{-1, false}.path(wide)), 1.0, 1e-9);

    QImage image(wide.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The scope ends the painter before the pixels are read. The shadows are tried both
        // edge-on (-1) and at rest (0), the folds at progress 0 and without height.
        QPainter p(&image);
        LeafShadow{-1, false}.paint(p, wide);
        LeafShadow{0, false}.paint(p, wide);
        FoldShadow{Fold(wide, false, 0)}.paint(p, wide);
        FlapPainter{Fold(wide, false, 0), {}}.paint(p, wide);
        FlapPainter{flat, {}}.paint(p, QSizeF(300, 0));
    }
    for (int y = 0; y < image.height(); y += 37)
        for (int x = 0; x < image.width(); x += 41) ASSERT_EQ(qAlpha(image.pixel(x, y)), 0) << x << "," << y;
}

// A flap grown for its crease takes in everything within the growth of its edges, whichever
// way round its corners run; a sliver whose mitre would reach far gives none.
TEST(PageTurnGeometry, AGrownFlapTakesInItsEdgesEitherWayRound) {
    // The first corner is repeated at the end, so walking the pairs i and i + 1 visits the closing
    // edge as well.
    const QPolygonF triangle({{10, 10}, {110, 20}, {40, 90}, {10, 10}});
    QPolygonF reversed;
    for (qsizetype i = triangle.size() - 1; i >= 0; --i) reversed << triangle[i];
    for (const QPolygonF& flap : {triangle, reversed}) {
        const std::optional<QPolygonF> grown = grownConvexPolygon(flap, 1.5);
        ASSERT_TRUE(grown);
        for (qsizetype i = 0; i + 1 < triangle.size(); ++i) {
            const QPointF a = triangle[i];
            const QPointF b = triangle[i + 1];
            const QPointF e = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
            // One of the two perpendiculars is tried by stepping one unit from the edge's middle,
            // and turned round if that lands inside. For (10, 10) to (110, 20) it is about (0.1,
            // -0.995), which points up and out, so it is kept.
            const QPointF out =
                QPointF(e.y(), -e.x()) *
                (triangle.containsPoint((a + b) / 2 + QPointF(e.y(), -e.x()), Qt::OddEvenFill) ? -1 : 1);
            // 1.4 inside and 1.6 outside bracket the growth of 1.5, so growing too little fails as
            // well as growing too much.
            EXPECT_TRUE(grown->containsPoint((a + b) / 2 + out * 1.4, Qt::OddEvenFill)) << i;
            EXPECT_FALSE(grown->containsPoint((a + b) / 2 + out * 1.6, Qt::OddEvenFill)) << i;
        }
    }
    // The corner at (100, 0) is about 1.7 degrees wide, so its mitre would reach 1.5 / sin(0.86
    // degrees), about 100 units, past the tip. The next case has its corners on one line and so no
    // inside at all.
    EXPECT_FALSE(grownConvexPolygon(QPolygonF({{0, 0}, {100, 0}, {0, 3}}), 1.5));
    EXPECT_FALSE(grownConvexPolygon(QPolygonF({{0, 0}, {100, 0}, {200, 0}}), 1.5));
}

TEST(PageTurnGeometry, LeafSwingsAboutItsSpineTowardsTheEye) {
    for (const bool rtl : {false, true}) {
        const QTransform leaf = leafMatrix(kPage, rtl, -0.5);
        const QPointF spineTop(spineX(kPage.width(), rtl), 0);
        EXPECT_TRUE(nearPageTurnGeometry(leaf.map(spineTop), spineTop, 1e-9));
        const QPointF freeMid = leaf.map(QPointF(freeEdgeX(kPage.width(), rtl), kPage.height() / 2));
        // The free edge moves towards the spine and grows as it comes nearer.
        EXPECT_LT(std::abs(freeMid.x() - spineTop.x()), kPage.width());
        const QPointF freeTop = leaf.map(QPointF(freeEdgeX(kPage.width(), rtl), 0));
        // Perspective enlarges the near edge about a point below its top, so the corner rises
        // above the page.
        EXPECT_LT(freeTop.y(), 0);
    }
}

TEST(PageTurnPainters, AFlapWithoutAPictureIsPaperWithTheCrease) {
    QImage image(kPage.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::red);
    const Fold fold(kPage, false, 0.3);
    {
        QPainter p(&image);
        FlapPainter{fold, {}}.paint(p, kPage);
    }
    // Where the crease gradient is clear: the paper colour.
    const QPolygonF flap = fold.flap();
    // 0.45 * 0.3 * 300 = 40.5 along the spineward normal. The assertion below makes sure this is
    // on the flap before its colour is judged.
    const QPointF inside = fold.middle() + fold.spineward() * (0.45 * 0.3 * kPage.width());
    ASSERT_TRUE(flap.containsPoint(inside, Qt::OddEvenFill));
    const QColor c = image.pixelColor(inside.toPoint());
    EXPECT_NEAR(c.red(), 0xF7, 3);
    EXPECT_NEAR(c.green(), 0xF3, 3);
    EXPECT_NEAR(c.blue(), 0xEA, 3);
    // Outside the flap and its shadow the page is untouched.
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::red));
}

}  // namespace
}  // namespace norvex
