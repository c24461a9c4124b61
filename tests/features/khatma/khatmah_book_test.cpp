/*
 * Drives a KhatmahBook over a test database and checks both what its calls return and the rows
 * they leave behind, such as sessions, credits, pauses and outbox entries. PlanWorld bundles the
 * database, index, uuid source and book, and its helpers await the asynchronous calls so that a
 * test reads as a plain sequence. Tests create plans first, then read verses or change a plan's
 * state, then compare what is stored. The last test makes inserts into one table fail and checks
 * that the operation leaves nothing half done.
 */
#include "features/khatma/data/khatmah_book.h"
#include "features/khatma/plan_store_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::await;

// One database with a book over it; the fixture holds one, and a test may make more.
struct PlanWorld {
    // Members are initialised in the order they are declared, and that order matters here: the
    // book takes dbs and index, and store is obtained from the book.
    testing::PlanDatabase dbs;
    const QuranIndex& index = testing::builtQuranIndex();
    int uuids = 0;
    // The source hands out new-1, new-2 and so on, so a test can name the uuid of a restarted plan
    // in advance. The lambda captures `this`, so a world has to stay where it was built and must
    // not be copied or moved.
    KhatmahBook book{dbs.user(), index, 3, [this] { return QStringLiteral("new-%1").arg(++uuids); }};
    const KhatmahStore& store = book.store();
    // After the plans are made (the clock stands at 21:30), on the reading day of 10 March.
    const QDateTime morning{QDate(2024, 3, 10), QTime(22, 0), Qt::LocalTime};

    Khatmah plan(const QString& uuid, CountingMode counting = CountingMode::automatic, int from = 1, int to = 6236) {
        Khatmah k = testing::wholePlan(Day{2024, 3, 1});
        k.uuid = uuid;
        k.counting = counting;
        k.rangeStart = from;
        k.rangeEnd = to;
        k.startAt = from;
        k.targetDate = Day{2024, 4, 1};
        return await(book.create(k));
    }
    // The result is dereferenced directly, so the uuid must belong to an existing plan.
    Khatmah stored(const QString& uuid) { return *await(store.byUuid(uuid)); }
    // An invalid `at`, which is the default, stands for `morning`. Calls that leave out the
    // session share "s1" and extend one credit; pass another id to get a separate one.
    BookChange read(const IntervalSet& verses, const QString& session = QStringLiteral("s1"),
                    const QDateTime& at = QDateTime()) {
        return await(book.recordSession(at.isValid() ? at : morning, QStringLiteral("madina1441"), EntryPoint::home,
                                        QStringLiteral("page"), session, SessionSource::reader, verses));
    }
    QList<Credit> creditsOf(const QString& uuid) { return await(store.credits(uuid)); }
    // Goes through the ledger and not the raw credits, so declined credits are left out.
    IntervalSet readBy(const QString& uuid) { return await(book.ledgerOf(stored(uuid))).read(); }
};

class KhatmahBookTest : public ::testing::Test, protected PlanWorld {};

TEST_F(KhatmahBookTest, AReadingCreditsCountingPlansAndLeavesAskingOnesPending) {
    // Created first, so this plan becomes the primary one and "ask" stays free to ask.
    plan("auto");
    plan("ask", CountingMode::ask);
    plan("manual", CountingMode::manual);
    // An empty set of verses must not even record a session.
    EXPECT_TRUE(read({}).isEmpty());
    EXPECT_EQ(dbs.count("reading_session"), 0);

    read(IntervalSet::range(1, 20));
    EXPECT_EQ(dbs.count("reading_session"), 1);
    const QList<Credit> credits = creditsOf("auto");
    ASSERT_EQ(credits.size(), 1);
    EXPECT_EQ(credits[0].ranges, IntervalSet::range(1, 20));
    EXPECT_EQ(credits[0].decidedBy, DecidedBy::automatic);
    EXPECT_TRUE(creditsOf("ask").isEmpty());
    EXPECT_TRUE(creditsOf("manual").isEmpty());

    const QList<PendingCredit> pending = await(book.pendingCredits());
    ASSERT_EQ(pending.size(), 1);
    EXPECT_EQ(pending[0].khatmaUuid, QStringLiteral("ask"));
    EXPECT_EQ(pending[0].ranges, IntervalSet::range(1, 20));
    EXPECT_EQ(pending[0].day, (Day{2024, 3, 10}));

    await(book.declinePending(pending[0]));
    EXPECT_TRUE(await(book.pendingCredits()).isEmpty());
    EXPECT_TRUE(readBy("ask").isEmpty());  // a declined credit counts nothing
}

TEST_F(KhatmahBookTest, AcceptingAPendingCreditCreditsOnlyWhatIsStillUnread) {
    plan("primary");  // the first open plan is primary, and a primary plan never asks
    plan("ask", CountingMode::ask);
    read(IntervalSet::range(1, 20));
    const QList<PendingCredit> offered = await(book.pendingCredits());
    ASSERT_EQ(offered.size(), 1);
    const PendingCredit pending = offered.first();
    // The offer of 1 to 20 is already out when 1 to 5 are credited by hand, so accepting it has to
    // look at the ledger again and credit only 6 to 20.
    await(book.creditManual(stored("ask"), IntervalSet::range(1, 5)));
    await(book.acceptPending(pending));
    const QList<Credit> credits = creditsOf("ask");
    ASSERT_EQ(credits.size(), 2);
    EXPECT_EQ(credits[1].ranges, IntervalSet::range(6, 20));
    EXPECT_EQ(credits[1].decidedBy, DecidedBy::userAccepted);
    EXPECT_EQ(readBy("ask"), IntervalSet::range(1, 20));
    // An offer for an unknown plan gives an empty change and no error.
    EXPECT_TRUE(await(book.acceptPending({.khatmaUuid = "missing"})).isEmpty());
}

// Both calls pass "s1", so the second widens the credit to 1 to 20 and its weight covers the whole
// union. The credit keeps the time of the first reading, while the end of the session moves on by
// ten minutes.
TEST_F(KhatmahBookTest, ASecondReadingOfOneSessionExtendsItsCredit) {
    plan("p");
    read(IntervalSet::range(1, 10), "s1", morning);
    read(IntervalSet::range(11, 20), "s1", morning.addSecs(600));
    const QList<Credit> credits = creditsOf("p");
    ASSERT_EQ(credits.size(), 1);
    EXPECT_EQ(credits[0].ranges, IntervalSet::range(1, 20));
    EXPECT_DOUBLE_EQ(credits[0].newWeight, index.weightOf(1, 20));
    EXPECT_EQ(credits[0].at, morning);
    EXPECT_EQ(await(store.session("s1"))->endedAt, morning.addSecs(600));
}

// The first reading, 1 to 10, lies before the range of "part" and gives it no credit. The second,
// 5 to 20, shrinks to 11 to 20 for "p" because of what it has already read, and to 15 to 20 for
// "part" because of where its range begins.
TEST_F(KhatmahBookTest, VersesAlreadyReadAreNeverCreditedAgain) {
    plan("p");
    plan("part", CountingMode::automatic, 15, 30);
    read(IntervalSet::range(1, 10), "s1");
    read(IntervalSet::range(5, 20), "s2");
    EXPECT_EQ(creditsOf("p").last().ranges, IntervalSet::range(11, 20));
    EXPECT_EQ(creditsOf("part").size(), 1);
    EXPECT_EQ(creditsOf("part").first().ranges, IntervalSet::range(15, 20));
}

TEST_F(KhatmahBookTest, ReadingTheLastVersesCompletesAndRestartsAPlan) {
    Khatmah k = testing::wholePlan(Day{2024, 3, 1});
    k.uuid = "short";
    k.rangeStart = 1;
    k.rangeEnd = 7;
    k.autoRestart = true;
    k.isPrimary = true;
    k.targetDate = Day{2024, 3, 8};
    await(book.create(k));
    // A second open plan is present to show that the primary flag goes to the successor and not to
    // another open plan.
    plan("other");
    const BookChange change = read(IntervalSet::range(1, 7));
    ASSERT_EQ(change.completed.size(), 1);
    EXPECT_EQ(change.completed[0].status, KhatmahStatus::completed);
    EXPECT_EQ(stored("short").status, KhatmahStatus::completed);
    ASSERT_EQ(change.restarted.size(), 1);
    const QString next = change.restarted[0].uuid;
    EXPECT_EQ(next, QStringLiteral("new-1"));
    EXPECT_EQ(stored(next).status, KhatmahStatus::active);
    EXPECT_EQ(dbs.count("khatma_coverage", "khatma_uuid = ?", {next}), 1);
    EXPECT_EQ(await(book.primary())->uuid, next);
}

TEST_F(KhatmahBookTest, APausedPlanIsNeitherCreditedNorCompleted) {
    plan("p", CountingMode::automatic, 1, 7);
    await(book.pause("p"));
    // The reading covers the plan's whole range, so it would have finished the plan had it been
    // active.
    EXPECT_EQ(read(IntervalSet::range(1, 7)), BookChange{});
    EXPECT_EQ(stored("p").status, KhatmahStatus::paused);
    EXPECT_TRUE(creditsOf("p").isEmpty());
}

TEST_F(KhatmahBookTest, CreditingByHandOnlyWritesWhatIsNew) {
    plan("p");
    read(IntervalSet::range(1, 10));
    // Verses 3 to 8 lie inside 1 to 10, so neither a credit nor a session is written. In the next
    // call, 3 to 12, only 11 and 12 are new.
    EXPECT_EQ(await(book.creditManual(stored("p"), IntervalSet::range(3, 8))), BookChange{});
    EXPECT_EQ(dbs.count("reading_session"), 1);
    await(book.creditManual(stored("p"), IntervalSet::range(3, 12)));
    EXPECT_EQ(dbs.count("reading_session", "source = 'manual'"), 1);
    const QList<Credit> credits = creditsOf("p");
    const auto manual =
        std::find_if(credits.begin(), credits.end(), [](const Credit& c) { return c.decidedBy == DecidedBy::manual; });
    ASSERT_NE(manual, credits.end());
    EXPECT_EQ(manual->ranges, IntervalSet::range(11, 12));
}

TEST_F(KhatmahBookTest, CancellingThePrimaryPlanHandsTheFlagToTheOldestOpenPlan) {
    plan("first");
    // One minute between the two creations makes it definite which plan is the oldest.
    dbs.clock().advance(60'000);
    plan("second");
    await(book.setPrimary("second"));
    EXPECT_EQ(await(book.primary())->uuid, QStringLiteral("second"));
    await(book.cancel("second"));
    EXPECT_EQ(await(book.primary())->uuid, QStringLiteral("first"));
    EXPECT_EQ(stored("second").status, KhatmahStatus::cancelled);
    EXPECT_EQ(dbs.outboxOp(kKhatmaEntity, "second"), QStringLiteral("delete"));
    // Cancelling an unknown uuid must pass without throwing.
    await(book.cancel("missing"));
}

TEST_F(KhatmahBookTest, ResumingClosesThePauseOnTheDayBefore) {
    plan("p");
    await(book.pause("p"));  // 10 March
    dbs.clock().advance(3LL * 24 * 3600 * 1000);
    await(book.resume("p"));  // 13 March
    const Khatmah resumed = stored("p");
    EXPECT_EQ(resumed.status, KhatmahStatus::active);
    EXPECT_EQ(resumed.pauses, (QList<PausePeriod>{{.from = Day{2024, 3, 10}, .to = Day{2024, 3, 12}}}));
    // The pause covers 10, 11 and 12 March, so the target moves by three days, from 1 to 4 April.
    // The day of resuming is not part of the pause.
    EXPECT_EQ(resumed.targetDate, (Day{2024, 4, 4}));
}

// Closing this pause on the day before would end it on 9 March, before it began, so it is dropped.
// Its row stays in the table with deleted_at set and to_day empty, and a delete is queued in the
// outbox.
TEST_F(KhatmahBookTest, APauseEndedOnItsOwnDayIsDropped) {
    plan("p");
    await(book.pause("p"));
    await(book.resume("p"));
    EXPECT_TRUE(stored("p").pauses.isEmpty());
    const auto rows = dbs.rows("SELECT uuid, to_day, deleted_at FROM khatma_pause");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_FALSE(rows[0].optionalText(u"to_day"));
    EXPECT_TRUE(rows[0].optionalInteger(u"deleted_at"));
    EXPECT_EQ(dbs.outboxOp(kKhatmaPauseEntity, rows[0].text(u"uuid")), QStringLiteral("delete"));
}

// A plain TEST without the fixture, because each case builds a world of its own and so starts with
// no rows from the case before.
TEST(KhatmahBookAtomicity, AFailureInsideAnOperationLeavesNoneOfItsRows) {
    struct Case {
        const char* name;
        const char* failingTable;
        // `before` prepares the data while inserts still work, `act` runs the operation that must
        // throw, and `check` looks at what is left.
        std::function<void(PlanWorld&)> before;
        std::function<void(PlanWorld&)> act;
        std::function<void(PlanWorld&)> check;
    };
    const std::vector<Case> cases{
        {"pause", "khatma_pause", [](PlanWorld& w) { w.plan("p"); }, [](PlanWorld& w) { await(w.book.pause("p")); },
         [](PlanWorld& w) {
             EXPECT_EQ(w.stored("p").status, KhatmahStatus::active);
             EXPECT_EQ(w.dbs.count("outbox", "table_name = 'khatma_pause'"), 0);
         }},
        {"create", "khatma_coverage", [](PlanWorld&) {}, [](PlanWorld& w) { w.plan("p"); },
         [](PlanWorld& w) {
             EXPECT_EQ(w.dbs.count("khatma"), 0);
             EXPECT_EQ(w.dbs.count("outbox"), 0);
         }},
        {"credit and settle", "daily_stat", [](PlanWorld& w) { w.plan("p"); },
         [](PlanWorld& w) { w.read(IntervalSet::range(1, 7)); },
         [](PlanWorld& w) {
             EXPECT_EQ(w.dbs.count("reading_session"), 1);  // the reading itself is kept
             EXPECT_EQ(w.dbs.count("session_attribution"), 0);
             EXPECT_EQ(w.dbs.count("outbox", "table_name = 'session_attribution'"), 0);
         }},
        {"completion with a restart", "khatma",
         [](PlanWorld& w) {
             // With the range ending at verse 7, a single reading finishes the plan. The restart
             // then has to insert a second khatma row, and when that fails the credit and the
             // completion must be undone with it.
             Khatmah k = testing::wholePlan(Day{2024, 3, 1});
             k.rangeEnd = 7;
             k.autoRestart = true;
             await(w.book.create(k));
         },
         [](PlanWorld& w) { w.read(IntervalSet::range(1, 7)); },
         [](PlanWorld& w) {
             EXPECT_EQ(w.stored("plan").status, KhatmahStatus::active);
             EXPECT_EQ(w.dbs.count("session_attribution"), 0);
             EXPECT_EQ(w.dbs.count("khatma"), 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanWorld world;
        c.before(world);
        // Armed only after the setup, since creating a plan itself inserts into khatma and
        // khatma_coverage.
        world.dbs.failInsertsInto(c.failingTable);
        EXPECT_ANY_THROW(c.act(world));
        c.check(world);
    }
}

}  // namespace
}  // namespace norvex
