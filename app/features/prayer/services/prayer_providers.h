#pragma once

// The prayer alerts' services in the provider container: the time they read and the scheduling
// service. The adhan bridge is `prayerNativeProvider` (prayer_native.h); the remembrance
// reminders the runtime hands on are `adhkar::adhkarRemindersProvider`.

#include "core/async/clock.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_controller.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "features/prayer/services/adhan_downloads.h"
#include "features/prayer/services/prayer_alarms.h"
#include "features/prayer/services/prayer_native.h"

#include <memory>

namespace norvex {

// The runtime's beat, its debounce and the plan's "now" read this; tests put a ManualClock in.
inline const Provider<Clock*> prayerClockProvider{"prayerClockProvider",
                                                  [](Ref&) -> Clock* { return &SystemClock::instance(); }};

inline const Provider<std::shared_ptr<PrayerAlarms>> prayerAlarmsProvider{
    "prayerAlarmsProvider", [](Ref& ref) {
        return std::make_shared<PrayerAlarms>(
            PrayerAlarms::lateFiredIn(readPrefs(ref)), notificationPluginOf(ref.read(reminderSchedulerProvider)),
            ref.read(prayerNativeProvider), ref.read(adhanDownloadsProvider), *ref.read(prayerClockProvider));
    }};

}  // namespace norvex
