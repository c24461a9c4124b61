#include "core/ui/painters/parallel_rows.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace norvex {

namespace {

// The bands of one call, shared with helpers that may start after the call has returned: such a
// helper finds no band left and touches nothing of the caller's.
struct Bands {
    const std::function<std::function<void(int, int)>()>* perThread = nullptr;
    int rows = 0;
    int count = 0;
    int per = 0;
    std::atomic<int> next = 0;
    std::mutex mutex;
    std::condition_variable finished;
    int done = 0;
    std::exception_ptr error;

    // Takes bands until none is left; gives how many it drew. A band that throws counts as drawn
    // (the caller rethrows once every band is done): nothing escapes a helper thread, and the
    // caller never returns while a helper still draws. The thread's band function is made at its
    // first band (a helper that finds none left touches nothing of the caller's) and is gone
    // before the bands drawn are counted.
    int drain() {
        int drawn = 0;
        std::function<void(int, int)> band;
        for (int b = next++; b < count; b = next++) {
            try {
                if (!band) band = (*perThread)();
                band(b * per, std::min(rows, (b + 1) * per));
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!error) error = std::current_exception();
            }
            ++drawn;
        }
        return drawn;
    }
    void finish(int drawn) {
        if (drawn == 0) return;
        std::lock_guard lock(mutex);
        done += drawn;
        if (done == count) finished.notify_all();
    }
};

}  // namespace

void forEachRowBandInParallel(int rows, const std::function<void(int top, int bottom)>& band) {
    forEachRowBandPerThread(rows, [&band] { return band; });
}

void forEachRowBandPerThread(int rows, const std::function<std::function<void(int top, int bottom)>()>& perThread) {
    if (rows <= 0) return;
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 8);
    if (threads == 1 || rows < kParallelMinRows) {
        perThread()(0, rows);
        return;
    }
    auto bands = std::make_shared<Bands>();
    bands->perThread = &perThread;
    bands->rows = rows;
    const int wanted = std::min(threads * 4, std::max(1, rows / 16));
    bands->per = (rows + wanted - 1) / wanted;
    bands->count = (rows + bands->per - 1) / bands->per;
    // Helpers join only where Qt's pool has a thread free, and the calling thread draws whatever
    // bands they have not taken: it waits only for bands a helper is drawing, never for a helper
    // that has yet to be given the processor (on a busy machine, several milliseconds).
    // No more helpers than bands beside the caller's first: the rest would find nothing to draw.
    for (int i = 1; i < std::min(threads, bands->count); ++i)
        if (!QThreadPool::globalInstance()->tryStart([bands] { bands->finish(bands->drain()); })) break;
    bands->finish(bands->drain());
    std::unique_lock lock(bands->mutex);
    bands->finished.wait(lock, [&] { return bands->done == bands->count; });
    if (bands->error) std::rethrow_exception(bands->error);
}

}  // namespace norvex
