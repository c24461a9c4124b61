#include "core/crash/crash_consent.h"

#include "core/async/then_on.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace norvex {

bool shouldAskCrashConsent(const PreferenceStore& prefs, bool available) {
    if (!available) return false;
    if (prefs.getBool(kCrashConsentAskedKey).value_or(false)) return false;
    return !prefs.getBool(kCrashReportsOptInKey).value_or(false);
}

void offerCrashConsent(QWidget* context, ProviderContainer& container, bool whatsNewDue) {
    if (whatsNewDue) return;
    // The store is shared for writing; the provider hands it out as a constant value.
    auto& prefs = const_cast<PreferenceStore&>(container.read(sharedPreferencesProvider));
    if (!shouldAskCrashConsent(prefs, container.read(crashReportingAvailableProvider))) return;
    // Stored before the sheet shows: quitting while it is open does not bring it back.
    (void)prefs.setBool(kCrashConsentAskedKey, true);
    QPointer<QWidget> screen = context;
    QTimer::singleShot(0, context, [screen, &container] {
        if (!screen || !screen->isVisible()) return;
        showCrashConsentSheet(screen) | thenOn(screen.data(), [&container](const std::optional<bool>& choice) {
            (void)const_cast<PreferenceStore&>(container.read(sharedPreferencesProvider))
                .setBool(kCrashConsentAskedKey, true);
            (void)container.read(settingsProvider).setCrashReportsOptIn(choice.value_or(false));
        });
    });
}

QFuture<std::optional<bool>> showCrashConsentSheet(QWidget*) {
    return QtFuture::makeReadyFuture(std::optional<bool>());
}

}  // namespace norvex
