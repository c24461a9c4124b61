/*
 * Splits review units at the coming local midnight: one due at 23:59 tonight is due, one due
 * exactly at that midnight is later.
 */
#include "features/hifz/domain/due_units.h"

namespace norvex {

QDateTime tomorrowStart(const QDateTime& now) {
    return now.toLocalTime().date().addDays(1).startOfDay(Qt::LocalTime);
}

DueSplit splitDueUnits(const QList<SrsItemRow>& units, const QDateTime& now) {
    const QDateTime end = tomorrowStart(now);
    DueSplit split;
    for (const SrsItemRow& unit : units) (unit.dueAt < end ? split.due : split.later).append(unit);
    return split;
}

QList<SrsItemRow> dueUnits(const QList<SrsItemRow>& units, const QDateTime& now) {
    return splitDueUnits(units, now).due;
}

}  // namespace norvex
