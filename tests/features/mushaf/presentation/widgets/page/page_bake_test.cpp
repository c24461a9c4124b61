#include "features/mushaf/presentation/widgets/page/page_bake.h"

#include "core/ui/frame_scheduler.h"

#include <QFutureWatcher>

#include <gtest/gtest.h>

#include <memory>

namespace norvex {
namespace {

QImage image(int w) {
    QImage i(w, 1, QImage::Format_ARGB32_Premultiplied);
    i.fill(Qt::black);
    return i;
}

TEST(BakedPageCache, KeepsTheFourUsedLastAndViewsKeepTheirOwnImages) {
    BakedPageCache cache;
    for (int i = 1; i <= 4; ++i) cache.store(QStringLiteral("k%1").arg(i), {image(i), {}});
    ASSERT_TRUE(cache.take(QStringLiteral("k1")));  // now the most recent
    const QImage held = cache.take(QStringLiteral("k2"))->content;
    cache.store(QStringLiteral("k5"), {image(5), {}});
    cache.store(QStringLiteral("k6"), {image(6), {}});
    EXPECT_EQ(cache.keys(), QStringList({"k1", "k2", "k5", "k6"}));
    cache.store(QStringLiteral("k7"), {image(7), {}});
    EXPECT_EQ(cache.keys(), QStringList({"k2", "k5", "k6", "k7"}));
    cache.store(QStringLiteral("k8"), {image(8), {}});
    EXPECT_FALSE(cache.take(QStringLiteral("k2")));
    // The view's handle outlives the evicted entry.
    EXPECT_EQ(held.width(), 2);
    EXPECT_EQ(held.pixelColor(0, 0), QColor(Qt::black));
    // Storing a key again replaces it at the newest place.
    cache.store(QStringLiteral("k5"), {image(9), {}});
    EXPECT_EQ(cache.keys().last(), QStringLiteral("k5"));
    EXPECT_EQ(cache.take(QStringLiteral("k5"))->content.width(), 9);
}

class QuietWaitTest : public ::testing::Test {
protected:
    void SetUp() override {
        turning.resetForTesting();
        turning.setClock(&clock);
    }
    void TearDown() override { turning.resetForTesting(); }

    bool finished(const QFuture<void>& f) const { return f.isFinished() && !f.isCanceled(); }

    PageTurning& turning = PageTurning::instance();
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    ManualFrameScheduler frames;
    QObject context;
};

TEST_F(QuietWaitTest, StartsAtOnceWhenNothingTurnedWithinASecond) {
    EXPECT_TRUE(finished(waitForQuietPages(&context, turning, frames)));
    turning.setTurning(true);
    turning.setTurning(false);
    clock.advance(1000);
    EXPECT_TRUE(finished(waitForQuietPages(&context, turning, frames)));
}

TEST_F(QuietWaitTest, ARecentTurnDelaysTheBakeUntilFramesGoQuietButNeverBeyondTwoSeconds) {
    turning.setTurning(true);
    turning.setTurning(false);
    clock.advance(300);
    frames.setFrameScheduled(true);
    const QFuture<void> busy = waitForQuietPages(&context, turning, frames);
    clock.advance(500);
    EXPECT_FALSE(busy.isFinished());
    frames.setFrameScheduled(false);
    clock.advance(150);  // one more 50 ms round, a pass and the 60 ms wait
    EXPECT_TRUE(finished(busy));

    turning.setTurning(true);
    const QFuture<void> held = waitForQuietPages(&context, turning, frames);
    clock.advance(1999);
    EXPECT_FALSE(held.isFinished());
    clock.advance(1);
    EXPECT_TRUE(finished(held));
}

TEST_F(QuietWaitTest, AWaitWhoseContextWentIsCancelled) {
    turning.setTurning(true);
    auto owner = std::make_unique<QObject>();
    const QFuture<void> wait = waitForQuietPages(owner.get(), turning, frames);
    owner.reset();
    EXPECT_TRUE(wait.isCanceled());
    clock.advance(3000);
}

}  // namespace
}  // namespace norvex
