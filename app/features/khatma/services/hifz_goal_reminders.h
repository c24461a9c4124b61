#pragma once

// The memorisation goals as the reminder plan needs them: each active goal with a reminder time
// and its portions of today and the next two days in Madina pages. Memorisation provides the
// real source; until then no goal has reminders.

#include "core/providers/provider_container.h"
#include "features/khatma/domain/reminder_plan.h"

#include <QFuture>
#include <QList>

#include <memory>

namespace norvex {

class HifzGoalReminders {
public:
    virtual ~HifzGoalReminders() = default;
    virtual QFuture<QList<GoalReminderSource>> goalPortions(const Day& today) = 0;
};

class NoHifzGoalReminders final : public HifzGoalReminders {
public:
    QFuture<QList<GoalReminderSource>> goalPortions(const Day&) override {
        return QtFuture::makeReadyFuture(QList<GoalReminderSource>());
    }
};

inline const Provider<std::shared_ptr<HifzGoalReminders>> hifzGoalRemindersProvider{
    "hifzGoalRemindersProvider",
    [](Ref&) -> std::shared_ptr<HifzGoalReminders> { return std::make_shared<NoHifzGoalReminders>(); }};

}  // namespace norvex
