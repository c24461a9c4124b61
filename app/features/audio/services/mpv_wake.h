#pragma once

// What libmpv's wake-up callback reaches. The callback may run on any of the engine's threads,
// so it only posts one drain at a time to its owner's thread; the owner detaches it under the
// lock before the engine's handle goes, and re-arms it when a drain starts.

#include <QObject>

#include <atomic>
#include <functional>
#include <mutex>

struct mpv_handle;

namespace norvex {

class MpvWake {
public:
    MpvWake(QObject* owner, std::function<void()> drain) : owner_(owner), drain_(std::move(drain)) {}

    // Hooks this wake to `handle`'s wake-up callback.
    void attach(mpv_handle* handle);
    // After this returns no drain is posted any more.
    void detach();
    // A drain has begun: the next wake-up posts another.
    void rearm() { posted_ = false; }

private:
    static void callback(void* data);

    std::mutex lock_;
    QObject* owner_;
    std::function<void()> drain_;
    std::atomic<bool> posted_{false};
};

}  // namespace norvex
