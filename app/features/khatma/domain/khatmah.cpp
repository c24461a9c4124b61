#include "features/khatma/domain/khatmah.h"

#include <algorithm>

namespace norvex {

namespace {

template <typename T>
void take(T& field, const std::optional<T>& change) {
    if (change) field = *change;
}

}  // namespace

Khatmah Khatmah::copyWith(const KhatmahChanges& c) const {
    Khatmah next = *this;
    take(next.uuid, c.uuid);
    take(next.title, c.title);
    take(next.startAt, c.startAt);
    take(next.startDate, c.startDate);
    take(next.restWeekdays, c.restWeekdays);
    take(next.counting, c.counting);
    take(next.isPrimary, c.isPrimary);
    take(next.status, c.status);
    take(next.autoRestart, c.autoRestart);
    take(next.pauses, c.pauses);
    take(next.dailyWeight, c.dailyWeight);
    take(next.targetDate, c.targetDate);
    take(next.planFrom, c.planFrom);
    take(next.aheadChoice, c.aheadChoice);
    take(next.recovery, c.recovery);
    take(next.reminderTime, c.reminderTime);
    take(next.createdAt, c.createdAt);
    take(next.completedAt, c.completedAt);
    return next;
}

KhatmahOrder Khatmah::order() const {
    const bool inside = rangeStart <= startAt && startAt <= rangeEnd;
    return KhatmahOrder{rangeStart, rangeEnd, inside ? startAt : rangeStart};
}

bool Khatmah::isPausedOn(const Day& day) const {
    return std::any_of(pauses.begin(), pauses.end(), [&](const PausePeriod& p) { return p.covers(day); });
}

}  // namespace norvex
