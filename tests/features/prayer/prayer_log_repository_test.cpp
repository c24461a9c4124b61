/*
 * Checks the prayer log against a real user database. The fixture tests call the repository, wait
 * for its futures with awaitFuture, then compare its answers with the raw tables read through
 * PrayerLogWorld. The raw reads show what the answers hide, such as a cleared row that stays in
 * its table. Rows with unlisted names or a deletion mark are put in by plain SQL. The last two
 * tests watch live providers instead, where a change arrives some time after the write and
 * spinUntil has to wait for it.
 */
#include "features/prayer/data/prayer_log_repository.h"
#include "features/prayer/prayer_log_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::PrayerLogWorld;
using testing::spinUntil;

const QDate kLogDay(2025, 3, 7);

class PrayerLogStore : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test starts with its own folder,
    // database and clock, and no row carries over.
    PrayerLogWorld world;
    const PrayerLogRepository& repo() { return world.repo(); }
    // Writes past the repository, so prayer and how can be any text, even names the enums lack. A
    // cleared mark gets deleted_at 1; for a live one the column is left out.
    void insertMark(const QString& day, const QString& prayer, const QString& how, bool cleared = false) {
        world.exec(cleared ? QStringLiteral("INSERT INTO prayer_log (uuid, updated_at, deleted_at, day, prayer, how) "
                                            "VALUES (lower(hex(randomblob(16))), 0, 1, ?, ?, ?)")
                           : QStringLiteral("INSERT INTO prayer_log (uuid, updated_at, day, prayer, how) "
                                            "VALUES (lower(hex(randomblob(16))), 0, ?, ?, ?)"),
                   {day, prayer, how});
    }
    // Cleared rows are counted too, as deleted_at is not looked at. The table name is joined into
    // the SQL because a name cannot be a bound value.
    qint64 rows(const QString& table) { return world.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table); }
};

TEST(PrayerLogDayKey, FourDigitYearAndStrictReading) {
    EXPECT_EQ(prayerLogDayKey(QDate(2025, 3, 7)), "2025-03-07");
    // The year is padded to four digits, so that keys sort as text in the order of their dates.
    EXPECT_EQ(prayerLogDayKey(QDate(987, 12, 1)), "0987-12-01");
    EXPECT_EQ(prayerLogDayOf("2025-03-07"), QDate(2025, 3, 7));
    EXPECT_EQ(prayerLogDayOf("2024-02-29"), QDate(2024, 2, 29));
    // Each entry breaks one rule: missing padding, a day or month that does not exist, no date at
    // all, a trailing space, a sign, other separators, digits that are not ASCII, and year 0,
    // which QDate does not have.
    for (const char* bad : {"2025-3-7", "2025-02-30", "x", "", "2025-13-01", "2025-03-07 ", "+025-03-07", "2025/03/07",
                            "٢٠٢٥-٠٣-٠٧", "0000-01-01"})
        EXPECT_EQ(prayerLogDayOf(QString::fromUtf8(bad)), std::nullopt) << bad;
}

TEST_F(PrayerLogStore, MarkClearAndMarkAgainKeepsOneLiveRowWithTheLastHow) {
    awaitFuture(repo().mark(kLogDay, PrayerKind::asr, PrayedHow::onTime));
    const qint64 firstUpdate = world.scalar("SELECT updated_at FROM prayer_log");
    // The clock only moves when told to, so without this step the later updated_at could not be
    // expected to exceed the first.
    world.clock().advance(5000);
    awaitFuture(repo().mark(kLogDay, PrayerKind::asr, std::nullopt));
    // Clearing keeps the row and sets deleted_at, which is why the raw table still has something
    // to read while dayMarks is empty.
    EXPECT_EQ(world.scalar("SELECT deleted_at IS NOT NULL FROM prayer_log"), 1);
    EXPECT_EQ(awaitFuture(repo().dayMarks(kLogDay)), DayMarks());
    world.clock().advance(5000);
    awaitFuture(repo().mark(kLogDay, PrayerKind::asr, PrayedHow::jamaah));
    // The third mark takes the cleared row back into use instead of adding a second one for the
    // same day and prayer.
    EXPECT_EQ(rows("prayer_log"), 1);
    EXPECT_EQ(world.scalar("SELECT deleted_at IS NULL AND how = 'jamaah' AND day = '2025-03-07' AND prayer = 'asr' "
                           "FROM prayer_log"),
              1);
    EXPECT_GT(world.scalar("SELECT updated_at FROM prayer_log"), firstUpdate);
    EXPECT_EQ(awaitFuture(repo().dayMarks(kLogDay)), (DayMarks{{PrayerKind::asr, PrayedHow::jamaah}}));
    // The synchronisation columns are kept, and nothing goes to the outbox.
    EXPECT_EQ(world.scalar("SELECT length(uuid) > 0 FROM prayer_log"), 1);
    EXPECT_EQ(rows("outbox"), 0);
}

TEST_F(PrayerLogStore, WritesThatChangeNothingLeaveNoRow) {
    // Clearing a prayer never marked, and taking one off a count that has no row.
    awaitFuture(repo().mark(kLogDay, PrayerKind::fajr, std::nullopt));
    EXPECT_EQ(awaitFuture(repo().adjustQada(PrayerKind::fajr, -1)), 0);
    EXPECT_EQ(rows("prayer_log"), 0);
    EXPECT_EQ(rows("qada_count"), 0);
}

TEST_F(PrayerLogStore, CountsStayWithinTheirBounds) {
    struct Case {
        qint64 start;  // -1: no row
        qint64 delta;
        qint64 expected;
    };
    // The count is held between 0 and 99999. With 99998 and 5 the sum 100003 is cut to 99999, and
    // with 3 and -10 the sum -7 becomes 0. Adding the largest qint64 to 5 would overflow a plain
    // sum, so the limit has to hold for that delta as well.
    const QList<Case> cases{{-1, 1, 1},
                            {0, -1, 0},
                            {1, -1, 0},
                            {99999, 1, 99999},
                            {99998, 5, 99999},
                            {3, -10, 0},
                            {-1, 100000, 99999},
                            {5, std::numeric_limits<qint64>::max(), 99999},
                            {5, std::numeric_limits<qint64>::min(), 0}};
    for (const Case& c : cases) {
        world.exec("DELETE FROM qada_count");
        // The row goes in already marked deleted, yet its count is still the starting point: 99999
        // plus 1 gives 99999, where a start from nothing would give 1.
        if (c.start >= 0)
            world.exec(
                "INSERT INTO qada_count (uuid, updated_at, deleted_at, prayer, count) "
                "VALUES ('u', 0, 7, 'isha', ?)",
                {c.start});
        EXPECT_EQ(awaitFuture(repo().adjustQada(PrayerKind::isha, c.delta)), c.expected) << c.start << " " << c.delta;
        // The default of -1 tells a prayer missing from the map from one whose count is 0; a count
        // brought down to 0 is still listed.
        EXPECT_EQ(awaitFuture(repo().qadaCounts()).value(PrayerKind::isha, -1), c.expected);
        // An update revives a row marked deleted.
        if (c.start >= 0) {
            // This holds even where the number does not change, as with 0 and -1.
            EXPECT_EQ(world.scalar("SELECT deleted_at IS NULL FROM qada_count"), 1);
        }
    }
}

TEST_F(PrayerLogStore, PressesAndMarksAskedForTogetherActInOrder) {
    // Two presses and two marks of one prayer, none awaited before the next is asked for.
    const QFuture<qint64> first = repo().adjustQada(PrayerKind::dhuhr, 1);
    // If both presses read the count before either wrote it, both would answer 1. Awaiting the
    // second future first shows that each keeps its own result whatever the order of waiting.
    const QFuture<qint64> second = repo().adjustQada(PrayerKind::dhuhr, 1);
    const QFuture<void> late = repo().mark(kLogDay, PrayerKind::dhuhr, PrayedHow::late);
    const QFuture<void> jamaah = repo().mark(kLogDay, PrayerKind::dhuhr, PrayedHow::jamaah);
    EXPECT_EQ(awaitFuture(second), 2);
    EXPECT_EQ(awaitFuture(first), 1);
    awaitFuture(late);
    awaitFuture(jamaah);
    EXPECT_EQ(awaitFuture(repo().qadaCounts()), (QadaCounts{{PrayerKind::dhuhr, 2}}));
    // The two marks share one row, and the one asked for last decides its how.
    EXPECT_EQ(rows("prayer_log"), 1);
    EXPECT_EQ(awaitFuture(repo().dayMarks(kLogDay)), (DayMarks{{PrayerKind::dhuhr, PrayedHow::jamaah}}));
}

// For 2025-03-03 the week runs from 2025-02-25 to 2025-03-03, both included. That leaves four
// marks: fajr on the 25th and dhuhr on the 3rd on time, isha late and asr in jamaah.
TEST_F(PrayerLogStore, TheWeekIsTheSevenDaysEndingOnTheDateWithoutClearedMarks) {
    insertMark("2025-02-24", "fajr", "onTime");  // eight days back: outside
    insertMark("2025-02-25", "fajr", "onTime");
    insertMark("2025-02-28", "isha", "late");
    insertMark("2025-03-01", "asr", "jamaah");
    insertMark("2025-03-03", "dhuhr", "onTime");
    insertMark("2025-03-03", "asr", "late", true);   // cleared
    insertMark("2025-03-03", "isha", "sometime");    // a how that is not listed
    insertMark("2025-03-03", "tahajjud", "onTime");  // a prayer that is not listed
    insertMark("2025-03-04", "fajr", "onTime");      // after the date
    const WeekSummary week = awaitFuture(repo().weekSummary(QDate(2025, 3, 3)));
    EXPECT_EQ(week.counts,
              (QMap<PrayedHow, qint64>{{PrayedHow::onTime, 2}, {PrayedHow::late, 1}, {PrayedHow::jamaah, 1}}));
    EXPECT_EQ(week.days, 7);
    EXPECT_EQ(week.total(), 4);
    // A week without marks still lists each how with 0, so a reader finds all three keys.
    EXPECT_EQ(awaitFuture(repo().weekSummary(QDate(2025, 1, 1))).counts,
              (QMap<PrayedHow, qint64>{{PrayedHow::onTime, 0}, {PrayedHow::late, 0}, {PrayedHow::jamaah, 0}}));
    // The cleared asr and the unlisted names are not in the day either.
    EXPECT_EQ(awaitFuture(repo().dayMarks(QDate(2025, 3, 3))), (DayMarks{{PrayerKind::dhuhr, PrayedHow::onTime}}));
}

TEST_F(PrayerLogStore, MarkingAllOnTimeKeepsWhatIsMarked) {
    awaitFuture(repo().mark(kLogDay, PrayerKind::fajr, PrayedHow::late));
    // Marked elsewhere after the page read its marks: the log's mark stands too.
    awaitFuture(repo().mark(kLogDay, PrayerKind::maghrib, PrayedHow::jamaah));
    // The marks passed in name only fajr, so maghrib can be kept only by looking at the log
    // itself. The other three prayers are filled in as on time.
    awaitFuture(repo().markAllOnTime(kLogDay, DayMarks{{PrayerKind::fajr, PrayedHow::late}}));
    EXPECT_EQ(awaitFuture(repo().dayMarks(kLogDay)), (DayMarks{{PrayerKind::fajr, PrayedHow::late},
                                                               {PrayerKind::dhuhr, PrayedHow::onTime},
                                                               {PrayerKind::asr, PrayedHow::onTime},
                                                               {PrayerKind::maghrib, PrayedHow::jamaah},
                                                               {PrayerKind::isha, PrayedHow::onTime}}));
    EXPECT_EQ(rows("prayer_log"), 5);
}

TEST_F(PrayerLogStore, DayMarksOfAKeyAreLiveOrAnError) {
    for (const char* bad : {"2025-3-7", "2025-02-30", "x"}) {
        // A key that is no date has its failed value at once, without a wait, and its marks are
        // empty rather than absent.
        const auto& live = world.container().read(dayMarksProvider(QString::fromLatin1(bad)));
        ASSERT_TRUE(live->value().has_value()) << bad;
        EXPECT_TRUE(live->value()->failed()) << bad;
        EXPECT_TRUE(live->value()->marks.isEmpty());
    }
    const auto& live = world.container().read(dayMarksProvider(QStringLiteral("2025-03-07")));
    // The callback does nothing; holding the subscription keeps a listener on the provider while
    // the changes below come in.
    auto keep = world.container().listen(dayMarksProvider(QStringLiteral("2025-03-07")), nullptr, [] {});
    QList<DayMarks> seen;
    // Connected before the first value is awaited, so that no later change is missed.
    QObject::connect(live.get(), &LiveNotifier::changed, [&] { seen.append(live->value()->marks); });
    ASSERT_TRUE(spinUntil([&] { return live->value().has_value(); }));
    EXPECT_FALSE(live->value()->failed());
    EXPECT_EQ(live->value()->marks, DayMarks());
    awaitFuture(repo().mark(kLogDay, PrayerKind::isha, PrayedHow::onTime));
    // The list may still be empty while spinning, and last() needs an element, so that is checked
    // first.
    ASSERT_TRUE(spinUntil([&] { return !seen.isEmpty() && seen.last().contains(PrayerKind::isha); }));
    // Another day's mark wakes the view too, and it shows the same marks.
    const qsizetype before = seen.size();
    awaitFuture(repo().mark(kLogDay.addDays(-1), PrayerKind::isha, PrayedHow::late));
    ASSERT_TRUE(spinUntil([&] { return seen.size() > before; }));
    EXPECT_EQ(seen.last(), (DayMarks{{PrayerKind::isha, PrayedHow::onTime}}));
    awaitFuture(repo().mark(kLogDay, PrayerKind::isha, std::nullopt));
    ASSERT_TRUE(spinUntil([&] { return seen.last().isEmpty(); }));
}

TEST_F(PrayerLogStore, TheLiveCountsFollowEveryPress) {
    const auto& live = world.container().read(qadaCountsProvider);
    // The first value has to be there before the presses, or the empty start could not be seen.
    ASSERT_TRUE(spinUntil([&] { return live.value().has_value(); }));
    EXPECT_EQ(*live.value(), QadaCounts());
    (void)repo().adjustQada(PrayerKind::fajr, 1);
    (void)repo().adjustQada(PrayerKind::fajr, 1);
    // The view may pass through 1 on its way, so the test waits for 2 instead of checking the next
    // value.
    ASSERT_TRUE(spinUntil([&] { return live.value()->value(PrayerKind::fajr) == 2; }));
}

}  // namespace
}  // namespace norvex
