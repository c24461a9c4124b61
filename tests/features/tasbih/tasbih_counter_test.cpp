/*
 * Checks the counter as a plain value, with no storage or clock: increments close rounds and
 * change stages, a new target or stage list settles the count, and clearing and progress follow
 * from the fields. Where a run of counts matters, run() carries the value along and returns it
 * with the events in order. The four fields in braces are count, rounds, target and stages.
 */
#include "features/tasbih/domain/tasbih_counter.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Applies n increments, collecting the events.
std::pair<TasbihCounter, QList<CountEvent>> run(TasbihCounter counter, int n) {
    QList<CountEvent> events;
    for (int i = 0; i < n; ++i) {
        auto [next, event] = counter.increment();
        // increment() hands back the next value together with its event, so the loop must go on
        // from that value.
        counter = next;
        events.append(event);
    }
    return {counter, events};
}

TEST(TasbihCounterValue, TargetsCloseRoundsAtTheirLength) {
    struct Case {
        std::optional<qint64> target;
        int recitations;
        qint64 count;
        qint64 rounds;
        CountEvent last;
    };
    // 67 with target 33 is two rounds and 1 over. Targets of 0 and -3 behave like none: 40 counts
    // stay 40 and close nothing.
    const QList<Case> cases{
        {33, 32, 32, 0, CountEvent::counted},  {33, 33, 0, 1, CountEvent::roundClosed},
        {33, 67, 1, 2, CountEvent::counted},   {1, 1, 0, 1, CountEvent::roundClosed},
        {1, 5, 0, 5, CountEvent::roundClosed}, {std::nullopt, 500, 500, 0, CountEvent::counted},
        {0, 40, 40, 0, CountEvent::counted},   {-3, 40, 40, 0, CountEvent::counted},
    };
    for (const Case& c : cases) {
        TasbihCounter counter;
        counter.target = c.target;
        const auto [after, events] = run(counter, c.recitations);
        // In the failure text -99 stands for no target.
        EXPECT_EQ(after.count, c.count) << c.target.value_or(-99) << " x" << c.recitations;
        EXPECT_EQ(after.rounds, c.rounds) << c.target.value_or(-99) << " x" << c.recitations;
        EXPECT_EQ(events.last(), c.last) << c.target.value_or(-99) << " x" << c.recitations;
    }
}

TEST(TasbihCounterValue, StagesChangeAt33_66_99AndCloseAt100) {
    const TasbihCounter start = TasbihCounter().withStages(QList<int>{33, 33, 33, 1});
    EXPECT_EQ(start.target, 100);
    const auto [after, events] = run(start, 100);
    for (int i = 0; i < 100; ++i) {
        const int recitation = i + 1;
        // The last recitation ends a stage as well as the round, and the closed round is what gets
        // reported.
        const CountEvent expected = recitation == 100 ? CountEvent::roundClosed
                                    : (recitation == 33 || recitation == 66 || recitation == 99)
                                        ? CountEvent::stageChanged
                                        : CountEvent::counted;
        EXPECT_EQ(events[i], expected) << recitation;
    }
    EXPECT_EQ(after.rounds, 1);
    // After 34 the position is 1 recited in the stage with index 1, which is 33 long.
    EXPECT_EQ(run(start, 34).first.stage(), (StagePosition{1, 1, 33}));
    TasbihCounter beyond = start;
    beyond.count = 250;
    // A count past the sum of 100 stays at the end of the last stage, index 3, instead of running
    // off the list.
    EXPECT_EQ(beyond.stage(), (StagePosition{1, 3, 1}));
    EXPECT_EQ(TasbihCounter().stage(), std::nullopt);
}

TEST(TasbihCounterValue, The99VariantClosesAt99) {
    const auto [after, events] = run(TasbihCounter().withStages(QList<int>{33, 33, 33}), 99);
    EXPECT_EQ(events.last(), CountEvent::roundClosed);
    EXPECT_EQ(after.count, 0);
    EXPECT_EQ(after.rounds, 1);
}

TEST(TasbihCounterValue, SettleClosesOneRoundAtMost) {
    TasbihCounter restored;
    restored.count = 40;
    restored.rounds = 2;
    const TasbihCounter settled = restored.withTarget(33);
    // 40 is past 33, so the round closes and the 7 over are dropped. 200 would hold six rounds but
    // still adds just one.
    EXPECT_EQ(settled.count, 0);
    EXPECT_EQ(settled.rounds, 3);
    restored.count = 200;
    EXPECT_EQ(restored.withTarget(33).rounds, 3);
    EXPECT_EQ(restored.withTarget(std::nullopt), restored);
    // An absent stage list keeps the target.
    EXPECT_EQ((TasbihCounter{5, 0, 7, std::nullopt}).withStages(std::nullopt).target, 7);
}

TEST(TasbihCounterValue, ClearedAndProgress) {
    const TasbihCounter counter{10, 4, 40, QList<int>{20, 20}};
    EXPECT_EQ(counter.cleared(), (TasbihCounter{0, 0, 40, QList<int>{20, 20}}));
    EXPECT_DOUBLE_EQ(counter.progress(), 0.25);
    // 50 of 40 is held at 1.0, and without a target progress stays at 0 with nothing to divide by.
    EXPECT_DOUBLE_EQ((TasbihCounter{50, 0, 40, std::nullopt}).progress(), 1.0);
    EXPECT_DOUBLE_EQ((TasbihCounter{5, 0, std::nullopt, std::nullopt}).progress(), 0.0);
    // Equality takes in the stage list, even where the other three fields agree.
    EXPECT_NE(counter, (TasbihCounter{10, 4, 40, QList<int>{20, 21}}));
}

}  // namespace
}  // namespace norvex
