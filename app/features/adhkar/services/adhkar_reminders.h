#pragma once

// The daily reminders of the morning and evening remembrances. A notification planned here fires
// once: each run of `schedule` cancels this feature's ids and plans the next occurrence of each
// reminder that is on, and the prayer runtime runs it whenever it plans its own alerts again.
// The salawat series' ids are only ever cleared on this desktop.

#include "core/platform/local_notifications.h"
#include "core/router/route_enums.h"
#include "features/adhkar/domain/adhkar_settings.h"
#include "features/khatma/services/reminder_scheduler.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>

#include <array>
#include <functional>
#include <memory>

namespace norvex {
class AppLocalizations;
}

namespace norvex::adhkar {

inline constexpr int kMorningReminderId = 9410;
inline constexpr int kEveningReminderId = 9411;
// The morning, the evening, then the eight ids of the salawat series, in the order they are cleared.
inline constexpr std::array<int, 10> kAdhkarReminderIds{9410, 9411, 9420, 9421, 9422, 9423, 9424, 9425, 9426, 9427};
inline constexpr quint32 kAdhkarAccent = 0xFF0F6660;

// What the reminders ask of the notification service.
class AdhkarNotificationPlugin {
public:
    virtual ~AdhkarNotificationPlugin() = default;
    virtual void cancel(int id) = 0;
    // Fails (throws) when the service refuses the moment or cannot keep the entry.
    virtual void zonedSchedule(int id, const QString& title, const QString& body, const QDateTime& moment,
                               const NotificationDetails& details, const QString& payload) = 0;
};

// Gives the initialised plugin, or none when the program runs without local notifications.
using AdhkarPluginOf = std::function<QFuture<std::shared_ptr<AdhkarNotificationPlugin>>()>;

// The next moment at `minutes` after midnight on the wall clock of `now`'s zone: today's when it is
// after `now`, else the same wall time on the next calendar day (23 or 25 hours away across a
// change of daylight saving time). A wall time the day skips moves to the first minute after it
// that exists; one the day has twice is taken at its first occurrence.
QDateTime nextDailyTime(int minutes, const QDateTime& now);

// "norvex://adhkar?tab=morning" / "…evening".
QString adhkarReminderPayload(AdhkarTime time);

class AdhkarReminders {
public:
    // `now` gives the current time in the local zone; by default the system clock in the
    // system's zone.
    explicit AdhkarReminders(AdhkarPluginOf pluginOf, std::function<QDateTime()> now = {});
    ~AdhkarReminders();

    // Cancels the ten ids one after another (a failure there ends the run and fails the future),
    // then plans each reminder that is on with its title in the language of `texts`, no body and
    // the link of its tab. A plan that fails is left out; the other is still planned.
    QFuture<void> schedule(const AdhkarSettings& settings, const AppLocalizations& texts);

private:
    AdhkarPluginOf pluginOf_;
    std::function<QDateTime()> now_;
    std::unique_ptr<QObject> context_;
};

// The plugin of the local reminder scheduler, initialised first; none with any other scheduler.
AdhkarPluginOf adhkarPluginOf(std::shared_ptr<ReminderScheduler> scheduler);
// The current time in the zone the scheduler plans in (the system's with any other scheduler).
std::function<QDateTime()> localNowOf(std::shared_ptr<ReminderScheduler> scheduler);

inline const Provider<AdhkarReminders> adhkarRemindersProvider{
    "adhkarRemindersProvider", [](Ref& ref) {
        const std::shared_ptr<ReminderScheduler> scheduler = ref.read(reminderSchedulerProvider);
        return std::make_shared<AdhkarReminders>(adhkarPluginOf(scheduler), localNowOf(scheduler));
    }};

}  // namespace norvex::adhkar
