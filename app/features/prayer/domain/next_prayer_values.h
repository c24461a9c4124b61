#pragma once

// The two numbers of the home screen's next-prayer card: the time left, and how much of the
// time between the previous prayer and the next has gone.

#include "features/prayer/domain/prayer_window.h"

#include <QDateTime>
#include <QString>

namespace norvex {

class NumberFormatter;

// "h:mm:ss" of a duration in milliseconds, truncated to whole seconds; a negative duration is
// zero. Minutes and seconds below 10 lead with the language's own zero ("٠٥" in Arabic); hours
// take as many digits as they need.
QString formatCountdown(qint64 ms, const NumberFormatter& numbers);

// The share of the whole seconds from the previous prayer to the next that have passed at `now`,
// within 0..1; 1 when the two prayers are not apart.
double elapsedFraction(const PrayerWindow& window, const QDateTime& now);

}  // namespace norvex
