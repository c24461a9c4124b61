#pragma once

// Start-up's view of the settings subsystem's background services: crash reporting that follows
// its opt-in, the queue of problem reports, the review prompt's first-seen time and the updater.
// Sending and updating come with their screens; until then the queue is empty and a check finds
// nothing.

#include "core/async/clock.h"
#include "core/prefs/preference_store.h"

#include <QFuture>

#include <memory>

namespace norvex {

class CrashReporting {
public:
    // Starts the client when `optIn` and it is not running; closes it when not and it is.
    static QFuture<void> apply(bool optIn);
    static bool running();
};

// The queue of problem reports is ReportService (features/settings/services/report_service.h).

namespace ReviewPrompt {
inline const QString firstSeenKey = QStringLiteral("review.firstSeen");
// Stores the current time in "review.firstSeen" when that key is absent.
void markFirstSeen(PreferenceStore& prefs, const Clock& clock = SystemClock::instance());

// The moments at which the store-review prompt may be asked for.
// khatmaComplete: after the plan screen's completion offer, whatever its answer.
enum class ReviewMoment { readingDays, khatmaComplete };
// Asks for the store review at `moment`; true when the prompt was shown. This desktop build has
// no store prompt: it never asks.
QFuture<bool> maybeAsk(ReviewMoment moment);

inline const QString readingDaysKey = QStringLiteral("review.days");
// The reading-days step after each tracked page: adds today's local day ("yyyy-MM-dd") to
// "review.days" unless it is there, keeping the 14 most recent; then, in the foreground, asks
// (maybeAsk with readingDays) and gives its answer, else false.
QFuture<bool> noteReadingDay(PreferenceStore& prefs, bool foreground, const Clock& clock = SystemClock::instance());
}  // namespace ReviewPrompt

class Updater {
public:
    static constexpr qint64 firstCheckMs = 10'000;
    static constexpr qint64 periodMs = 14'400'000;
    explicit Updater(Clock& clock = SystemClock::instance()) : clock_(clock) {}
    // Idempotent: the first check after 10 seconds, then one every 4 hours.
    void start();
    int checks() const { return checks_; }

private:
    void check() { ++checks_; }
    Clock& clock_;
    std::unique_ptr<Timer> first_;
    std::unique_ptr<Timer> periodic_;
    int checks_ = 0;
};

}  // namespace norvex
