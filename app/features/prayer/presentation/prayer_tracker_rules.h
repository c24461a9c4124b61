#pragma once

// The rules of "My prayers" that do not depend on a widget.

#include "features/prayer/domain/prayer_settings.h"

#include <QDate>
#include <QDateTime>

namespace norvex {

// Whether "I prayed them all" may be used for `date` at `now`: any day before today; today
// only with a place and once its isha has begun; never a later day.
bool markAllAvailable(const PrayerSettings& settings, const QDate& date, const QDateTime& now);

}  // namespace norvex
