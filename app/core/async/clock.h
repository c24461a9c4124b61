#pragma once

// Time as a dependency: code that reads the time or waits takes a Clock, so tests drive the
// time with a ManualClock instead of sleeping.

#include <QDateTime>
#include <QObject>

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
    virtual std::unique_ptr<Timer> createTimer() = 0;
};

// The real time and QTimer on the calling thread's event loop.
class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    std::unique_ptr<Timer> createTimer() override;
    static SystemClock& instance();
};

// Time that moves only when told. Timers fire in due order while `advance` walks the time
// forward, each seeing `now()` equal to its due time.
class ManualClock final : public Clock {
public:
    explicit ManualClock(QDateTime start);
    ~ManualClock() override;

    QDateTime now() const override { return now_; }
    std::unique_ptr<Timer> createTimer() override;

    void advance(qint64 ms);
    void setNow(const QDateTime& time);  // moves forward (firing due timers) or back (firing none)
    int activeTimerCount() const;

private:
    class ManualTimer;
    friend class ManualTimer;
    QDateTime now_;
    std::vector<ManualTimer*> timers_;
};

}  // namespace norvex
