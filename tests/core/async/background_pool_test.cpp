#include "core/async/background_pool.h"

#include "core/async/future_utils.h"
#include "support/await_future.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#endif

namespace norvex {
namespace {

#ifdef Q_OS_LINUX
// The nice value of the thread a piece of background work ran on, in a pool of its own (a new
// thread each time the pool is made), with the program's switch on or off. Once the program asks
// for it, background work runs at nice 19; the caller's thread is left as it was.
TEST(BackgroundPriority, BackgroundWorkRunsLowOnceTheProgramAsksAndTheCallerStaysAsItWas) {
    const int callerBefore = getpriority(PRIO_PROCESS, 0);
    const auto niceOfWork = [] {
        QThreadPool pool;
        return testing::awaitFuture(runAsync(&pool, [] { return getpriority(PRIO_PROCESS, 0); }));
    };
    EXPECT_EQ(niceOfWork(), callerBefore);
    runBackgroundWorkLow();
    EXPECT_EQ(niceOfWork(), 19);
    EXPECT_EQ(getpriority(PRIO_PROCESS, 0), callerBefore);
}
#endif

}  // namespace
}  // namespace norvex
