#pragma once

// The one gateway of the program to local notifications. Each owner cancels and schedules only
// its own block of ids: the plans hand their whole batch at once (replaceKhatmaReminders), the
// weekly, Friday, group, prayer and remembrance reminders schedule single notifications.
// Prayer alerts and remembrances also reach the notification service itself (plugin()) for its
// pending list when the local scheduler is installed.

#include "core/platform/local_notifications.h"
#include "core/platform/platform_services.h"
#include "core/providers/provider_container.h"
#include "features/khatma/domain/reminder_plan.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTimeZone>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

inline const QString kKhatmaChannel = QStringLiteral("app.norvex.khatma");

struct ScheduledNotice {
    int id = 0;
    QString title{};
    QString body{};
    QString payload{};
    QString channelId = kKhatmaChannel;
    bool silent = false;
};

class ReminderScheduler : public QObject {
    Q_OBJECT
public:
    virtual QFuture<bool> requestPermission() = 0;
    virtual QFuture<bool> hasPermission() = 0;
    // Cancels the id, then schedules one notification at `when` (shown in the local zone).
    virtual QFuture<void> schedule(const QDateTime& when, const ScheduledNotice& notice) = 0;
    QFuture<void> scheduleOnce(const QDateTime& when, const ScheduledNotice& notice) { return schedule(when, notice); }
    virtual QFuture<void> cancel(int id) = 0;
    // Replaces every pending plan reminder (reminder_ids::isPlanReminderId) with these, in order.
    virtual QFuture<void> replaceKhatmaReminders(const QList<ReminderNotice>& notices) = 0;
    // The payload of the notification that launched the program, if one did.
    virtual QFuture<std::optional<QString>> launchPayload() = 0;

    // Called with the payload of a notification clicked while the program runs.
    void setOnOpen(std::function<void(const QString&)> onOpen) { onOpen_ = std::move(onOpen); }
    // Called when the scheduled reminders should be made again (after initialising, and when the
    // local time zone changed).
    void setResync(std::function<void()> resync) { resync_ = std::move(resync); }

protected:
    std::function<void(const QString&)> onOpen_;
    std::function<void()> resync_;
};

// Schedules nothing and records what it is given: the scheduler when start-up installs none.
class NoReminders final : public ReminderScheduler {
    Q_OBJECT
public:
    QFuture<bool> requestPermission() override;
    QFuture<bool> hasPermission() override;
    QFuture<void> schedule(const QDateTime& when, const ScheduledNotice& notice) override;
    QFuture<void> cancel(int id) override;
    QFuture<void> replaceKhatmaReminders(const QList<ReminderNotice>& notices) override;
    QFuture<std::optional<QString>> launchPayload() override;

    QList<QList<ReminderNotice>> batches{};
    QHash<int, QDateTime> scheduled{};
    bool granted = true;
    QHash<int, QString> channels{};
};

class LocalReminderScheduler final : public ReminderScheduler {
    Q_OBJECT
public:
    LocalReminderScheduler(std::shared_ptr<LocalNotifications> notifications, std::shared_ptr<LocalTimeZone> zone);

    QFuture<bool> requestPermission() override;
    QFuture<bool> hasPermission() override;
    QFuture<void> schedule(const QDateTime& when, const ScheduledNotice& notice) override;
    QFuture<void> cancel(int id) override;
    QFuture<void> replaceKhatmaReminders(const QList<ReminderNotice>& notices) override;
    QFuture<std::optional<QString>> launchPayload() override;

    // The initialised notification service.
    QFuture<LocalNotifications*> plugin();
    // The zone notifications are scheduled in: the system's, UTC only when it cannot be had.
    QTimeZone localZone();

private:
    // Initialises once; on every call notices a changed local zone.
    LocalNotifications& ready();
    void resolveZone();

    std::shared_ptr<LocalNotifications> notifications_{};
    std::shared_ptr<LocalTimeZone> zoneSource_{};
    bool initialized_ = false;
    QString zoneId_{};
    QTimeZone zone_ = QTimeZone::utc();
};

inline const Provider<std::shared_ptr<ReminderScheduler>> reminderSchedulerProvider{
    "reminderSchedulerProvider",
    [](Ref&) -> std::shared_ptr<ReminderScheduler> { return std::make_shared<NoReminders>(); }};

}  // namespace norvex
