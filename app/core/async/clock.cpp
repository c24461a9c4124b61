/*
 * Provides two interchangeable time sources: the real one on QTimer, and a hand-driven one whose
 * timers fire inside the call that moves time forward. The manual clock keeps plain pointers to
 * timers their creators own; each timer enters that list when built and leaves it when destroyed.
 * No lock guards the list or the times, so a manual clock and its timers belong on one thread.
 */
#include "core/async/clock.h"

#include <QTimer>

#include <algorithm>

namespace norvex {

namespace {

class QtTimer final : public Timer {
public:
    QtTimer() {
        QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
    }
    void start(qint64 intervalMs, bool periodic, std::function<void()> onTimeout) override {
        callback_ = std::move(onTimeout);
        timer_.setSingleShot(!periodic);
        timer_.setTimerType(Qt::PreciseTimer);
        timer_.start(std::chrono::milliseconds(std::max<qint64>(0, intervalMs)));
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    void fire() {
        auto callback = callback_;  // the callback may restart or destroy this timer
        if (callback) callback();
    }
    QTimer timer_;
    std::function<void()> callback_;
};

}  // namespace

QDateTime SystemClock::now() const {
    return QDateTime::currentDateTime();
}

std::chrono::microseconds SystemClock::monotonic() const {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now().time_since_epoch());
}

std::unique_ptr<Timer> SystemClock::createTimer() {
    return std::make_unique<QtTimer>();
}

SystemClock& SystemClock::instance() {
    static SystemClock clock;
    return clock;
}

class ManualClock::ManualTimer final : public Timer {
public:
    explicit ManualTimer(ManualClock* clock) : clock_(clock) { clock_->timers_.push_back(this); }
    ~ManualTimer() override {
        if (clock_) std::erase(clock_->timers_, this);
    }
    void start(qint64 intervalMs, bool periodic, std::function<void()> onTimeout) override {
        interval_ = std::max<qint64>(0, intervalMs);
        periodic_ = periodic;
        callback_ = std::move(onTimeout);
        due_ = clock_ ? clock_->now_.addMSecs(interval_) : QDateTime();
        active_ = true;
    }
    void stop() override { active_ = false; }
    bool isActive() const override { return active_; }

    ManualClock* clock_;
    qint64 interval_ = 0;
    bool periodic_ = false;
    bool active_ = false;
    QDateTime due_;
    std::function<void()> callback_;
};

ManualClock::ManualClock(QDateTime start) : now_(std::move(start)) {}

ManualClock::~ManualClock() {
    // Timers may outlive the clock; without this their destructors would reach into a list that is
    // gone.
    for (ManualTimer* timer : timers_) timer->clock_ = nullptr;
}

std::unique_ptr<Timer> ManualClock::createTimer() {
    return std::make_unique<ManualTimer>(this);
}

void ManualClock::advance(qint64 ms) {
    setNow(now_.addMSecs(ms));
}

void ManualClock::setNow(const QDateTime& target) {
    // An equal time counts as no step: a timer started with interval 0 waits for the next real
    // move forward.
    if (target <= now_) {
        now_ = target;
        return;
    }
    for (;;) {
        ManualTimer* next = nullptr;
        // Searched afresh on each round, because a callback may start, stop or destroy timers. On
        // equal due times the one created first wins.
        for (ManualTimer* timer : timers_)
            if (timer->active_ && timer->due_ <= target && (!next || timer->due_ < next->due_)) next = timer;
        if (!next) break;
        moveTo(next->due_);
        // The timer's state is settled before its callback runs, so a restart or stop made there
        // is not overwritten. A periodic 10 ms timer advanced by 25 ms fires at 10 and 20, and is
        // then due at 30.
        if (next->periodic_) {
            // A zero interval would fire forever within one advance; step by at least 1 ms.
            next->due_ = now_.addMSecs(std::max<qint64>(1, next->interval_));
        } else {
            next->active_ = false;
        }
        auto callback = next->callback_;
        if (callback) callback();
    }
    moveTo(target);
}

void ManualClock::moveTo(const QDateTime& time) {
    if (time > now_) monotonic_ += std::chrono::milliseconds(now_.msecsTo(time));
    now_ = time;
}

void ManualClock::jumpWallTime(const QDateTime& time) {
    // Due times and the monotonic reading stay as they are, and no timer fires here.
    now_ = time;
}

int ManualClock::activeTimerCount() const {
    return int(std::count_if(timers_.begin(), timers_.end(), [](const ManualTimer* t) { return t->active_; }));
}

}  // namespace norvex
