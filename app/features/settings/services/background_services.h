#pragma once

// Start-up's view of the settings subsystem's background services: crash reporting that follows
// its opt-in, the queue of problem reports and the review prompt's first-seen time. The updater
// is core/update/windows_updater.h.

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

}  // namespace norvex
