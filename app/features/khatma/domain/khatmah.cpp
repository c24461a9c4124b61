/*
 * Makes changed copies of a plan and derives its reading order and paused days, leaving the plan
 * itself untouched.
 */
#include "features/khatma/domain/khatmah.h"

#include <algorithm>

namespace norvex {

namespace {

template <typename T>
void takeMember(T& field, const std::optional<T>& change) {
    // For a nullable field T is itself an optional, so a change holding an empty inner optional
    // passes this test and clears the field.
    if (change) field = *change;
}

}  // namespace

Khatmah Khatmah::copyWith(const KhatmahChanges& c) const {
    Khatmah next = *this;
    takeMember(next.uuid, c.uuid);
    takeMember(next.title, c.title);
    takeMember(next.startAt, c.startAt);
    takeMember(next.startDate, c.startDate);
    takeMember(next.restWeekdays, c.restWeekdays);
    takeMember(next.counting, c.counting);
    takeMember(next.isPrimary, c.isPrimary);
    takeMember(next.status, c.status);
    takeMember(next.autoRestart, c.autoRestart);
    takeMember(next.pauses, c.pauses);
    takeMember(next.dailyWeight, c.dailyWeight);
    takeMember(next.targetDate, c.targetDate);
    takeMember(next.planFrom, c.planFrom);
    takeMember(next.aheadChoice, c.aheadChoice);
    takeMember(next.recovery, c.recovery);
    takeMember(next.reminderTime, c.reminderTime);
    takeMember(next.createdAt, c.createdAt);
    takeMember(next.completedAt, c.completedAt);
    return next;
}

KhatmahOrder Khatmah::order() const {
    // KhatmahOrder needs from <= start <= to, so a start outside the range falls back to its
    // beginning: range 10..20 with startAt 5 starts at 10.
    const bool inside = rangeStart <= startAt && startAt <= rangeEnd;
    return KhatmahOrder{rangeStart, rangeEnd, inside ? startAt : rangeStart};
}

bool Khatmah::isPausedOn(const Day& day) const {
    return std::any_of(pauses.begin(), pauses.end(), [&](const PausePeriod& p) { return p.covers(day); });
}

}  // namespace norvex
