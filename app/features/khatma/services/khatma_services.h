#pragma once

// What start-up needs of the reading plans: the reminder scheduler, the plan service (refresh,
// today's portion confirmed from a widget, the location a plan link opens) and the weekly and
// Friday reminders. Plans and reminders come with their feature; until then nothing is
// scheduled and a plan link opens the plans screen.

#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"
#include "core/settings/app_settings.h"
#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/domain/session_record.h"

#include <QFuture>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

namespace norvex {

class LocalReminderScheduler {
public:
    // Re-synchronises the Friday reminder when the scheduler asks.
    void setKahfResync(std::function<void()> callback) { kahfResync_ = std::move(callback); }
    // Called with the payload text of a tapped notification.
    void setTapHandler(std::function<void(const QString&)> handler) { tapHandler_ = std::move(handler); }
    const std::function<void(const QString&)>& tapHandler() const { return tapHandler_; }
    // The payload of the notification that launched the program, if any.
    QFuture<std::optional<QString>> launchPayload() { return QtFuture::makeReadyFuture(std::optional<QString>()); }

private:
    std::function<void()> kahfResync_;
    std::function<void(const QString&)> tapHandler_;
};

inline const Provider<std::shared_ptr<LocalReminderScheduler>> reminderSchedulerProvider{
    "reminderSchedulerProvider", [](Ref&) { return std::make_shared<LocalReminderScheduler>(); }};

class KhatmaService {
public:
    virtual ~KhatmaService() = default;
    QFuture<void> refresh() { return QtFuture::makeReadyFuture(); }
    // Marks today's portion of the primary plan (or of `planId`) as read.
    QFuture<void> confirmWird(const std::optional<QString>& = std::nullopt) { return QtFuture::makeReadyFuture(); }
    // The location a plan link opens; `entry` is the entry point the reader is opened with (none:
    // the one the link itself implies).
    QFuture<std::optional<QString>> routeForLink(const QUrl&, std::optional<EntryPoint> = std::nullopt) {
        return QtFuture::makeReadyFuture(std::optional<QString>(QStringLiteral("/khatma")));
    }
    // Credits read verse intervals to the plans (the reading screen's tracker); the plans arrive
    // with their feature, and until then nothing is credited.
    virtual QFuture<void> recordReading(const IntervalSet& ranges, const QDateTime& time, SessionSource source,
                                        EntryPoint entry, const QString& edition) {
        (void)ranges, (void)time, (void)source, (void)entry, (void)edition;
        return QtFuture::makeReadyFuture();
    }
    // Stores a reader session with the source `reader`.
    virtual QFuture<void> saveReaderSession(const SessionRecord& session, EntryPoint entry) {
        (void)session, (void)entry;
        return QtFuture::makeReadyFuture();
    }
};

inline const Provider<std::shared_ptr<KhatmaService>> khatmaServiceProvider{
    "khatmaServiceProvider", [](Ref&) { return std::make_shared<KhatmaService>(); }};

// The status of the active plan today, or none. No plans exist before the plan service lands, so
// there is never one and the home screen shows no today card.
inline const Provider<std::optional<KhatmaStatus>> khatmaStatusProvider{
    "khatmaStatusProvider", [](Ref&) { return std::optional<KhatmaStatus>(); }};

// The group-reading id of a link ("norvex://khatma/group/<id>"), if it is one.
std::optional<QString> parseGroupKhatmaId(const QUrl& link);

QFuture<void> syncWeeklyReminder(LocalReminderScheduler& scheduler, const AppSettings& settings);
QFuture<void> syncKahfReminder(LocalReminderScheduler& scheduler, const AppSettings& settings);

}  // namespace norvex
