#include "core/ui/painters/parallel_rows.h"

#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <vector>

namespace norvex {
namespace {

// Every row is handed out exactly once, in bands that lie within the rows, and all of them have
// been drawn when the call returns: short images as one band on the calling thread, tall ones
// shared with other threads.
TEST(ParallelRows, EveryRowIsDrawnOnceBeforeTheCallReturns) {
    for (const int rows : {0, 1, kParallelMinRows - 1, kParallelMinRows, kParallelMinRows + 1, 1000, 1001, 4099}) {
        SCOPED_TRACE(rows);
        std::vector<std::atomic<int>> drawn(size_t(std::max(rows, 1)));
        std::atomic<bool> outOfRange = false;
        std::mutex mutex;
        std::set<QThread*> threads;
        int bands = 0;
        forEachRowBandInParallel(rows, [&](int top, int bottom) {
            if (top < 0 || bottom > rows || top >= bottom) outOfRange = true;
            for (int y = std::max(top, 0); y < std::min(bottom, rows); ++y) ++drawn[size_t(y)];
            // Long enough for helpers to take some bands.
            QThread::usleep(200);
            std::lock_guard lock(mutex);
            threads.insert(QThread::currentThread());
            ++bands;
        });
        EXPECT_FALSE(outOfRange);
        for (int y = 0; y < rows; ++y) ASSERT_EQ(drawn[size_t(y)].load(), 1) << "row " << y;
        if (rows < kParallelMinRows) {
            EXPECT_EQ(bands, rows > 0 ? 1 : 0);
            EXPECT_LE(threads.size(), 1u);
            EXPECT_TRUE(rows == 0 || threads.count(QThread::currentThread()) == 1);
        } else if (QThread::idealThreadCount() > 1) {
            EXPECT_GT(bands, 1);
        }
    }
}

// A band that throws, on whichever thread, neither ends the program nor leaves bands undrawn:
// the call throws once every other band is done.
TEST(ParallelRows, ABandThatThrowsIsThrownOnceTheOthersAreDone) {
    constexpr int kRows = 1000;
    std::vector<std::atomic<int>> drawn(kRows);
    bool thrown = false;
    try {
        forEachRowBandInParallel(kRows, [&](int top, int bottom) {
            if (top == 0) throw std::runtime_error("band");
            QThread::usleep(200);
            for (int y = top; y < bottom; ++y) ++drawn[size_t(y)];
        });
    } catch (const std::runtime_error&) {
        thrown = true;
    }
    EXPECT_TRUE(thrown);
    int first = 0;
    while (first < kRows && drawn[size_t(first)] == 0) ++first;
    EXPECT_GT(first, 0);
    for (int y = first; y < kRows; ++y) ASSERT_EQ(drawn[size_t(y)].load(), 1) << "row " << y;
}

// Each thread taking part makes its band function once, however many bands it takes, and lets
// it go before the call returns (a painter made there must end before its image goes); a thread
// that takes no band makes none.
TEST(ParallelRows, AThreadsBandFunctionIsMadeOnceAndGoneBeforeTheCallReturns) {
    for (const int rows : {kParallelMinRows - 1, 1000}) {
        SCOPED_TRACE(rows);
        std::mutex mutex;
        std::map<QThread*, int> made;
        std::set<QThread*> drew;
        auto alive = std::make_shared<std::atomic<int>>(0);
        std::vector<std::atomic<int>> drawn(static_cast<size_t>(rows));
        forEachRowBandPerThread(rows, [&]() -> std::function<void(int, int)> {
            {
                std::lock_guard lock(mutex);
                ++made[QThread::currentThread()];
            }
            ++*alive;
            auto held = std::shared_ptr<void>(nullptr, [alive](void*) { --*alive; });
            return [&, held](int top, int bottom) {
                for (int y = top; y < bottom; ++y) ++drawn[size_t(y)];
                QThread::usleep(200);
                std::lock_guard lock(mutex);
                drew.insert(QThread::currentThread());
            };
        });
        EXPECT_EQ(alive->load(), 0);
        for (int y = 0; y < rows; ++y) ASSERT_EQ(drawn[size_t(y)].load(), 1) << "row " << y;
        for (const auto& [thread, times] : made) EXPECT_EQ(times, 1);
        EXPECT_EQ(made.size(), drew.size());
    }
}

}  // namespace
}  // namespace norvex
