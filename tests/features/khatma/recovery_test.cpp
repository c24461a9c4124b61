/*
 * Checks how a plan that has fallen behind is measured and put right, and what KhatmaStatus then
 * reports. Each recovery test builds a plan and a Ledger of credited reading, then gives both to
 * Recovery with a day. stateOf measures the missed weight and options lists the offers, while the
 * catch-up, spread and replan calls return a changed plan. That plan can go back into the Planner
 * or stateOf to see its effect. One page of the whole plan weighs about 1, so 604 is the full
 * weight.
 */
#include "features/khatma/domain/recovery.h"

#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/khatma_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::builtQuranIndex;
using testing::creditOf;
using testing::pagesOf;
using testing::wholePlan;

const Day kRecoveryStart{2025, 3, 1};

Recovery recovery() {
    return Recovery(Planner(builtQuranIndex()));
}

// A plan of pace 4 (daily amount) with a target date far enough away.
Khatmah paceFour(int daysToTarget) {
    Khatmah plan = wholePlan(kRecoveryStart);
    plan.dailyWeight = 4.0;
    plan.pacing = PacingMode::dailyAmount;
    // Both ends count as reading days: with 100, the days from offset 3 to offset 100 are 98.
    plan.targetDate = kRecoveryStart.add(daysToTarget);
    return plan;
}

TEST(RecoveryTest, MissedWeightAndGradualCatchUp) {
    const Recovery r = recovery();
    const Khatmah plan = paceFour(100);
    const Ledger nothing = Ledger::build(plan, {}, builtQuranIndex());
    const Day fourth = kRecoveryStart.add(3);
    const RecoveryState s = r.stateOf(plan, nothing, fourth);
    // Three full days at 4 lie before the fourth. The day itself is still open and does not count
    // as missed.
    EXPECT_NEAR(s.missed, 12.0, 1e-9);
    EXPECT_NEAR(s.pace, 4.0, 1e-9);
    EXPECT_NEAR(s.remaining, 604.0, 1e-9);
    EXPECT_EQ(s.daysLeft, 98);
    EXPECT_FALSE(s.running);
    // On the start day there is no earlier day to miss, so the result is exactly 0.
    EXPECT_EQ(r.stateOf(plan, nothing, kRecoveryStart).missed, 0.0);

    const RecoveryOptions o = r.options(plan, nothing, fourth);
    // The missed 12 is spread as 1 extra a day over 12 days, on top of the usual 4.
    EXPECT_EQ(o.days, 12);
    EXPECT_NEAR(*o.extra, 1.0, 1e-9);
    EXPECT_EQ(o.extendTo, fourth.add(150));  // 604 ÷ 4 = 151 reading days

    const Khatmah gradual = r.catchUpGradually(plan, nothing, fourth);
    EXPECT_EQ(gradual.recovery, (RecoveryChoice{fourth, 12, 1.0}));
    // Gradual catch-up only adds a recovery choice; the pacing does not restart, so planFrom stays
    // empty.
    EXPECT_EQ(gradual.planFrom, std::nullopt);

    // Only 10 reading days left: no gradual catch-up, and choosing it spreads instead.
    const Khatmah close = paceFour(12);
    const Ledger none = Ledger::build(close, {}, builtQuranIndex());
    EXPECT_EQ(r.stateOf(close, none, fourth).daysLeft, 10);
    const RecoveryOptions tight = r.options(close, none, fourth);
    // The catch-up would need 12 days and only 10 are left, so neither days nor extra is offered.
    EXPECT_FALSE(tight.days);
    EXPECT_FALSE(tight.extra);
    const Khatmah spread = r.catchUpGradually(close, none, fourth);
    EXPECT_EQ(spread, r.spread(close, none, fourth));
    EXPECT_EQ(spread.planFrom, fourth);
    // The whole remaining 604 over 10 days gives 60.4 a day, counted afresh from planFrom.
    EXPECT_NEAR(*spread.dailyWeight, 60.4, 1e-9);
    EXPECT_FALSE(spread.recovery);
}

TEST(RecoveryTest, ReadingOnTheDayShowsTheNextDay) {
    const Recovery r = recovery();
    const QuranIndex& index = builtQuranIndex();
    const Khatmah plan = paceFour(100);
    const Day fourth = kRecoveryStart.add(3);
    // On the fourth day the missed 12 and the day's 4 are read.
    const Ledger caught = Ledger::build(plan, {creditOf(pagesOf(index, 1, 16), fourth)}, index);
    // Missed weight looks only at the days before, so today's 16 does not lower today's figure. A
    // day later, 16 expected against 16 read leaves 0.
    EXPECT_NEAR(r.stateOf(plan, caught, fourth).missed, 12.0, 1e-9);
    EXPECT_NEAR(r.stateOf(plan, caught, fourth.add(1)).missed, 0.0, 1e-9);
    // Unlike the missed weight, these two totals include the given day: four days at 4 make 16.
    // Before the start the expectation is 0, not negative.
    EXPECT_NEAR(r.readBetween(plan, caught, fourth), 16.0, 1e-9);
    EXPECT_NEAR(r.expectedBy(plan, caught, fourth), 16.0, 1e-9);
    EXPECT_EQ(r.expectedBy(plan, caught, kRecoveryStart.add(-1)), 0.0);
}

TEST(RecoveryTest, TodayCatchUpRunsOnItsDayOnly) {
    const Recovery r = recovery();
    const Planner& planner = r.planner();
    const Khatmah plan = paceFour(100);
    const Day fifth{2025, 3, 5};
    const Ledger nothing = Ledger::build(plan, {}, builtQuranIndex());
    const Khatmah today = r.catchUpToday(plan, nothing, fifth);
    // Four days at 4 are missed by the fifth, so the one-day choice carries 16. The target is 4 +
    // 16 = 20 that day and falls back to 4 the next, even with nothing read.
    EXPECT_EQ(today.recovery, (RecoveryChoice{fifth, 1, 16.0}));
    EXPECT_NEAR(planner.targetOn(today, nothing, fifth), 20.0, 1e-9);
    EXPECT_NEAR(planner.targetOn(today, nothing, fifth.add(1)), 4.0, 1e-9);
    // Nothing missed: a one-day catch-up of 0 that changes no amount.
    const Khatmah nothingMissed = r.catchUpToday(plan, nothing, kRecoveryStart);
    EXPECT_EQ(nothingMissed.recovery, (RecoveryChoice{kRecoveryStart, 1, 0.0}));
    EXPECT_NEAR(planner.targetOn(nothingMissed, nothing, kRecoveryStart), 4.0, 1e-9);
}

TEST(RecoveryTest, SpreadRestartsThePacing) {
    const Recovery r = recovery();
    const QuranIndex& index = builtQuranIndex();
    Khatmah plan = paceFour(100);
    plan.dailyWeight = std::nullopt;  // pace from the target date
    // A catch-up is already stored, so the test can see that spreading clears it.
    plan.recovery = RecoveryChoice{kRecoveryStart, 3, 2.0};
    const Day tenth = kRecoveryStart.add(9);
    const Ledger nothing = Ledger::build(plan, {}, index);
    const Khatmah spread = r.spread(plan, nothing, tenth);
    EXPECT_EQ(spread.planFrom, tenth);
    EXPECT_EQ(spread.targetDate, plan.targetDate);
    EXPECT_FALSE(spread.recovery);
    // From offset 9 to offset 100 there are 92 reading days, so the new amount is 604 / 92, about
    // 6.57.
    EXPECT_NEAR(*spread.dailyWeight, 604.0 / 92.0, 1e-9);
    // Reading the new daily amount keeps missed at 0.
    const Ledger onPace = Ledger::build(spread, {creditOf(IntervalSet::range(1, 300), tenth)}, index);
    // Guards the premise that the credit covers at least one day's amount. Any surplus must not
    // turn the missed weight negative, hence the exact 0 below.
    ASSERT_GE(onPace.weightOn(tenth), *spread.dailyWeight);
    EXPECT_EQ(r.stateOf(spread, onPace, tenth.add(1)).missed, 0.0);
    // Without a target date the daily weight stays.
    Khatmah open = plan;
    // With no target date there are no days to divide by, so the amount of 3 is kept.
    open.targetDate = std::nullopt;
    open.dailyWeight = 3.0;
    EXPECT_EQ(r.spread(open, nothing, tenth).dailyWeight, 3.0);
}

TEST(RecoveryTest, ExtendKeepsTheDailyAmountAndMovesTheTarget) {
    const Recovery r = recovery();
    const QuranIndex& index = builtQuranIndex();
    Khatmah plan = wholePlan(kRecoveryStart);
    // Pages 1 to 100 form one run of verses, so the end of the first range is the last verse of
    // page 100.
    plan.rangeEnd = pagesOf(index, 1, 100).ranges()[0].to;  // 100 units
    plan.dailyWeight = 4.0;
    plan.restWeekdays = {5};  // Fridays
    plan.targetDate = kRecoveryStart.add(10);
    plan.recovery = RecoveryChoice{kRecoveryStart, 2, 1.0};
    const Ledger nothing = Ledger::build(plan, {}, index);
    const Khatmah extended = r.replan(plan, nothing, kRecoveryStart);
    EXPECT_EQ(extended.targetDate, r.planner().nthReadingDay(plan, kRecoveryStart, 25));
    // 100 units at 4 a day need 25 reading days, the start day included. March 1 to 29 is 29 days,
    // less the Fridays 7, 14, 21 and 28.
    EXPECT_EQ(extended.targetDate, (Day{2025, 3, 29}));  // 25 reading days, 4 Fridays skipped
    EXPECT_EQ(extended.dailyWeight, 4.0);
    EXPECT_EQ(extended.planFrom, kRecoveryStart);
    EXPECT_FALSE(extended.recovery);
    // Nothing left: the target date stays.
    const Ledger all = Ledger::build(plan, {creditOf(plan.verses(), kRecoveryStart)}, index);
    // The plan's verses are all credited the day before, so there is no remaining weight to
    // schedule and no extension to offer.
    EXPECT_EQ(r.replan(plan, all, kRecoveryStart.add(1)).targetDate, plan.targetDate);
    EXPECT_FALSE(r.options(plan, all, kRecoveryStart.add(1)).extendTo);
}

// Puts the recovery figures straight into a status without going through Recovery, so catchUpPages
// can be tested on chosen values.
KhatmaStatus statusWith(double missed, double pace, bool running) {
    const QuranIndex& index = builtQuranIndex();
    const Khatmah plan = wholePlan(kRecoveryStart);
    return KhatmaStatus(
        KhatmaRow{}, plan, Ledger::build(plan, {}, index), MushafEdition::madina1441, index.madina1441(),
        kRecoveryStart, std::nullopt,
        RecoveryState{.remaining = 604, .daysLeft = std::nullopt, .missed = missed, .pace = pace, .running = running},
        0.0, std::nullopt);
}

TEST(KhatmaStatusTest, CatchUpPages) {
    struct Case {
        double missed;
        double pace;
        bool running;
        int pages;
    };
    // The cases fit a threshold of half the pace: at pace 4, 2.0 gives nothing while 2.3 rounds up
    // to 3 pages. A catch-up already running gives 0.
    for (const Case& c : {Case{2.3, 4, false, 3}, Case{1.9, 4, false, 0}, Case{2.0, 4, false, 0}, Case{2.3, 4, true, 0},
                          Case{0.6, 1, false, 1}, Case{12.0, 4, false, 12}}) {
        EXPECT_EQ(statusWith(c.missed, c.pace, c.running).catchUpPages(), c.pages) << c.missed << " " << c.pace;
    }
}

TEST(KhatmaStatusTest, ViewsOfAPlanOnADay) {
    const QuranIndex& index = builtQuranIndex();
    const Recovery r = recovery();
    const KhatmahEngine engine(index, [] { return u"x"_s; });
    Khatmah plan = wholePlan(kRecoveryStart);
    plan.dailyWeight = 4.0;
    plan.pacing = PacingMode::dailyAmount;
    const Day today = kRecoveryStart.add(1);
    // Pages 1-10 read before today, page 11 and half of page 12's verses today.
    const auto page12 = index.madina1441().pageVerseSpan(12);
    // Halfway by verse ids, rounded down, so the weight read on page 12 is only roughly half a
    // page.
    const int half = (page12->from + page12->to) / 2;
    const Ledger ledger =
        Ledger::build(plan,
                      {creditOf(pagesOf(index, 1, 10), kRecoveryStart),
                       creditOf(IntervalSet::range(pagesOf(index, 11, 11).ranges()[0].from, half), today)},
                      index);
    const KhatmaStatus status = KhatmaStatus::assemble(KhatmaRow{}, plan, ledger, MushafEdition::madina1441,
                                                       index.madina1441(), today, engine, r);
    ASSERT_TRUE(status.wird());
    // The portion starts where reading stood before today, so page 11 stays its start although it
    // was read today. Four units from there end on page 14.
    EXPECT_EQ(index.madina1441().startPageOf(status.wird()->from), 11);
    EXPECT_EQ(status.wirdEndPage(), 14);
    EXPECT_EQ(status.currentPage(), 12);
    // Only fully read pages count here: 1 to 11, without the half-read 12. The progress below goes
    // by weight and does include that half.
    EXPECT_EQ(status.readPages().size(), 11);
    EXPECT_EQ(status.rangePages().size(), 604);
    const auto progress = status.wirdProgress();
    ASSERT_TRUE(progress);
    EXPECT_EQ(progress->pagesLeft, 3);  // 12 (half read), 13, 14
    EXPECT_EQ(progress->span, (IdRange{12, 14}));
    EXPECT_FALSE(status.isComplete());
    EXPECT_NEAR(status.progress(), ledger.readWeight() / 604.0, 1e-12);
    // 604 − 11.5 left at 4 a day: 149 reading days from today.
    EXPECT_EQ(status.projectedEnd(), today.add(148));
    EXPECT_EQ(status.daysLeft(), 149);
    EXPECT_TRUE(isHafsEdition(MushafEdition::shamarly));
    EXPECT_FALSE(isHafsEdition(MushafEdition::warsh));
}

}  // namespace
}  // namespace norvex
