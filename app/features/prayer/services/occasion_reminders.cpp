/*
 * Rebuilds the whole block of occasion reminders from the settings on each call, collecting every
 * cancel and schedule future and joining them into one result.
 */
#include "features/prayer/services/occasion_reminders.h"

#include "core/async/future_utils.h"
#include "core/util/wall_time.h"
#include "features/khatma/services/reminder_scheduler.h"
#include "features/prayer/domain/hijri_occasions.h"

namespace norvex {

QFuture<void> syncOccasionReminders(ReminderScheduler& scheduler, const PrayerSettings& settings,
                                    const AppLocalizations& texts, const QDateTime& now) {
    QList<QFuture<void>> steps;
    // Runs even with the reminders off, so switching them off clears what was pending. The cancels
    // are issued before any scheduling because both use the same ids.
    for (const HijriOccasion occasion : allValues<HijriOccasion>())
        steps.append(scheduler.cancel(kOccasionReminderFirstId + int(occasion)));
    if (settings.occasionReminders) {
        const QString tomorrow = texts.pick({.ar = u"غدًا: ", .en = u"Tomorrow: "});
        for (const OccasionDate& date : upcomingOccasions(now.date(), settings.hijriOffset)) {
            // An occasion starting on the 10th is announced on the 9th at minute 1200, which is
            // 20:00; at 20:00 sharp it is already skipped.
            const QDateTime at = atWallTime(date.start.addDays(-1), kOccasionReminderMinute, now.timeZone());
            if (at <= now) continue;
            steps.append(scheduler.scheduleOnce(at, {.id = kOccasionReminderFirstId + int(date.occasion),
                                                     .title = tomorrow + occasionName(texts, date.occasion),
                                                     .body = occasionDateText(texts, date.occasion),
                                                     .payload = kOccasionLink,
                                                     .channelId = kOccasionChannel}));
        }
    }
    // The joined future finishes once every step has, failed ones included, and does not itself
    // carry their exceptions, so each step is asked in turn.
    return QtFuture::whenAll(steps.begin(), steps.end()).then([](const QList<QFuture<void>>& done) {
        for (const QFuture<void>& step : done) QFuture<void>(step).waitForFinished();  // rethrows a failure
    });
}

}  // namespace norvex
