/*
 * Checks the repository's writes, sums, watches and pruning against a real user database, with the
 * world's clock standing on 30 March 2026. A test writes through the repository, awaits the future
 * so that the row is stored, then reads the table with plain SQL or asks the repository for its
 * log. Rows of other days and devices are inserted directly, because addToDay takes neither. The
 * merge and the day key are also tested without a database.
 */
#include "features/tasbih/data/tasbih_repository.h"
#include "features/tasbih/tasbih_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;
using testing::TasbihWorld;

// gtest builds a new fixture for each test, so the counts over a whole table start from no rows.
class TasbihStore : public ::testing::Test {
protected:
    TasbihWorld world;
    const TasbihRepository& repo() { return world.container().read(tasbihRepositoryProvider); }
    // Goes round the repository to place a row on a chosen day and device. The updated_at of 0 is
    // a filler that the tests using these rows do not read.
    void insertDay(const QString& day, const QString& dhikr, qint64 count, qint64 rounds, const QString& device) {
        awaitFuture(world.db().customStatement(
            "INSERT INTO tasbih_day (day, dhikr, \"count\", rounds, updated_at, device) VALUES (?, ?, ?, ?, 0, ?)",
            {day, dhikr, count, rounds, device}));
    }
};

// Month and day are padded to two digits but the year is not: the year 987 gives "987-12-01". A
// UTC time is turned into local time first, so its key equals that of the same moment in local
// time, whatever the machine's zone.
TEST(TasbihDayKey, LocalDayWithPaddedMonthAndDay) {
    EXPECT_EQ(localDayKey(QDateTime(QDate(2026, 3, 7), QTime(23, 59), Qt::LocalTime)), "2026-03-07");
    EXPECT_EQ(localDayKey(QDateTime(QDate(987, 12, 1), QTime(0, 0), Qt::LocalTime)), "987-12-01");
    const QDateTime utc(QDate(2026, 3, 7), QTime(12, 0), Qt::UTC);
    EXPECT_EQ(localDayKey(utc), localDayKey(utc.toLocalTime()));
}

// The rounds come before the count in addToDay: (0, 1) and then (1, 4) make a count of 5 and 1
// round. The check for a single row comes first, so the later queries without a condition can mean
// no other row.
TEST_F(TasbihStore, TwoAdditionsOnOneDayMakeOneRowWithTheSums) {
    awaitFuture(repo().addToDay("app:a", 0, 1));
    awaitFuture(repo().addToDay("app:a", 1, 4));
    EXPECT_EQ(world.scalar("SELECT COUNT(*) FROM tasbih_day"), 1);
    EXPECT_EQ(world.scalar("SELECT \"count\" FROM tasbih_day WHERE day = '2026-03-30' AND dhikr = 'app:a'"), 5);
    EXPECT_EQ(world.scalar("SELECT rounds FROM tasbih_day"), 1);
    EXPECT_EQ(world.scalar("SELECT updated_at FROM tasbih_day"), world.clock().now().toSecsSinceEpoch());
}

TEST_F(TasbihStore, NothingToAddWritesNothingAndNotifiesNobody) {
    int logs = 0;
    auto watch = repo().watchLog(&world.platform(), [&](const TasbihLog&) { ++logs; });
    // The watcher is called once with the log as it stands; that first call is the baseline for
    // the checks below.
    ASSERT_TRUE(spinUntil([&] { return logs == 1; }));
    awaitFuture(repo().addToDay("app:a", 0, 0));
    awaitFuture(repo().addToDay("app:a", -1, 0));
    // Runs the event loop for a while, so that a wrong notification would have time to arrive and
    // be counted.
    testing::spinFor(50);
    EXPECT_EQ(logs, 1);
    EXPECT_EQ(world.scalar("SELECT COUNT(*) FROM tasbih_day"), 0);
    // A real addition is announced to the same watcher.
    awaitFuture(repo().addToDay("app:b", 0, 1));
    ASSERT_TRUE(spinUntil([&] { return logs >= 2; }));
}

// Devices are added together: app:a has 10 + 5 = 15 today with 1 + 2 = 3 rounds, and 30 more of
// app:b bring the day to 45. The 3 of 29 March stay out of both of today's figures.
TEST_F(TasbihStore, AnotherDevicesRowAddsUpEverywhere) {
    awaitFuture(repo().addToDay("app:a", 1, 10));
    insertDay("2026-03-30", "app:a", 5, 2, "other");
    insertDay("2026-03-30", "app:b", 30, 0, "other");
    insertDay("2026-03-29", "app:a", 3, 0, "");
    EXPECT_EQ(awaitFuture(repo().todayCountOf("app:a")), 15);
    EXPECT_EQ(awaitFuture(repo().todayCountOf("app:none")), 0);
    EXPECT_EQ(awaitFuture(repo().todayTotal()), 45);
    const TasbihLog log = awaitFuture(repo().log());
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].day, "2026-03-30");
    EXPECT_EQ(log[0].entries, (QList<TasbihLogEntry>{{"app:b", 30, 0}, {"app:a", 15, 3}}));
    EXPECT_EQ(log[1].entries, (QList<TasbihLogEntry>{{"app:a", 3, 0}}));
}

TEST(TasbihLogMerge, OrdersEachDayByTotal) {
    // Rows come by day descending then count descending; merged totals can change the order.
    QList<TasbihDayRow> rows;
    // Leaves the rounds at their default, which the expected entries show as 0.
    auto row = [](QString day, QString dhikr, qint64 count) {
        TasbihDayRow r;
        r.day = std::move(day);
        r.dhikr = std::move(dhikr);
        r.count = count;
        return r;
    };
    rows << row("2026-03-02", "x", 10) << row("2026-03-02", "y", 8) << row("2026-03-02", "y", 7)
         << row("2026-03-01", "x", 1);
    const TasbihLog log = TasbihRepository::mergeLog(rows);
    ASSERT_EQ(log.size(), 2);
    // The two rows of y make 8 + 7 = 15 and pass the 10 of x, although x came first in the rows.
    EXPECT_EQ(log[0].entries, (QList<TasbihLogEntry>{{"y", 15, 0}, {"x", 10, 0}}));
    EXPECT_EQ(log[1].day, "2026-03-01");
}

// A reference of nothing but spaces is empty once trimmed and is stored as NULL, which the SQL
// condition checks apart from the returned value.
TEST_F(TasbihStore, AddTrimsAndBlankReferenceIsNull) {
    const Dhikr added = awaitFuture(repo().add("  words  ", std::optional<QString>("   "), std::nullopt));
    EXPECT_EQ(added.text, "words");
    EXPECT_EQ(added.reference, std::nullopt);
    EXPECT_EQ(added.count, std::nullopt);
    EXPECT_TRUE(added.mine);
    EXPECT_EQ(world.scalar("SELECT COUNT(*) FROM tasbih_dhikr WHERE reference IS NULL AND body = 'words'"), 1);
    const Dhikr second = awaitFuture(repo().add("b", std::optional<QString>(" ref "), 33));
    EXPECT_EQ(second.reference, std::optional<QString>("ref"));
    EXPECT_EQ(second.count, 33);
}

TEST_F(TasbihStore, EditChangesTextReferenceAndTarget) {
    const Dhikr added = awaitFuture(repo().add("a", std::optional<QString>("r"), 10));
    world.clock().advance(5000);
    // edit takes the text last, while add takes it first. An absent reference or target is written
    // as NULL and does not mean "keep": the earlier "r" and 10 are gone afterwards. The clock was
    // moved on before this so that updated_at differs from the time of adding.
    awaitFuture(repo().edit(*added.rowUuid(), std::nullopt, std::nullopt, " b "));
    EXPECT_EQ(world.scalar("SELECT COUNT(*) FROM tasbih_dhikr WHERE body = 'b' AND reference IS NULL AND target IS "
                           "NULL AND deleted_at IS NULL"),
              1);
    EXPECT_EQ(world.scalar("SELECT updated_at FROM tasbih_dhikr"), world.clock().now().toSecsSinceEpoch());
    // An unknown uuid is no error: both calls finish and leave the existing row as it was.
    awaitFuture(repo().edit("no-such-uuid", std::nullopt, 3, "c"));
    awaitFuture(repo().remove("no-such-uuid"));
    EXPECT_EQ(world.scalar("SELECT COUNT(*) FROM tasbih_dhikr WHERE body = 'b'"), 1);
}

TEST_F(TasbihStore, InsertionOrderAndRemoveKeepsDayRows) {
    QList<QList<Dhikr>> lists;
    auto watch = repo().watchMine(&world.platform(), [&](const QList<Dhikr>& list) { lists.append(list); });
    // The manual clock does not move between these three, so the order of the list cannot be told
    // from the time alone.
    const Dhikr first = awaitFuture(repo().add("first", std::nullopt, std::nullopt));
    const Dhikr second = awaitFuture(repo().add("second", std::nullopt, std::nullopt));
    const Dhikr third = awaitFuture(repo().add("third", std::nullopt, std::nullopt));
    ASSERT_TRUE(spinUntil([&] { return !lists.isEmpty() && lists.last().size() == 3; }));
    EXPECT_EQ(lists.last(), (QList<Dhikr>{first, second, third}));

    // Day rows are tied to the dhikr's id, while remove takes its row uuid. Removing sets
    // deleted_at and keeps the row, and the log still lists the 4 recitations.
    awaitFuture(repo().addToDay(second.id, 0, 4));
    awaitFuture(repo().remove(*second.rowUuid()));
    ASSERT_TRUE(spinUntil([&] { return lists.last().size() == 2; }));
    EXPECT_EQ(lists.last(), (QList<Dhikr>{first, third}));
    EXPECT_EQ(world.scalar("SELECT COUNT(*) FROM tasbih_dhikr WHERE deleted_at IS NOT NULL"), 1);
    const TasbihLog log = awaitFuture(repo().log());
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].entries, (QList<TasbihLogEntry>{{second.id, 4, 0}}));
}

// Today counts as one of the thirty days: 1 to 30 March are kept, and 28 February, thirty days
// back, is already out. Of the five rows three remain.
TEST_F(TasbihStore, PruneAtMiddayOn30MarchKeeps1MarchOnwards) {
    for (const char* day : {"2026-02-27", "2026-02-28", "2026-03-01", "2026-03-15", "2026-03-30"})
        insertDay(QString::fromLatin1(day), "app:a", 1, 0, "");
    awaitFuture(repo().prune());
    EXPECT_EQ(world.scalar("SELECT COUNT(*) FROM tasbih_day"), 3);
    EXPECT_EQ(world.scalar("SELECT COUNT(*) FROM tasbih_day WHERE day < '2026-03-01'"), 0);
}

}  // namespace
}  // namespace norvex
