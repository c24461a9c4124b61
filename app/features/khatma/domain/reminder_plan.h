#pragma once

// Which reminders the reading plans and memorisation goals should have for today and the next
// two days: their ids, times, texts, and the choice that keeps them to three a day. Pure: the
// plan refresh gathers the inputs and hands the chosen notices to the scheduler.

#include "features/khatma/domain/day.h"
#include "features/khatma/domain/pause_period.h"
#include "features/khatma/domain/recovery.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>

namespace norvex {

class AppLocalizations;

// In priority order; the position is part of the notification id.
enum class KhatmaReminderType { completion, recovery, target, portion, missed };

// The first and last page of a portion in one edition's pages.
struct PagePair {
    int from = 0;
    int to = 0;
    bool operator==(const PagePair&) const = default;
};

struct PlannedReminder {
    int id = 0;
    QDateTime at{};  // local
    Day day{};
    std::optional<PagePair> pages{};
    int slot = 0;
    QString planUuid{};
    KhatmaReminderType type = KhatmaReminderType::portion;
    bool operator==(const PlannedReminder&) const = default;
    QString toString() const;
};

struct ReminderNotice {
    QString body{};
    QString payload{};  // the link opened by a click
    PlannedReminder plan{};
    QString title{};
    bool operator==(const ReminderNotice&) const = default;
};

namespace reminder_ids {
// Cleared with the plan block; nothing schedules them.
inline constexpr int kReservedFirst = 7100;
inline constexpr int kReservedLast = 7113;
inline constexpr int kPlanFirst = 7200;
inline constexpr int kCompletedFirst = 7500;
inline constexpr int kPlanLast = 7519;
inline constexpr int kGoalBase = 7203;
inline constexpr int kMaxSlot = 19;
inline constexpr int kMaxCompleted = 20;
// Whether an id belongs to the plan reminders' block (7100..7113, 7200..7519).
inline bool isPlanReminderId(int id) {
    return (id >= kReservedFirst && id <= kReservedLast) || (id >= kPlanFirst && id <= kPlanLast);
}
}  // namespace reminder_ids

// 7200 + 15 x slot + 5 x dayOffset + the type's position; RangeError for a slot outside 0..19
// or a day offset outside 0..2.
int reminderId(int slot, int dayOffset, KhatmaReminderType type);

// Portion reminders at `minute` on today and the next two reading days that have a portion,
// none after `lastDay` and none whose moment is not after `now`; ids baseId + 5 x day offset.
QList<PlannedReminder> portionReminders(int dayStartHour, int baseId, const std::optional<Day>& lastDay, int minute,
                                        const QDateTime& now, int slot, const QString& planUuid,
                                        const QMap<Day, PagePair>& portions, const Day& today);

// The "still time" reminder an hour after `minute`, only between 08:00 and 21:59 and after now.
std::optional<PlannedReminder> missedReminder(int dayStartHour, int minute, const QDateTime& now, int slot,
                                              const QString& planUuid, const PagePair& pages, const Day& today);

// At most three a day and two per plan a day, by type priority, the first plan rotating from
// day to day. `planCount` below 1 fails with ArgumentError naming "planCount" unless there is
// nothing to pick.
QList<PlannedReminder> pickReminders(const QList<PlannedReminder>& reminders, int planCount);

// What the reminder plan needs of one plan that gets reminders.
struct PlanReminderSource {
    QString uuid{};
    QString title{};
    int minute = 0;  // the stored reminder time
    std::optional<Day> targetDate{};
    QSet<int> restWeekdays{};
    QList<PausePeriod> pauses{};
    QMap<Day, PagePair> portions{};  // today and the next two days, today's left out when done
    RecoveryState recovery{};
    bool openToday = false;  // today's portion is not finished
};

// ... of one memorisation goal with a reminder.
struct GoalReminderSource {
    QString uuid{};
    int minute = 0;
    std::optional<Day> endDay{};
    QMap<Day, PagePair> portions{};  // in Madina pages
};

// ... of a plan just completed.
struct CompletedPlanSource {
    QString uuid{};
    QString title{};
    bool hasReminder = false;
};

struct ReminderPlanInput {
    QList<PlanReminderSource> plans{};  // active, not complete, with a reminder time, in status order
    QList<GoalReminderSource> goals{};
    QList<CompletedPlanSource> completed{};  // only while the program is in the background
    int dayStartHour = 3;
    QDateTime now{};
    Day today{};
};

// The chosen notices, in the order they are handed to the scheduler. A failure among the goals'
// reminders is logged ("Hifz goal reminders failed: ") and the plan's reminders go on.
QList<ReminderNotice> buildReminderPlan(const ReminderPlanInput& input, const AppLocalizations& l10n);

}  // namespace norvex
