/*
 * Runs the tasbih controller inside a TasbihWorld and follows each count through the places that
 * keep it: the state in memory, the record in the preferences and the tasbih_day rows. Most tests
 * count through increment(), then compare those places, often again after world.restart(), which
 * makes the controller load what was stored. Counts taken in from the platform and a failed
 * database write go through the same checks. Saves that are not awaited are waited for with
 * spinUntil, because reading them at once could see the old value.
 */
#include "features/tasbih/services/tasbih_controller.h"
#include "features/tasbih/data/tasbih_repository.h"
#include "features/tasbih/services/tasbih_today.h"
#include "features/tasbih/services/watch_counts.h"
#include "features/tasbih/tasbih_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;
using testing::TasbihWorld;

// The accessors read the container on each call instead of keeping a reference, so they can be
// used again after world.restart().
class TasbihControllerTest : public ::testing::Test {
protected:
    void SetUp() override { world.settle(); }
    TasbihController& counter() { return world.container().read(tasbihCounterProvider); }
    TasbihSettingsController& settings() { return world.container().read(tasbihSettingsProvider); }
    void count(int n) {
        // Waits for each increment, so the day rows can be read straight after; a failed write
        // throws here.
        for (int i = 0; i < n; ++i) awaitFuture(counter().increment());
    }
    qint64 dayCount(const QString& dhikr) {
        // Sums over the dhikr's rows of whatever day or device. SUM over no rows is null, which
        // COALESCE turns into 0.
        return world.scalar("SELECT COALESCE(SUM(\"count\"), 0) FROM tasbih_day WHERE dhikr = ?", {dhikr});
    }
    qint64 dayRounds(const QString& dhikr) {
        return world.scalar("SELECT COALESCE(SUM(rounds), 0) FROM tasbih_day WHERE dhikr = ?", {dhikr});
    }
    TasbihWorld world;
};

TEST_F(TasbihControllerTest, OffersBuiltInThenTheVariantThenTheUsersOwn) {
    const Dhikr mine =
        awaitFuture(world.container().read(tasbihRepositoryProvider).add("mine", std::nullopt, std::nullopt));
    // The user's own dhikr reaches the list some time after add() has finished, hence the wait for
    // the fifth entry.
    ASSERT_TRUE(spinUntil([&] { return world.container().read(adhkarProvider).size() == 5; }));
    QStringList ids;
    for (const Dhikr& dhikr : world.container().read(adhkarProvider)) ids.append(dhikr.id);
    // The 99 variant follows its parent, and the user's own comes last under the id that add()
    // returned.
    EXPECT_EQ(ids, (QStringList{"app:a", "app:7", "app:t", "app:t.99", mine.id}));
    // With nothing chosen yet, the first of the list is current.
    EXPECT_EQ(world.container().read(currentDhikrProvider)->id, "app:a");
}

TEST_F(TasbihControllerTest, Target33CountsIntoTheDayRowAndGivesFeedback) {
    count(32);
    EXPECT_EQ(counter().state().count, 32);
    count(1);
    // The 33rd count goes straight to 0 with one more round; the state never rests at 33.
    EXPECT_EQ(counter().state(), (TasbihCounter{0, 1, 33, std::nullopt}));
    EXPECT_EQ(dayCount("app:a"), 33);
    EXPECT_EQ(dayRounds("app:a"), 1);
    // One light tick for each count that leaves the round open, and a heavy one for the count that
    // closes it.
    EXPECT_EQ(world.haptics().calls.count("light"), 32);
    EXPECT_EQ(world.haptics().calls.last(), "heavy");
    // Count and rounds in one record, marked with the day row that holds the round.
    EXPECT_EQ(readCountRecord(world.prefs()),
              (TasbihCountRecord{"app:a", 0, 1, 33, TasbihDayMark{"2026-03-30", 33, 1}}));
    // Today's total is brought up to date apart from the awaited increment.
    ASSERT_TRUE(spinUntil([&] { return world.container().read(tasbihTodayProvider).state() == 33; }));
    EXPECT_TRUE(world.prefs().getString(kTasbihTodayKey)->startsWith("2026-03-30:"));
}

TEST_F(TasbihControllerTest, CountSurvivesARestart) {
    count(5);
    world.restart();
    EXPECT_EQ(counter().state().count, 5);
    count(1);
    // 5 + 1: loading the stored count must not write it to the day row a second time.
    EXPECT_EQ(dayCount("app:a"), 6);
}

// Count and rounds are judged separately, so a bad value in one does not discard the other: 5 with
// -1 rounds keeps the 5, and 7 with too many rounds keeps the 7.
TEST_F(TasbihControllerTest, StoredCountsAreSettledOrRefused) {
    struct Case {
        qint64 count;
        qint64 rounds;
        qint64 wantCount;
        qint64 wantRounds;
    };
    // 40 with target 33 settles into one more round; values no counter wrote read as 0. The
    // three values of earlier releases and the record read alike.
    const QList<Case> cases{
        {40, 2, 0, 3}, {-4, 1, 0, 1}, {5, -1, 5, 0}, {5000000000LL, 0, 0, 0}, {7, 5000000000LL, 7, 0}};
    for (const bool record : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.count << "/" << c.rounds << (record ? " record" : " earlier"));
            (void)world.prefs().clear();
            // The last three fields, the day mark, are empty here: the record names no day row it
            // was saved with.
            if (record) {
                (void)world.prefs().setStringList(
                    tasbih_count_keys::record,
                    {"app:a", QString::number(c.count), QString::number(c.rounds), "33", "", "", ""});
            } else {
                (void)world.prefs().setString(tasbih_count_keys::countOf, "app:a");
                (void)world.prefs().setInt(tasbih_count_keys::count, c.count);
                (void)world.prefs().setInt(tasbih_count_keys::rounds, c.rounds);
            }
            world.restart();
            EXPECT_EQ(counter().state().count, c.wantCount);
            EXPECT_EQ(counter().state().rounds, c.wantRounds);
        }
    }
}

// What a start finds in the day rows beyond the record's mark was counted after the record's
// last save (a kill came between the two files' writes): it is counted again, in the record's
// round length, and the record saved. Rows of another device, or below the mark, add nothing.
TEST_F(TasbihControllerTest, AStartCountsWhatTheDayRowsHoldBeyondTheRecord) {
    struct Row {
        const char* day;
        qint64 count;
        qint64 rounds;
        const char* device;
    };
    // The record's strings are the dhikr, count, rounds and round length, then the mark: a day
    // with the count and rounds its row held at the save.
    struct Case {
        const char* name;
        QStringList record;
        QList<Row> rows;
        qint64 wantCount;
        qint64 wantRounds;
        TasbihDayMark wantMark;
    };
    // The midnight case in numbers: the 28th lies before the mark and is skipped, the 29th holds
    // 16 - 14 = 2 more and the 30th 4 more. From 2, those 6 make 8, which in rounds of 3 is two
    // rounds and 2 left: 4 + 2 = 6 rounds, count 2. In the restored log the count stays 20, but
    // the mark drops to 6 so that later counts are measured from there.
    const QList<Case> cases{
        {"the save of the last two recitations was lost",
         {"app:a", "5", "0", "33", "2026-03-30", "5", "0"},
         {{"2026-03-30", 7, 0, ""}},
         7,
         0,
         {"2026-03-30", 7, 0}},
        {"killed after the recitation that closed a round",
         {"app:a", "32", "0", "33", "2026-03-30", "32", "0"},
         {{"2026-03-30", 33, 1, ""}},
         0,
         1,
         {"2026-03-30", 33, 1}},
        {"in the record's round length, over midnight",
         {"app:a", "2", "4", "3", "2026-03-29", "14", "4"},
         {{"2026-03-28", 50, 9, ""}, {"2026-03-29", 16, 5, ""}, {"2026-03-30", 4, 1, ""}},
         2,
         6,
         {"2026-03-30", 4, 1}},
        {"another device's row is not this counter's",
         {"app:a", "5", "0", "33", "2026-03-30", "5", "0"},
         {{"2026-03-30", 5, 0, ""}, {"2026-03-30", 9, 0, "phone"}},
         5,
         0,
         {"2026-03-30", 5, 0}},
        {"a row below its mark (a restored log) takes nothing away",
         {"app:a", "20", "0", "33", "2026-03-30", "20", "0"},
         {{"2026-03-30", 6, 0, ""}},
         20,
         0,
         {"2026-03-30", 6, 0}},
        {"an earlier release's values get the rows' mark",
         {},
         {{"2026-03-29", 8, 0, ""}, {"2026-03-30", 4, 0, ""}},
         4,
         1,
         {"2026-03-30", 4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so rows of the case before must go.
        world.exec("DELETE FROM tasbih_day");
        // Written by plain SQL so that a case can choose the day and the device; an empty device
        // stands for this one.
        for (const Row& row : c.rows)
            awaitFuture(world.db().customStatement(
                "INSERT INTO tasbih_day (day, dhikr, \"count\", rounds, updated_at, device) VALUES (?, 'app:a', ?, "
                "?, 1, ?)",
                {QString::fromLatin1(row.day), row.count, row.rounds, QString::fromLatin1(row.device)}));
        (void)world.prefs().clear();
        // An empty record means the three separate values of the older form: count 4 and 1 round,
        // with no mark. Rows cannot be told apart from what those values already include, so they
        // set the mark and add nothing.
        if (c.record.isEmpty()) {
            (void)world.prefs().setString(tasbih_count_keys::countOf, "app:a");
            (void)world.prefs().setInt(tasbih_count_keys::count, 4);
            (void)world.prefs().setInt(tasbih_count_keys::rounds, 1);
        } else {
            (void)world.prefs().setStringList(tasbih_count_keys::record, c.record);
        }
        world.restart();
        // The comparison with the day rows is finished only when ready() is; before that the state
        // may still be the record's.
        awaitFuture(counter().ready());
        EXPECT_EQ(counter().state().count, c.wantCount);
        EXPECT_EQ(counter().state().rounds, c.wantRounds);
        const std::optional<TasbihCountRecord> kept = readCountRecord(world.prefs());
        ASSERT_TRUE(kept);
        EXPECT_EQ(kept->logged, c.wantMark);
        // The older keys are removed once the record has replaced them, so a later start has a
        // single source.
        EXPECT_FALSE(world.prefs().containsKey(tasbih_count_keys::countOf));
        // Squared once: the next start finds nothing more to add.
        world.restart();
        // If the mark had not been saved with the new count, this start would add the same rows
        // again.
        awaitFuture(counter().ready());
        EXPECT_EQ(counter().state().count, c.wantCount);
        EXPECT_EQ(counter().state().rounds, c.wantRounds);
    }
}

TEST_F(TasbihControllerTest, SwitchingAwayAndBackRestoresUntilTheOtherIsCounted) {
    count(5);
    (void)settings().setDhikr("app:7");
    EXPECT_EQ(counter().state().count, 0);
    (void)settings().setDhikr("app:a");
    EXPECT_EQ(counter().state().count, 5);
    (void)settings().setDhikr("app:7");
    // There is one stored record, for one dhikr. Looking at app:7 leaves the 5 of app:a in it, but
    // the first count of app:7 overwrites it.
    count(1);
    (void)settings().setDhikr("app:a");
    EXPECT_EQ(counter().state().count, 0);
    // The day rows are kept per dhikr and are not affected by the switching.
    EXPECT_EQ(dayCount("app:7"), 1);
}

TEST_F(TasbihControllerTest, StagedDhikrCountsRoundsOfItsStagesWhateverTheTarget) {
    (void)settings().setDhikr("app:t");
    EXPECT_EQ(counter().state().target, 100);
    (void)settings().setTarget(std::nullopt);
    // The stages fix the length at their sum, so clearing the target does nothing while this dhikr
    // is current.
    EXPECT_EQ(counter().state().target, 100);
    count(33);
    // The 33rd recitation ends the first stage without closing the round, and has a haptic of its
    // own.
    EXPECT_EQ(world.haptics().calls.last(), "medium");
    (void)settings().setDhikr("app:t.99");
    EXPECT_EQ(counter().state().target, 99);
    (void)settings().setDhikr("app:7");
    // The cleared target was kept as a setting and takes effect on a dhikr without stages.
    EXPECT_EQ(counter().state().target, std::nullopt);
    count(200);
    EXPECT_EQ(counter().state().count, 200);
    EXPECT_EQ(counter().state().rounds, 0);
}

TEST_F(TasbihControllerTest, TodaysTotalReadsOnlyToday) {
    // Yesterday's total and text that does not parse both read as 0; only today's date with a
    // number is taken.
    const QList<std::pair<QString, qint64>> cases{
        {"2026-03-29:50", 0}, {"2026-03-30:50", 50}, {"2026-03-30:x", 0}, {"garbage", 0}};
    for (const auto& [stored, expected] : cases) {
        (void)world.prefs().setString(kTasbihTodayKey, stored);
        world.restart();
        EXPECT_EQ(world.container().read(tasbihTodayProvider).state(), expected) << stored.toStdString();
    }
    TasbihToday& today = world.container().read(tasbihTodayProvider);
    // The last case left unreadable text stored, so the total starts at 0 and add() replaces the
    // whole value.
    today.add(4);
    EXPECT_EQ(today.state(), 4);
    EXPECT_EQ(world.prefs().getString(kTasbihTodayKey), "2026-03-30:4");
}

TEST_F(TasbihControllerTest, IntakeOf5WithTarget3From2) {
    (void)settings().setTarget(3);
    count(2);
    world.platform().pending = {5};
    // The result is how many counts were taken in. 2 + 5 = 7 with target 3 closes two rounds and
    // leaves 1, and the day row gets the same 7 and 2.
    EXPECT_EQ(awaitFuture(counter().absorbPending()), 5);
    EXPECT_EQ(counter().state().count, 1);
    EXPECT_EQ(counter().state().rounds, 2);
    EXPECT_EQ(dayCount("app:a"), 7);
    EXPECT_EQ(dayRounds("app:a"), 2);
    // Nothing pending: nothing changes.
    EXPECT_EQ(awaitFuture(counter().absorbPending()), 0);
    EXPECT_EQ(counter().state().count, 1);
}

TEST_F(TasbihControllerTest, IntakesRunOneAfterAnother) {
    (void)settings().setTarget(std::nullopt);
    world.platform().pending = {2, 3};
    QFuture<int> first = counter().absorbPending();
    // Started before the first has been awaited, so the two would overlap if they were not queued.
    QFuture<int> second = counter().absorbPending();
    EXPECT_EQ(awaitFuture(second), 3);
    // Only the second was waited for; the first being finished shows that the order was kept.
    EXPECT_TRUE(first.isFinished());
    EXPECT_EQ(first.result(), 2);
    EXPECT_EQ(counter().state().count, 5);
}

TEST_F(TasbihControllerTest, LapFeedbackIsQuietRightAfterARoundClosed) {
    (void)settings().setSound(true);
    (void)settings().setTarget(1);
    // With target 1 this single count closes a round and gives the closing feedback, which starts
    // the quiet time.
    count(1);
    const qsizetype haptics = world.haptics().calls.size();
    const qsizetype sounds = world.platform().sounds.size();
    EXPECT_TRUE(world.platform().sounds.last().contains("amber_end_"));
    world.clock().advance(1000);
    counter().lapFeedback();
    // One second after the close the lap stays silent, because the round's end was already felt
    // and heard. Two seconds after it, below, the lap gives haptic and sound again.
    EXPECT_EQ(world.haptics().calls.size(), haptics);
    EXPECT_EQ(world.platform().sounds.size(), sounds);
    world.clock().advance(1000);
    counter().lapFeedback();
    EXPECT_EQ(world.haptics().calls.last(), "heavy");
    ASSERT_EQ(world.platform().sounds.size(), sounds + 1);
    EXPECT_TRUE(world.platform().sounds.last().contains("amber_end_"));
}

TEST_F(TasbihControllerTest, SoundsFollowTheStyleAndSwitches) {
    count(1);
    EXPECT_TRUE(world.platform().sounds.isEmpty());  // sound is off by default
    (void)settings().setSound(true);
    (void)settings().setMaterial(BeadMaterial::rosewood);
    count(1);
    // Rosewood has no sound set of its own in use here: it plays the wood files, and the preload
    // further down expects the wood set too.
    EXPECT_TRUE(world.platform().sounds.last().startsWith("assets/tasbih/beads/wood_"));
    (void)settings().setStyle(TasbihStyle::lcd);
    count(1);
    EXPECT_EQ(world.platform().sounds.last(), "click");
    (void)settings().setHaptics(false);
    const qsizetype haptics = world.haptics().calls.size();
    count(1);
    counter().reset();
    // Neither the count nor the reset gives a haptic, so the switch covers both.
    EXPECT_EQ(world.haptics().calls.size(), haptics);

    counter().preloadSounds();
    EXPECT_TRUE(world.platform().preloads.isEmpty());  // not the bead look
    (void)settings().setStyle(TasbihStyle::misbaha);
    counter().preloadSounds();
    ASSERT_EQ(world.platform().preloads.size(), 1);
    EXPECT_EQ(world.platform().preloads.first(), beadSoundsOf(BeadMaterial::wood));
}

TEST_F(TasbihControllerTest, ResetClearsTheCounterButNotTheDay) {
    count(4);
    counter().reset();
    EXPECT_EQ(counter().state().count, 0);
    EXPECT_EQ(world.haptics().calls.last(), "medium");
    // reset() returns before its save is done. Restarting earlier could load the old 4 and hide
    // what is tested here.
    EXPECT_TRUE(spinUntil([&] { return readCountRecord(world.prefs())->count == 0; }));
    // The day's log records what was recited, so clearing the counter must not reduce it.
    EXPECT_EQ(dayCount("app:a"), 4);
    world.restart();
    EXPECT_EQ(counter().state().count, 0);
}

TEST_F(TasbihControllerTest, AFailedDayWriteIsCaughtUpByTheNextOne) {
    count(1);
    // Renaming the table makes the day writes fail while the rows already written are kept for
    // later.
    world.exec("ALTER TABLE tasbih_day RENAME TO tasbih_day_away");
    EXPECT_ANY_THROW(awaitFuture(counter().increment()));
    EXPECT_ANY_THROW(awaitFuture(counter().increment()));
    // The failed futures throw, but the recitations still stand in the state.
    EXPECT_EQ(counter().state().count, 3);
    // What could not be written is held as a pair of count and rounds for each dhikr.
    EXPECT_EQ(counter().unwritten("app:a"), (std::pair<qint64, qint64>{2, 0}));
    world.exec("ALTER TABLE tasbih_day_away RENAME TO tasbih_day");
    count(1);
    // 1 written before, 2 held back and 1 new: the next write that succeeds carries the backlog
    // with it.
    EXPECT_EQ(dayCount("app:a"), 4);
    EXPECT_EQ(counter().unwritten("app:a"), (std::pair<qint64, qint64>{0, 0}));
}

TEST(TasbihControllerWithoutAdhkar, CountsInMemoryOnly) {
    TasbihWorld world(R"({"sources": [], "items": []})");
    world.settle();
    TasbihController& counter = world.container().read(tasbihCounterProvider);
    EXPECT_EQ(awaitFuture(counter.increment()), CountEvent::counted);
    // With no dhikr to file it under, the count lives in the state alone: no record and no day row
    // appear.
    EXPECT_EQ(counter.state().count, 1);
    EXPECT_FALSE(readCountRecord(world.prefs()));
    EXPECT_EQ(world.scalar("SELECT COUNT(*) FROM tasbih_day"), 0);
}

TEST(TasbihControllerWithoutAdhkar, ABrokenDocumentLeavesOnlyTheUsersOwn) {
    TasbihWorld world(
        R"({"sources": [], "items": [{"id": 1, "text": "ab", "stages": [{"start": 0, "end": 9, "count": 1}]}]})");
    world.settle();
    // The stage ends at 9 in a text of two characters. That one bad item refuses the document, and
    // as the user has added none, the list is empty.
    EXPECT_FALSE(world.container().read(appAdhkarProvider).error().isEmpty());
    EXPECT_TRUE(world.container().read(adhkarProvider).isEmpty());
}

TEST_F(TasbihControllerTest, WatcherPublishesAtStartAndTakesInOutsideCounts) {
    // Written before the watcher is read, so the first publication already has a day row to find
    // and today's total starts at 12.
    awaitFuture(world.container().read(tasbihRepositoryProvider).addToDay("app:7", 0, 12));
    (void)world.container().read(watchCountsProvider);
    ASSERT_TRUE(spinUntil([&] { return world.platform().published == 1; }));
    EXPECT_EQ(world.container().read(tasbihTodayProvider).state(), 12);
    world.platform().pending = {3};
    // The signal alone makes the watcher take in the pending counts; the test never calls
    // absorbPending().
    Q_EMIT world.platform().pendingAdded();
    ASSERT_TRUE(spinUntil([&] { return counter().state().count == 3 && world.platform().published == 2; }));
    // The 3 went to the current dhikr while the 12 belong to app:7: today's total runs over both.
    EXPECT_EQ(world.container().read(tasbihTodayProvider).state(), 15);
}

}  // namespace
}  // namespace norvex
