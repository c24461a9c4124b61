/*
 * Keeps the crash reporting choice as a flag in memory, and stores the first-seen time and the
 * recent reading days in the preferences. Results come as futures that are already finished, so
 * callers need not wait.
 */
#include "features/settings/services/background_services.h"

namespace norvex {

namespace {
bool g_crashReportingRunning = false;
}

QFuture<void> CrashReporting::apply(bool optIn) {
    // The client itself is not part of this build: only the running flag follows the choice.
    g_crashReportingRunning = optIn;
    return QtFuture::makeReadyFuture();
}

bool CrashReporting::running() {
    return g_crashReportingRunning;
}

void ReviewPrompt::markFirstSeen(PreferenceStore& prefs, const Clock& clock) {
    // A time already stored is kept, so repeated calls are harmless.
    if (prefs.containsKey(firstSeenKey)) return;
    prefs.setInt(firstSeenKey, clock.now().toMSecsSinceEpoch());
}

QFuture<bool> ReviewPrompt::maybeAsk(ReviewMoment) {
    return QtFuture::makeReadyFuture(false);
}

QFuture<bool> ReviewPrompt::noteReadingDay(PreferenceStore& prefs, bool foreground, const Clock& clock) {
    constexpr qsizetype kKept = 14;
    const QString today = clock.now().toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
    QStringList days = prefs.getStringList(readingDaysKey).value_or(QStringList());
    if (!days.contains(today)) {
        days.append(today);
        // New days go to the end, so the oldest are cut from the front: with 15 entries, mid(1)
        // keeps the last 14.
        if (days.size() > kKept) days = days.mid(days.size() - kKept);
        prefs.setStringList(readingDaysKey, days);
    }
    // The day is recorded before this check, so reading in the background still counts.
    if (!foreground) return QtFuture::makeReadyFuture(false);
    return maybeAsk(ReviewMoment::readingDays);
}

}  // namespace norvex
