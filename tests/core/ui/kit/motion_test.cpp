/*
 * Checks two animated widgets: Reveal, which shows and hides a child, and HoverHalo, which draws a
 * halo under the pointer and reports taps. The window's reduceMotion option decides how a test
 * reads them. With it on, as kitWindow has it by default, end states are read right after the
 * call; with it off, waitFor runs the event loop until the animation gets there. Events are sent
 * directly to the widget, so no real pointer or keyboard takes part.
 */
#include "core/ui/kit/hover_halo.h"
#include "core/ui/kit/reveal.h"
#include "kit_test_support.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;

// The controller stands at 1 for fully shown and 0 for hidden, and the starting state is taken
// without a run between them. A hidden reveal asks for no room, hence the 0 by 0 size hint.
TEST(Reveal, StartsShownAtOnceOrDrawsNothing) {
    auto w = kitWindow();
    auto* shownChild = new QLabel(QStringLiteral("bar"));
    auto* shown = new Reveal(shownChild, true, {0, 0.25}, w.get());
    auto* hiddenChild = new QLabel(QStringLiteral("bar"));
    auto* hidden = new Reveal(hiddenChild, false, {0, 0.25}, w.get());
    w->show();
    EXPECT_DOUBLE_EQ(shown->controller(), 1);
    EXPECT_TRUE(shownChild->isVisible());
    EXPECT_FALSE(hidden->drawsChild());
    EXPECT_FALSE(hiddenChild->isVisible());
    EXPECT_EQ(hidden->sizeHint(), QSize(0, 0));
}

// Motion has to be on here: with it reduced, the state between shown and gone could not be
// observed.
TEST(Reveal, HidingChildTakesNoInputAndLeavesAtTheEnd) {
    auto w = kitWindow({.reduceMotion = false});
    auto* child = new QLabel(QStringLiteral("bar"));
    auto* r = new Reveal(child, true, {0, 0.25}, w.get());
    r->resize(200, 40);
    w->show();
    r->setShown(false);
    // Still drawn while it animates out, but no longer tappable.
    EXPECT_TRUE(r->drawsChild());
    EXPECT_TRUE(child->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_TRUE(test::waitFor([&] { return !r->drawsChild(); }));
    EXPECT_FALSE(child->isVisible());
    // Once hidden, the reveal no longer holds the child at all, so lastChild() turns null instead
    // of naming an invisible widget.
    EXPECT_EQ(r->lastChild(), nullptr);
}

TEST(Reveal, ShowingAgainReversesFromWhereItIs) {
    auto w = kitWindow({.reduceMotion = false});
    auto* child = new QLabel(QStringLiteral("bar"));
    auto* r = new Reveal(child, true, {0, 0.25}, w.get(), 10'000);
    r->resize(200, 40);
    w->show();
    r->setShown(false);
    // Waits until hiding has begun to move the controller, as at 1 there would be nothing to
    // reverse.
    EXPECT_TRUE(test::waitFor([&] { return r->controller() < 1; }));
    const double at = r->controller();
    r->setShown(true);
    EXPECT_FALSE(child->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Going on from `at` means not falling below it, with 1e-9 left for rounding. A restart from 0
    // would fail here, and a jump to the end would fail the next check.
    EXPECT_GE(r->controller(), at - 1e-9);
    EXPECT_LT(r->controller(), 1);
}

// No event loop runs between a call and its checks, so setShown must reach the end state before it
// returns.
TEST(Reveal, ReducedMotionShowsAndHidesAtOnce) {
    auto w = kitWindow({.reduceMotion = true});
    auto* child = new QLabel(QStringLiteral("bar"));
    auto* r = new Reveal(child, false, {0, -0.25}, w.get());
    w->show();
    r->setShown(true);
    EXPECT_DOUBLE_EQ(r->controller(), 1);
    EXPECT_TRUE(child->isVisible());
    r->setShown(false);
    EXPECT_DOUBLE_EQ(r->controller(), 0);
    EXPECT_FALSE(child->isVisible());
}

TEST(Reveal, NewChildWhileShownShowsAtOnceAndNoneKeepsTheLast) {
    auto w = kitWindow();
    auto* first = new QLabel(QStringLiteral("1"));
    auto* r = new Reveal(first, true, {}, w.get());
    w->show();
    auto* second = new QLabel(QStringLiteral("2"));
    r->setChild(second);
    EXPECT_EQ(r->lastChild(), second);
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(first->isVisible());
    // While the reveal is shown, a null child does not clear the one in place: `second` remains
    // the last child.
    r->setChild(nullptr);
    EXPECT_EQ(r->lastChild(), second);
}

TEST(HoverHalo, HoverPressReleaseKeepsTheHaloAndLeavingRemovesIt) {
    auto w = kitWindow({.reduceMotion = true});
    auto* halo = new HoverHalo(new QLabel(QStringLiteral("i")), 22, w.get());
    halo->setGeometry(100, 100, 48, 48);
    w->show();
    int taps = 0;
    QObject::connect(halo, &HoverHalo::tapped, [&] { ++taps; });
    // The three points are the position in the widget, in the window and on the screen. The halo's
    // corner is at (100, 100), so (10, 10) inside it is (110, 110) in the window.
    QEnterEvent enter(QPointF(10, 10), QPointF(110, 110), QPointF(110, 110));
    QApplication::sendEvent(halo, &enter);
    EXPECT_TRUE(halo->haloShown());
    test::mousePress(halo, QPoint(24, 24));
    EXPECT_TRUE(halo->pressed());
    EXPECT_DOUBLE_EQ(halo->haloScale(), 0.92);
    test::mouseRelease(halo, QPoint(24, 24));
    EXPECT_EQ(taps, 1);
    // Releasing the button is not leaving: the pointer is still over the widget, so the halo stays
    // and just returns to full scale.
    EXPECT_TRUE(halo->haloShown());
    EXPECT_DOUBLE_EQ(halo->fade(), 1);
    EXPECT_DOUBLE_EQ(halo->haloScale(), 1);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(halo, &leave);
    EXPECT_FALSE(halo->haloShown());
}

TEST(HoverHalo, FadesOutBeforeLeavingTheOverlay) {
    auto w = kitWindow({.reduceMotion = false});
    auto* halo = new HoverHalo(new QLabel(QStringLiteral("i")), 22, w.get());
    halo->setGeometry(100, 100, 48, 48);
    w->show();
    QEnterEvent enter(QPointF(10, 10), QPointF(110, 110), QPointF(110, 110));
    QApplication::sendEvent(halo, &enter);
    // The fade-in must be complete first, so that leaving starts at 1 and the halo can be caught
    // still fading.
    EXPECT_TRUE(test::waitFor([&] { return halo->fade() == 1.0; }));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(halo, &leave);
    EXPECT_TRUE(halo->haloShown());  // still fading
    EXPECT_TRUE(test::waitFor([&] { return !halo->haloShown(); }));
    EXPECT_DOUBLE_EQ(halo->fade(), 0);
}

TEST(HoverHalo, KeysActivateAndTheRingIsForKeyboardFocusOnly) {
    auto w = kitWindow();
    auto* halo = new HoverHalo(new QLabel(QStringLiteral("i")), 20, w.get());
    halo->setGeometry(10, 10, 48, 48);
    w->show();
    QApplication::setActiveWindow(w.get());
    int taps = 0;
    QObject::connect(halo, &HoverHalo::tapped, [&] { ++taps; });
    // Qt sends no focus event to a widget that already has the focus, so it is cleared first for
    // the new reason to be seen.
    halo->clearFocus();
    halo->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(halo->focused());
    test::keyClick(halo, Qt::Key_Space);
    test::keyClick(halo, Qt::Key_Return);
    // The number pad's Enter arrives with KeypadModifier, which must not block activation the way
    // Shift does. Space, Return and this key make the three taps.
    test::keyClick(halo, Qt::Key_Enter, Qt::KeypadModifier);
    test::keyClick(halo, Qt::Key_Return, Qt::ShiftModifier);  // with a modifier: not an activation
    EXPECT_EQ(taps, 3);
    halo->clearFocus();
    halo->setFocus(Qt::MouseFocusReason);
    EXPECT_FALSE(halo->focused());
}

}  // namespace
}  // namespace norvex
