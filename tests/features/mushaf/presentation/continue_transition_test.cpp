/*
 * Tests the zoom that opens the reader out of the home card and closes it back into it. Tapping
 * the card leaves its rectangle in a shared pending slot; the first home reader route to ask takes
 * it, and the decision is remembered under the route's id until that id is forgotten. A pure
 * function turns progress into rectangle, opacity and corner radius, and the last test runs the
 * whole transition over real widgets. The slot and the route memory outlive a single test, so
 * tests reset the slot or fill it first and forget the ids they used.
 */
#include "features/mushaf/presentation/continue_transition.h"
#include "core/router/location.h"
#include "core/router/route_table.h"
#include "features/mushaf/presentation/continue_snapshot.h"

#include <QTemporaryDir>
#include <QVariantAnimation>
#include <QWidget>

#include <gtest/gtest.h>

namespace norvex {
namespace {

RouteEntry routeOf(int id, const QString& location, QWidget* widget = nullptr) {
    const auto pages = matchRoute(Location::parse(location));
    EXPECT_TRUE(pages.has_value()) << location.toStdString();
    return RouteEntry{.id = id, .match = pages->last(), .widget = widget};
}

const QRect kCard(40, 300, 200, 90);

// Answers that the card did show its picture, the condition for a route to get the zoom.
const auto kServed = [] { return true; };

TEST(ContinueTransition, DecidesOncePerRouteWhichOneGrowsOutOfTheCard) {
    ContinueRoutes routes;
    // The slot is shared by the whole process, so a rectangle left by an earlier test would change
    // the first answer.
    pendingContinueOrigin().reset();
    const RouteEntry early = routeOf(1, "/mushaf?entry=home");
    // Seen before any card was tapped: plain for good.
    EXPECT_EQ(routes.originFor(early, kServed), std::nullopt);
    pendingContinueOrigin() = kCard;
    EXPECT_EQ(routes.originFor(early, kServed), std::nullopt);
    EXPECT_EQ(pendingContinueOrigin(), kCard) << "a plain route leaves the card's rectangle for the next one";
    // A reader opened on a page of its own, and another screen: the router's own transition.
    for (const QString& other :
         {QStringLiteral("/mushaf?page=3&entry=home"), QStringLiteral("/settings"), QStringLiteral("/mushaf?page=3")}) {
        EXPECT_EQ(routes.originFor(routeOf(2, other), kServed), std::nullopt) << other.toStdString();
        // The three locations share id 2. Without forgetting it, the second and third would get
        // the remembered answer of the first and test nothing.
        routes.forget(2);
    }
    EXPECT_EQ(pendingContinueOrigin(), kCard);
    // The rectangle serves one route, and that route keeps it for every frame and for its pop.
    const RouteEntry continued = routeOf(3, "/mushaf?entry=home");
    // The first call moves the rectangle out of the slot and into the memory for id 3. The second
    // call below finds the slot empty and still answers from that memory, while id 4 gets nothing.
    EXPECT_EQ(routes.originFor(continued, kServed), kCard);
    EXPECT_EQ(pendingContinueOrigin(), std::nullopt);
    EXPECT_EQ(routes.originFor(continued, kServed), kCard);
    EXPECT_EQ(routes.originFor(routeOf(4, "/mushaf?entry=home"), kServed), std::nullopt);
    // Gone from the stack: forgotten.
    routes.forget(3);
    EXPECT_FALSE(routes.knows(3));
}

TEST(ContinueTransition, AReaderWithoutTheCardsPictureOpensWithoutTheZoom) {
    ContinueRoutes routes;
    pendingContinueOrigin() = kCard;
    // The rectangle is used up even though no zoom results, so a later reader cannot grow out of a
    // card that was meant for this one.
    EXPECT_EQ(routes.originFor(routeOf(1, "/mushaf?entry=home"), [] { return false; }), std::nullopt);
    EXPECT_EQ(pendingContinueOrigin(), std::nullopt) << "the card's rectangle was for this route";
    EXPECT_EQ(routes.originFor(routeOf(2, "/mushaf?entry=home"), kServed), std::nullopt);
}

TEST(ContinueTransition, FramesGrowFromTheCardToTheWindow) {
    const QRectF origin(kCard);
    const QSizeF window(1000, 700);
    struct Case {
        double t;
        bool reduce;
        QRectF rect;
        double opacity;
        double radius;
        bool live;
    };
    const QRectF whole(0, 0, 1000, 700);
    // An empty rectangle or a radius of -1 means that the value is not checked in that row.
    // Opacity is already full at a third of the way, and 1.2 is held at the end state. With
    // reduced motion the rectangle is the whole window from the start and only the opacity follows
    // the time.
    const std::vector<Case> cases{
        {0.0, false, origin, 0.0, 16, false}, {1.0 / 3, false, {}, 1.0, -1, false}, {1.0, false, whole, 1.0, 0, true},
        {1.2, false, whole, 1.0, 0, true},    {0.0, true, whole, 0.0, 0, false},    {0.5, true, whole, 0.5, 0, false},
        {1.0, true, whole, 1.0, 0, true},
    };
    for (const Case& c : cases) {
        const ContinueFrame f = continueFrameAt(c.t, origin, window, c.reduce);
        if (!c.rect.isNull()) {
            EXPECT_EQ(f.rect, c.rect) << c.t << " " << c.reduce;
        }
        EXPECT_NEAR(f.opacity, c.opacity, 1e-9) << c.t << " " << c.reduce;
        if (c.radius >= 0) {
            EXPECT_NEAR(f.radius, c.radius, 1e-9) << c.t;
        }
        EXPECT_EQ(f.live, c.live) << c.t << " " << c.reduce;
    }
    // On the way the rectangle lies between the card and the window, easing out: past the
    // linear midpoint at half time.
    const ContinueFrame half = continueFrameAt(0.5, origin, window, false);
    // The linear midpoints are 40 / 2 = 20 for the left edge, (200 + 1000) / 2 = 600 for the width
    // and 16 / 2 = 8 for the radius; easing out has passed all three.
    EXPECT_LT(half.rect.left(), origin.left() / 2);
    EXPECT_GT(half.rect.width(), (origin.width() + 1000) / 2);
    EXPECT_GT(half.radius, 0);
    EXPECT_LT(half.radius, 8);
}

TEST(ContinueTransition, PlaysOverThePageBelowAndBackIntoTheSameRectangle) {
    QTemporaryDir dir;
    auto store = std::make_shared<ContinueSnapshots>([p = dir.path()] { return p; });
    installContinueRouteTransition(store);
    QWidget host;
    host.resize(1000, 700);
    auto* below = new QWidget(&host);
    auto* page = new QWidget(&host);
    below->resize(host.size());
    page->resize(host.size());
    host.show();
    const SnapshotKey key{.edition = "madina1441", .page = 5, .look = "L", .width = 1000, .height = 700};
    store->hold(key, QImage(10, 10, QImage::Format_RGB32));
    store->request(key);
    ASSERT_TRUE(store->requestedPicture());
    // The slot holds screen coordinates; the transition has to map them back into the host, which
    // the origin check below shows.
    pendingContinueOrigin() = QRect(host.mapToGlobal(kCard.topLeft()), kCard.size());
    const RouteEntry route = routeOf(9001, "/mushaf?entry=home", page);

    ASSERT_TRUE(continueRouteTransition(route, RouteDirection::push, below));
    auto* growing = host.findChild<ContinueTransition*>();
    ASSERT_NE(growing, nullptr);
    EXPECT_EQ(growing->origin(), kCard);
    EXPECT_EQ(growing->geometry(), host.rect());
    // Stopped, so that the running animation cannot overwrite the values set by hand.
    growing->animation()->stop();
    growing->setValue(0);
    EXPECT_EQ(growing->frame().rect, QRectF(kCard));
    // The live page itself at the end.
    growing->setValue(1);
    EXPECT_TRUE(growing->frame().live);
    EXPECT_FALSE(growing->isVisible());
    // Deleted before the pop, or findChild could return this one instead of the new one.
    delete growing;

    // The slot was emptied by the push, so the way back relies on the rectangle remembered for
    // this route's id.
    ASSERT_TRUE(continueRouteTransition(route, RouteDirection::pop, below));
    auto* shrinking = host.findChild<ContinueTransition*>();
    ASSERT_NE(shrinking, nullptr);
    EXPECT_EQ(shrinking->direction(), RouteDirection::pop);
    EXPECT_EQ(shrinking->animation()->startValue().toDouble(), 1.0);
    EXPECT_EQ(shrinking->animation()->endValue().toDouble(), 0.0);
    shrinking->animation()->stop();
    shrinking->setValue(0);
    EXPECT_EQ(shrinking->frame().rect, QRectF(kCard));
    delete shrinking;
    ContinueRoutes::instance().forget(route.id);

    // Another reader from home, without the card's picture: the router's own transition.
    pendingContinueOrigin() = QRect(host.mapToGlobal(kCard.topLeft()), kCard.size());
    // The slot is filled again, but no picture has been requested since the first reader, so the
    // card's rectangle alone does not bring the zoom.
    EXPECT_FALSE(continueRouteTransition(routeOf(9002, "/mushaf?entry=home", page), RouteDirection::push, below));
    ContinueRoutes::instance().forget(9002);
}

}  // namespace
}  // namespace norvex
