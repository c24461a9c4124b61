/*
 * Builds the notices for running plans, page goals and completed plans over today and the next two
 * days. buildReminderPlan collects candidates from the three sources in that order, giving each
 * source a slot in one continuous numbering. pickReminders then cuts them to a daily limit, using
 * the slots to rotate which source goes first, and the ids of the survivors lead back to their
 * finished notices. Ids therefore have to be unique across all sources, and the slot numbering has
 * to stay in step with the count passed to the picker.
 */
#include "features/khatma/domain/reminder_plan.h"

#include "core/errors/value_errors.h"
#include "features/khatma/domain/reminder_texts.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QHash>

#include <algorithm>

namespace norvex {

namespace {

// Tied to the 15 ids a slot owns in reminderId: 3 days of 5 types. A longer reach or a sixth type
// needs a wider stride.
constexpr int kDaysAhead = 3;
constexpr int kPerDay = 3;
constexpr int kPerPlanPerDay = 2;
// Both bounds apply to the time of the missed reminder itself, an hour after the plan's own.
constexpr int kMissedFirstMinute = 480;  // 08:00
constexpr int kMissedLastMinute = 1319;  // 21:59
// A fixed origin makes the rotation depend only on the day and the number of sources, so
// rebuilding on the same day with the same sources keeps the same order.
const Day kRotationEpoch{2024, 1, 1};

// The enumerator order serves twice: as the offset within a day's ids and as the priority in
// pickReminders, so reordering the enum changes both.
int position(KhatmaReminderType type) {
    return static_cast<int>(type);
}

QString planPayload(const QString& uuid, bool continues) {
    return QStringLiteral("norvex://khatmah/") + uuid + (continues ? QStringLiteral("/continue") : QString());
}

// The notice of a plan's reminder in the interface language.
ReminderNotice planNotice(const PlannedReminder& r, const QString& name, const AppLocalizations& l10n) {
    using namespace reminder_texts;
    const NumberFormatter numbers = l10n.numbers();
    // Target and completion reminders carry no pages; the empty pair stands in, and their texts do
    // not use it.
    const PagePair pages = r.pages.value_or(PagePair{});
    const QString from = numbers(pages.from);
    const QString to = numbers(pages.to);
    ReminderNotice n{.payload = planPayload(r.planUuid, r.type != KhatmaReminderType::completion), .plan = r};
    switch (r.type) {
        case KhatmaReminderType::completion:
            n.title = l10n.pick(completionTitle) + name;
            n.body = l10n.pick(completionBody);
            break;
        case KhatmaReminderType::recovery:
            n.title = l10n.pick(recoveryTitle) + name;
            n.body = l10n.pick(recoveryBodyFrom) + from + l10n.pick(pagesTo) + to + l10n.pick(recoveryBodyEnd);
            break;
        case KhatmaReminderType::target:
            n.title = l10n.pick(targetTitleStart) + name + l10n.pick(targetTitleEnd);
            n.body = l10n.pick(targetBody);
            break;
        case KhatmaReminderType::portion:
            n.title = l10n.pick(portionTitle) + name;
            n.body = l10n.pick(portionBodyFrom) + from + l10n.pick(pagesTo) + to;
            break;
        case KhatmaReminderType::missed:
            n.title = l10n.pick(missedTitle) + name;
            n.body = l10n.pick(missedBodyFrom) + from + l10n.pick(pagesTo) + to + l10n.pick(missedBodyEnd);
            break;
    }
    return n;
}

ReminderNotice goalNotice(const PlannedReminder& r, const AppLocalizations& l10n) {
    const NumberFormatter numbers = l10n.numbers();
    const PagePair pages = r.pages.value_or(PagePair{});
    return {.body = l10n.pick(reminder_texts::goalBody) + numbers(pages.from) + u'\u2013' + numbers(pages.to),
            .payload = QStringLiteral("norvex://hifz/goals"),
            .plan = r,
            .title = l10n.pick(reminder_texts::goalTitle)};
}

// The target reminder on the day before the target date, when that day is within reach, read,
// and still ahead.
std::optional<PlannedReminder> targetReminder(const PlanReminderSource& plan, int slot, const ReminderPlanInput& in) {
    if (!plan.targetDate) return std::nullopt;
    const Day day = plan.targetDate->add(-1);
    const qint64 k = day.difference(in.today);
    // The range check also keeps k valid as the day offset of the id. A target two days from today
    // gives k = 1; a target today gives -1 and no reminder.
    if (k < 0 || k >= kDaysAhead || plan.restWeekdays.contains(day.weekday())) return std::nullopt;
    if (std::any_of(plan.pauses.begin(), plan.pauses.end(), [&](const PausePeriod& p) { return p.covers(day); }))
        return std::nullopt;
    const QDateTime at = day.timeAt(plan.minute, in.dayStartHour);
    if (at <= in.now) return std::nullopt;
    return PlannedReminder{.id = reminderId(slot, int(k), KhatmaReminderType::target),
                           .at = at,
                           .day = day,
                           .slot = slot,
                           .planUuid = plan.uuid,
                           .type = KhatmaReminderType::target};
}

}  // namespace

QString PlannedReminder::toString() const {
    const QString range = pages ? QStringLiteral("%1-%2").arg(pages->from).arg(pages->to) : QStringLiteral("null");
    return QStringLiteral("PlannedReminder(%1, %2, %3)").arg(id).arg(at.toString(Qt::ISODate), range);
}

int reminderId(int slot, int dayOffset, KhatmaReminderType type) {
    RangeError::check(slot, 0, reminder_ids::kMaxSlot, QStringLiteral("slot"));
    RangeError::check(dayOffset, 0, kDaysAhead - 1, QStringLiteral("dayOffset"));
    // Slot 2, day offset 1 lands 35 above the first plan id, plus the type's position. An offset
    // of 3 would run into the next slot's ids, which is why the arguments are checked first.
    return reminder_ids::kPlanFirst + 15 * slot + 5 * dayOffset + position(type);
}

// Makes at most one reminder per day. Days after lastDay end the loop, while a day without a
// portion or with its time already past is only skipped. The id follows the day offset, not the
// number made, so a skipped day leaves a gap and does not shift later ids.
QList<PlannedReminder> portionReminders(int dayStartHour, int baseId, const std::optional<Day>& lastDay, int minute,
                                        const QDateTime& now, int slot, const QString& planUuid,
                                        const QMap<Day, PagePair>& portions, const Day& today) {
    QList<PlannedReminder> made;
    for (int i = 0; i < kDaysAhead; ++i) {
        const Day day = today.add(i);
        if (lastDay && day > *lastDay) break;
        const auto pages = portions.constFind(day);
        if (pages == portions.constEnd()) continue;
        const QDateTime at = day.timeAt(minute, dayStartHour);
        if (at <= now) continue;
        made.append({.id = baseId + 5 * i,
                     .at = at,
                     .day = day,
                     .pages = *pages,
                     .slot = slot,
                     .planUuid = planUuid,
                     .type = KhatmaReminderType::portion});
    }
    return made;
}

std::optional<PlannedReminder> missedReminder(int dayStartHour, int minute, const QDateTime& now, int slot,
                                              const QString& planUuid, const PagePair& pages, const Day& today) {
    const int later = minute + 60;
    // A plan reminder at minute 600 gives 660, which is accepted; 1260 gives 1320, past the last
    // allowed minute, so there is none.
    if (later < kMissedFirstMinute || later > kMissedLastMinute) return std::nullopt;
    const QDateTime at = today.timeAt(later, dayStartHour);
    if (at <= now) return std::nullopt;
    return PlannedReminder{.id = reminderId(slot, 0, KhatmaReminderType::missed),
                           .at = at,
                           .day = today,
                           .pages = pages,
                           .slot = slot,
                           .planUuid = planUuid,
                           .type = KhatmaReminderType::missed};
}

QList<PlannedReminder> pickReminders(const QList<PlannedReminder>& reminders, int planCount) {
    // A count below 1 would break the modulo arithmetic below, so it is accepted only when there
    // is nothing to pick from.
    if (planCount < 1) {
        if (reminders.isEmpty()) return {};
        throw ArgumentError(QStringLiteral("planCount must be at least 1, not %1").arg(planCount));
    }
    // The sorted map handles the days in date order, so the result is ordered by day, and by
    // priority within each.
    QMap<Day, QList<PlannedReminder>> byDay;
    for (const PlannedReminder& r : reminders) byDay[r.day].append(r);
    QList<PlannedReminder> taken;
    for (auto it = byDay.begin(); it != byDay.end(); ++it) {
        // Adding planCount before the second modulo keeps the result non-negative for days before
        // the epoch: -1 with 3 sources gives 2.
        const int rotation = int(((it.key().difference(kRotationEpoch) % planCount) + planCount) % planCount);
        const auto turn = [&](const PlannedReminder& r) {
            // With 3 sources and a rotation of 1, slots 1, 2, 0 take turns 0, 1, 2; the next day
            // slot 2 leads.
            return ((r.slot - rotation) % planCount + planCount) % planCount;
        };
        QList<PlannedReminder> day = it.value();
        // Type outranks turn, so the rotation only settles ties between sources offering the same
        // type. The stable sort keeps the given order for what is still equal.
        std::stable_sort(day.begin(), day.end(), [&](const PlannedReminder& a, const PlannedReminder& b) {
            if (a.type != b.type) return position(a.type) < position(b.type);
            return turn(a) < turn(b);
        });
        int count = 0;
        QHash<QString, int> perPlan;
        for (const PlannedReminder& r : day) {
            if (count == kPerDay) break;
            // A plan at its limit is passed over, not a reason to stop, so lower-ranked reminders
            // of other plans can still fill the day.
            if (perPlan.value(r.planUuid) >= kPerPlanPerDay) continue;
            ++perPlan[r.planUuid];
            ++count;
            taken.append(r);
        }
    }
    return taken;
}

QList<ReminderNotice> buildReminderPlan(const ReminderPlanInput& in, const AppLocalizations& l10n) {
    QList<ReminderNotice> notices;
    const int plans = int(in.plans.size());
    for (int slot = 0; slot < plans; ++slot) {
        const PlanReminderSource& plan = in.plans[slot];
        QList<PlannedReminder> made =
            portionReminders(in.dayStartHour, reminderId(slot, 0, KhatmaReminderType::portion), plan.targetDate,
                             plan.minute, in.now, slot, plan.uuid, plan.portions, in.today);
        // A running catch-up is not announced again. At a pace of 4, missing exactly 2 is not yet
        // behind; the small margin keeps rounding from tipping that case.
        const bool behind = !plan.recovery.running && plan.recovery.missed > plan.recovery.pace / 2 + 1e-9;
        std::optional<PagePair> todaysPages;
        for (PlannedReminder& r : made) {
            if (r.day != in.today) continue;
            todaysPages = r.pages;
            if (behind && plan.openToday) {
                r.type = KhatmaReminderType::recovery;
                // The id encodes the type, so both have to change together. Only today's reminder
                // is converted; later days stay ordinary portions.
                r.id = reminderId(slot, 0, KhatmaReminderType::recovery);
            }
        }
        if (plan.openToday && todaysPages)
            if (const auto missed =
                    missedReminder(in.dayStartHour, plan.minute, in.now, slot, plan.uuid, *todaysPages, in.today))
                made.append(*missed);
        if (const auto target = targetReminder(plan, slot, in)) made.append(*target);
        for (const PlannedReminder& r : made) notices.append(planNotice(r, plan.title, l10n));
    }

    int goals = 0;
    // A failing goal ends the goal part alone: notices already gathered from plans and earlier
    // goals are kept, and completed plans still follow.
    try {
        for (const GoalReminderSource& goal : in.goals) {
            const int slot = plans + goals;
            if (slot > reminder_ids::kMaxSlot) break;
            // Counted before its reminders are built, so a goal that yields none, or throws, still
            // holds its slot and the completed plans' slots do not overlap it.
            ++goals;
            for (const PlannedReminder& r :
                 portionReminders(in.dayStartHour, reminder_ids::kGoalBase + 15 * slot, goal.endDay, goal.minute,
                                  in.now, slot, goal.uuid, goal.portions, in.today))
                notices.append(goalNotice(r, l10n));
        }
    } catch (const std::exception& e) {
        qDebug().noquote() << "Hifz goal reminders failed: " + QString::fromUtf8(e.what());
    }

    int completed = 0;
    for (const CompletedPlanSource& plan : in.completed) {
        if (completed == reminder_ids::kMaxCompleted) break;
        // Skipped plans use up neither an id nor a slot, which keeps both runs free of gaps.
        if (!plan.hasReminder) continue;
        const PlannedReminder r{.id = reminder_ids::kCompletedFirst + completed,
                                .at = in.now.addSecs(2),
                                .day = in.today,
                                .slot = goals + plans + completed,
                                .planUuid = plan.uuid,
                                .type = KhatmaReminderType::completion};
        notices.append(planNotice(r, plan.title, l10n));
        ++completed;
    }

    QList<PlannedReminder> all;
    // Picking works on bare reminders; this map restores the texts afterwards. Two notices with
    // the same id would leave only the later one.
    QHash<int, ReminderNotice> byId;
    for (const ReminderNotice& n : std::as_const(notices)) {
        all.append(n.plan);
        byId.insert(n.plan.id, n);
    }
    QList<ReminderNotice> chosen;
    // The total covers all slots handed out, so each slot is below it and gets a turn of its own.
    for (const PlannedReminder& r : pickReminders(all, std::max(1, goals + plans + completed)))
        chosen.append(byId.value(r.id));
    return chosen;
}

}  // namespace norvex
