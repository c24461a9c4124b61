/*
 * Hands the alarm service a delayed test with two callbacks, one that plays the adhan and one that
 * opens a location, then tells the user at once that the test has begun.
 */
#include "features/prayer/presentation/settings/prayer_adhan_test.h"

#include "core/router/router_providers.h"
#include "core/ui/kit/snack_bar.h"
#include "features/prayer/presentation/prayer_texts.h"
#include "features/prayer/services/prayer_providers.h"
#include "features/prayer/services/prayer_runtime.h"
#include "l10n/app_localizations.h"

#include <QWidget>

namespace norvex {

void startPrayerAdhanTest(ProviderContainer& container, const PrayerSettings& settings,
                          std::optional<PrayerKind> prayer, QWidget* messageHost) {
    const AppLocalizations& l10n = AppLocalizations::of(*messageHost);
    // The callback below runs after this function has returned, so it keeps only a weak reference:
    // a router gone by then is skipped, not kept alive.
    const std::weak_ptr<AppRouter> router = container.read(appRouterProvider);
    container.read(prayerAlarmsProvider)
        ->test(
            settings, l10n,
            [prayer] {
                // Looked up when the callback runs, not when the test is started, so a runtime
                // that has ended meanwhile just means no sound.
                PrayerRuntime* runtime = PrayerRuntime::instance();
                if (!runtime) return;
                if (prayer)
                    (void)runtime->playAdhan(*prayer);
                else
                    (void)runtime->playAdhan(PrayerKind::maghrib, std::nullopt, true);
            },
            [router](const QString& location) {
                if (const std::shared_ptr<AppRouter> r = router.lock()) (void)r->push(location);
            },
            prayer);
    showSnackBar(messageHost,
                 {.message = l10n.pick(prayer_texts::testStarts), .key = QStringLiteral("prayer-test-started")});
}

}  // namespace norvex
