/*
 * Checks the plan rules on plain values: reading order, copying, reading days, stored names, the
 * recovery JSON, and the engine that moves plans from one state to the next. Plans are made in
 * memory and handed to a KhatmahEngine, which returns new values and leaves its input alone, so a
 * test can compare the two. The current day or time is passed in as an argument and the uuid
 * source is fixed, so the results do not depend on the clock.
 */
#include "features/khatma/domain/khatmah_engine.h"

#include "features/khatma/khatma_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// Leaves the range, startAt and target at their defaults, so a test sets only the fields it is
// about.
Khatmah plan(const QString& uuid, KhatmahStatus status, bool primary, CountingMode counting = CountingMode::automatic) {
    Khatmah k;
    k.uuid = uuid;
    k.status = status;
    k.isPrimary = primary;
    k.counting = counting;
    k.startDate = {2025, 3, 1};
    return k;
}

// The uuid source returns the same value on each call, so a test can expect the successor by name.
// The index is a static and outlives the engines made here.
KhatmahEngine engine() {
    return KhatmahEngine(testing::builtQuranIndex(), [] { return u"next-uuid"_s; });
}

TEST(KhatmahOrderTest, StartInTheMiddleWrapsToTheBeginning) {
    Khatmah k = plan(u"a"_s, KhatmahStatus::active, false);
    // 0 and 7000 lie outside verses 1 to 6236 and fall back to 1. Starting at 1 leaves nothing to
    // wrap, so there is a single segment.
    for (int startAt : {0, 7000, 1}) {
        k.startAt = startAt;
        EXPECT_EQ(k.order().start, 1) << startAt;
        EXPECT_EQ(k.order().segments().size(), 1);
    }
    k.startAt = 3000;
    const KhatmahOrder order = k.order();
    EXPECT_EQ(order.segments(), (QList<IdRange>{{3000, 6236}, {1, 2999}}));
    EXPECT_EQ(order.length(), 6236);
    // Positions count from 0. The segment 3000 to 6236 holds 3237 verses at positions 0 to 3236,
    // so verse 1 follows at position 3237.
    EXPECT_EQ(order.idAt(3237), 1);
    EXPECT_EQ(order.positionOf(1), 3237);
    EXPECT_EQ(order.positionOf(3000), 0);
    // Both ends of a slice are included, and it may cross the wrap: positions 3236, 3237 and 3238
    // are verses 6236, 1 and 2. The text lists them by verse number, not in reading order.
    EXPECT_EQ(order.slice(3236, 3238).toString(), u"{1-2, 6236}"_s);
    EXPECT_EQ(order.slice(5, 4), IntervalSet::empty());
    // Bounds beyond positions 0 to 6235 are clamped. Here -3 to 1 becomes 0 to 1, and below 6234
    // to 9000 becomes 6234 to 6235, which are verses 2998 and 2999.
    EXPECT_EQ(order.slice(-3, 1).toString(), u"{3000-3001}"_s);
    EXPECT_EQ(order.slice(6234, 9000).toString(), u"{2998-2999}"_s);

    // The search follows the reading order and not the verse numbers. With 1 to 3100 read it
    // starts at 3000 and stops at 3101; with 3000 to 6236 and 1 to 10 read it wraps and stops at
    // 11. Null means that the whole order is read.
    EXPECT_EQ(order.firstUnread(IntervalSet::range(3000, 6236)), 1);
    EXPECT_EQ(order.firstUnread(IntervalSet::range(1, 3100)), 3101);
    EXPECT_EQ(order.firstUnread(IntervalSet::empty()), 3000);
    EXPECT_EQ(order.firstUnread(IntervalSet::of({{3000, 6236}, {1, 10}})), 11);
    EXPECT_EQ(order.firstUnread(IntervalSet::range(1, 6236)), std::nullopt);
}

TEST(KhatmahTest, CopyWithKeepsOrClearsNullableFields) {
    Khatmah k = plan(u"a"_s, KhatmahStatus::active, false);
    k.targetDate = Day{2025, 4, 1};
    k.dailyWeight = 3.0;
    const Khatmah kept = k.copyWith({.title = u"New"_s});
    EXPECT_EQ(kept.title, u"New"_s);
    EXPECT_EQ(kept.targetDate, k.targetDate);
    EXPECT_EQ(kept.dailyWeight, 3.0);
    // A field left out of the changes keeps its value, while an empty optional passed explicitly
    // clears it. Mixing up the two would wipe a plan's target whenever its title is edited.
    const Khatmah cleared = k.copyWith({.dailyWeight = std::optional<double>{}, .targetDate = std::optional<Day>{}});
    EXPECT_FALSE(cleared.targetDate);
    EXPECT_FALSE(cleared.dailyWeight);
    EXPECT_EQ(cleared.uuid, k.uuid);
}

TEST(KhatmahTest, ReadingDays) {
    Khatmah k = plan(u"a"_s, KhatmahStatus::active, false);
    k.restWeekdays = {5};  // Friday
    // Both ends of a pause belong to it, so the 10th and 11th are paused and the 12th is a reading
    // day again. 7 March 2025 is a Friday and is excluded by the rest day alone.
    k.pauses = {PausePeriod{{2025, 3, 10}, Day{2025, 3, 11}}};
    EXPECT_TRUE(k.isRestDay({2025, 3, 7}));
    EXPECT_FALSE(k.isReadingDay({2025, 3, 7}));
    EXPECT_TRUE(k.isReadingDay({2025, 3, 8}));
    EXPECT_TRUE(k.isPausedOn({2025, 3, 11}));
    EXPECT_FALSE(k.isReadingDay({2025, 3, 10}));
    EXPECT_TRUE(k.isReadingDay({2025, 3, 12}));
}

TEST(KhatmahEnumsTest, StoredNamesAndFallbacks) {
    EXPECT_EQ(enumByNameOrNull<PacingMode>(u"dailyAmount"), PacingMode::dailyAmount);
    EXPECT_EQ(enumByNameOrNull<PacingMode>(u"DailyAmount"), std::nullopt);  // case-sensitive
    // `auto` is a C++ keyword and cannot name an enumerator, so `automatic` is stored and printed
    // as "auto". Stored data depends on that spelling.
    EXPECT_EQ(enumByNameOrNull<DecidedBy>(u"auto"), DecidedBy::automatic);
    EXPECT_EQ(enumByNameOrNull<CountingMode>(u"auto"), CountingMode::automatic);
    EXPECT_EQ(toName(DecidedBy::automatic), u"auto"_s);
    EXPECT_EQ(printedEnum(KhatmahStatus::active), u"KhatmahStatus.active"_s);
    EXPECT_EQ(printedEnum(DecidedBy::automatic), u"DecidedBy.auto"_s);
    EXPECT_EQ(int(allValues<WirdUnit>().size()), 4);

    struct Case {
        const char* name;
        bool deleted;
        bool completedAt;
        KhatmahStatus expected;
    };
    // A known name wins even when both timestamps are set. For an unknown name deletion is checked
    // before completion, so the second case gives cancelled and the third completed; with neither
    // set, the plan is active.
    for (const Case& c :
         {Case{"paused", true, true, KhatmahStatus::paused}, Case{"bogus", true, true, KhatmahStatus::cancelled},
          Case{"bogus", false, true, KhatmahStatus::completed}, Case{"", false, false, KhatmahStatus::active}}) {
        EXPECT_EQ(khatmahStatusFromStored(QString::fromLatin1(c.name), c.deleted, c.completedAt), c.expected)
            << c.name << c.deleted << c.completedAt;
    }
}

TEST(RecoveryChoiceTest, StoredFormAndRunningDays) {
    const RecoveryChoice choice{{2025, 3, 5}, 3, 1.5};
    // The text is compared as a whole, so the order of the keys and the zero-padded date are part
    // of the stored form.
    EXPECT_EQ(choice.toJson(), u"{\"from\":\"2025-03-05\",\"days\":3,\"extra\":1.5}"_s);
    EXPECT_EQ(RecoveryChoice::decode(choice.toJson()), choice);
    // Decoding is looser than encoding: the keys may come in another order, the date may lack its
    // padding, and `extra` may be a whole number.
    EXPECT_EQ(RecoveryChoice::decode(u"{\"extra\":2,\"days\":1,\"from\":\"2025-3-5\"}"_s),
              (RecoveryChoice{{2025, 3, 5}, 1, 2.0}));
    // Three days from 5 March are the 5th, 6th and 7th, with the first day counted.
    for (const Day& day : {Day{2025, 3, 5}, Day{2025, 3, 6}, Day{2025, 3, 7}}) EXPECT_TRUE(choice.isRunningOn(day));
    for (const Day& day : {Day{2025, 3, 4}, Day{2025, 3, 8}}) EXPECT_FALSE(choice.isRunningOn(day));

    // Bad input gives null and never a partly filled choice. `days` must be written as a whole
    // number that fits, so 3.0 and 99999999999 are refused, as are 30 February, a date given as a
    // number and an `extra` given as text.
    for (const std::optional<QString>& text :
         {std::optional<QString>(), std::optional<QString>(u""_s), std::optional<QString>(u"[1,2]"_s),
          std::optional<QString>(u"{\"from\":\"2025-03-05\",\"days\":3.0,\"extra\":1}"_s),
          std::optional<QString>(u"{\"from\":\"2025-03-05\",\"extra\":1}"_s),
          std::optional<QString>(u"{\"from\":\"2025-02-30\",\"days\":3,\"extra\":1}"_s),
          std::optional<QString>(u"{\"from\":20250305,\"days\":3,\"extra\":1}"_s),
          std::optional<QString>(u"{\"from\":\"2025-03-05\",\"days\":3,\"extra\":\"1\"}"_s),
          std::optional<QString>(u"{\"from\":\"2025-03-05\",\"days\":99999999999,\"extra\":1}"_s),
          std::optional<QString>(u"not json"_s)}) {
        EXPECT_EQ(RecoveryChoice::decode(text), std::nullopt) << text.value_or(u"<none>"_s).toStdString();
    }
}

TEST(KhatmahEngineTest, NormalizeKeepsExactlyOneOpenPrimary) {
    // normalize returns only the plans it changed, in the order they were given, so an empty list
    // means that the rule already held.
    const KhatmahEngine e = engine();
    // Two open primaries: only the second changes.
    auto changed = e.normalize({plan(u"a"_s, KhatmahStatus::active, true), plan(u"b"_s, KhatmahStatus::paused, true)});
    ASSERT_EQ(changed.size(), 1);
    // The paused plan counts as open too, and the first marked plan in the list keeps the flag.
    EXPECT_EQ(changed[0].uuid, u"b"_s);
    EXPECT_FALSE(changed[0].isPrimary);
    // No open primary: the first open plan becomes primary, `ask` turning `auto`.
    changed = e.normalize({plan(u"x"_s, KhatmahStatus::cancelled, false),
                           plan(u"a"_s, KhatmahStatus::active, false, CountingMode::ask),
                           plan(u"b"_s, KhatmahStatus::active, false)});
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0].uuid, u"a"_s);
    EXPECT_TRUE(changed[0].isPrimary);
    EXPECT_EQ(changed[0].counting, CountingMode::automatic);
    // A completed plan still marked primary loses the flag; the open one gains it.
    changed = e.normalize({plan(u"c"_s, KhatmahStatus::completed, true),
                           plan(u"a"_s, KhatmahStatus::active, false, CountingMode::manual)});
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0].uuid, u"c"_s);
    EXPECT_FALSE(changed[0].isPrimary);
    EXPECT_TRUE(changed[1].isPrimary);
    // Only `ask` is turned into automatic on becoming primary; a manual plan stays manual.
    EXPECT_EQ(changed[1].counting, CountingMode::manual);
    // Nothing to do.
    EXPECT_TRUE(
        e.normalize({plan(u"a"_s, KhatmahStatus::active, true), plan(u"b"_s, KhatmahStatus::active, false)}).isEmpty());
    // With no open plan there is nothing to promote, and a completed plan is not picked.
    EXPECT_TRUE(e.normalize({plan(u"a"_s, KhatmahStatus::completed, false)}).isEmpty());
}

TEST(KhatmahEngineTest, SetPrimary) {
    const KhatmahEngine e = engine();
    struct Case {
        CountingMode chosen;
        CountingMode oldPrimary;
        CountingMode chosenAfter;
        CountingMode oldAfter;
    };
    // The chosen plan changes only if it was `ask`, since a primary plan does not ask, and the old
    // primary changes only if it was automatic, which becomes `ask`. In the first case wirdConfirm
    // stays and the old plan goes from automatic to `ask`.
    for (const Case& c :
         {Case{CountingMode::wirdConfirm, CountingMode::automatic, CountingMode::wirdConfirm, CountingMode::ask},
          Case{CountingMode::ask, CountingMode::manual, CountingMode::automatic, CountingMode::manual},
          Case{CountingMode::manual, CountingMode::ask, CountingMode::manual, CountingMode::ask}}) {
        const auto all = e.setPrimary({plan(u"old"_s, KhatmahStatus::active, true, c.oldPrimary),
                                       plan(u"new"_s, KhatmahStatus::active, false, c.chosen),
                                       plan(u"other"_s, KhatmahStatus::paused, false, CountingMode::automatic)},
                                      u"new"_s);
        // Unlike normalize, setPrimary returns the full list in its order, with unchanged plans
        // included. The third plan keeps automatic counting, because only the plan that loses the
        // flag is switched to `ask`.
        ASSERT_EQ(all.size(), 3);
        EXPECT_FALSE(all[0].isPrimary);
        EXPECT_EQ(all[0].counting, c.oldAfter);
        EXPECT_TRUE(all[1].isPrimary);
        EXPECT_EQ(all[1].counting, c.chosenAfter);
        EXPECT_EQ(all[2].counting, CountingMode::automatic);
        EXPECT_FALSE(all[2].isPrimary);
    }
}

TEST(KhatmahEngineTest, PauseAndResume) {
    const KhatmahEngine e = engine();
    Khatmah k = plan(u"a"_s, KhatmahStatus::active, true);
    k.targetDate = Day{2025, 4, 30};
    const Khatmah paused = e.pause(k, {2025, 3, 10});
    EXPECT_EQ(paused.status, KhatmahStatus::paused);
    // A running pause has no end day; resume fills it in.
    EXPECT_EQ(paused.pauses, (QList<PausePeriod>{{{2025, 3, 10}, std::nullopt}}));
    EXPECT_EQ(e.pause(paused, {2025, 3, 12}), paused);  // pausing a paused plan changes nothing

    // Resumed on the day it began, the pause has no full day to count, so it is removed and the
    // target stays put.
    const Khatmah sameDay = e.resume(paused, {2025, 3, 10});
    EXPECT_EQ(sameDay.status, KhatmahStatus::active);
    EXPECT_TRUE(sameDay.pauses.isEmpty());
    EXPECT_EQ(sameDay.targetDate, k.targetDate);

    const Khatmah later = e.resume(paused, {2025, 3, 15});
    EXPECT_EQ(later.pauses, (QList<PausePeriod>{{{2025, 3, 10}, Day{2025, 3, 14}}}));
    // The pause runs from 10 to 14 March, which is five days, so the target moves from 30 April to
    // 5 May.
    EXPECT_EQ(later.targetDate, (Day{2025, 5, 5}));
    EXPECT_EQ(e.resume(later, {2025, 3, 20}), later);  // not paused

    // A plan without a target must not gain one by being resumed.
    Khatmah open = paused;
    open.targetDate = std::nullopt;
    EXPECT_EQ(e.resume(open, {2025, 3, 15}).targetDate, std::nullopt);
}

TEST(KhatmahEngineTest, CompleteAndRestart) {
    const KhatmahEngine e = engine();
    const QDateTime now(QDate(2025, 4, 20), QTime(9, 0));
    // Most fields are set away from their defaults, so the checks on the successor show which ones
    // are reset and which are carried over.
    Khatmah k = plan(u"a"_s, KhatmahStatus::active, true);
    k.targetDate = Day{2025, 3, 30};
    k.startAt = 100;
    k.planFrom = Day{2025, 3, 10};
    k.recovery = RecoveryChoice{{2025, 3, 10}, 2, 1.0};
    k.aheadChoice = AheadChoice::lighter;
    k.pauses = {PausePeriod{{2025, 3, 2}, Day{2025, 3, 3}}};
    k.dailyWeight = 2.0;
    k.reminderTime = 600;

    const Completion once = e.complete(k, now, {2025, 4, 20});
    EXPECT_EQ(once.completed.status, KhatmahStatus::completed);
    EXPECT_EQ(once.completed.completedAt, now);
    // Without a restart the finished plan keeps its flag here; normalize is what takes it away
    // from a completed plan.
    EXPECT_TRUE(once.completed.isPrimary);
    EXPECT_FALSE(once.next);

    k.autoRestart = true;
    const Completion again = e.complete(k, now, {2025, 4, 20});
    // The flag passes to the successor, so the two are not both primary.
    EXPECT_FALSE(again.completed.isPrimary);
    ASSERT_TRUE(again.next);
    const Khatmah& next = *again.next;
    EXPECT_EQ(next.uuid, u"next-uuid"_s);
    EXPECT_EQ(next.startDate, (Day{2025, 4, 20}));
    // The successor keeps the length of the old plan. 1 to 30 March is 29 days from start to
    // target, and 20 April plus 29 days is 19 May.
    EXPECT_EQ(next.targetDate, (Day{2025, 5, 19}));
    // The old start at verse 100 is not carried over.
    EXPECT_EQ(next.startAt, 1);
    EXPECT_EQ(next.status, KhatmahStatus::active);
    EXPECT_TRUE(next.isPrimary);
    EXPECT_TRUE(next.autoRestart);
    EXPECT_FALSE(next.planFrom || next.recovery || next.aheadChoice || next.completedAt);
    EXPECT_TRUE(next.pauses.isEmpty());
    EXPECT_EQ(next.createdAt, now);
    EXPECT_EQ(next.dailyWeight, 2.0);
    EXPECT_EQ(next.reminderTime, 600);

    // This preset allows one repeat: the successor is created with autoRestart off, so the chain
    // ends there. Without a target there is no length to copy, and the successor has none either.
    k.presetId = u"ramadan_twice"_s;
    k.targetDate = std::nullopt;
    const Completion twice = e.complete(k, now, {2025, 4, 20});
    EXPECT_FALSE(twice.next->autoRestart);
    EXPECT_EQ(twice.next->targetDate, std::nullopt);
}

TEST(KhatmahEngineTest, Progress) {
    const KhatmahEngine e = engine();
    const QuranIndex& index = testing::builtQuranIndex();
    Khatmah k = testing::wholePlan({2025, 3, 1});
    EXPECT_EQ(e.progressOf(Ledger::build(k, {}, index)), 0.0);
    // The credit's own newWeight is 0.0, so the ledger has to weigh its ranges. Pages 1 to 302 are
    // half of the 604, and the small tolerance allows for rounding in the sum.
    const auto half = Ledger::build(k, {testing::creditOf(testing::pagesOf(index, 1, 302), {2025, 3, 1})}, index);
    EXPECT_NEAR(e.progressOf(half), 0.5, 1e-9);
    const auto all = Ledger::build(k, {testing::creditOf(IntervalSet::range(1, 6236), {2025, 3, 1})}, index);
    EXPECT_DOUBLE_EQ(e.progressOf(all), 1.0);
}

}  // namespace
}  // namespace norvex
