#pragma once

// Which review units are due today: every unit whose next review lies before the local midnight
// that begins tomorrow, units overdue from earlier days included.

#include "core/db/user/hifz_tables.h"

#include <QDateTime>
#include <QList>

namespace norvex {

// The local midnight that begins the calendar day after `now`'s (the start of that day where a
// clock change skips midnight).
QDateTime tomorrowStart(const QDateTime& now);

// The due units and the others, each in the order of `units`.
struct DueSplit {
    QList<SrsItemRow> due;
    QList<SrsItemRow> later;
    bool operator==(const DueSplit&) const = default;
};
DueSplit splitDueUnits(const QList<SrsItemRow>& units, const QDateTime& now);
QList<SrsItemRow> dueUnits(const QList<SrsItemRow>& units, const QDateTime& now);

}  // namespace norvex
