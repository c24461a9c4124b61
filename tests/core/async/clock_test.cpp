/*
 * Tests timers on a manual clock, whose time moves when advance() is called, and one on the system
 * clock, which needs a running event loop.
 */
#include "core/async/clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

namespace norvex {
namespace {

const QDateTime kStart(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);

TEST(ManualClockTest, TimersFireInDueOrderAtTheirDueTime) {
    ManualClock clock(kStart);
    QStringList fired;
    auto periodic = clock.createTimer();
    auto once = clock.createTimer();
    periodic->start(1000, true, [&] { fired << QStringLiteral("p@%1").arg(kStart.msecsTo(clock.now())); });
    once->start(2500, false, [&] { fired << QStringLiteral("o@%1").arg(kStart.msecsTo(clock.now())); });

    // One step crosses four due times. The callbacks see now() at their own due time, so the
    // single shot reports 2500, between the periodic 2000 and 3000, and not the end of the step.
    clock.advance(3000);

    EXPECT_EQ(fired, QStringList({"p@1000", "p@2000", "o@2500", "p@3000"}));
    EXPECT_FALSE(once->isActive());
    EXPECT_TRUE(periodic->isActive());
    EXPECT_EQ(clock.now(), kStart.addMSecs(3000));
}

TEST(ManualClockTest, StoppedOrDestroyedTimersDoNotFire) {
    ManualClock clock(kStart);
    int fired = 0;
    auto stopped = clock.createTimer();
    stopped->start(10, false, [&] { ++fired; });
    stopped->stop();
    {
        // Destroyed while still pending, which must count as stopping it.
        auto gone = clock.createTimer();
        gone->start(10, false, [&] { ++fired; });
    }
    clock.advance(100);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(clock.activeTimerCount(), 0);
}

TEST(ManualClockTest, ATimerMayRestartItselfFromItsCallback) {
    ManualClock clock(kStart);
    auto timer = clock.createTimer();
    int fired = 0;
    // Held in a named variable so that the callback can pass itself to start() again.
    std::function<void()> again = [&] {
        if (++fired < 3) timer->start(100, false, again);
    };
    timer->start(100, false, again);
    // Restarts count from the due time, so the runs at 100, 200 and 300 fit in one step.
    clock.advance(1000);
    EXPECT_EQ(fired, 3);
}

TEST(SystemClockTest, TimerRunsOnTheEventLoop) {
    auto timer = SystemClock::instance().createTimer();
    bool fired = false;
    timer->start(1, false, [&] { fired = true; });
    // The wait ends after 5 seconds, so a timer that does not fire fails the test instead of
    // hanging it.
    QElapsedTimer waited;
    waited.start();
    while (!fired && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(fired);
}

}  // namespace
}  // namespace norvex
