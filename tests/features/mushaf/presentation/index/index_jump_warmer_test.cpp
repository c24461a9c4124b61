/*
 * Tests how pressing an index row prepares its page before the jump. Mouse and wheel events go to
 * real widgets in a small window, while the two asynchronous steps, waiting for an idle slot and
 * preparing the page, are promises that the test finishes by hand. A test can therefore stop
 * between press, slot and preparation and see what has been asked for so far. The last test runs
 * the real idle slot with hand-driven frames.
 */
#include "features/mushaf/presentation/index/index_jump_warmer.h"

#include "core/ui/frame_scheduler.h"
#include "core/ui/kit/kit_test_support.h"

#include <QApplication>
#include <QPromise>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

// Several turns, because handling one posted event may post the next.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// A warmer whose idle slots and preparations the test lets through by hand.
struct Slots {
    QList<std::shared_ptr<QPromise<void>>> idles;
    QList<std::shared_ptr<QPromise<void>>> preparing;
    QList<qint64> prepared;

    // The callbacks keep a pointer to this object, so it must outlive the warmer. Without a parent
    // the caller deletes the warmer.
    IndexJumpWarmer* make(QObject* parent = nullptr) {
        return new IndexJumpWarmer(
            [this](qint64 page) {
                prepared << page;
                auto p = std::make_shared<QPromise<void>>();
                p->start();
                // Recorded when asked for and left running until a test finishes it, so `prepared`
                // counts starts and not completions.
                preparing << p;
                return p->future();
            },
            [this] {
                auto p = std::make_shared<QPromise<void>>();
                p->start();
                idles << p;
                return p->future();
            },
            parent);
    }
    void passIdle() {
        // Every waiting slot is let through, also those of cancelled or replaced requests; such a
        // run has to notice by itself that it is no longer wanted.
        for (const auto& p : idles) p->finish();
        idles.clear();
        settle();
    }
};

struct ScopeWindow {
    ScopeWindow() {
        warmer = s.make(&window);
        auto* column = new QWidget;
        auto* v = new QVBoxLayout(column);
        scroll = new QScrollArea;
        auto* content = new QWidget;
        // Far taller than the 300 px window, so there is something to scroll.
        content->setMinimumHeight(2000);
        auto* cv = new QVBoxLayout(content);
        rowA = new QPushButton(QStringLiteral("A"));
        rowB = new QPushButton(QStringLiteral("B"));
        cv->addWidget(rowA);
        cv->addWidget(rowB);
        cv->addStretch(1);
        scroll->setWidget(content);
        v->addWidget(scroll);
        // The rows are marked while the column is still outside any scope; it enters one only
        // below, so the scope cannot be settled at this point.
        new IndexWarmRow(rowA, 12);
        new IndexWarmRow(rowB, 40);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new IndexWarmScope(warmer, column));
        window.resize(400, 300);
        window.show();
        settle();
    }
    void wheel() {
        QWidget* target = scroll->viewport();
        const QPointF at(20, 20);
        // One notch downwards, sent to the viewport, where a real wheel event over the list would
        // land.
        QWheelEvent e(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &e);
    }
    // Declared before the window, so it is destroyed after it: the warmer is the window's child
    // and its callbacks point here.
    Slots s;
    QWidget window;
    IndexJumpWarmer* warmer = nullptr;
    QScrollArea* scroll = nullptr;
    QPushButton* rowA = nullptr;
    QPushButton* rowB = nullptr;
};

TEST(IndexJumpWarmer, PressHoldReleasePreparesOnceAndTheSameRowAgainNothing) {
    ScopeWindow w;
    int clicks = 0;
    QObject::connect(w.rowA, &QPushButton::clicked, [&] { ++clicks; });
    test::mousePress(w.rowA, w.rowA->rect().center());
    EXPECT_TRUE(w.s.prepared.isEmpty());  // waits for its slot
    w.s.passIdle();
    test::mouseRelease(w.rowA, w.rowA->rect().center());
    w.s.passIdle();
    EXPECT_EQ(w.s.prepared, QList<qint64>{12});
    EXPECT_EQ(clicks, 1);  // the tap still reaches the row

    test::mouseClick(w.rowA);
    w.s.passIdle();
    EXPECT_EQ(w.s.prepared, QList<qint64>{12});
    EXPECT_EQ(clicks, 2);
}

TEST(IndexJumpWarmer, OnlyTheNewestPressBeforeTheSlotPrepares) {
    ScopeWindow w;
    test::mouseClick(w.rowA);
    test::mouseClick(w.rowB);
    // Each press asked for a slot of its own. When both pass, the run for page 12 finds that 40 is
    // newer and prepares nothing.
    EXPECT_EQ(w.s.idles.size(), 2);
    w.s.passIdle();
    EXPECT_EQ(w.s.prepared, QList<qint64>{40});
    EXPECT_EQ(w.warmer->lastRequested(), 40);
}

TEST(IndexJumpWarmer, UserScrollCancelsAWaitingRunNotARunningOne) {
    ScopeWindow w;
    test::mousePress(w.rowA, w.rowA->rect().center());
    w.wheel();
    w.s.passIdle();
    EXPECT_TRUE(w.s.prepared.isEmpty());
    // The cancel also forgets the page; if 12 were still remembered, the next press on the same
    // row would count as a repeat and be ignored.
    EXPECT_FALSE(w.warmer->lastRequested());
    test::mouseRelease(w.rowA, w.rowA->rect().center());

    // After the cancel the same page may be asked for again; once preparing, a scroll leaves it.
    test::mousePress(w.rowA, w.rowA->rect().center());
    w.s.passIdle();
    ASSERT_EQ(w.s.prepared, QList<qint64>{12});
    w.wheel();
    w.s.preparing.first()->finish();
    settle();
    EXPECT_EQ(w.s.prepared, QList<qint64>{12});

    // A scroll bar pressed is a user scroll; a position set by the program is not.
    test::mousePress(w.rowB, w.rowB->rect().center());
    // Moved between the press and its slot, just like the wheel above, yet page 40 is still
    // prepared.
    w.scroll->verticalScrollBar()->setValue(100);
    w.s.passIdle();
    EXPECT_EQ(w.s.prepared, (QList<qint64>{12, 40}));
    // Forgets page 40. Without this the second press on row B would be dropped as a repeat, and
    // the scroll bar check below would pass without proving anything.
    w.warmer->cancel();
    test::mousePress(w.rowB, w.rowB->rect().center());
    QScrollBar* bar = w.scroll->verticalScrollBar();
    test::mousePress(bar, bar->rect().center());
    test::mouseRelease(bar, bar->rect().center());
    w.s.passIdle();
    EXPECT_EQ(w.s.prepared, (QList<qint64>{12, 40}));
}

TEST(IndexJumpWarmer, DisposalDuringTheSlotPreparesNothing) {
    Slots s;
    auto* warmer = s.make();
    warmer->request(7);
    warmer->cancel();
    delete warmer;
    // The promise belongs to `s` and outlives the warmer, so the slot really does pass after the
    // deletion.
    s.passIdle();
    EXPECT_TRUE(s.prepared.isEmpty());

    // Deleted without a cancel: the run dies with its warmer.
    warmer = s.make();
    warmer->request(8);
    delete warmer;
    s.passIdle();
    EXPECT_TRUE(s.prepared.isEmpty());
}

TEST(IndexJumpWarmer, RowOutsideAScopeIsAPlainRowAndAFailedPreparationIsOnlyLogged) {
    QWidget window;
    auto* row = new QPushButton(QStringLiteral("row"), &window);
    new IndexWarmRow(row, 3);
    int clicks = 0;
    QObject::connect(row, &QPushButton::clicked, [&] { ++clicks; });
    window.show();
    test::mouseClick(row);
    EXPECT_EQ(clicks, 1);

    int idles = 0;
    IndexJumpWarmer failing(
        [](qint64) -> QFuture<void> {
            return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("no page")));
        },
        [&] {
            // The slot is ready at once, so the request runs straight on to the preparation that
            // fails.
            ++idles;
            return QtFuture::makeReadyFuture();
        });
    failing.request(5);
    settle();
    EXPECT_EQ(idles, 1);
    // The failed page stays the last one requested, and the exception has not escaped into the
    // event loop.
    EXPECT_EQ(failing.lastRequested(), 5);
}

TEST(IndexJumpWarmer, IdleSlotWaitsForTheFrameThenOneTurnOfTheEventLoop) {
    ManualFrameScheduler frames;
    QWidget context;
    QFuture<void> slot = idleSlot(&context);
    // Turns of the event loop alone must not open the slot.
    settle();
    EXPECT_FALSE(slot.isFinished());  // no frame drawn yet
    frames.runFrame();
    // The frame alone is not enough either; the slot opens in the turn after it.
    EXPECT_FALSE(slot.isFinished());
    settle();
    EXPECT_TRUE(slot.isFinished());
}

}  // namespace
}  // namespace norvex
