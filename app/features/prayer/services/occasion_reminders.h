#pragma once

// The reminders on the evening before each Islamic occasion: 20:00 local time on the day before
// its first day, ids 9400 + the occasion's index, opening the Hijri calendar.

#include "features/prayer/domain/prayer_settings.h"

#include <QDateTime>
#include <QFuture>

namespace norvex {

class ReminderScheduler;

inline constexpr int kOccasionReminderFirstId = 9400;
inline const QString kOccasionChannel = QStringLiteral("app.norvex.occasions");
inline const QString kOccasionLink = QStringLiteral("norvex://prayer/hijri");
// 20:00, in minutes after midnight.
inline constexpr int kOccasionReminderMinute = 20 * 60;

// Cancels the eight ids, then, with the reminders on, schedules each upcoming occasion's reminder
// whose time is after `now`; `now` is in the local zone, whose calendar days the times follow.
// Fails with the scheduler's first failure.
QFuture<void> syncOccasionReminders(ReminderScheduler& scheduler, const PrayerSettings& settings,
                                    const AppLocalizations& texts, const QDateTime& now);

}  // namespace norvex
