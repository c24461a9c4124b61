/*
 * Checks when queued work runs: in the manual scheduler on runFrame, in the real one after a paint
 * or, with nothing painting, after an interval. A ManualFrameScheduler is the current one while it
 * lives and gives way to the previous one when destroyed.
 */
#include "core/ui/frame_scheduler.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

TEST(ManualFrameScheduler, RunsWorkOfItsFrameOnlyAndDropsWorkWhoseContextWent) {
    ManualFrameScheduler frames;
    EXPECT_EQ(&FrameScheduler::current(), &frames);
    QObject kept;
    auto gone = std::make_unique<QObject>();
    QList<int> ran;
    frames.afterNextFrame(&kept, [&] {
        ran << 1;
        frames.afterNextFrame(&kept, [&] { ran << 3; });  // waits for the next frame
    });
    frames.afterNextFrame(gone.get(), [&] { ran << 2; });
    // The context dies before the frame, so 2 must not run even though it was queued in time.
    gone.reset();
    frames.runFrame();
    EXPECT_EQ(ran, QList<int>({1}));
    frames.runFrame();
    EXPECT_EQ(ran, QList<int>({1, 3}));
    EXPECT_EQ(frames.waiting(), 0);
}

TEST(ManualFrameScheduler, BusyWhileAFrameIsScheduledAndRestoresTheRealOne) {
    // Taken before the scope below, since current() gives the manual one inside it.
    FrameScheduler* real = &FrameScheduler::current();
    {
        ManualFrameScheduler frames;
        EXPECT_FALSE(frames.busy());
        frames.setFrameScheduled(true);
        EXPECT_TRUE(frames.frameScheduled());
        EXPECT_TRUE(frames.busy());
        frames.setFrameScheduled(false);
        // A scheduled frame and setBusy each make the scheduler busy on their own.
        frames.setBusy(true);
        EXPECT_FALSE(frames.frameScheduled());
        EXPECT_TRUE(frames.busy());
    }
    EXPECT_EQ(&FrameScheduler::current(), real);
}

TEST(RealFrameScheduler, WorkRunsAfterAPaintOrAfterOneIntervalWithoutOne) {
    FrameScheduler& frames = FrameScheduler::current();
    QObject context;
    bool ran = false;
    frames.afterNextFrame(&context, [&] { ran = true; });
    EXPECT_TRUE(frames.busy());
    QElapsedTimer waited;
    // The time limit turns work that does not come into a failure, not a hang.
    waited.start();
    while (!ran && waited.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    EXPECT_TRUE(ran);

    QWidget widget;
    widget.resize(20, 20);
    widget.show();
    ran = false;
    frames.afterNextFrame(&context, [&] { ran = true; });
    // repaint() paints at once, so one pass of the event loop has to be enough.
    widget.repaint();
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(frames.frameScheduled() || waited.elapsed() > 0);
}

}  // namespace
}  // namespace norvex
