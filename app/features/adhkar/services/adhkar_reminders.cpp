/*
 * Plans the next occurrence of each reminder that is switched on, after cancelling what this
 * feature planned before. A run first builds its plans from the settings, then waits for the
 * notification plugin, clears the ids, reads the clock and hands over each plan. The plugin and
 * the clock come in as functions; the two factories at the end build them from a reminder
 * scheduler, which those functions keep alive.
 */
#include "features/adhkar/services/adhkar_reminders.h"

#include "core/async/then_on.h"
#include "core/util/wall_time.h"
#include "features/adhkar/adhkar_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QTimeZone>

#include <optional>

namespace norvex::adhkar {

namespace {

struct Plan {
    int id = 0;
    int minutes = 0;
    QString title;
    AdhkarTime time = AdhkarTime::morning;
};

void planOne(AdhkarNotificationPlugin& plugin, const Plan& plan, const QDateTime& now) {
    NotificationDetails details;
#ifndef Q_OS_WIN
    details.accentColour = QColor::fromRgba(kAdhkarAccent);
#endif
    try {
        plugin.zonedSchedule(plan.id, plan.title, QString(), nextDailyTime(plan.minutes, now), details,
                             adhkarReminderPayload(plan.time));
    } catch (const std::exception& e) {
        // The other reminder is still planned; the next re-plan tries this one again.
        qWarning().noquote() << "adhkar reminders: planning" << plan.id << "failed:" << e.what();
    }
}

// Passes calls on to the scheduler's notification service. That service is held by a plain pointer
// and is not owned here, so the shared scheduler must be kept as long as this object.
class LocalNotificationsPlugin final : public AdhkarNotificationPlugin {
public:
    LocalNotificationsPlugin(std::shared_ptr<ReminderScheduler> owner, LocalNotifications* notifications)
        : owner_(std::move(owner)), notifications_(notifications) {}
    void cancel(int id) override { notifications_->cancel(id); }
    void zonedSchedule(int id, const QString& title, const QString& body, const QDateTime& moment,
                       const NotificationDetails& details, const QString& payload) override {
        notifications_->zonedSchedule(id, title, body, moment, details, payload);
    }

private:
    std::shared_ptr<ReminderScheduler> owner_;  // keeps the service alive
    LocalNotifications* notifications_;
};

}  // namespace

QDateTime nextDailyTime(int minutes, const QDateTime& now) {
    const QTimeZone zone = now.timeZone();
    const int wall = clampedMinutes(minutes);
    const QDateTime today = atWallTime(now.date(), wall, zone);
    // Strictly later, so a run at the very moment of a reminder plans the next day's. For 390
    // minutes, 05:00 gives today at 06:30, while exactly 06:30 gives tomorrow.
    if (today > now) return today;
    return atWallTime(now.date().addDays(1), wall, zone);
}

QString adhkarReminderPayload(AdhkarTime time) {
    return QStringLiteral("norvex://adhkar?tab=") + toName(time);
}

AdhkarReminders::AdhkarReminders(AdhkarPluginOf pluginOf, std::function<QDateTime()> now)
    : pluginOf_(std::move(pluginOf)), now_(std::move(now)), context_(std::make_unique<QObject>()) {
    if (!now_) now_ = [] { return QDateTime::currentDateTime().toTimeZone(QTimeZone::systemTimeZone()); };
}

AdhkarReminders::~AdhkarReminders() = default;

QFuture<void> AdhkarReminders::schedule(const AdhkarSettings& settings, const AppLocalizations& texts) {
    if (!pluginOf_) return QtFuture::makeReadyFuture();
    // Titles and times are copied now, so the continuation does not refer to settings or texts,
    // which may be gone when the plugin arrives.
    QList<Plan> plans;
    if (settings.morningOn)
        plans.append({kMorningReminderId, settings.morningAt, texts.pick(adhkar_texts::morningReminderTitle),
                      AdhkarTime::morning});
    if (settings.eveningOn)
        plans.append({kEveningReminderId, settings.eveningAt, texts.pick(adhkar_texts::eveningReminderTitle),
                      AdhkarTime::evening});
    // The clock is copied into the lambda and context_ serves as the continuation's context
    // object, since this class is not a QObject itself.
    return pluginOf_() | thenOn(context_.get(), [plans, now = now_](std::shared_ptr<AdhkarNotificationPlugin> plugin) {
               // Without a plugin the future still succeeds, with nothing cancelled or planned.
               if (!plugin) return;
               // Clears every id, including those of reminders now off; this is what makes
               // switching one off take effect.
               for (const int id : kAdhkarReminderIds) plugin->cancel(id);
               // Read once, so both reminders are worked out from the same instant.
               const QDateTime at = now();
               for (const Plan& plan : plans) planOne(*plugin, plan, at);
           });
}

AdhkarPluginOf adhkarPluginOf(std::shared_ptr<ReminderScheduler> scheduler) {
    return [scheduler]() -> QFuture<std::shared_ptr<AdhkarNotificationPlugin>> {
        auto* local = dynamic_cast<LocalReminderScheduler*>(scheduler.get());
        if (!local) return QtFuture::makeReadyFuture(std::shared_ptr<AdhkarNotificationPlugin>());
        // The adapter takes its own share of the scheduler, so it can outlive the function that
        // made it.
        return local->plugin().then([scheduler](LocalNotifications* notifications) {
            return notifications ? std::shared_ptr<AdhkarNotificationPlugin>(
                                       std::make_shared<LocalNotificationsPlugin>(scheduler, notifications))
                                 : std::shared_ptr<AdhkarNotificationPlugin>();
        });
    };
}

std::function<QDateTime()> localNowOf(std::shared_ptr<ReminderScheduler> scheduler) {
    return [scheduler] {
        auto* local = dynamic_cast<LocalReminderScheduler*>(scheduler.get());
        // The zone is asked for on each call, so a later run uses the zone the scheduler has by
        // then.
        return QDateTime::currentDateTime().toTimeZone(local ? local->localZone() : QTimeZone::systemTimeZone());
    };
}

}  // namespace norvex::adhkar
