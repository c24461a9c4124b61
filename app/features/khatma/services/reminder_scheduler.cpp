/*
 * Two implementations of the reminder gateway: one records its calls in memory, the other forwards
 * them to the local notification service. In the local one every path to the service passes
 * through ready(), which initialises it once and brings zone_ up to date, so the times converted
 * afterwards use the present zone. The first use or a changed zone also queues the resync callback
 * on the event loop. The work itself runs before a method returns, and an exception while
 * scheduling or cancelling becomes a failed future.
 */
#include "features/khatma/services/reminder_scheduler.h"

#include "core/async/future_utils.h"

#include <QDebug>
#include <QTimer>

namespace norvex {

namespace {

// An operation's failure as the failed future of its result.
template <typename F>
QFuture<void> attempt(F step) {
    // The step has finished by the time this returns, so callers can capture their arguments by
    // reference.
    try {
        step();
        return readyFuture();
    } catch (...) {
        return failedFuture(std::current_exception());
    }
}

}  // namespace

// --- NoReminders ---

QFuture<bool> NoReminders::requestPermission() {
    return readyFuture(granted);
}

QFuture<bool> NoReminders::hasPermission() {
    return readyFuture(granted);
}

QFuture<void> NoReminders::schedule(const QDateTime& when, const ScheduledNotice& notice) {
    // A second notice with the same id overwrites the first, so both maps hold the latest one per
    // id.
    scheduled.insert(notice.id, when);
    channels.insert(notice.id, notice.channelId);
    return readyFuture();
}

QFuture<void> NoReminders::cancel(int id) {
    scheduled.remove(id);
    channels.remove(id);
    return readyFuture();
}

QFuture<void> NoReminders::replaceKhatmaReminders(const QList<ReminderNotice>& notices) {
    batches.append(notices);
    return readyFuture();
}

QFuture<std::optional<QString>> NoReminders::launchPayload() {
    return readyFuture(std::optional<QString>());
}

// --- LocalReminderScheduler ---

LocalReminderScheduler::LocalReminderScheduler(std::shared_ptr<LocalNotifications> notifications,
                                               std::shared_ptr<LocalTimeZone> zone)
    : notifications_(std::move(notifications)), zoneSource_(std::move(zone)) {
    // onOpen_ is read at the click, so it can be set after construction. An empty payload opens
    // nothing.
    connect(notifications_.get(), &LocalNotifications::clicked, this, [this](const QString& payload) {
        if (!payload.isEmpty() && onOpen_) onOpen_(payload);
    });
}

void LocalReminderScheduler::resolveZone() {
    // The identifier is kept even when it proves unknown: ready() compares against it, so a bad
    // zone is resolved and logged once, not on every call.
    zoneId_ = zoneSource_ ? zoneSource_->identifier() : QString();
    const QTimeZone zone(zoneId_.toUtf8());
    if (zone.isValid()) {
        zone_ = zone;
        return;
    }
    // Every reminder would move by the zone's offset: said in the log.
    qWarning().noquote() << "reminders: the local time zone" << (zoneId_.isEmpty() ? "(none)" : zoneId_)
                         << "is unknown; scheduling in UTC";
    zone_ = QTimeZone::utc();
}

LocalNotifications& LocalReminderScheduler::ready() {
    bool resync = false;
    if (!initialized_) {
        initialized_ = true;
        notifications_->initialize();
        resolveZone();
        resync = true;
    } else if (zoneSource_ && zoneSource_->identifier() != zoneId_) {
        resolveZone();
        resync = true;
    }
    // After the operation that noticed it, never inside it.
    if (resync)
        QTimer::singleShot(0, this, [this] {
            // The callback may call schedule and so ready() again; by then zoneId_ is settled and
            // no second resync is queued unless the zone changes again.
            if (resync_) resync_();
        });
    return *notifications_;
}

QTimeZone LocalReminderScheduler::localZone() {
    ready();
    return zone_;
}

QFuture<LocalNotifications*> LocalReminderScheduler::plugin() {
    return readyFuture(&ready());
}

QFuture<bool> LocalReminderScheduler::requestPermission() {
    return readyFuture(true);
}

QFuture<bool> LocalReminderScheduler::hasPermission() {
    return readyFuture(true);
}

QFuture<void> LocalReminderScheduler::schedule(const QDateTime& when, const ScheduledNotice& notice) {
    return attempt([&] {
        LocalNotifications& service = ready();
        const LocalNotifications::Batch batch(service);
        service.cancel(notice.id);
        // zone_ is read after ready() has refreshed it. The conversion keeps the instant and
        // changes only its local form: 15:00 UTC becomes 18:00 at UTC+3.
        service.zonedSchedule(notice.id, notice.title, notice.body, when.toTimeZone(zone_),
                              {.channel = notice.channelId, .silent = notice.silent}, notice.payload);
    });
}

QFuture<void> LocalReminderScheduler::cancel(int id) {
    return attempt([&] { ready().cancel(id); });
}

QFuture<void> LocalReminderScheduler::replaceKhatmaReminders(const QList<ReminderNotice>& notices) {
    return attempt([&] {
        LocalNotifications& service = ready();
        const LocalNotifications::Batch batch(service);
        // All old plan reminders go first, so an empty list simply clears them.
        service.cancelWhere(&reminder_ids::isPlanReminderId);
        for (const ReminderNotice& notice : notices) {
            // Each notice has its own try: one that fails with a std::exception is logged and
            // skipped, the rest are still scheduled and the future succeeds.
            try {
                service.zonedSchedule(notice.plan.id, notice.title, notice.body, notice.plan.at.toTimeZone(zone_),
                                      {.channel = kKhatmaChannel}, notice.payload);
            } catch (const std::exception& e) {
                qDebug().noquote() << "reminder " + QString::number(notice.plan.id) + ": " +
                                          QString::fromUtf8(e.what());
            }
        }
    });
}

QFuture<std::optional<QString>> LocalReminderScheduler::launchPayload() {
    return readyFuture(ready().launchPayload());
}

}  // namespace norvex
