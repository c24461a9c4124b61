/*
 * Compares the weight a plan expected with the weight read, both up to the previous day, and turns
 * the gap into ways of catching up. The catch-up and replanning methods return a changed copy of
 * the plan and leave their arguments alone, so a caller has to use the result.
 */
#include "features/khatma/domain/recovery.h"

#include <algorithm>

namespace norvex {

// Relies on the map's day order to stop after the given day; a day before the plan start gives 0.
double Recovery::readBetween(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    double total = 0.0;
    const auto& byDay = ledger.weightByDay();
    for (auto it = byDay.lowerBound(plan.planStart()); it != byDay.end() && !(day < it.key()); ++it) total += *it;
    return total;
}

double Recovery::expectedBy(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    const Day start = plan.planStart();
    if (day < start) return 0.0;
    const double unreadAtStart = planner_.remainingWeight(plan, ledger.readBefore(start));
    // The cap stops the expectation once the whole range is due: 10 unread at a pace of 4 gives 4,
    // 8, then 10.
    return std::min(unreadAtStart, planner_.pace(plan) * planner_.readingDaysBetween(plan, start, day));
}

RecoveryState Recovery::stateOf(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    RecoveryState state;
    // Reading on the day itself never lowers that day's missed weight; it shows the next day.
    const Day yesterday = day.add(-1);
    state.missed = std::max(0.0, expectedBy(plan, ledger, yesterday) - readBetween(plan, ledger, yesterday));
    // Includes what was read today, whereas extendTo and spread count today's reading as still to
    // do, since their schedule begins with that day.
    state.remaining = planner_.remainingWeight(plan, ledger.read());
    if (plan.targetDate)
        state.daysLeft = day > *plan.targetDate ? 0 : planner_.readingDaysBetween(plan, day, *plan.targetDate);
    state.pace = planner_.pace(plan);
    state.running = plan.recovery && plan.recovery->isRunningOn(day);
    return state;
}

std::optional<Day> Recovery::extendTo(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    const double remaining = planner_.remainingWeight(plan, ledger.readBefore(day));
    if (remaining <= kWeightEpsilon) return std::nullopt;
    // With 10 left at a pace of 4, 2.5 rounds up to the third reading day. The epsilon keeps a
    // quotient a hair above 2 from costing an extra day.
    return planner_.nthReadingDay(plan, day, std::max(1, ceilDays(remaining / planner_.pace(plan) - kWeightEpsilon)));
}

RecoveryOptions Recovery::options(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    const RecoveryState s = stateOf(plan, ledger, day);
    const double quarter = 0.25 * s.pace;
    RecoveryOptions o;
    if (s.missed > kWeightEpsilon && quarter > kWeightEpsilon) {
        // Missing 2.5 at a pace of 4 allows 1 a day, so it takes 3 days of about 0.83; with only 2
        // reading days left, no gradual catch-up is offered.
        const int c = std::max(1, ceilDays(s.missed / quarter - kWeightEpsilon));
        if (!s.daysLeft || *s.daysLeft >= c) {
            o.days = c;
            o.extra = s.missed / c;
        }
    }
    o.extendTo = extendTo(plan, ledger, day);
    return o;
}

Khatmah Recovery::catchUpToday(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    const RecoveryChoice choice{day, 1, stateOf(plan, ledger, day).missed};
    return plan.copyWith({.recovery = std::optional<RecoveryChoice>(choice)});
}

Khatmah Recovery::catchUpGradually(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    const RecoveryOptions o = options(plan, ledger, day);
    // Also taken when nothing is missed, as options then gives no days either.
    if (!o.days) return spread(plan, ledger, day);
    const RecoveryChoice choice{day, *o.days, *o.extra};
    return plan.copyWith({.recovery = std::optional<RecoveryChoice>(choice)});
}

Khatmah Recovery::spread(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    const double remaining = planner_.remainingWeight(plan, ledger.readBefore(day));
    const bool withinTarget = plan.targetDate && !(day > *plan.targetDate);
    // After the target date the divisor is 1, so all that remains falls on one day; 30 left over
    // 10 reading days gives 3.
    const int daysLeft = withinTarget ? std::max(1, planner_.readingDaysBetween(plan, day, *plan.targetDate)) : 1;
    const std::optional<double> weight =
        plan.targetDate ? std::optional<double>(remaining / daysLeft) : plan.dailyWeight;
    return plan.copyWith(
        {.dailyWeight = weight, .planFrom = std::optional<Day>(day), .recovery = std::optional<RecoveryChoice>{}});
}

Khatmah Recovery::replan(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    const std::optional<Day> end = extendTo(plan, ledger, day);
    // When nothing is left there is no new end day, and the old target date stays.
    return plan.copyWith({.dailyWeight = std::optional<double>(planner_.pace(plan)),
                          .targetDate = end ? end : plan.targetDate,
                          .planFrom = std::optional<Day>(day),
                          .recovery = std::optional<RecoveryChoice>{}});
}

}  // namespace norvex
