#include "core/async/background_release.h"

#include "core/async/background_pool.h"

#include <QString>
#include <QThread>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace norvex {
namespace {

// Records the thread it is destroyed on.
struct Witness {
    std::atomic<QThread*>* diedOn;
    ~Witness() { diedOn->store(QThread::currentThread()); }
};

// Data handed over is let go on a background thread, not the caller's, once the caller holds no
// reference to it; the last reference is the pool's own (a copy left with the caller would free
// it on the caller's thread after all).
TEST(BackgroundRelease, TheLastReferenceGoesOnABackgroundThread) {
    std::atomic<QThread*> diedOn = nullptr;
    std::shared_ptr<Witness> part(new Witness{&diedOn});
    std::weak_ptr<Witness> watch = part;
    releaseInBackground(std::move(part), QString(QStringLiteral("and a string beside it")));
    ASSERT_TRUE(backgroundPool()->waitForDone(10000));
    EXPECT_TRUE(watch.expired());
    ASSERT_NE(diedOn.load(), nullptr);
    EXPECT_NE(diedOn.load(), QThread::currentThread());
}

}  // namespace
}  // namespace norvex
