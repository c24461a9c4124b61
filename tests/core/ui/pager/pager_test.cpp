#include "core/ui/frame_scheduler.h"
#include "core/ui/pager/pager_controller.h"
#include "core/ui/pager/pager_view.h"

#include "support/await_future.h"

#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::spinUntil;

// What the reading screen hears of one controller.
struct Heard {
    explicit Heard(PagerController& c) {
        QObject::connect(&c, &PagerController::scrollStarted, [this] { events << QStringLiteral("start"); });
        QObject::connect(&c, &PagerController::scrollEnded, [this] { events << QStringLiteral("end"); });
        QObject::connect(&c, &PagerController::pageChanged,
                         [this](int i) { events << QStringLiteral("page %1").arg(i); });
    }
    QStringList events;
};

TEST(MushafPagerController, DragsSettleAndReportOneScroll) {
    PagerController pager(5, 20);
    Heard heard(pager);
    EXPECT_FALSE(pager.hasPosition());
    EXPECT_EQ(pager.page(), std::nullopt);
    pager.attach();
    EXPECT_EQ(pager.page(), 5.0);

    // Across three items and let go between two: it settles on the nearer one.
    pager.beginDrag();
    EXPECT_TRUE(pager.isScrolling());
    for (int i = 0; i < 10; ++i) pager.dragBy(0.32);
    pager.endDrag(0.0);
    ASSERT_TRUE(spinUntil([&] { return !pager.isScrolling(); }));
    EXPECT_EQ(pager.position(), 8.0);
    EXPECT_EQ(heard.events, (QStringList{"start", "page 6", "page 7", "page 8", "end"}));

    // A fling from a settled item goes one item on; drags stop at the ends.
    heard.events.clear();
    pager.beginDrag();
    pager.dragBy(0.1);
    pager.endDrag(-2.0);
    ASSERT_TRUE(spinUntil([&] { return !pager.isScrolling(); }));
    EXPECT_EQ(pager.position(), 8.0);
    pager.beginDrag();
    pager.dragBy(-50);
    pager.endDrag(0.0);
    ASSERT_TRUE(spinUntil([&] { return !pager.isScrolling(); }));
    EXPECT_EQ(pager.position(), 0.0);
}

TEST(MushafPagerController, StepsAnimateAndJumpsDoNot) {
    PagerController pager(3, 10);
    Heard heard(pager);
    pager.animateTo(4);
    EXPECT_TRUE(pager.isScrolling());
    ASSERT_TRUE(spinUntil([&] { return !pager.isScrolling(); }));
    EXPECT_EQ(heard.events, (QStringList{"start", "page 4", "end"}));

    heard.events.clear();
    pager.jumpTo(9);
    pager.jumpTo(42);  // clamped to the last item, no change
    EXPECT_EQ(heard.events, (QStringList{"page 9"}));
    EXPECT_FALSE(pager.isScrolling());
}

// Steps and settling follow the standard ease-out, cubic Bézier (0, 0, 0.58, 1): at half time
// about two thirds of the way (a cubic fall-off would already be at seven eighths).
TEST(MushafPagerController, StepsEaseOutOnTheStandardCurve) {
    const QEasingCurve curve = PagerController::stepCurve();
    const std::pair<double, double> samples[] = {{0.0, 0.0},    {0.1, 0.1606},  {0.25, 0.3781},
                                                 {0.5, 0.6846}, {0.75, 0.9065}, {1.0, 1.0}};
    for (const auto& [time, progress] : samples) EXPECT_NEAR(curve.valueForProgress(time), progress, 0.002) << time;
    EXPECT_EQ(PagerController::kStepMs, 250);
}

TEST(MushafPagerController, AJumpDuringADragEndsItWithOneChange) {
    PagerController pager(3, 10);
    Heard heard(pager);
    pager.beginDrag();
    pager.dragBy(0.7);  // now over item 4
    pager.jumpTo(8);
    EXPECT_FALSE(pager.isDragging());
    EXPECT_FALSE(pager.isScrolling());
    pager.dragBy(1.0);  // the old pointer moves nothing any more
    pager.endDrag(5.0);
    EXPECT_EQ(pager.position(), 8.0);
    // The change to 4 was only a passing one: the scroll ends at the jump's item.
    EXPECT_EQ(heard.events, (QStringList{"start", "page 4", "page 8", "end"}));
}

class MushafPagerView : public ::testing::Test {
protected:
    void SetUp() override {
        controller = new PagerController(5, 20);
        view = std::make_unique<PagerView>(controller, [this](int i) {
            ++made;
            builds.append({i, controller->position()});
            auto* label = new QLabel(QString::number(i));
            label->setObjectName(QStringLiteral("item-%1").arg(i));
            label->installEventFilter(&resizes);
            return label;
        });
        controller->setParent(view.get());
        view->setLayoutDirection(Qt::RightToLeft);
        view->resize(400, 300);
        view->show();
        QApplication::processEvents();
    }
    void sendWheel(QPoint angle, QPoint pixels = {}, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
        const QPointF at(200, 150);
        QWheelEvent event(at, view->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, phase, false);
        QApplication::sendEvent(view.get(), &event);
    }
    void mouse(QWidget* target, QEvent::Type type, QPoint at) {
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, target->mapToGlobal(at), button, held, Qt::NoModifier);
        event.setTimestamp(ulong(time += 16));
        QApplication::sendEvent(target, &event);
    }
    // The sizes each item was laid out at, by its name.
    struct Resizes : QObject {
        QMap<QString, QList<QSize>> sizes;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Resize)
                sizes[watched->objectName()] << static_cast<QResizeEvent*>(event)->size();
            return false;
        }
    } resizes;
    PagerController* controller = nullptr;
    qint64 time = 1000;
    std::unique_ptr<PagerView> view;
    int made = 0;
    // Each item made, with the position the pager had then.
    QList<std::pair<int, double>> builds;
};

TEST_F(MushafPagerView, KeepsOneNeighbourBuiltOnEachSideRightToLeft) {
    EXPECT_EQ(view->items().keys(), (QList<int>{4, 5, 6}));
    EXPECT_EQ(made, 3);

    // Right to left: the next item lies to the left of the current one.
    EXPECT_EQ(view->itemAt(5)->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(view->itemAt(6)->x(), -400);
    EXPECT_EQ(view->itemAt(4)->x(), 400);
    controller->jumpTo(6);
    EXPECT_EQ(view->items().keys(), (QList<int>{5, 6, 7}));
    EXPECT_EQ(made, 4);  // only the new neighbour was made
    // An item made while the pager is shown is shown at its place: laid out once, at its size.
    EXPECT_EQ(resizes.sizes.value(QStringLiteral("item-7")), QList<QSize>{QSize(400, 300)});
    view->setLayoutDirection(Qt::LeftToRight);
    EXPECT_EQ(view->itemAt(7)->x(), 400);
}

// An animated step builds the items beyond its target while it runs, so that their pages load
// before the turns that show them: each in a frame of its own, none in the frame that crosses to
// a new pair of items (which builds the item that pair needs). At rest only the neighbours stay.
// Held keys push the target on before each step ends, and the items ahead move with it.
TEST_F(MushafPagerView, AStepBuildsTheItemsBeyondItsTargetBeforeItsTurnsReachThem) {
    const auto builtAt = [&](int index) -> std::optional<double> {
        for (const auto& [i, at] : builds)
            if (i == index) return at;
        return std::nullopt;
    };
    builds.clear();
    // Keys held: each repeat steps on from the item the pager rounds to, as the reader does.
    int steps = 0;
    controller->animateTo(6);
    while (controller->isScrolling()) {
        QApplication::processEvents(QEventLoop::AllEvents, 5);
        if (steps < 2 && controller->stepTarget() == controller->currentIndex()) {
            controller->animateTo(controller->currentIndex() + 1);
            ++steps;
        }
    }
    EXPECT_EQ(controller->position(), 8.0);
    for (const int index : {8, 9, 10}) {
        SCOPED_TRACE(index);
        const std::optional<double> at = builtAt(index);
        ASSERT_TRUE(at.has_value());
        // Built before the position passed the item two before it, where a turn first needs it.
        EXPECT_LT(*at, index - 2.0);
        // Not in the frame that built the item before it.
        EXPECT_NE(at, builtAt(index - 1));
    }
    EXPECT_EQ(view->items().keys(), (QList<int>{7, 8, 9}));
    // A jump builds nothing ahead.
    controller->jumpTo(12);
    EXPECT_EQ(view->items().keys(), (QList<int>{11, 12, 13}));
}

// A frame of a turn does one piece of heavy work: after building an item its turn draws, or a
// turn's picture taken, the items beyond the step's target wait for the next frame.
TEST_F(MushafPagerView, AFrameThatDidHeavyWorkBuildsNothingAheadUntilTheNext) {
    ManualFrameScheduler frames;
    const auto nextMove = [&] {
        const double from = controller->position();
        while (controller->isScrolling() && controller->position() == from)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
    };
    controller->animateTo(6);
    // The first move draws item 7 (built now); the next, in the same frame, builds nothing more.
    nextMove();
    ASSERT_TRUE(view->items().contains(7));
    nextMove();
    EXPECT_FALSE(view->items().contains(8));
    frames.runFrame();
    nextMove();
    EXPECT_TRUE(view->items().contains(8));
    // Other heavy work noted in a frame holds the builds back too.
    frames.runFrame();
    frames.noteHeavyWork();
    nextMove();
    EXPECT_FALSE(view->items().contains(9));
    while (controller->isScrolling()) QApplication::processEvents(QEventLoop::AllEvents, 5);
}

// An item deleted from outside the pager leaves an empty place, which the next move fills.
TEST_F(MushafPagerView, AnItemDeletedFromOutsideIsBuiltAgain) {
    delete view->itemAt(6);
    controller->beginDrag();
    controller->dragBy(0.1);
    ASSERT_NE(view->itemAt(6), nullptr);
    EXPECT_EQ(view->itemAt(6)->objectName(), QStringLiteral("item-6"));
    controller->endDrag(0.0);
}

TEST_F(MushafPagerView, ASuspendedViewKeepsNoItemsAndBuildsThemAgainWhenResumed) {
    // Another view stands in for the pager: its items go, and moving builds none.
    view->setSuspended(true);
    EXPECT_TRUE(view->items().isEmpty());
    for (const QLabel* gone : view->findChildren<QLabel*>()) EXPECT_TRUE(gone->isHidden());
    controller->jumpTo(8);
    EXPECT_TRUE(view->items().isEmpty());
    EXPECT_EQ(made, 3);
    // Resumed: the item at the position and its neighbours, placed as before.
    view->setSuspended(false);
    EXPECT_EQ(view->items().keys(), (QList<int>{7, 8, 9}));
    EXPECT_EQ(view->itemAt(8)->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(made, 6);
}

TEST_F(MushafPagerView, TheMouseDragsLikeAFinger) {
    Heard heard(*controller);
    // From the left edge to the right: the next item comes in from the left. The press lands
    // on the item, which lets it through; the pager takes the drag.
    QWidget* item = view->itemAt(5);
    mouse(item, QEvent::MouseButtonPress, QPoint(10, 150));
    for (int x = 30; x <= 330; x += 20) mouse(view.get(), QEvent::MouseMove, QPoint(x, 150));
    EXPECT_TRUE(controller->isDragging());
    EXPECT_GT(controller->position(), 5.5);
    mouse(view.get(), QEvent::MouseButtonRelease, QPoint(330, 150));
    ASSERT_TRUE(spinUntil([&] { return !controller->isScrolling(); }));
    EXPECT_EQ(controller->position(), 6.0);
    EXPECT_EQ(heard.events.count(QStringLiteral("start")), 1);
    EXPECT_EQ(heard.events.count(QStringLiteral("end")), 1);
    EXPECT_EQ(heard.events.last(), QStringLiteral("end"));
}

TEST_F(MushafPagerView, WheelsGoToTheOwnerAndTrackpadsDrag) {
    QList<WheelInput> wheels;
    view->setWheelHandler([&](const WheelInput& w) { wheels.append(w); });
    sendWheel(QPoint(0, -120));  // one notch towards the user: turned down
    sendWheel(QPoint(120, 0));   // scrolled to the left
    EXPECT_EQ(wheels, (QList<WheelInput>{{.dx = 0, .dy = 100}, {.dx = -100, .dy = 0}}));

    // A scroll with phases is a trackpad: it drags the pager and settles.
    sendWheel({}, QPoint(0, 0), Qt::ScrollBegin);
    sendWheel({}, QPoint(300, 0), Qt::ScrollUpdate);
    EXPECT_TRUE(controller->isDragging());
    sendWheel({}, QPoint(0, 0), Qt::ScrollEnd);
    ASSERT_TRUE(spinUntil([&] { return !controller->isScrolling(); }));
    EXPECT_EQ(controller->position(), 6.0);
    EXPECT_EQ(wheels.size(), 2);  // the trackpad never reached the wheel handler
}

}  // namespace
}  // namespace norvex
