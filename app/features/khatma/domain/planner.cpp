/*
 * Turns a plan and its ledger into daily amounts, portions and an end date. Day counting comes
 * first: rest weekdays become a bit mask, pauses become merged ranges, and pace and the daily
 * target divide weights by the days counted. wirdFor starts at the first unread position and takes
 * its end either from the fixed layout or from snapping the day's target. upcoming runs wirdFor
 * day after day on a ledger it extends with assumed readings. Copies of a planner share one
 * mutex-guarded memo of fixed layouts; the rest is computed afresh on each call.
 */
#include "features/khatma/domain/planner.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace norvex {

namespace {

// Bit (weekday − 1) set for each rest weekday 1..7.
unsigned restMask(const QSet<int>& restWeekdays) {
    // Values outside 1..7 are dropped, which also keeps the shift in range. Rest days {5, 6} give
    // bits 4 and 5, a mask of 48.
    unsigned mask = 0;
    for (int w : restWeekdays)
        if (w >= 1 && w <= 7) mask |= 1u << (w - 1);
    return mask;
}

int weekdayOfNumber(qint64 julianDay) {
    return QDate::fromJulianDay(julianDay).dayOfWeek();
}

// Days a..b (day numbers, both included) that are not rest weekdays, counted by whole weeks.
qint64 workDays(qint64 a, qint64 b, unsigned mask) {
    if (b < a) return 0;
    const qint64 n = b - a + 1;
    const qint64 weeks = n / 7;
    // Any seven consecutive days hold each weekday once, so a whole week adds 7 minus the number
    // of rest weekdays, and only the last 0 to 6 days are looked at singly. Ten days from a Monday
    // with Friday off: 6 for the week, then Mon, Tue and Wed, 9 in all.
    qint64 count = weeks * (7 - std::popcount(mask));
    for (qint64 d = a + weeks * 7; d <= b; ++d)
        if (!(mask & (1u << (weekdayOfNumber(d) - 1)))) ++count;
    return count;
}

// The paused days a..b as merged day-number ranges.
QList<std::pair<qint64, qint64>> pausedRanges(const Khatmah& plan, qint64 a, qint64 b) {
    QList<std::pair<qint64, qint64>> ranges;
    for (const PausePeriod& p : plan.pauses) {
        // Each pause is clipped to a..b, and one without an end runs to b. Pauses wholly outside
        // the window come out with from > to and are dropped.
        const qint64 from = std::max(p.from.number(), a);
        const qint64 to = std::min(p.to ? p.to->number() : b, b);
        if (from <= to) ranges.append({from, to});
    }
    std::sort(ranges.begin(), ranges.end());
    QList<std::pair<qint64, qint64>> merged;
    for (const auto& r : ranges) {
        // Ranges that overlap or touch are joined: 3..5 and 6..8 become 3..8. Callers rely on the
        // result being disjoint and ascending, since an overlap would be subtracted twice in
        // readingDaysBetween. The sort above is what makes comparing with the last range enough.
        if (!merged.isEmpty() && merged.last().second + 1 >= r.first) {
            merged.last().second = std::max(merged.last().second, r.second);
        } else {
            merged.append(r);
        }
    }
    return merged;
}

bool endDatePacing(const Khatmah& plan) {
    return plan.pacing == PacingMode::endDate || plan.pacing == PacingMode::duration;
}

}  // namespace

int ceilDays(double value) {
    const double up = std::ceil(value);
    // The negated comparison is also true for NaN, which therefore gives the smallest int. Both
    // limits are tested before the cast because converting an out-of-range double to int is
    // undefined.
    if (!(up > double(std::numeric_limits<int>::min()))) return std::numeric_limits<int>::min();
    if (up >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return int(up);
}

// Layouts keyed by plan, read set and snapper. The list is searched in full and a hit does not
// move its entry, so the one dropped at capacity is the one added earliest, not the one used least
// recently.
struct Planner::FixedEndsMemo {
    struct Entry {
        Khatmah plan;
        IntervalSet readBefore;
        Snapper snapper;
        QMap<Day, int> ends;
    };
    QMutex mutex;
    QList<Entry> entries;  // most recent last
    static constexpr qsizetype kCapacity = 16;
};

Planner::Planner(QuranIndex index) : index_(std::move(index)), memo_(std::make_shared<FixedEndsMemo>()) {}

double Planner::remainingWeight(const Khatmah& plan, const IntervalSet& read) const {
    return plan.verses().minus(read).weight(index_.weightFunction());
}

int Planner::readingDaysBetween(const Khatmah& plan, const Day& from, const Day& to) const {
    if (to < from) return 0;
    const qint64 a = from.number();
    const qint64 b = to.number();
    const unsigned mask = restMask(plan.restWeekdays);
    qint64 count = workDays(a, b, mask);
    // Pauses are counted with the same mask as the whole span, so a rest day inside a pause, never
    // part of the count, is not taken off again.
    for (const auto& [pauseFrom, pauseTo] : pausedRanges(plan, a, b)) count -= workDays(pauseFrom, pauseTo, mask);
    return int(std::min<qint64>(count, std::numeric_limits<int>::max()));
}

Day Planner::nthReadingDay(const Khatmah& plan, const Day& from, int n) const {
    if (n <= 0) return from;
    const qint64 a = from.number();
    const unsigned mask = restMask(plan.restWeekdays);
    // The pauses are clipped to the very window the loop walks, so an open-ended pause covers the
    // rest of it.
    const auto paused = pausedRanges(plan, a, a + kReadingDayWalkLimit - 1);
    qsizetype nextPause = 0;
    int weekday = from.weekday();
    int count = 0;
    // The weekday is carried along instead of being worked out for each day; 7 % 7 + 1 wraps
    // Sunday to Monday. `from` itself is the first candidate, so n = 1 gives `from` when it is a
    // reading day.
    for (qint64 d = a; d < a + kReadingDayWalkLimit; ++d, weekday = weekday % 7 + 1) {
        while (nextPause < paused.size() && paused[nextPause].second < d) ++nextPause;
        const bool isPaused = nextPause < paused.size() && paused[nextPause].first <= d;
        if (isPaused || (mask & (1u << (weekday - 1)))) continue;
        if (++count == n) return Day::fromNumber(d);
    }
    return from.add(qint64(n) - 1);
}

Day dayAfterReadingDays(const Day& start, int n, const QSet<int>& restWeekdays) {
    Khatmah plan;
    plan.restWeekdays = restWeekdays;
    // nthReadingDay looks only at the plan's rest weekdays and pauses and never at the index, so
    // an index without verses is enough here.
    return Planner(QuranIndex()).nthReadingDay(plan, start, n);
}

// A positive daily weight wins. Otherwise the weight of the whole range, read or not, is spread
// over 30 days or over the reading days from start to target, so the pace does not shift as
// reading progresses. A range of weight 60 gives 2.0 without a target and 3.0 with 20 reading
// days. The lower bound of 1 prevents division by zero when no reading day lies between.
double Planner::pace(const Khatmah& plan) const {
    if (plan.dailyWeight && *plan.dailyWeight > 0) return *plan.dailyWeight;
    const double whole = index_.weightOf(plan.rangeStart, plan.rangeEnd);
    if (!plan.targetDate) return whole / 30.0;
    return whole / std::max(1, readingDaysBetween(plan, plan.planStart(), *plan.targetDate));
}

double Planner::targetOn(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    // Tested before the ledger is queried; the overload repeats the test because wirdFor calls it
    // directly.
    if (plan.status != KhatmahStatus::active || !plan.isReadingDay(day)) return 0.0;
    return targetOn(plan, ledger.readBefore(day), day);
}

double Planner::targetOn(const Khatmah& plan, const IntervalSet& readBefore, const Day& day) const {
    if (plan.status != KhatmahStatus::active || !plan.isReadingDay(day)) return 0.0;
    const double remaining = remainingWeight(plan, readBefore);
    if (remaining <= kWeightEpsilon) return 0.0;
    const double p = pace(plan);
    // A running recovery replaces the pacing rules below: the day asks for the pace plus the
    // extra, capped at what is left.
    if (plan.recovery && plan.recovery->isRunningOn(day)) return std::min(remaining, p + plan.recovery->extra);
    // Past the target date one day counts as left, so end-date pacing then asks for everything
    // that remains.
    const bool afterTarget = plan.targetDate && day > *plan.targetDate;
    const int daysLeft =
        !plan.targetDate || afterTarget ? 1 : std::max(1, readingDaysBetween(plan, day, *plan.targetDate));
    double target;
    // End-date pacing divides what is left by the days left: 40 over 10 days is 4. With
    // finishEarly and a pace of 5 the day stays at 5, so a lead shortens the plan instead of the
    // portions.
    if (plan.targetDate && endDatePacing(plan)) {
        target = remaining / daysLeft;
        if (plan.aheadChoice == AheadChoice::finishEarly) target = std::max(target, p);
    } else {
        target = p;
        // The lighter choice can only lower the pace. At pace 5 with 10 days left, a remainder of
        // 40 gives 4, while a remainder of 60 stays at 5.
        if (plan.aheadChoice == AheadChoice::lighter && plan.targetDate) target = std::min(p, remaining / daysLeft);
    }
    return std::min(remaining, target);
}

QMap<Day, int> Planner::fixedEnds(const Khatmah& plan, const Ledger& ledger, const Snapper& snapper) const {
    if (!plan.targetDate) return {};
    const Day start = plan.planStart();
    // The layout depends on what was read before the plan start, so reading done during the plan
    // does not move the daily ends.
    const IntervalSet read = ledger.readBefore(start);
    {
        QMutexLocker lock(&memo_->mutex);
        for (const auto& entry : memo_->entries)
            if (entry.readBefore == read && entry.plan == plan && entry.snapper == snapper) return entry.ends;
    }

    QMap<Day, int> ends;
    const KhatmahOrder order = plan.order();
    const auto first = order.firstUnread(read);
    QList<Day> days;
    if (first) {
        for (Day d = start; d <= *plan.targetDate; d = d.add(1))
            if (plan.isReadingDay(d)) days.append(d);
    }
    if (first && !days.isEmpty()) {
        const UnreadWeights unread(index_, read, order);
        int b = order.positionOf(*first);
        const int last = order.length() - 1;
        const double total = unread.between(b, last);
        const auto count = double(days.size());
        const double slack = total / count * 0.2;
        double sum = 0.0;
        // Each day aims at the running total, so snapping errors do not add up.
        for (qsizetype i = 0; i < days.size() && b <= last; ++i) {
            // The last reading day takes everything up to the final position, whatever the
            // snapping before it left over.
            if (i == days.size() - 1) {
                ends.insert(days[i], last);
                break;
            }
            // With a total of 10 over 4 days, the second day aims at 5 less what the first took:
            // if that snapped to 3, it aims at 2. Should the positions run out early, the later
            // days get no entry, and wirdFor reads that as no portion.
            const int e = snapper.snap(unread, b, order, plan.unit, double(i + 1) * total / count - sum, slack);
            ends.insert(days[i], e);
            sum += unread.between(b, e);
            b = e + 1;
        }
    }

    // The lock was released while the layout was computed, so other callers could go on. Empty
    // layouts are remembered as well.
    QMutexLocker lock(&memo_->mutex);
    memo_->entries.append({plan, read, snapper, ends});
    if (memo_->entries.size() > FixedEndsMemo::kCapacity) memo_->entries.removeFirst();
    return ends;
}

std::optional<Wird> Planner::wirdFor(const Khatmah& plan, const Ledger& ledger, const Day& day,
                                     const Snapper& snapper) const {
    if (plan.status != KhatmahStatus::active || !plan.isReadingDay(day)) return std::nullopt;
    const IntervalSet read = ledger.readBefore(day);
    const KhatmahOrder order = plan.order();
    const auto first = order.firstUnread(read);
    if (!first) return std::nullopt;
    const int b = order.positionOf(*first);
    int e;
    if (plan.schedule == ScheduleMode::fixed) {
        const QMap<Day, int> ends = fixedEnds(plan, ledger, snapper);
        const auto it = ends.constFind(day);
        // An end before the first unread position means the reader is already past this day's
        // share. A reader who is behind gets a longer portion, from the first unread position up
        // to the day's end.
        if (it == ends.constEnd() || *it < b) return std::nullopt;
        e = *it;
    } else {
        const double wanted = targetOn(plan, read, day);
        if (wanted <= kWeightEpsilon) return std::nullopt;
        e = snapper.snap(read, b, order, plan.unit, wanted);
    }
    // The slice may contain verses read earlier. Its weight therefore leaves out what was read
    // before the day, and `remaining` leaves out everything the ledger holds as read.
    const IntervalSet ranges = order.slice(b, e);
    const auto weight = index_.weightFunction();
    return Wird{.day = day,
                .from = order.idAt(b),
                .to = order.idAt(e),
                .ranges = ranges,
                .weight = ranges.minus(read).weight(weight),
                .doneToday = ledger.weightOn(day),
                .remaining = ranges.minus(ledger.read()).weight(weight)};
}

QMap<Day, Wird> Planner::upcoming(const Khatmah& plan, const Ledger& ledger, const Day& first, const Snapper& snapper,
                                  int days) const {
    QMap<Day, Wird> result;
    Ledger current = ledger;
    QList<Credit> credits = ledger.credits();
    for (int i = 0; i < days; ++i) {
        const Day d = first.add(i);
        const auto wird = wirdFor(plan, current, d, snapper);
        if (!wird) {
            // No portion on an incomplete plan can simply mean a rest or paused day, so the walk
            // goes on; only completion ends it.
            if (current.isComplete()) break;
            continue;
        }
        // A first day already done is left out, and it needs no assumed credit because the ledger
        // already holds that reading.
        if (i == 0 && wird->isDone()) continue;
        result.insert(d, *wird);
        // Assume the portion is read on its day, so the next day starts after it.
        credits.append(Credit{.sessionUuid = QStringLiteral("plan-%1").arg(i),
                              .khatmaUuid = plan.uuid,
                              .ranges = wird->ranges,
                              .newWeight = 0.0,
                              .decidedBy = DecidedBy::automatic,
                              .undone = false,
                              .day = d,
                              .at = d.toLocalDateTime().addSecs(23 * 3600)});
        // The ledger is rebuilt from all credits, real and assumed, at each step, so the next
        // wirdFor starts behind this portion.
        current = Ledger::build(plan, credits, index_, ledger.sessionSeconds());
    }
    return result;
}

std::optional<Day> Planner::projectedEnd(const Khatmah& plan, const Ledger& ledger, const Day& day) const {
    const double remaining = remainingWeight(plan, ledger.read());
    if (remaining <= kWeightEpsilon) return std::nullopt;
    // With end-date pacing the daily amount adapts to meet the target, so the target itself is the
    // projection.
    if (plan.targetDate && endDatePacing(plan) && plan.aheadChoice != AheadChoice::finishEarly) return plan.targetDate;
    // The division gives days at a steady pace: 12.5 left at 2 a day is 6.25, hence the 7th
    // reading day counted from `day`. Subtracting the epsilon keeps rounding noise just above a
    // whole number from adding a day.
    return nthReadingDay(plan, day, ceilDays(remaining / pace(plan) - kWeightEpsilon));
}

}  // namespace norvex
