/*
 * Runs KhatmahStore against the databases of a PlanDatabase and checks both what its calls return
 * and what they leave behind in the tables for plans, pauses, sessions, credits, caches and
 * outbox. A test writes through the store, or plants values with insertPlanRow or raw SQL when the
 * store's own types could not express them, and then reads back through the store or through SQL.
 * The store's calls are asynchronous, so each is awaited before the next step that depends on it.
 * Time comes from the fixture's clock, which lets tests compare creation times exactly.
 */
#include "features/khatma/data/khatmah_store.h"
#include "features/khatma/data/khatmah_row_mapping.h"
#include "features/khatma/plan_store_support.h"

#include <gtest/gtest.h>

#include <map>

namespace norvex {
namespace {

using testing::await;
using Columns = std::map<QString, sql::SqlValue>;

class KhatmahStoreTest : public ::testing::Test {
protected:
    testing::PlanDatabase dbs;
    // Must stay declared after dbs: members are built in declaration order and destroyed in
    // reverse, and the store is built from dbs.user().
    KhatmahStore store{dbs.user()};
    const QuranIndex& index = testing::builtQuranIndex();

    // Takes raw column values, so a test can plant text that no enum or Day could produce. Columns
    // left out get the planted row's defaults, among them null range columns.
    void insertPlanRow(const QString& uuid, Columns columns) { dbs.insertPlanRow(uuid, std::move(columns)); }
    // Dereferences the optional unchecked, so the plan must exist. A deleted plan is still found,
    // which the cancellation test relies on.
    Khatmah plan(const QString& uuid) { return *await(store.byUuid(uuid)); }
    // Returns what the store handed back rather than the plan passed in. Tests that save the plan
    // again should start from this copy, because create takes createdAt from the clock.
    Khatmah created(const QString& uuid, const QString& title = QStringLiteral("t")) {
        Khatmah k = testing::wholePlan(Day{2024, 3, 1});
        k.uuid = uuid;
        k.title = title;
        return await(store.create(k));
    }
};

// Each case plants one row and checks how a missing or unreadable column is filled in. Such values
// fall back to a default instead of making the plan unreadable; a bad start date is different, as
// the test on damaged rows shows.
TEST_F(KhatmahStoreTest, StoredRowsReadBackWithTheirDefaults) {
    struct Case {
        const char* name;
        Columns columns;
        std::function<void(const Khatmah&)> check;
    };
    // Only its being non-null matters. The same value serves as the deletion time in one case and
    // as the completion time in the next, and there it decides what an unknown status becomes.
    const sql::SqlValue deletedAt(qint64(1700000500));
    const std::vector<Case> cases{
        {"unknown status on a deleted row",
         {{"status", "bogus"}, {"deleted_at", deletedAt}},
         [](const Khatmah& k) { EXPECT_EQ(k.status, KhatmahStatus::cancelled); }},
        {"unknown status with a completion time",
         {{"status", "bogus"}, {"completed_at", deletedAt}},
         [](const Khatmah& k) { EXPECT_EQ(k.status, KhatmahStatus::completed); }},
        {"unknown status otherwise",
         {{"status", "Active"}},
         [](const Khatmah& k) { EXPECT_EQ(k.status, KhatmahStatus::active); }},
        {"null range columns",
         {},
         [](const Khatmah& k) {
             // A null range means the whole Quran, verses 1 to 6236, and a null start position
             // follows the range start: 1 here, 50 in the next case.
             EXPECT_EQ(k.rangeStart, 1);
             EXPECT_EQ(k.rangeEnd, 6236);
             EXPECT_EQ(k.startAt, 1);
         }},
        {"start at defaults to the range start",
         {{"range_start", qint64(50)}},
         [](const Khatmah& k) { EXPECT_EQ(k.startAt, 50); }},
        {"open ended ignores its target column",
         {{"pacing_mode", "openEnded"}, {"target_date", "not a day"}},
         [](const Khatmah& k) { EXPECT_FALSE(k.targetDate); }},
        {"end date reads its target",
         {{"pacing_mode", "endDate"}},
         [](const Khatmah& k) {
             // The case sets no target_date, so this day is the one a planted row carries by
             // default.
             EXPECT_EQ(k.targetDate, (Day{2024, 4, 1}));
         }},
        {"rest weekdays with spaces, zero and junk",
         {{"rest_weekdays", "7, 0,x,3"}},
         [](const Khatmah& k) {
             // The text is split at commas and the spaces are ignored; 0 is no weekday and x is no
             // number, so only 7 and 3 remain.
             EXPECT_EQ(k.restWeekdays, (QSet<int>{7, 3}));
         }},
        {"unlisted enum names",
         {{"unit", "line"}, {"kind", "x"}, {"counting_mode", "AUTO"}, {"ahead_choice", "x"}},
         [](const Khatmah& k) {
             // Fields that must have a value fall back to a default, while the optional ahead
             // choice is left empty.
             EXPECT_EQ(k.unit, WirdUnit::page);
             EXPECT_EQ(k.kind, KhatmahKind::fullQuran);
             EXPECT_EQ(k.counting, CountingMode::automatic);
             EXPECT_FALSE(k.aheadChoice);
         }},
        {"undecodable recovery", {{"recovery", "{\"from\":3}"}}, [](const Khatmah& k) { EXPECT_FALSE(k.recovery); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one database, so the counter gives each row a uuid of its own.
        const QString uuid = QStringLiteral("row-%1").arg(++n);
        insertPlanRow(uuid, c.columns);
        c.check(plan(uuid));
    }
}

TEST_F(KhatmahStoreTest, APlanRoundTripsThroughItsRow) {
    Khatmah k = testing::wholePlan(Day{2024, 3, 1});
    k.uuid = QStringLiteral("p1");
    // Given out of order on purpose: QSet has no fixed iteration order, so the stored text has to
    // be sorted for equal sets to give equal text.
    k.restWeekdays = {5, 1};
    k.rangeStart = 10;
    k.rangeEnd = 400;
    k.startAt = 50;
    k.pacing = PacingMode::dailyAmount;
    k.dailyWeight = 2.5;
    k.counting = CountingMode::ask;
    k.aheadChoice = AheadChoice::lighter;
    k.recovery = RecoveryChoice{.from = Day{2024, 3, 5}, .days = 3, .extra = 1.5};
    k.reminderTime = 420;
    const Khatmah stored = await(store.create(k));
    const auto row = *await(store.rowOf(QStringLiteral("p1")));
    EXPECT_EQ(row.restWeekdays, QStringLiteral("1,5"));
    EXPECT_EQ(row.targetDate, QStringLiteral("2024-03-01"));  // no target: the start day
    // Holds exactly because nothing advances the fixture's clock between the create and this line.
    EXPECT_EQ(row.createdAt, dbs.clock().now());
    Khatmah expected = k;
    expected.createdAt = dbs.clock().now();
    expected.targetDate = k.startDate;  // a paced plan reads its stored start day back as its target
    EXPECT_EQ(stored, expected);
    // The value returned by create and a fresh read must agree, so callers may go on with the
    // returned plan without reloading it.
    EXPECT_EQ(plan(QStringLiteral("p1")), expected);
    EXPECT_EQ(dbs.outboxOp(kKhatmaEntity, QStringLiteral("p1")), QStringLiteral("upsert"));
}

TEST_F(KhatmahStoreTest, SavingNeverRevivesACancelledPlan) {
    Khatmah k = created(QStringLiteral("p1"));
    // The second argument deletes the plan: the row stays, deleted_at is set, and the outbox entry
    // becomes a delete.
    await(store.save(k, true));
    EXPECT_EQ(dbs.outboxOp(kKhatmaEntity, QStringLiteral("p1")), QStringLiteral("delete"));
    // Saves from a copy that knows nothing of the deletion, with the flag off. The title is
    // written, but deleted_at and the delete entry must survive, otherwise a late edit would bring
    // the plan back.
    await(store.save(k.copyWith({.title = QStringLiteral("renamed")}), false));
    EXPECT_EQ(dbs.count(QStringLiteral("khatma"), QStringLiteral("deleted_at IS NOT NULL")), 1);
    EXPECT_EQ(dbs.outboxOp(kKhatmaEntity, QStringLiteral("p1")), QStringLiteral("delete"));
    EXPECT_TRUE(await(store.khatmahs()).isEmpty());
    EXPECT_EQ(plan(QStringLiteral("p1")).title, QStringLiteral("renamed"));
}

TEST_F(KhatmahStoreTest, ListsLivePlansInCreationOrderAndLeavesDamagedRowsOut) {
    created(QStringLiteral("a"));
    // Gives a and b different creation times; with equal ones the order expected below would rest
    // on a tie.
    dbs.clock().advance(1000 * 60);
    Khatmah done = created(QStringLiteral("b"));
    await(store.save(done.copyWith({.status = KhatmahStatus::completed}), false));
    // Month 13 and day 45 make the start date unreadable. The creation time of 1 would put this
    // row first if the list did not drop it.
    insertPlanRow(QStringLiteral("damaged"), {{"start_date", "2024-13-45"}, {"created_at", qint64(1)}});
    QStringList all, open;
    for (const Khatmah& k : await(store.khatmahs())) all.append(k.uuid);
    for (const Khatmah& k : await(store.khatmahs(true))) open.append(k.uuid);
    EXPECT_EQ(all, (QStringList{"a", "b"}));
    EXPECT_EQ(open, (QStringList{"a"}));
    // Lists skip a damaged row, but asking for it by uuid throws, so the caller can tell it from a
    // plan that does not exist.
    EXPECT_THROW(await(store.byUuid(QStringLiteral("damaged"))), FormatError);
}

TEST_F(KhatmahStoreTest, PausesAreOpenedAndClosedWithTheirOutboxEntries) {
    created(QStringLiteral("p"));
    await(store.openPause(QStringLiteral("p"), Day{2024, 3, 4}));
    EXPECT_EQ(plan(QStringLiteral("p")).pauses, (QList<PausePeriod>{{.from = Day{2024, 3, 4}, .to = std::nullopt}}));
    await(store.closePause(QStringLiteral("p"), Day{2024, 3, 6}));
    // There is no pause to close here. The call must neither fail nor add an outbox entry, which
    // the count of 1 at the end confirms.
    await(store.closePause(QStringLiteral("none"), Day{2024, 3, 6}));
    EXPECT_EQ(plan(QStringLiteral("p")).pauses, (QList<PausePeriod>{{.from = Day{2024, 3, 4}, .to = Day{2024, 3, 6}}}));
    const QString pause = dbs.rows(QStringLiteral("SELECT uuid FROM khatma_pause")).first().text(u"uuid");
    EXPECT_EQ(dbs.outboxOp(kKhatmaPauseEntity, pause), QStringLiteral("upsert"));
    // Opening and closing change the same pause row, so they share one entry instead of queuing
    // two.
    EXPECT_EQ(dbs.count(QStringLiteral("outbox"), QStringLiteral("table_name = 'khatma_pause'")), 1);
}

TEST_F(KhatmahStoreTest, SessionSecondsAreClampedToADay) {
    const QDateTime start(QDate(2024, 3, 1), QTime(8, 0), Qt::LocalTime);
    struct Case {
        const char* uuid;
        std::optional<qint64> active;
        QDateTime end;
        qint64 seconds;
    };
    // A given active time wins over the elapsed hour. Without one, the elapsed time is used within
    // bounds: 30 hours are 108000 seconds and become 86400, an end 60 seconds before the start
    // becomes 0, and 125 stays 125.
    const std::vector<Case> cases{{"active", 42, start.addSecs(3600), 42},
                                  {"thirty-hours", std::nullopt, start.addSecs(30 * 3600), 86400},
                                  {"backwards", std::nullopt, start.addSecs(-60), 0},
                                  {"plain", std::nullopt, start.addSecs(125), 125}};
    for (const Case& c : cases)
        await(store.saveSession(
            SessionRecord{.uuid = c.uuid, .startedAt = start, .endedAt = c.end, .activeSeconds = c.active}));
    // QHash::value gives 0 for an absent key, so the backwards case holds whether the store
    // reports a zero or leaves the session out.
    const QHash<QString, qint64> seconds = await(store.sessionSeconds());
    for (const Case& c : cases) EXPECT_EQ(seconds.value(c.uuid), c.seconds) << c.uuid;
}

TEST_F(KhatmahStoreTest, SessionsAndCreditsAreUpsertedByTheirKeys) {
    const QDateTime at(QDate(2024, 3, 1), QTime(8, 0), Qt::LocalTime);
    SessionRecord session{.uuid = "s", .startedAt = at, .endedAt = at, .ranges = IntervalSet::range(1, 7)};
    await(store.saveSession(session));
    // Same uuid with other content: the second save must replace the row, not add one or merge the
    // ranges.
    session.ranges = IntervalSet::range(1, 20);
    session.source = SessionSource::audio;
    await(store.saveSession(session));
    EXPECT_EQ(dbs.count(QStringLiteral("reading_session")), 1);
    EXPECT_EQ(*await(store.session("s")), session);

    // No plan is named here, and the lookup below finds the credit under "plan", the uuid creditOf
    // gives by default.
    Credit credit = testing::creditOf(IntervalSet::range(1, 7), Day{2024, 3, 1});
    await(store.saveCredit(credit));
    credit.ranges = IntervalSet::range(1, 20);
    credit.decidedBy = DecidedBy::declined;
    await(store.saveCredit(credit));
    EXPECT_EQ(dbs.count(QStringLiteral("session_attribution")), 1);
    EXPECT_EQ(await(store.credits(QStringLiteral("plan"))), QList<Credit>{credit});
    EXPECT_TRUE(await(store.credits(QStringLiteral("other"))).isEmpty());

    // Unreadable ranges make the session read as having covered nothing; the session itself is
    // still returned.
    dbs.exec(QStringLiteral("UPDATE reading_session SET ranges = 'junk'"));
    EXPECT_TRUE(await(store.session("s"))->ranges.isEmpty());
}

TEST_F(KhatmahStoreTest, RebuildingTheCachesLeavesOneRowPerLivePlan) {
    Khatmah reading = created(QStringLiteral("reading"));
    Khatmah unread = created(QStringLiteral("unread"));
    // A start position away from verse 1 shows that the frontier of an unread plan comes from
    // startAt.
    unread.startAt = 300;
    await(store.save(unread));
    Khatmah gone = created(QStringLiteral("gone"));
    // The plan called gone gets a credit and cache rows while it is still live. Without them the
    // rebuild would have nothing to remove and the checks on it would prove nothing.
    for (const QString& uuid : {QStringLiteral("reading"), QStringLiteral("gone")}) {
        Credit credit = testing::creditOf(IntervalSet::range(1, 7), Day{2024, 3, 2});
        credit.khatmaUuid = uuid;
        await(store.saveCredit(credit));
        await(store.refreshCache(plan(uuid), index));
    }
    await(store.save(gone, true));
    await(store.rebuildCache(index));

    const auto coverage = dbs.rows(QStringLiteral("SELECT * FROM khatma_coverage ORDER BY khatma_uuid"));
    ASSERT_EQ(coverage.size(), 2);
    EXPECT_EQ(coverage[0].text(u"khatma_uuid"), QStringLiteral("reading"));
    EXPECT_EQ(coverage[0].text(u"ranges"), QStringLiteral("[[1,7]]"));
    // The frontier is the next verse to read: after 1 to 7 it is 8.
    EXPECT_EQ(coverage[0].integer(u"frontier"), 8);
    EXPECT_EQ(coverage[1].text(u"ranges"), QStringLiteral("[]"));
    EXPECT_EQ(coverage[1].real(u"covered_weight"), 0.0);
    EXPECT_EQ(coverage[1].integer(u"frontier"), 300);
    EXPECT_EQ(dbs.count(QStringLiteral("daily_stat"), QStringLiteral("khatma_uuid = 'gone'")), 0);
    // The statistic belongs to the credit's day, 2 March, not to the plan's start on 1 March.
    EXPECT_EQ(dbs.count(QStringLiteral("daily_stat"), QStringLiteral("khatma_uuid = 'reading' AND day = '2024-03-02'")),
              1);
    // Both tables are derived from plans and credits and can be rebuilt, so writing them must not
    // queue anything.
    EXPECT_EQ(dbs.count(QStringLiteral("outbox"), QStringLiteral("table_name IN ('khatma_coverage', 'daily_stat')")),
              0);
}

TEST_F(KhatmahStoreTest, AFailedOutboxWriteLeavesNeitherTheRowNorItsEntry) {
    dbs.failInsertsInto(QStringLiteral("outbox"));
    const QDateTime at(QDate(2024, 3, 1), QTime(8, 0), Qt::LocalTime);
    // The row and its outbox entry have to be written as one unit. If the row could stay without
    // its entry, the change would never be queued.
    EXPECT_ANY_THROW(await(store.saveSession(SessionRecord{.uuid = "s", .startedAt = at, .endedAt = at})));
    EXPECT_ANY_THROW(await(store.create(testing::wholePlan(Day{2024, 3, 1}))));
    EXPECT_EQ(dbs.count(QStringLiteral("reading_session")), 0);
    EXPECT_EQ(dbs.count(QStringLiteral("khatma")), 0);
}

// The credits read after an unreadable one keep their own moments, which the ledgers order by.
TEST_F(KhatmahStoreTest, AnUnreadableCreditIsLeftOutOfItsLedger) {
    created(QStringLiteral("plan"));
    const Credit good = testing::creditOf(IntervalSet::range(1, 7), Day{2024, 3, 1}, "good", 600);
    const Credit later = testing::creditOf(IntervalSet::range(10, 12), Day{2024, 3, 1}, "later", 660);
    await(store.saveCredit(good));
    await(store.saveCredit(testing::creditOf(IntervalSet::range(8, 9), Day{2024, 3, 1}, "bad", 630)));
    await(store.saveCredit(later));
    // Damaged by SQL after a normal save, because a Day cannot hold this word. Its moment lies
    // between the other two, so dropping it leaves a gap in the middle.
    dbs.exec(QStringLiteral("UPDATE session_attribution SET day = 'yesterday' WHERE session_uuid = 'bad'"));
    const Ledger ledger = await(store.ledgerOf(plan(QStringLiteral("plan")), index));
    EXPECT_EQ(ledger.read(), IntervalSet::range(1, 7).unionWith(IntervalSet::range(10, 12)));

    const khatmah_store::PlanCredits credits =
        await(store.database().run([](sql::SqliteConnection& c) { return khatmah_store::planCreditsOn(c); }));
    const khatmah_store::PlanCredits::OfPlan read = credits.byPlan.value(QStringLiteral("plan"));
    EXPECT_EQ(read.credits, (QList<Credit>{good, later}));
    // The moments run parallel to the credits by index. If the dropped credit left its moment
    // behind, the credit called later would be paired with the wrong one.
    EXPECT_EQ(read.moments, (QList<qint64>{good.at.toMSecsSinceEpoch(), later.at.toMSecsSinceEpoch()}));
}

TEST(PlanRowMapping, RestWeekdaysText) {
    EXPECT_EQ(restWeekdaysText({5, 1}), QStringLiteral("1,5"));
    EXPECT_EQ(restWeekdaysText({}), QString());
    EXPECT_EQ(parseRestWeekdays(u""), QSet<int>());
    // The repeated 2 collapses in the set, and 8 and -1 fall outside the weekdays 1 to 7.
    EXPECT_EQ(parseRestWeekdays(u" 2 ,2,8,-1,6"), (QSet<int>{2, 6}));
}

}  // namespace
}  // namespace norvex
