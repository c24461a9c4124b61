#pragma once

// Holds a test server's answers back until opened: a responder waits on `opened`. It opens at the
// latest when it goes, so declare it after the server it holds up, which can then stop.

#include <future>
#include <utility>

namespace norvex::testing {

struct AnswerGate {
    std::promise<void> promise;
    std::shared_future<void> opened = promise.get_future().share();
    bool open = false;
    void release() {
        if (!std::exchange(open, true)) promise.set_value();
    }
    ~AnswerGate() { release(); }
};

}  // namespace norvex::testing
