#include "features/search/semantic/work_split.h"

namespace norvex {

WorkSplit::WorkSplit(int threads) {
    if (threads >= 2) helper_ = std::thread([this] { serve(); });
}

WorkSplit::~WorkSplit() {
    if (!helper_.joinable()) return;
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    helper_.join();
}

void WorkSplit::serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (stopping_) return;
        const Part* part = part_;
        const std::size_t begin = begin_;
        const std::size_t end = end_;
        lock.unlock();
        std::exception_ptr failure;
        try {
            (*part)(begin, end);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failure_ = failure;
        pending_ = false;
        done_.notify_one();
    }
}

void WorkSplit::run(std::size_t count, const Part& part, std::size_t grain) {
    if (count == 0) return;
    if (!helper_.joinable() || count < 2) {
        part(0, count);
        return;
    }
    if (grain == 0) grain = 1;
    std::size_t cut = (count / 2) / grain * grain;
    if (cut == 0) cut = count < grain ? count : grain;
    if (cut >= count) {
        part(0, count);
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        part_ = &part;
        begin_ = cut;
        end_ = count;
        failure_ = nullptr;
        pending_ = true;
    }
    wake_.notify_one();
    std::exception_ptr mine;
    try {
        part(0, cut);
    } catch (...) {
        mine = std::current_exception();
    }
    std::unique_lock lock(mutex_);
    done_.wait(lock, [this] { return !pending_; });
    const std::exception_ptr theirs = failure_;
    part_ = nullptr;
    lock.unlock();
    if (theirs) std::rethrow_exception(theirs);
    if (mine) std::rethrow_exception(mine);
}

}  // namespace norvex
