/*
 * Checks the arithmetic behind the turn of a two-page spread, without painting anything. An item's
 * position x is turned into a progress shared by both spreads, from which SpreadFlip derives the
 * side, angle and matrix of the turning leaf; SpreadCurl is built from the progress directly. The
 * expected values follow from a spread of 600 x 400 with its spine at x = 300.
 */
#include "features/mushaf/presentation/widgets/page_turn/spread_turn_geometry.h"

#include "features/mushaf/presentation/widgets/page_turn/page_turn_geometry.h"

#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>

namespace norvex {
namespace {

constexpr QSizeF kGeometrySpread(600, 400);

double spreadDot(QPointF a, QPointF b) {
    return a.x() * b.x() + a.y() * b.y();
}

// What one item must work out from its own position x, without asking the other item.
struct FlipCase {
    double x;
    bool first;
    bool drawsLeaf;
    bool leafIsLeft;
    bool stillIsLeft;
};

TEST(SpreadTurnGeometry, TheUpperSpreadLiftsItsLeftPageThenTheBeneathSpreadLowersItsRightPage) {
    // x <= 0 is the upper spread, x > 0 the spread beneath; both at the same progress.
    const FlipCase cases[] = {
        {-0.25, true, true, true, false},   {0.75, true, false, true, true},
        {-0.5, false, false, false, false},  // t = 0.5 exactly belongs to the second half
        {0.5, false, true, false, true},    {-0.8, false, false, false, false},
        {0.2, false, true, false, true},
    };
    for (const FlipCase& c : cases) {
        SCOPED_TRACE(c.x);
        const SpreadFlip flip(kGeometrySpread, c.x, false);
        EXPECT_EQ(flip.first, c.first);
        EXPECT_EQ(flip.drawsLeaf, c.drawsLeaf);
        EXPECT_EQ(flip.leaf, c.leafIsLeft ? QRectF(0, 0, 300, 400) : QRectF(300, 0, 300, 400));
        EXPECT_EQ(flip.still, c.stillIsLeft ? QRectF(0, 0, 300, 400) : QRectF(300, 0, 300, 400));
        // The shade is strongest edge-on and gone at both ends; at t = 0.25 it is sin(pi / 4) =
        // 0.707. The flat flip below has none.
        EXPECT_NEAR(flip.strength, std::sin(spreadProgress(c.x) * M_PI), 1e-12);
        EXPECT_EQ(SpreadFlip(kGeometrySpread, c.x, true).strength, 0.0);
    }
    // Edge-on at t = 0.5 (angle pi/2), flat or in perspective: the leaf does not show.
    EXPECT_NEAR(SpreadFlip(kGeometrySpread, 0.5, false).angle, M_PI / 2, 1e-12);
    EXPECT_FALSE(SpreadFlip(kGeometrySpread, 0.5, true).leafShows());
    EXPECT_FALSE(SpreadFlip(kGeometrySpread, -0.5, false).leafShows());
}

TEST(SpreadTurnGeometry, TheLeafTurnsAboutTheSpineAndNarrowsTowardsEdgeOn) {
    for (const bool flat : {true, false})
        for (const double x : {-0.1, -0.3, -0.45, 0.45, 0.3, 0.1}) {
            SCOPED_TRACE(QStringLiteral("flat %1 x %2").arg(flat).arg(x).toStdString());
            const SpreadFlip flip(kGeometrySpread, x, flat);
            ASSERT_TRUE(flip.leafShows());
            const QTransform& m = flip.matrix;
            // The spine stays where it is.
            EXPECT_NEAR(m.map(QPointF(300, 0)).x(), 300, 1e-9);
            EXPECT_NEAR(m.map(QPointF(300, 400)).y(), 400, 1e-9);
            // The outer edge comes nearer the spine the closer the leaf is to edge-on, on its own
            // side of the spine; in perspective it grows towards the eye.
            const double outer = flip.first ? 0 : 600;
            const QPointF top = m.map(QPointF(outer, 0));
            const double t = spreadProgress(x);
            const double reach = std::abs(top.x() - 300);
            // The projected width of a leaf 300 wide: at t = 0.3 it is 300 * cos(0.3 pi) = 176.
            const double flatReach = 300 * std::abs(std::cos(t * M_PI));
            EXPECT_EQ(top.x() < 300, flip.first);
            if (flat) {
                EXPECT_NEAR(reach, flatReach, 1e-6);
                EXPECT_NEAR(top.y(), 0, 1e-9);
            } else {
                EXPECT_GT(reach, flatReach);
                // Perspective may widen the leaf, but by less than 1 / 0.55 = 1.82 times, so at t
                // = 0.3 the reach stays below 321.
                EXPECT_LT(reach, flatReach / 0.55 + 1e-6);
                EXPECT_LT(top.y(), 0);
            }
        }
}

TEST(SpreadTurnGeometry, AnItemWithoutAreaOrAFoldOfZeroLengthDrawsNoLeaf) {
    for (const QSizeF size : {QSizeF(0, 0), QSizeF(0, 400), QSizeF(600, 0)}) {
        const SpreadFlip flip(size, -0.3, false);
        EXPECT_FALSE(flip.leafShows());
        // Not showing the leaf is not enough: the matrix must hold no infinity or NaN either, its
        // perspective terms included.
        for (double v : {flip.matrix.m11(), flip.matrix.m13(), flip.matrix.m31(), flip.matrix.m33()})
            EXPECT_TRUE(std::isfinite(v));
        const SpreadCurl curl(size, 0.4);
        EXPECT_TRUE(std::isfinite(curl.axis) && std::isfinite(curl.radius) && std::isfinite(curl.normal.x()));
    }
    const Fold fold(QSizeF(300, 0), true, 0.4);
    EXPECT_FALSE(fold.valid());
    EXPECT_TRUE(fold.flap().isEmpty());
}

TEST(SpreadTurnGeometry, TheSpreadCurlStartsAtTheLowerOuterCornerAndEndsOnTheSpine) {
    const double half = kGeometrySpread.width() / 2;
    const SpreadCurl start(kGeometrySpread, 0);
    // 0.16 * 300 = 48. From here the radius must shrink at each step and be exactly 0 at the end,
    // where the leaf lies flat.
    EXPECT_NEAR(start.radius, 0.16 * half, 1e-9);
    EXPECT_NEAR(start.axis, spreadDot(QPointF(0, kGeometrySpread.height()), start.normal), 1e-9);
    // The normal points left and down, towards the outer corner (0, 400) where the curl begins.
    EXPECT_LT(start.normal.x(), 0);
    EXPECT_GT(start.normal.y(), 0);
    double last = start.radius;
    for (const double t : {0.2, 0.5, 0.8, 0.99}) {
        const SpreadCurl curl(kGeometrySpread, t);
        EXPECT_LT(curl.radius, last) << t;
        EXPECT_NEAR(std::hypot(curl.normal.x(), curl.normal.y()), 1, 1e-12);
        last = curl.radius;
    }
    const SpreadCurl end(kGeometrySpread, 1);
    EXPECT_EQ(end.radius, 0);
    EXPECT_NEAR(end.normal.x(), -1, 1e-12);
    EXPECT_NEAR(end.normal.y(), 0, 1e-12);
    // With the normal at (-1, 0), a point on the spine gives 300 * -1 = -300 whatever its y, so
    // this axis is the spine itself.
    EXPECT_NEAR(end.axis, -half, 1e-9);
}

}  // namespace
}  // namespace norvex
