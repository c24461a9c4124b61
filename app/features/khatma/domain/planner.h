#pragma once

// The daily arithmetic of a plan: its pace, the amount due on a day, the fixed day-by-day split
// of a fixed schedule, today's portion and the day the plan will finish. All amounts are
// reading weights; comparisons use kWeightEpsilon.

#include "features/khatma/domain/khatmah.h"
#include "features/khatma/domain/ledger.h"
#include "features/khatma/domain/quran_index.h"
#include "features/khatma/domain/snapper.h"
#include "features/khatma/domain/wird.h"

#include <QMap>
#include <QSet>

#include <memory>
#include <optional>

namespace norvex {

// The most days the reading-day walks look ahead.
inline constexpr int kReadingDayWalkLimit = 3660;

class Planner {
public:
    explicit Planner(QuranIndex index);

    const QuranIndex& index() const { return index_; }

    // Weight of the plan's range not in `read`.
    double remainingWeight(const Khatmah& plan, const IntervalSet& read) const;
    // Reading days (neither rest weekday nor paused) from one day to the other, both included.
    int readingDaysBetween(const Khatmah& plan, const Day& from, const Day& to) const;
    // The day on which the n-th reading day counted from `from` falls (n <= 0: `from`). Looks at
    // most kReadingDayWalkLimit days ahead, then answers from + (n − 1).
    Day nthReadingDay(const Khatmah& plan, const Day& from, int n) const;
    double pace(const Khatmah& plan) const;
    // The amount due on a day in an adaptive schedule.
    double targetOn(const Khatmah& plan, const Ledger& ledger, const Day& day) const;
    // Day → end position of a fixed schedule, laid out from the plan start; remembered per plan,
    // read set and edition, since it only changes with them.
    QMap<Day, int> fixedEnds(const Khatmah& plan, const Ledger& ledger, const Snapper& snapper) const;
    std::optional<Wird> wirdFor(const Khatmah& plan, const Ledger& ledger, const Day& day,
                                const Snapper& snapper) const;
    // The portions of the coming days, assuming each is read on its day.
    QMap<Day, Wird> upcoming(const Khatmah& plan, const Ledger& ledger, const Day& first, const Snapper& snapper,
                             int days) const;
    std::optional<Day> projectedEnd(const Khatmah& plan, const Ledger& ledger, const Day& day) const;

private:
    double targetOn(const Khatmah& plan, const IntervalSet& readBefore, const Day& day) const;
    struct FixedEndsMemo;
    QuranIndex index_;
    std::shared_ptr<FixedEndsMemo> memo_;
};

// The day of the n-th day counted from `start` that is not a rest weekday (n <= 0: `start`).
// With every weekday a rest day it gives up after kReadingDayWalkLimit days and answers
// start + (n − 1).
Day dayAfterReadingDays(const Day& start, int n, const QSet<int>& restWeekdays);

// ⌈value⌉ as a count of days, kept inside the int range.
int ceilDays(double value);

}  // namespace norvex
