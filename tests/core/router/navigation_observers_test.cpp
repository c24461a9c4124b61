/*
 * Drives routers with observers attached and checks what those observers do as routes come and go:
 * report when a watched screen is covered or uncovered, and take the keyboard focus away. Cover
 * reports gather in one list in the order they arrive, so a test compares the whole history and
 * not just the latest state. The choice of page transition is checked apart, without a router.
 */
#include "core/router/navigation_observers.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace norvex {
namespace {

class CoverObserverTest : public ::testing::Test {
protected:
    // Declared before the router, whose initializer copies this pointer; members are initialized
    // in declaration order.
    std::shared_ptr<CoverObserver> cover = std::make_shared<CoverObserver>();
    AppRouter router{[] { return true; }, {cover}, QStringLiteral("/")};
    QList<bool> changes;
    int watchTop() {
        const int id = router.stack().last().id;
        cover->watch(id, [this](bool covered) { changes << covered; });
        return id;
    }
};

// Two screens above the watched one give a single true. Popping /tasbih leaves /search on top, so
// false arrives only after the second pop.
TEST_F(CoverObserverTest, DialogsDoNotCoverAndFullScreensCoverOnce) {
    router.go("/mushaf");
    watchTop();
    (void)router.pushPopup(QStringLiteral("dialog"));
    EXPECT_TRUE(changes.isEmpty());
    router.pop();
    (void)router.push("/search");
    (void)router.push("/tasbih");
    EXPECT_EQ(changes, QList<bool>({true}));
    router.pop();
    EXPECT_EQ(changes, QList<bool>({true}));
    router.pop();
    EXPECT_EQ(changes, QList<bool>({true, false}));
}

// Calls the observer directly with a copied entry under another id. Removing the old route first
// would leave the screen uncovered for a moment and add a false and a second true.
TEST_F(CoverObserverTest, ReplacementAddsTheNewRouteBeforeRemovingTheOld) {
    router.go("/mushaf");
    watchTop();
    (void)router.push("/search");
    RouteEntry older = router.stack().last();
    RouteEntry newer = older;
    newer.id = 9999;
    cover->didReplace(newer, older);
    EXPECT_EQ(changes, QList<bool>({true}));
}

TEST_F(CoverObserverTest, EarlierScreensAreNotToldAndPoppingTheWatchedRouteForgetsIt) {
    router.go("/mushaf");
    const int mushaf = router.stack().last().id;
    (void)router.push("/search");
    cover->watch(mushaf, [this](bool c) { changes << c; });
    router.pop();  // the screen above was there before watching began
    EXPECT_TRUE(changes.isEmpty());
    (void)router.push("/verse");
    const int verse = watchTop();
    router.pop();
    EXPECT_FALSE(cover->isWatching(verse));
}

TEST(KeyboardDismiss, NavigationTakesTheFocusFromAFieldOfACoveredScreen) {
    QWidget page;
    auto* field = new QLineEdit(&page);
    page.show();
    QApplication::setActiveWindow(&page);
    field->setFocus();
    QApplication::processEvents();
    // Some platforms give a test window no focus, and the check after the push would then prove
    // nothing.
    if (QApplication::focusWidget() != field) GTEST_SKIP() << "no focus on this platform";
    EXPECT_EQ(focusedEditableContext(), field);
    auto observer = std::make_shared<KeyboardDismissObserver>();
    AppRouter router([] { return true; }, {observer}, QStringLiteral("/"));
    (void)router.push("/search");
    EXPECT_EQ(focusedEditableContext(), nullptr);
}

// The third flag wins over the other two, then the first over the second; with none set the
// platform decides.
TEST(PageTransitions, ContinueReadingFirstThenElderlyThenReducedMotion) {
    EXPECT_EQ(pageTransitionFor(true, true, true), PageTransition::hook);
    EXPECT_EQ(pageTransitionFor(true, true, false), PageTransition::easeInOutFade);
    EXPECT_EQ(pageTransitionFor(false, true, false), PageTransition::linearFade);
    EXPECT_EQ(pageTransitionFor(false, false, false), PageTransition::platformDefault);
}

}  // namespace
}  // namespace norvex
