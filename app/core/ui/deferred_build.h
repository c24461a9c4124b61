#pragma once

// A view's rebuild, asked for any number of times within one turn of the event loop, runs once
// on the next turn (after the event that asked, which may come from a control the rebuild
// replaces), and only while the view shows; a hidden view builds when it is shown again, by
// checking `pending()` then.

#include <QTimer>
#include <QWidget>

#include <functional>

namespace norvex {

class DeferredBuild {
public:
    DeferredBuild(QWidget* view, std::function<void()> build) : view_(view), build_(std::move(build)) {}

    void request() {
        pending_ = true;
        if (scheduled_) return;
        scheduled_ = true;
        QTimer::singleShot(0, view_, [this] {
            scheduled_ = false;
            if (pending_ && view_->isVisible()) build_();
        });
    }
    // Called as a build begins.
    void started() {
        pending_ = false;
        ++count_;
    }
    bool pending() const { return pending_; }
    int count() const { return count_; }

private:
    QWidget* view_;
    std::function<void()> build_;
    bool pending_ = true;
    bool scheduled_ = false;
    int count_ = 0;
};

}  // namespace norvex
