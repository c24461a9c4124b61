#pragma once

// Time as a dependency: code that reads the time or waits takes a Clock, so tests drive the
// time with a ManualClock instead of sleeping.

#include <QDateTime>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace norvex {

// A single-shot or periodic timer. Destroying it stops it.
class Timer {
public:
    virtual ~Timer() = default;
    virtual void start(qint64 intervalMs, bool periodic, std::function<void()> onTimeout) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // A reading that only ever moves forward, at the pace of real time, whatever the wall clock
    // does (a manual change, a time sync): what measures how long something lasted.
    virtual std::chrono::microseconds monotonic() const = 0;
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

// The real time and QTimer on the calling thread's event loop.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    std::chrono::microseconds monotonic() const override;
    std::unique_ptr<Timer> createTimer() override;
    static SystemClock& instance();
};

// Time that moves only when told. Timers fire in due order while `advance` walks the time
// forward, each seeing `now()` equal to its due time. The monotonic reading moves with every
// forward step of the wall time; `jumpWallTime` moves the wall time alone, as a changed clock does.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start);
    ~ManualClock() override;

    QDateTime now() const override { return now_; }
    std::chrono::microseconds monotonic() const override { return monotonic_; }
    std::unique_ptr<Timer> createTimer() override;

    void advance(qint64 ms);
    void setNow(const QDateTime& time);  // moves forward (firing due timers) or back (firing none)
    void jumpWallTime(const QDateTime& time);
    int activeTimerCount() const;

private:
    class ManualTimer;
    friend class ManualTimer;
    void moveTo(const QDateTime& time);
    QDateTime now_;
    std::chrono::microseconds monotonic_{0};
    std::vector<ManualTimer*> timers_;
};

}  // namespace norvex
