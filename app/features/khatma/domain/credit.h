#pragma once

// One credited reading (or listening) of one plan, as stored in a session attribution.

#include "core/db/user/habit_tables.h"
#include "features/khatma/domain/day.h"
#include "features/khatma/domain/interval_set.h"
#include "features/khatma/domain/khatmah_enums.h"

#include <QDateTime>
#include <QString>

namespace norvex {

struct Credit {
    QString sessionUuid;
    QString khatmaUuid;
    IntervalSet ranges;      // verse ids credited
    double newWeight = 0.0;  // new for the plan when credited; kept for statistics only
    DecidedBy decidedBy = DecidedBy::automatic;
    bool undone = false;
    Day day;  // reading day of the credit
    QDateTime at;

    // An unlisted or missing decision reads as auto; a day key that is not a day fails with
    // FormatError.
    static Credit fromRow(const SessionAttributionRow& row);
    bool operator==(const Credit&) const = default;
};

}  // namespace norvex
