/*
 * Shares a range of work between the caller and one long-lived helper thread. run publishes the
 * upper part under a new request number, does the lower part itself, then waits until the helper
 * reports that number as finished. Both sides wait through await, each on its own condition
 * variable.
 */
#include "features/search/semantic/work_split.h"

#include <chrono>

namespace norvex {

namespace {

// How long a thread spins for the other before it sleeps.
constexpr std::chrono::microseconds kSpin{300};

}  // namespace

WorkSplit::WorkSplit(int threads) {
    if (threads >= 2) helper_ = std::thread([this] { serve(); });
}

WorkSplit::~WorkSplit() {
    if (!helper_.joinable()) return;
    {
        // Setting the flag under the mutex keeps it from slipping between the helper's last check
        // and its sleep, where the notification would be lost.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    helper_.join();
}

void WorkSplit::await(const std::function<bool()>& ready, std::condition_variable& signal) {
    const auto until = std::chrono::steady_clock::now() + kSpin;
    for (int i = 0; !ready(); ++i) {
        // The clock is read only on every 64th turn, so most turns cost just the check.
        if ((i & 63) == 63 && std::chrono::steady_clock::now() > until) {
            std::unique_lock lock(mutex_);
            signal.wait(lock, ready);
            return;
        }
#if defined(__x86_64__) || defined(__i386__)
        __builtin_ia32_pause();
#endif
    }
}

void WorkSplit::serve() {
    std::uint64_t served = 0;
    for (;;) {
        await([&] { return requested_.load(std::memory_order_acquire) != served || stopping_.load(); }, wake_);
        if (stopping_.load()) return;
        served = requested_.load(std::memory_order_acquire);
        std::exception_ptr failure;
        try {
            (*part_)(begin_, end_);
        } catch (...) {
            failure = std::current_exception();
        }
        {
            // failure_ is written before the number is published, so the caller finds it once its
            // wait ends.
            const std::lock_guard lock(mutex_);
            failure_ = failure;
            finished_.store(served, std::memory_order_release);
        }
        done_.notify_one();
    }
}

void WorkSplit::run(std::size_t count, const Part& part, std::size_t grain) {
    if (count == 0) return;
    if (grain == 0) grain = 1;
    // Count 10 with grain 4 cuts at 4; count 3 cuts at 4 as well, past the end, and runs whole
    // here.
    std::size_t cut = (count / 2) / grain * grain;
    if (cut == 0) cut = grain;
    if (!helper_.joinable() || cut >= count) {
        part(0, count);
        return;
    }
    std::uint64_t request = 0;
    {
        const std::lock_guard lock(mutex_);
        part_ = &part;
        begin_ = cut;
        end_ = count;
        failure_ = nullptr;
        request = requested_.load() + 1;
        requested_.store(request, std::memory_order_release);
    }
    wake_.notify_one();
    std::exception_ptr mine;
    try {
        part(0, cut);
    } catch (...) {
        mine = std::current_exception();
    }
    // Waited for even when this part threw, since the helper still uses part through a pointer.
    await([&] { return finished_.load(std::memory_order_acquire) == request; }, done_);
    std::exception_ptr theirs;
    {
        const std::lock_guard lock(mutex_);
        theirs = failure_;
        part_ = nullptr;
    }
    if (theirs) std::rethrow_exception(theirs);
    if (mine) std::rethrow_exception(mine);
}

}  // namespace norvex
