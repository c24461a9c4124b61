#pragma once

// Splits one piece of numeric work of the meaning-search worker between the calling thread and
// one helper thread that this object owns. The parts are contiguous ranges that write disjoint
// outputs, and each value is computed by the same code whichever thread runs it, so the result
// is bit for bit that of one thread.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace norvex {

class WorkSplit {
public:
    using Part = std::function<void(std::size_t begin, std::size_t end)>;

    // 1: everything runs on the calling thread; 2: a helper thread is started and kept until the
    // object is destroyed. Other counts are read as 1 or 2.
    explicit WorkSplit(int threads);
    ~WorkSplit();
    WorkSplit(const WorkSplit&) = delete;
    WorkSplit& operator=(const WorkSplit&) = delete;

    int threads() const { return helper_.joinable() ? 2 : 1; }

    // Runs part over [0, count): with a helper, [0, cut) here and [cut, count) there, where cut
    // is count / 2 rounded down to a multiple of `grain` (at least 1). Returns when both ended;
    // an exception of either part is rethrown here (the helper's first). Called by one thread
    // at a time.
    void run(std::size_t count, const Part& part, std::size_t grain = 1);

private:
    void serve();
    // Waits until `ready` holds: spinning first (a query hands over a part every few hundred
    // microseconds, far less than a sleep and a wake cost), then asleep on `signal`.
    void await(const std::function<bool()>& ready, std::condition_variable& signal);

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const Part* part_ = nullptr;
    std::size_t begin_ = 0;
    std::size_t end_ = 0;
    std::exception_ptr failure_;
    // Requests and completions are counted; the helper serves request n and reports n as done.
    std::atomic<std::uint64_t> requested_{0};
    std::atomic<std::uint64_t> finished_{0};
    std::atomic<bool> stopping_{false};
    std::thread helper_;
};

}  // namespace norvex
