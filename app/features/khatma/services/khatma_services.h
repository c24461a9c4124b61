#pragma once

// What start-up needs of the reading plans besides the plan service (khatma_service.h): the
// reminder scheduler and the weekly and Friday reminders. Reminders come with their feature;
// until then nothing is scheduled.

#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"
#include "core/settings/app_settings.h"
#include "features/khatma/services/khatma_service.h"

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

// The group-reading id of a link ("norvex://khatma/group/<id>"), if it is one.
std::optional<QString> parseGroupKhatmaId(const QUrl& link);

QFuture<void> syncWeeklyReminder(LocalReminderScheduler& scheduler, const AppSettings& settings);
QFuture<void> syncKahfReminder(LocalReminderScheduler& scheduler, const AppSettings& settings);

}  // namespace norvex
