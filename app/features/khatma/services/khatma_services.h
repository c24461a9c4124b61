#pragma once

// What start-up needs of the reading plans besides the plan service (khatma_service.h): the
// reminder scheduler (reminder_scheduler.h), group links and the weekly and Friday reminders.

#include "core/providers/provider_container.h"
#include "core/router/route_enums.h"
#include "core/settings/app_settings.h"
#include "features/khatma/services/khatma_service.h"
#include "features/khatma/services/reminder_scheduler.h"

#include <QFuture>
#include <QString>
#include <QUrl>

#include <optional>

namespace norvex {

// The group-reading id of a link ("norvex://khatma/group/<id>"), if it is one.
std::optional<QString> parseGroupKhatmaId(const QUrl& link);

QFuture<void> syncWeeklyReminder(ReminderScheduler& scheduler, const AppSettings& settings);
QFuture<void> syncKahfReminder(ReminderScheduler& scheduler, const AppSettings& settings);

}  // namespace norvex
