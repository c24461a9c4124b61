/*
 * Tests the batching of download events without any window, using a manual clock and a handler
 * that collects the notices. An event opens a batch or joins the open one and restarts a three
 * second wait, while a fifteen second limit keeps a steady stream from delaying the notice
 * forever. A due batch is kept until a handler is attached and the window is in front.
 */
#include "core/downloads/download_notices.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

class DownloadNoticesTest : public ::testing::Test {
protected:
    void SetUp() override {
        notices.attach([this](const DownloadNotice& notice) { shown.push_back(notice); });
    }
    ManualClock clock{QDateTime::fromMSecsSinceEpoch(0)};
    DownloadNotices notices{clock};
    std::vector<DownloadNotice> shown;
};

TEST_F(DownloadNoticesTest, ABurstBecomesOneNoticeThreeSecondsAfterTheLastEvent) {
    notices.addFinished("A");
    clock.advance(1000);
    notices.addFinished("B");
    clock.advance(1000);
    notices.addFinished("C");
    clock.advance(2999);
    EXPECT_TRUE(shown.empty());
    clock.advance(1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FALSE(shown[0].failed);
    EXPECT_EQ(shown[0].count, 3);
    EXPECT_EQ(shown[0].titles, (QStringList{"A", "B", "C"}));
    EXPECT_FALSE(shown[0].retry);
}

TEST_F(DownloadNoticesTest, ABatchWaitsWhileTheWindowIsNotInFrontOrNoHostIsAttached) {
    notices.setInFront(false);
    notices.addFinished("A");
    clock.advance(10000);
    EXPECT_TRUE(shown.empty());
    notices.setInFront(true);
    ASSERT_EQ(shown.size(), 1u);

    // An empty handler detaches the current one, so B, due after 3 of the next 4 seconds, has to
    // wait for the attach below.
    notices.attach({});
    notices.addFailed("B", {});
    clock.advance(4000);
    EXPECT_EQ(shown.size(), 1u);
    notices.attach([this](const DownloadNotice& notice) { shown.push_back(notice); });
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[1].failed);
}

TEST_F(DownloadNoticesTest, FailuresOfOneDownloadGiveOneTitleAndARetryThatRunsEveryCallback) {
    int retries = 0;
    notices.addFailed("Pack", [&] { ++retries; });
    clock.advance(1000);
    // The steps of 1 and 10 differ so that the sum of 11 shows each callback ran exactly once;
    // running one of them twice would give 2 or 20.
    notices.addFailed("Pack", [&] { retries += 10; });
    clock.advance(3000);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].count, 2);
    EXPECT_EQ(shown[0].titles, QStringList{"Pack"});
    ASSERT_TRUE(shown[0].retry);
    shown[0].retry();
    EXPECT_EQ(retries, 11);
}

TEST_F(DownloadNoticesTest, ASteadyStreamStillShowsANoticeEveryFifteenSeconds) {
    // Gaps of 2 seconds never let the 3 second wait run out. Without the limit the batch would be
    // due at 17 s, but the loop ends at 16 s.
    for (int i = 0; i < 8; ++i) {
        notices.addFinished(QStringLiteral("T%1").arg(i));
        clock.advance(2000);
    }
    // Events at 0, 2, ..., 14 s: the first notice comes at 15 s with all eight.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].count, 8);
    // Added at 16 s, after the first notice went out, so it opens a batch of its own that is due
    // at 19 s.
    notices.addFinished("late");
    clock.advance(3000);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].titles, QStringList{"late"});
}

}  // namespace
}  // namespace norvex
