/*
 * Compares the asked day with the today of the prayer settings, so prayer times are computed only
 * when the two are equal and a place is set.
 */
#include "features/prayer/presentation/prayer_tracker_rules.h"

#include "features/prayer/domain/prayer_window.h"

namespace norvex {

bool markAllAvailable(const PrayerSettings& settings, const QDate& date, const QDateTime& now) {
    const QDate today = prayerToday(settings, now);
    if (date < today) return true;
    if (date > today || !settings.place) return false;
    return now >= computePrayerDay(*settings.place, today, settings)[PrayerKind::isha];
}

}  // namespace norvex
