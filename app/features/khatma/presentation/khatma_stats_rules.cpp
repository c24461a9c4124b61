/*
 * Computes the dates and figures behind the statistics tab from a ledger and an anchor day. The
 * anchor may be any day of its period: periodBounds turns it into a first day and a length, which
 * periodStats can then sum. previousAnchor and nextAnchor return a new anchor for the same kind of
 * period, and canGoNext tells whether a step forward is allowed.
 */
#include "features/khatma/presentation/khatma_stats_rules.h"

#include <cmath>

namespace norvex {

KhatmaPeriodStats periodStats(const Ledger& ledger, const Day& first, int dayCount) {
    KhatmaPeriodStats stats;
    const QMap<Day, double>& weights = ledger.weightByDay();
    const QMap<Day, int>& sessions = ledger.sessionsByDay();
    const QMap<Day, qint64>& seconds = ledger.secondsByDay();
    // The last day is included: seven days from the 3rd end on the 9th.
    const Day last = first.add(dayCount - 1);
    // The maps are ordered by day: walk only the days inside the period.
    for (auto it = weights.lowerBound(first); it != weights.end() && it.key() <= last; ++it) {
        stats.weight += it.value();
        // A day of zero weight is no reading day, though its sessions and seconds still count.
        if (it.value() > 0) ++stats.readingDays;
    }
    for (auto it = sessions.lowerBound(first); it != sessions.end() && it.key() <= last; ++it)
        stats.sessions += it.value();
    for (auto it = seconds.lowerBound(first); it != seconds.end() && it.key() <= last; ++it)
        stats.seconds += it.value();
    return stats;
}

Day weekStart(const Day& day) {
    // A Wednesday is weekday 3 and goes back two days; a Monday stays.
    return day.add(-(day.weekday() - 1));
}

namespace {

Day monthStart(const Day& day) {
    return {day.year, day.month, 1};
}

Day yearStart(const Day& day) {
    return {day.year, 1, 1};
}

}  // namespace

PeriodBounds periodBounds(KhatmaStatsPeriod period, const Day& anchor) {
    switch (period) {
        case KhatmaStatsPeriod::week:
            return {weekStart(anchor), 7};
        case KhatmaStatsPeriod::month:
            return {monthStart(anchor), anchor.date().daysInMonth()};
        case KhatmaStatsPeriod::year:
            return {yearStart(anchor), QDate::isLeapYear(anchor.year) ? 366 : 365};
    }
    // Reached only by a value outside the enum.
    return {anchor, 1};
}

// Compares the starts of periods, so an anchor on Monday with today on Friday of that week gives
// false.
bool canGoNext(KhatmaStatsPeriod period, const Day& anchor, const Day& today) {
    switch (period) {
        case KhatmaStatsPeriod::week:
            return weekStart(anchor) < weekStart(today);
        case KhatmaStatsPeriod::month:
            return monthStart(anchor) < monthStart(today);
        case KhatmaStatsPeriod::year:
            return anchor.year < today.year;
    }
    return false;
}

Day previousAnchor(KhatmaStatsPeriod period, const Day& anchor) {
    switch (period) {
        case KhatmaStatsPeriod::week:
            return anchor.add(-7);
        case KhatmaStatsPeriod::month:
            // Moves to the 1st before changing month, since QDate shortens a day the new month
            // lacks: 31 March less a month would be the end of February.
            return Day::fromDate(monthStart(anchor).date().addMonths(-1));
        case KhatmaStatsPeriod::year:
            return {anchor.year - 1, 1, 1};
    }
    return anchor;
}

Day nextAnchor(KhatmaStatsPeriod period, const Day& anchor) {
    switch (period) {
        case KhatmaStatsPeriod::week:
            return anchor.add(7);
        case KhatmaStatsPeriod::month:
            return Day::fromDate(monthStart(anchor).date().addMonths(1));
        case KhatmaStatsPeriod::year:
            return {anchor.year + 1, 1, 1};
    }
    return anchor;
}

int leadingBlanks(KhatmaStatsPeriod period, const Day& first) {
    // A month starting on a Thursday, weekday 4, gets 3 blanks.
    return period == KhatmaStatsPeriod::month ? first.weekday() - 1 : 0;
}

int yearMonthCount(int year, const Day& today) {
    return year == today.year ? today.month : 12;
}

qint64 readingMinutes(qint64 seconds) {
    // 89 seconds give 1 minute, 90 give 2.
    return std::llround(double(seconds) / 60.0);
}

}  // namespace norvex
