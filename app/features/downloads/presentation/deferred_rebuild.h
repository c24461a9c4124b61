#pragma once

// A rebuild asked for any number of times during one event runs once, after that event: a row's
// own button may be the one being pressed when a source changes, and must outlive its click.

#include <QObject>
#include <QTimer>

#include <functional>
#include <utility>

namespace norvex {

class DeferredRebuild {
public:
    DeferredRebuild(QObject* owner, std::function<void()> rebuild) : owner_(owner), rebuild_(std::move(rebuild)) {}

    void request() {
        if (pending_) return;
        pending_ = true;
        QTimer::singleShot(0, owner_, [this] {
            if (pending_) run();
        });
    }
    // Rebuilds now; a pending request is then spent.
    void run() {
        pending_ = false;
        rebuild_();
    }

private:
    QObject* owner_;
    std::function<void()> rebuild_;
    bool pending_ = false;
};

}  // namespace norvex
