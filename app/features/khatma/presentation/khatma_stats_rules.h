#pragma once

// The arithmetic of the plan statistics tab: the totals of a run of days from a plan's ledger,
// the bounds, titles' days and navigation of a week, a month or a year, and the month grid.

#include "features/khatma/domain/day.h"
#include "features/khatma/domain/ledger.h"

namespace norvex {

struct KhatmaPeriodStats {
    double weight = 0;  // page equivalents
    int readingDays = 0;
    int sessions = 0;
    qint64 seconds = 0;
    bool operator==(const KhatmaPeriodStats&) const = default;
};

// The ledger's totals over `dayCount` days from `first`; a day missing from a map counts 0.
KhatmaPeriodStats periodStats(const Ledger& ledger, const Day& first, int dayCount);

// The Monday of the day's week.
Day weekStart(const Day& day);

enum class KhatmaStatsPeriod { week, month, year };

struct PeriodBounds {
    Day first;
    int days = 0;
    bool operator==(const PeriodBounds&) const = default;
};

// The period the anchor lies in: its week from Monday, its month, or its year (366 days in a
// leap year).
PeriodBounds periodBounds(KhatmaStatsPeriod period, const Day& anchor);
// Whether the period after the anchor's has begun by `today`.
bool canGoNext(KhatmaStatsPeriod period, const Day& anchor, const Day& today);
// The anchor of the period before or after the anchor's.
Day previousAnchor(KhatmaStatsPeriod period, const Day& anchor);
Day nextAnchor(KhatmaStatsPeriod period, const Day& anchor);
// Empty cells before the first day in a Monday-first grid (none for a week).
int leadingBlanks(KhatmaStatsPeriod period, const Day& first);
// How many month cards the year view shows: up to the current month in the current year.
int yearMonthCount(int year, const Day& today);
// Whole minutes of `seconds`, halves away from zero.
qint64 readingMinutes(qint64 seconds);

}  // namespace norvex
