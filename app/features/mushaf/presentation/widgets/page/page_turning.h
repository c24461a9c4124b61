#pragma once

// Whether the reader is turning pages right now: one flag for the whole application, set by the
// reading screen while its pages scroll or turn and cleared when they settle or the screen goes.
// Every change is timed on the flag's clock, so work that must stay out of turns (baking pages)
// can tell how long ago the last one ended. UI thread only.

#include "core/async/clock.h"

#include <QDateTime>
#include <QObject>

#include <optional>

namespace norvex {

class PageTurning : public QObject {
    Q_OBJECT
public:
    // The application's flag.
    static PageTurning& instance();

    bool turning() const { return turning_; }
    // Records the time of a change (a write of the same value changes nothing).
    void setTurning(bool turning);
    // The time of the last change; none before the first.
    const std::optional<QDateTime>& lastChange() const { return lastChange_; }

    Clock& clock() const { return *clock_; }
    // Tests: the clock changes are timed on (null: the system clock).
    void setClock(Clock* clock);
    // Tests: not turning, no change yet, the system clock.
    void resetForTesting();

Q_SIGNALS:
    void turningChanged(bool turning);

private:
    PageTurning() = default;
    bool turning_ = false;
    std::optional<QDateTime> lastChange_;
    Clock* clock_ = &SystemClock::instance();
};

}  // namespace norvex
