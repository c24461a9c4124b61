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
    if (prefs.containsKey(firstSeenKey)) return;
    prefs.setInt(firstSeenKey, clock.now().toMSecsSinceEpoch());
}

void Updater::start() {
    if (first_) return;
    first_ = clock_.createTimer();
    first_->start(firstCheckMs, false, [this] {
        check();
        periodic_ = clock_.createTimer();
        periodic_->start(periodMs, true, [this] { check(); });
    });
}

}  // namespace norvex
