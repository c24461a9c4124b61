#include "features/khatma/domain/planner.h"

#include "features/khatma/khatma_test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::builtQuranIndex;
using testing::creditOf;
using testing::pagesOf;
using testing::wholePlan;

const Day kPlannerStart{2025, 3, 1};  // a Saturday

Snapper hafsSnapper() {
    return Snapper(builtQuranIndex(), builtQuranIndex().madina1441(), true);
}

// The madina1441 page a verse lies on.
int pageOf(int id) {
    return builtQuranIndex().madina1441().startPageOf(id);
}

TEST(PlannerTest, ReadingDaysCountedByWeeksAgreeWithAWalk) {
    const Planner planner(builtQuranIndex());
    Khatmah plan = wholePlan(kPlannerStart);
    struct Shape {
        QSet<int> rest;
        QList<PausePeriod> pauses;
    };
    const QList<Shape> shapes = {
        {{}, {}},
        {{5}, {}},
        {{5, 6}, {PausePeriod{{2025, 3, 4}, Day{2025, 3, 12}}}},
        {{1, 2, 3, 4, 5, 6, 7}, {}},
        {{7, 99},
         {PausePeriod{{2025, 3, 20}, std::nullopt}, PausePeriod{{2025, 3, 18}, Day{2025, 3, 22}},
          PausePeriod{{2025, 2, 1}, Day{2025, 3, 2}}}},
    };
    for (const Shape& shape : shapes) {
        plan.restWeekdays = shape.rest;
        plan.pauses = shape.pauses;
        for (int offset = -3; offset < 40; offset += 3) {
            for (int length = -1; length < 60; length += 4) {
                const Day from = kPlannerStart.add(offset);
                const Day to = from.add(length);
                int walked = 0;
                for (Day d = from; d <= to; d = d.add(1)) walked += plan.isReadingDay(d) ? 1 : 0;
                EXPECT_EQ(planner.readingDaysBetween(plan, from, to), walked)
                    << from.key().toStdString() << ".." << to.key().toStdString();
            }
        }
    }
}

TEST(PlannerTest, NthReadingDay) {
    const Planner planner(builtQuranIndex());
    Khatmah plan = wholePlan(kPlannerStart);
    plan.restWeekdays = {5};
    plan.pauses = {PausePeriod{{2025, 3, 3}, Day{2025, 3, 4}}};
    EXPECT_EQ(planner.nthReadingDay(plan, kPlannerStart, 0), kPlannerStart);
    EXPECT_EQ(planner.nthReadingDay(plan, kPlannerStart, 1), kPlannerStart);
    EXPECT_EQ(planner.nthReadingDay(plan, kPlannerStart, 3), (Day{2025, 3, 5}));  // 1, 2, (3, 4 paused), 5
    EXPECT_EQ(planner.nthReadingDay(plan, kPlannerStart, 5), (Day{2025, 3, 8}));  // 6, (7 Friday), 8
    // Every weekday a rest day: the walk gives up and counts calendar days.
    plan.restWeekdays = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(planner.nthReadingDay(plan, kPlannerStart, 10), kPlannerStart.add(9));
    EXPECT_EQ(dayAfterReadingDays(kPlannerStart, 10, {1, 2, 3, 4, 5, 6, 7}), kPlannerStart.add(9));
    EXPECT_EQ(dayAfterReadingDays(kPlannerStart, 3, {6, 7}), (Day{2025, 3, 5}));  // Sat, Sun rest: Mon, Tue, Wed
    EXPECT_EQ(dayAfterReadingDays(kPlannerStart, 0, {6}), kPlannerStart);
}

TEST(PlannerTest, PaceAndAmountDue) {
    const Planner planner(builtQuranIndex());
    const Ledger none;
    Khatmah plan = wholePlan(kPlannerStart);
    // No target date and no daily weight: a month for the whole mushaf.
    EXPECT_NEAR(planner.pace(plan), 604.0 / 30.0, 1e-9);

    plan.targetDate = kPlannerStart.add(9);
    const Ledger empty = Ledger::build(plan, {}, builtQuranIndex());
    EXPECT_NEAR(planner.pace(plan), 60.4, 1e-9);
    EXPECT_NEAR(planner.targetOn(plan, empty, kPlannerStart), 60.4, 1e-9);
    // Ahead of plan and finishing early at a pace of 100.
    plan.dailyWeight = 100.0;
    plan.aheadChoice = AheadChoice::finishEarly;
    EXPECT_NEAR(planner.targetOn(plan, empty, kPlannerStart), 100.0, 1e-9);
    // Lighter days never exceed what the days left need.
    plan.pacing = PacingMode::dailyAmount;
    plan.aheadChoice = AheadChoice::lighter;
    EXPECT_NEAR(planner.targetOn(plan, empty, kPlannerStart), 60.4, 1e-9);
    plan.aheadChoice = std::nullopt;
    EXPECT_NEAR(planner.targetOn(plan, empty, kPlannerStart), 100.0, 1e-9);
    // A running catch-up adds its extra to the pace, whatever the pacing.
    plan.dailyWeight = 20.0;
    plan.recovery = RecoveryChoice{kPlannerStart, 2, 5.0};
    EXPECT_NEAR(planner.targetOn(plan, empty, kPlannerStart), 25.0, 1e-9);
    EXPECT_NEAR(planner.targetOn(plan, empty, kPlannerStart.add(2)), 20.0, 1e-9);
    // Never more than what remains.
    const Ledger nearlyAll =
        Ledger::build(plan, {creditOf(pagesOf(builtQuranIndex(), 1, 594), kPlannerStart.add(-1))}, builtQuranIndex());
    EXPECT_NEAR(planner.targetOn(plan, nearlyAll, kPlannerStart), 10.0, 1e-9);
    // No amount on rest days, paused days and for plans that are not active.
    plan.restWeekdays = {6};
    EXPECT_EQ(planner.targetOn(plan, empty, kPlannerStart), 0.0);
    plan.restWeekdays = {};
    plan.status = KhatmahStatus::paused;
    EXPECT_EQ(planner.targetOn(plan, empty, kPlannerStart), 0.0);
    (void)none;
}

TEST(PlannerTest, TodaysPortionStartsFromWhatWasReadBefore) {
    const QuranIndex& index = builtQuranIndex();
    const Planner planner(index);
    Khatmah plan = wholePlan(kPlannerStart);
    plan.dailyWeight = 3.0;
    plan.pacing = PacingMode::dailyAmount;
    const Day today = kPlannerStart.add(2);
    const QList<Credit> before = {creditOf(pagesOf(index, 1, 10), kPlannerStart)};

    const auto wird = planner.wirdFor(plan, Ledger::build(plan, before, index), today, hafsSnapper());
    ASSERT_TRUE(wird);
    EXPECT_EQ(pageOf(wird->from), 11);
    EXPECT_EQ(pageOf(wird->to), 13);
    EXPECT_NEAR(wird->weight, 3.0, 1e-9);
    EXPECT_NEAR(wird->remaining, 3.0, 1e-9);
    EXPECT_FALSE(wird->isDone());

    // Reading page 11 today lowers what remains, not the portion's weight.
    QList<Credit> withToday = before;
    withToday.append(creditOf(pagesOf(index, 11, 11), today));
    const auto partly = planner.wirdFor(plan, Ledger::build(plan, withToday, index), today, hafsSnapper());
    ASSERT_TRUE(partly);
    EXPECT_EQ(partly->ranges, wird->ranges);
    EXPECT_NEAR(partly->weight, 3.0, 1e-9);
    EXPECT_NEAR(partly->remaining, 2.0, 1e-9);
    EXPECT_NEAR(partly->doneToday, 1.0, 1e-9);

    // Three pages read elsewhere in the range make the portion done.
    QList<Credit> elsewhere = before;
    elsewhere.append(creditOf(pagesOf(index, 300, 302), today));
    const auto done = planner.wirdFor(plan, Ledger::build(plan, elsewhere, index), today, hafsSnapper());
    ASSERT_TRUE(done);
    EXPECT_NEAR(done->remaining, 3.0, 1e-9);
    EXPECT_TRUE(done->isDone());
}

TEST(PlannerTest, SnappingToUnitBoundaries) {
    const QuranIndex& index = builtQuranIndex();
    const Snapper snapper = hafsSnapper();
    const KhatmahOrder order{1, 6236, 1};
    const IntervalSet none;
    // Juz 1 ends at the end of page 21: 21.0 from the start, 0.9 from the wanted 20.1 and within
    // its slack of 4.02, so a juz plan ends there although a page end is nearer.
    const int juzEnd = snapper.snap(none, 0, order, WirdUnit::juz, 20.1);
    EXPECT_EQ(order.idAt(juzEnd), index.juzEnds()[0]);
    EXPECT_EQ(pageOf(order.idAt(juzEnd)), 21);
    // A page plan ends at the page end nearest to 20.1 units.
    const int pageEnd = snapper.snap(none, 0, order, WirdUnit::page, 20.1);
    EXPECT_EQ(order.idAt(pageEnd), index.madina1441().pageVerseSpan(20)->to);
    // With too little slack the juz end is out of reach and the next list (hizb ends) is tried.
    const int tight = snapper.snap(none, 0, order, WirdUnit::juz, 20.1, 0.5);
    EXPECT_NE(order.idAt(tight), index.juzEnds()[0]);
    // Without any boundary in reach: the first verse that reaches the wanted weight.
    const int exact = snapper.snap(none, 0, order, WirdUnit::page, 2.55, 0.01);
    EXPECT_GE(index.weightOf(1, order.idAt(exact)), 2.55 - 1e-9);
    EXPECT_LT(index.weightOf(1, order.idAt(exact) - 1), 2.55 - 1e-9);
    // A riwaya edition snaps to its own page ends only.
    const Snapper riwaya(index, index.madina1441(), false);
    EXPECT_EQ(riwaya.boundaryLists(WirdUnit::juz).size(), 1);
    EXPECT_EQ(snapper.boundaryLists(WirdUnit::juz).size(), 4);
    EXPECT_EQ(snapper.boundaryLists(WirdUnit::rub).first(), index.quarterEnds());
    // Verses already read weigh nothing: two read pages inside push the end two pages on.
    const int skipping = snapper.snap(pagesOf(index, 2, 3), 0, order, WirdUnit::page, 3.0);
    EXPECT_EQ(order.idAt(skipping), index.madina1441().pageVerseSpan(5)->to);
}

TEST(PlannerTest, TheWholeRemainderWhenLittleIsLeft) {
    const QuranIndex& index = builtQuranIndex();
    const Planner planner(index);
    Khatmah plan = wholePlan(kPlannerStart);
    plan.dailyWeight = 4.2;
    plan.pacing = PacingMode::dailyAmount;
    // 5 pages left, 4.2 wanted: 5 <= 4.2 × 1.2 + ε, so the portion takes all of it.
    const Ledger ledger = Ledger::build(plan, {creditOf(pagesOf(index, 1, 599), kPlannerStart)}, index);
    const auto wird = planner.wirdFor(plan, ledger, kPlannerStart.add(1), hafsSnapper());
    ASSERT_TRUE(wird);
    EXPECT_EQ(wird->to, 6236);
    EXPECT_NEAR(wird->weight, 5.0, 1e-9);
    plan.dailyWeight = 4.0;  // 5 > 4.8: not taken whole
    EXPECT_LT(planner.wirdFor(plan, ledger, kPlannerStart.add(1), hafsSnapper())->to, 6236);
}

TEST(PlannerTest, APortionWrapsPastTheEndOfTheRange) {
    const QuranIndex& index = builtQuranIndex();
    const Planner planner(index);
    Khatmah plan = wholePlan(kPlannerStart);
    plan.startAt = index.madina1441().pageVerseSpan(603)->from;
    plan.dailyWeight = 4.0;
    plan.pacing = PacingMode::dailyAmount;
    const auto wird = planner.wirdFor(plan, Ledger::build(plan, {}, index), kPlannerStart, hafsSnapper());
    ASSERT_TRUE(wird);
    EXPECT_LT(wird->to, wird->from);
    ASSERT_EQ(wird->ranges.ranges().size(), 2);
    // Held sorted: the beginning of the mushaf first, then its end.
    EXPECT_EQ(wird->ranges.ranges()[0].from, 1);
    EXPECT_EQ(wird->ranges.ranges()[1].from, wird->from);
    EXPECT_EQ(wird->ranges.ranges()[1].to, 6236);
    EXPECT_EQ(pageOf(wird->to), 2);
    EXPECT_NEAR(wird->weight, 4.0, 1e-9);
}

TEST(PlannerTest, NoPortion) {
    const QuranIndex& index = builtQuranIndex();
    const Planner planner(index);
    Khatmah plan = wholePlan(kPlannerStart);
    const Ledger all = Ledger::build(plan, {creditOf(IntervalSet::range(1, 6236), kPlannerStart)}, index);
    EXPECT_FALSE(planner.wirdFor(plan, all, kPlannerStart.add(1), hafsSnapper()));
    EXPECT_FALSE(planner.projectedEnd(plan, all, kPlannerStart.add(1)));
    plan.restWeekdays = {6};
    EXPECT_FALSE(planner.wirdFor(plan, Ledger::build(plan, {}, index), kPlannerStart, hafsSnapper()));
    plan.restWeekdays = {};
    plan.schedule = ScheduleMode::fixed;  // without a target date a fixed schedule has no days
    EXPECT_TRUE(planner.fixedEnds(plan, Ledger::build(plan, {}, index), hafsSnapper()).isEmpty());
    EXPECT_FALSE(planner.wirdFor(plan, Ledger::build(plan, {}, index), kPlannerStart, hafsSnapper()));
}

TEST(PlannerTest, FixedScheduleIsLaidOutFromTheStart) {
    const QuranIndex& index = builtQuranIndex();
    const Planner planner(index);
    Khatmah plan = wholePlan(kPlannerStart);
    plan.schedule = ScheduleMode::fixed;
    plan.unit = WirdUnit::juz;
    plan.targetDate = kPlannerStart.add(29);
    const Ledger empty = Ledger::build(plan, {}, index);
    const QMap<Day, int> ends = planner.fixedEnds(plan, empty, hafsSnapper());
    ASSERT_EQ(ends.size(), 30);
    EXPECT_EQ(ends.last(), 6235);  // the last day reads to the end (positions from 0)
    // A juz a day: every end is a juz end.
    const KhatmahOrder order = plan.order();
    int i = 0;
    for (auto it = ends.cbegin(); it != ends.cend(); ++it, ++i)
        EXPECT_EQ(order.idAt(*it), index.juzEnds()[i]) << it.key().key().toStdString();
    // Remembered, and unchanged by later reading (only reading before the start counts).
    const Ledger later = Ledger::build(plan, {creditOf(pagesOf(index, 1, 100), kPlannerStart.add(1))}, index);
    EXPECT_EQ(planner.fixedEnds(plan, later, hafsSnapper()), ends);
    // Past the day's planned end: no portion that day.
    EXPECT_FALSE(planner.wirdFor(plan, later, kPlannerStart.add(2), hafsSnapper()));
    const auto day5 = planner.wirdFor(plan, later, kPlannerStart.add(5), hafsSnapper());
    ASSERT_TRUE(day5);
    EXPECT_EQ(day5->from, pagesOf(index, 101, 101).ranges()[0].from);
    EXPECT_EQ(day5->to, index.juzEnds()[5]);
}

TEST(PlannerTest, UpcomingPortionsFollowEachOther) {
    const QuranIndex& index = builtQuranIndex();
    const Planner planner(index);
    Khatmah plan = wholePlan(kPlannerStart);
    plan.dailyWeight = 5.0;
    plan.pacing = PacingMode::dailyAmount;
    plan.restWeekdays = {2};  // Tuesday 4 March
    const auto days = planner.upcoming(plan, Ledger::build(plan, {}, index), kPlannerStart, hafsSnapper(), 4);
    ASSERT_EQ(days.size(), 3);
    EXPECT_FALSE(days.contains(Day{2025, 3, 4}));
    int previousEnd = 0;
    for (const Wird& w : days) {
        EXPECT_EQ(w.from, previousEnd + 1);
        EXPECT_NEAR(w.weight, 5.0, 1e-9);
        previousEnd = w.to;
    }
    // Today's portion already done: it is left out and the next day follows on from it.
    const Ledger readToday = Ledger::build(plan, {creditOf(pagesOf(index, 1, 5), kPlannerStart)}, index);
    const auto next = planner.upcoming(plan, readToday, kPlannerStart, hafsSnapper(), 2);
    ASSERT_EQ(next.size(), 1);
    EXPECT_EQ(pageOf(next.first().from), 6);
}

TEST(PlannerTest, ProjectedEnd) {
    const QuranIndex& index = builtQuranIndex();
    const Planner planner(index);
    Khatmah plan = wholePlan(kPlannerStart);
    plan.targetDate = kPlannerStart.add(100);
    const Ledger empty = Ledger::build(plan, {}, index);
    EXPECT_EQ(planner.projectedEnd(plan, empty, kPlannerStart), plan.targetDate);
    plan.aheadChoice = AheadChoice::finishEarly;
    plan.dailyWeight = 20.0;
    // 604 at 20 a day: 30.2 → the 31st reading day.
    EXPECT_EQ(planner.projectedEnd(plan, empty, kPlannerStart), kPlannerStart.add(30));
    plan.dailyWeight = 604.0 / 30.0;  // exactly 30 days, despite rounding
    EXPECT_EQ(planner.projectedEnd(plan, empty, kPlannerStart), kPlannerStart.add(29));
}

TEST(LedgerTest, CreditsCountOnceOnTheirEarliestDay) {
    const QuranIndex& index = builtQuranIndex();
    Khatmah plan = wholePlan(kPlannerStart);
    plan.rangeStart = 1;
    plan.rangeEnd = pagesOf(index, 1, 10).ranges()[0].to;
    const Day d1 = kPlannerStart;
    const Day d2 = kPlannerStart.add(1);
    QList<Credit> credits = {
        creditOf(pagesOf(index, 1, 2), d1, u"s1"_s, 600),
        creditOf(pagesOf(index, 2, 3), d1, u"s1"_s, 700),   // same session again: seconds once
        creditOf(pagesOf(index, 1, 2), d2, u"s2"_s, 600),   // nothing new: 0.0, but an entry
        creditOf(pagesOf(index, 9, 12), d2, u"s3"_s, 650),  // only pages 9-10 are in the range
    };
    Credit other = creditOf(pagesOf(index, 5, 5), d1, u"s4"_s);
    other.khatmaUuid = u"another"_s;
    Credit undone = creditOf(pagesOf(index, 6, 6), d1, u"s5"_s);
    undone.undone = true;
    Credit declined = creditOf(pagesOf(index, 7, 7), d1, u"s6"_s);
    declined.decidedBy = DecidedBy::declined;
    credits.append({other, undone, declined});
    // Given out of time order: the ledger orders them itself.
    std::reverse(credits.begin(), credits.end());

    const Ledger ledger =
        Ledger::build(plan, credits, index, {{u"s1"_s, 100}, {u"s2"_s, 40}, {u"s3"_s, 7}, {u"s4"_s, 1000}});
    EXPECT_EQ(ledger.credits().size(), 4);
    EXPECT_EQ(ledger.read(), IntervalSet::of({pagesOf(index, 1, 3).ranges()[0], pagesOf(index, 9, 10).ranges()[0]}));
    EXPECT_NEAR(ledger.readWeight(), 5.0, 1e-9);
    EXPECT_NEAR(ledger.weightOn(d1), 3.0, 1e-9);
    EXPECT_NEAR(ledger.weightOn(d2), 2.0, 1e-9);
    EXPECT_EQ(ledger.weightOn(kPlannerStart.add(5)), 0.0);
    EXPECT_EQ(ledger.sessionsByDay().value(d1), 1);
    EXPECT_EQ(ledger.sessionsByDay().value(d2), 2);
    EXPECT_EQ(ledger.secondsByDay().value(d1), 100);
    EXPECT_EQ(ledger.secondsByDay().value(d2), 47);
    EXPECT_EQ(ledger.readBefore(d1), IntervalSet::empty());
    EXPECT_EQ(ledger.readBefore(d2), pagesOf(index, 1, 3));
    EXPECT_FALSE(ledger.isComplete());

    // The same verses again on a later day still make that day's entry.
    const Ledger again =
        Ledger::build(plan, {creditOf(pagesOf(index, 1, 1), d1), creditOf(pagesOf(index, 1, 1), d2)}, index);
    ASSERT_TRUE(again.weightByDay().contains(d2));
    EXPECT_EQ(again.weightByDay().value(d2), 0.0);
}

TEST(LedgerTest, ReadSetAgreesWithPlainUnions) {
    // Many overlapping, touching and out-of-range credits in a shuffled order.
    const QuranIndex& index = builtQuranIndex();
    Khatmah plan = wholePlan(kPlannerStart);
    plan.rangeStart = 100;
    plan.rangeEnd = 900;
    QList<Credit> credits;
    unsigned seed = 12345;
    const auto next = [&seed](unsigned bound) {
        seed = seed * 1103515245u + 12345u;
        return int((seed >> 8) % bound);
    };
    IntervalSet expected;
    for (int i = 0; i < 400; ++i) {
        const int from = 50 + next(900);
        const IntervalSet ranges = IntervalSet::of({{from, from + next(12)}, {from + 14, from + 14 + next(3)}});
        credits.append(creditOf(ranges, kPlannerStart.add(next(20)), QStringLiteral("s%1").arg(i), next(1440)));
        expected = expected.unionWith(ranges.intersect(plan.verses()));
    }
    const Ledger ledger = Ledger::build(plan, credits, index);
    EXPECT_EQ(ledger.read(), expected);
    double byDay = 0.0;
    for (double w : ledger.weightByDay()) byDay += w;
    EXPECT_NEAR(byDay, ledger.readWeight(), 1e-9);
    EXPECT_NEAR(ledger.readWeight(), expected.weight(index.weightFunction()), 1e-9);
    EXPECT_EQ(ledger.readBefore(kPlannerStart.add(100)), expected);
}

TEST(CreditTest, FromRow) {
    SessionAttributionRow row;
    row.sessionUuid = u"s"_s;
    row.khatmaUuid = u"k"_s;
    row.ranges = u"[[1,7],[9,9]]"_s;
    row.newWeight = 1.5;
    row.decidedBy = u"userAccepted"_s;
    row.day = u"2025-03-07"_s;
    row.at = QDateTime(QDate(2025, 3, 7), QTime(8, 0));
    const Credit c = Credit::fromRow(row);
    EXPECT_EQ(c.ranges.toString(), u"{1-7, 9}"_s);
    EXPECT_EQ(c.decidedBy, DecidedBy::userAccepted);
    EXPECT_EQ(c.day, (Day{2025, 3, 7}));
    row.decidedBy = u"whatever"_s;
    EXPECT_EQ(Credit::fromRow(row).decidedBy, DecidedBy::automatic);
}

}  // namespace
}  // namespace norvex
