/*
 * Runs finished recitations through the store: a record becomes one session with verse and word
 * rows, and applying it can also move verse strengths and reschedule review units. The fixture
 * builds records relative to its clock; save only stores, while apply stores and then updates
 * memory unless told not to. Results are read back through queries, watches and plain row counts.
 * Deleting a session only marks it, and the live queries then leave it out. The last test kills a
 * writing process to show that a record is stored whole or not at all.
 */
#include "features/hifz/data/recitation_store.h"
#include "features/hifz/data/memorization_store.h"
#include "features/hifz/hifz_test_support.h"
#include "features/hifz/services/recitation_service.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <csignal>

namespace norvex {
namespace {

using testing::await;
constexpr auto noAccuracy = std::nullopt;

// An accuracy of nullopt means the verse was not scored, which is kept apart from a score of 0.
// The word count is the verse's weight in the session's mean.
VerseResultRecord result(qint64 verse, std::optional<double> accuracy, qint64 words = 10) {
    VerseResultRecord r;
    r.verse = verse;
    r.accuracy = accuracy;
    r.words = words;
    return r;
}

class RecitationStoreTest : public ::testing::Test {
protected:
    testing::HifzDatabases dbs;

    // The end is counted back from the fixture's clock and the start lies five minutes before it:
    // minutesAgo 60 puts the end 3600 and the start 3900 seconds before now.
    RecitationRecord record(QList<VerseResultRecord> verses, qint64 minutesAgo = 0) {
        RecitationRecord r;
        r.kind = RecitationKind::voice;
        r.endedAt = dbs.clock().now().addSecs(-60 * minutesAgo);
        r.startedAt = r.endedAt.addSecs(-300);
        r.verses = std::move(verses);
        r.sensitivity = QStringLiteral("medium");
        return r;
    }
    // Dereferences the returned uuid, so it takes only records with at least one verse; an empty
    // record gives nullopt.
    QString save(const RecitationRecord& r) { return *await(saveRecitationRecord(dbs.user(), r)); }
    MasteryChange apply(const RecitationRecord& r, bool memory = true) {
        return await(applyRecitationRecord(dbs.user(), dbs.index(), r, memory));
    }
    VerseStrengthMap strengths() { return await(verseStrengths(dbs.user())); }
};

TEST_F(RecitationStoreTest, RecordIsStoredAsOneSessionWithItsVersesAndSlips) {
    // Verse 9 is given twice and its word 2 has two slips, so four results become three verse rows
    // and three slips become two word rows.
    RecitationRecord r = record({result(8, 1.0), result(9, 0.8), result(10, noAccuracy, 5), result(9, 0.5, 4)});
    r.verses[2].doubtful = 1;
    r.slips = {{false, 9, 2}, {true, 9, 2}, {true, 10, 1}};
    const QString uuid = save(r);
    const auto session = await(findRecitationSession(dbs.user(), uuid));
    ASSERT_TRUE(session);
    EXPECT_EQ(session->kind, QStringLiteral("voice"));
    EXPECT_EQ(session->fromVerse, 8);
    EXPECT_EQ(session->toVerse, 10);
    EXPECT_EQ(session->accuracy, r.accuracy());
    EXPECT_EQ(session->sensitivity, QStringLiteral("medium"));
    EXPECT_EQ(session->updatedAt, r.endedAt);
    EXPECT_EQ(session->deletedAt, std::nullopt);

    const auto verses = await(recitationVerseRows(dbs.user(), uuid));
    ASSERT_EQ(verses.size(), 3);
    EXPECT_EQ(verses[0].accuracy, 1.0);
    EXPECT_EQ(verses[1].accuracy, 0.5);  // a verse given twice keeps the later result
    EXPECT_EQ(verses[1].words, 4);
    EXPECT_EQ(verses[2].accuracy, std::nullopt);
    EXPECT_EQ(verses[2].doubtful, 1);
    const auto words = await(recitationWordRows(dbs.user(), uuid));
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0].kind, QStringLiteral("wrong"));  // two slips on one word keep the first
    EXPECT_EQ(words[1].kind, QStringLiteral("skipped"));
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM outbox")), 0);

    // A record without verses stores nothing: saving gives no uuid, applying gives the default
    // change, and the session count stays at the one saved above.
    EXPECT_EQ(await(saveRecitationRecord(dbs.user(), record({}))), std::nullopt);
    EXPECT_EQ(apply(record({})), MasteryChange{});
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM recitation_session")), 1);
}

TEST_F(RecitationStoreTest, SessionAccuracyIsTheWeightedMean) {
    // Verse 10 has no score, so its 5 words stay out of the weights: (1.0 * 10 + 0.8 * 10) / 20 =
    // 0.9. Counted as zero it would give 18 / 25 = 0.72.
    const QString uuid = save(record({result(8, 1.0, 10), result(9, 0.8, 10), result(10, noAccuracy, 5)}));
    EXPECT_NEAR(*await(findRecitationSession(dbs.user(), uuid))->accuracy, 0.9, 1e-12);
}

TEST_F(RecitationStoreTest, DeletedSessionLeavesTheLiveResultsButNotTheWeeklyRows) {
    // The older session holds verse 1 at 0.95 and verse 2 at 0.4. The newer one holds verse 1 at
    // 0.5 and hides the older result until it is deleted.
    const QString old = save(record({result(1, 0.95), result(2, 0.4)}, 60));
    const QString recent = save(record({result(1, 0.5)}, 10));
    EXPECT_EQ(await(verseLatest(dbs.user())).value(1).accuracy, 0.5);

    QObject context;
    QList<MasteredEvent> mastered;
    QList<VerseRowSince> weekly;
    QList<SessionSince> sessions;
    int masteredCalls = 0;
    auto w1 = watchMasteredEvents(dbs.user(), &context, [&](const QList<MasteredEvent>& e) {
        mastered = e;
        ++masteredCalls;
    });
    auto w2 = watchVerseRowsSince(dbs.user(), dbs.clock().now().addDays(-7), &context,
                                  [&](const QList<VerseRowSince>& r) { weekly = r; });
    auto w3 = watchSessionsSince(dbs.user(), dbs.clock().now().addDays(-7), &context,
                                 [&](const QList<SessionSince>& s) { sessions = s; });
    // Waits for the first answer of all three watches. Later waits count masteredCalls, because
    // the mastered list has one entry both before and after the first deletion.
    testing::processUntil([&] { return masteredCalls == 1 && weekly.size() == 3 && sessions.size() == 2; });
    // The one event comes from verse 1 at 0.95 in the older session; the later 0.5 does not take
    // it back.
    EXPECT_EQ(mastered.size(), 1);

    await(deleteRecitationSession(dbs.user(), recent));
    testing::processUntil([&] { return masteredCalls == 2 && sessions.size() == 1; });
    const VerseLatestMap latest = await(verseLatest(dbs.user()));
    EXPECT_EQ(latest.value(1).accuracy, 0.95);  // the older result counts again
    EXPECT_EQ(latest.value(2).accuracy, 0.4);
    EXPECT_EQ(weekly.size(), 3);
    // 3900 seconds are the 60 minutes since the end plus the five the session lasted, so the entry
    // carries the start time.
    EXPECT_EQ(sessions, (QList<SessionSince>{{dbs.clock().now().addSecs(-3900), old}}));
    await(deleteRecitationSession(dbs.user(), old));
    testing::processUntil([&] { return masteredCalls == 3; });
    EXPECT_TRUE(mastered.isEmpty());
    EXPECT_TRUE(await(verseLatest(dbs.user())).isEmpty());
    EXPECT_TRUE(await(recitationSessions(dbs.user())).isEmpty());
    EXPECT_TRUE(await(findRecitationSession(dbs.user(), old))->deletedAt.has_value());
    EXPECT_EQ(await(recitationVerseRows(dbs.user(), old)).size(), 2);
}

TEST_F(RecitationStoreTest, RecitationWithMemoryMovesStrengthsAndReschedulesCoveredUnits) {
    // Positions 8..10 are 2:1..2:3.
    await(writeVerseStrengths(dbs.user(), {{"2:1", 3}, {"2:2", 4}, {"2:3", 2}}));
    const QDateTime earlier = dbs.clock().now().addDays(-5);
    // This unit spans 1:1 to 2:8 and so contains the recited verses; the next one, 2:11 to 2:20,
    // contains none of them. The two decimal numbers reappear in MemoryState below in the opposite
    // order.
    await(saveSrsReview(dbs.user(), earlier, "1:1", false, earlier, "2:8", 5.1618, 3.7145, "page"));
    await(saveSrsReview(dbs.user(), earlier, "2:11", false, earlier, "2:20", 5.1618, 3.7145, "page"));
    const RecitationRecord r = record({result(8, 1.0), result(9, 0.8), result(10, noAccuracy, 5)});
    EXPECT_EQ(apply(r), (MasteryChange{true, 1, 1, 1}));

    // 2:1 at 1.0 goes up from 3 to 4, 2:2 at 0.8 falls from 4 to 1, and the unscored 2:3 keeps its
    // 2.
    const VerseStrengthMap expected{{"2:1", 4}, {"2:2", 1}, {"2:3", 2}};
    EXPECT_EQ(strengths(), expected);
    const auto units = await(srsItems(dbs.user()));
    ASSERT_EQ(units.size(), 2);
    for (const SrsItemRow& unit : units) {
        if (unit.fromRef == QStringLiteral("1:1")) {
            // Graded hard from its two scored verses, as of the record's end.
            const Review hard = kFsrs.scheduleReview(Grade::hard, earlier, r.endedAt, MemoryState{3.7145, 5.1618});
            EXPECT_EQ(unit.reps, 2);
            EXPECT_EQ(unit.lapses, 0);
            EXPECT_DOUBLE_EQ(unit.stability, hard.state.stability);
            EXPECT_EQ(unit.dueAt, hard.due);
            EXPECT_EQ(unit.lastReviewAt, r.endedAt);
        } else {
            EXPECT_EQ(unit.reps, 1);  // untouched: none of its verses was scored
            EXPECT_EQ(unit.lastReviewAt, earlier);
        }
    }
}

TEST_F(RecitationStoreTest, UnscoredOrMemorylessRecordsChangeNoStrengthOrUnit) {
    await(writeVerseStrengths(dbs.user(), {{"2:1", 3}}));
    const QDateTime earlier = dbs.clock().now().addDays(-5);
    await(saveSrsReview(dbs.user(), earlier, "1:1", false, earlier, "2:8", 5.1618, 3.7145, "page"));
    // The unscored record is stored but adds to none of the counts. The next one, at 0.2, still
    // reports one weak verse with memory off, so that count does not depend on strengths being
    // changed.
    EXPECT_EQ(apply(record({result(8, noAccuracy), result(9, noAccuracy)})), (MasteryChange{true, 0, 0, 0}));
    EXPECT_EQ(apply(record({result(8, 0.2)}), false), (MasteryChange{true, 0, 0, 1}));
    EXPECT_EQ(strengths(), (VerseStrengthMap{{"2:1", 3}}));
    EXPECT_EQ(await(srsItems(dbs.user())).first().reps, 1);
    const auto sessions = await(recitationSessions(dbs.user()));
    ASSERT_EQ(sessions.size(), 2);
    EXPECT_EQ(sessions.last().accuracy, std::nullopt);
}

TEST_F(RecitationStoreTest, NewlyMasteredCountsOnlyVersesNotMasteredBefore) {
    const QString earlier = save(record({result(1, 0.95)}, 30));
    // Both verses reach mastery, but verse 1 already had 0.95 ten minutes earlier, so two are
    // mastered and one of them is new.
    EXPECT_EQ(apply(record({result(1, 0.97), result(2, 0.95)}, 20)), (MasteryChange{true, 2, 1, 0}));
    // Once both sessions are deleted, verse 1 has no earlier result.
    await(deleteRecitationSession(dbs.user(), earlier));
    // The change returned by apply holds no uuid, so its session is marked deleted straight in the
    // table.
    await(dbs.user().customStatement(QStringLiteral("UPDATE recitation_session SET deleted_at = 1")));
    EXPECT_EQ(apply(record({result(1, 0.97)})), (MasteryChange{true, 1, 1, 0}));
}

TEST_F(RecitationStoreTest, UnitNamingNoVerseIsSkippedAndLaterUnitsStillMove) {
    // Two units cannot be resolved, one by its end (2:99) and one by its start (x), and both keep
    // one repetition. The valid 2:1 to 2:5 reaches two only if the loop goes on past them.
    const QDateTime earlier = dbs.clock().now().addDays(-5);
    // Due first, so it comes first in the loop.
    await(saveSrsReview(dbs.user(), earlier.addDays(-1), "2:1", false, earlier, "2:99", 5.1618, 3.7145, "page"));
    await(saveSrsReview(dbs.user(), earlier.addDays(-1), "x", false, earlier, "2:3", 5.1618, 3.7145, "page"));
    await(saveSrsReview(dbs.user(), earlier, "2:1", false, earlier, "2:5", 5.1618, 3.7145, "page"));
    apply(record({result(8, 1.0)}));
    for (const SrsItemRow& unit : await(srsItems(dbs.user())))
        EXPECT_EQ(unit.reps, unit.toRef == QStringLiteral("2:5") ? 2 : 1) << unit.toRef.toStdString();
}

TEST_F(RecitationStoreTest, GoalRowsAndTheirPauses) {
    QObject context;
    QList<qint64> ids;
    auto watch = watchHifzGoalRows(dbs.user(), &context, [&](const QList<HifzGoalRow>& rows) {
        ids.clear();
        for (const HifzGoalRow& row : rows) ids.append(row.id);
    });
    // The middle row, id 2, gets a deleted_at value and the others null, so the watch gives ids 3
    // and 1, newest row first.
    for (int i = 0; i < 3; ++i)
        await(dbs.user().customStatement(QStringLiteral("INSERT INTO hifz_goal (uuid, updated_at, range_start, "
                                                        "range_end, start_date, deleted_at) VALUES (?, 1, 1, 7, "
                                                        "'2024-03-01', ?)"),
                                         {QStringLiteral("g%1").arg(i), i == 1 ? sql::SqlValue(5) : sql::SqlValue()}));
    // The rows were written by plain SQL, so the changed table is announced by hand for the watch
    // to read it again.
    dbs.user().notifyTablesChanged({QStringLiteral("hifz_goal")});
    testing::processUntil([&] { return ids.size() == 2; });
    EXPECT_EQ(ids, (QList<qint64>{3, 1}));

    // An entry is a start and an end day, with null for a pause that has no end yet. One malformed
    // entry empties the whole result: with [7,null] after a valid pair, that pair is dropped too.
    const std::pair<const char*, QList<PausePeriod>> cases[] = {
        {R"([["2024-03-01","2024-03-05"],["2024-04-01",null]])",
         {{Day{2024, 3, 1}, Day{2024, 3, 5}}, {Day{2024, 4, 1}, std::nullopt}}},
        {"[]", {}},
        {"not json", {}},
        {R"([["2024-03-01","2024-03-05"],[7,null]])", {}},
        {R"([["2024-03-01","2024-03-05"],"2024-04-01"])", {}},
        {R"([["someday",null]])", {}},
        {R"({"a":1})", {}},
    };
    for (const auto& [text, pauses] : cases) EXPECT_EQ(decodeGoalPauses(QString::fromUtf8(text)), pauses) << text;
}

// The session, verse and word rows of one record go in together or not at all, also when the
// process dies in the middle of writing them.
TEST_F(RecitationStoreTest, KilledWriterLeavesNoPartialSession) {
    // The threadsafe style starts the test program again for the child, so the child's fixture has
    // databases of its own and needs to be told the parent's path.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    await(dbs.user().customSelect(QStringLiteral("SELECT 1")));  // the file exists with its tables
    // The child runs this test afresh in a new process: it finds the file through the environment.
    // (The child sees the variable already set and leaves it.)
    if (!qEnvironmentVariableIsSet("NORVEX_HIFZ_KILLED_DB")) qputenv("NORVEX_HIFZ_KILLED_DB", dbs.userPath().toUtf8());
    RecitationRecord r = record({result(1, 1.0), result(2, 0.5)});
    // Two word rows are due, and the trigger below fires on the first. Being a TEMP trigger, it
    // exists only on the child's connection, so the parent's save at the end is not killed. A
    // child that got through the save would exit with 0 and fail the expectation.
    r.slips = {{false, 2, 1}, {true, 2, 3}};
    EXPECT_EXIT(
        {
            auto connection = sql::SqliteConnection::open(QString::fromUtf8(qgetenv("NORVEX_HIFZ_KILLED_DB")));
            connection->createFunction(QStringLiteral("die_now"), 0, [](const sql::SqlValues&) -> sql::SqlValue {
                // SIGKILL cannot be caught, so no destructor or rollback code runs in the child;
                // it is left to SQLite to discard the unfinished transaction.
                std::raise(SIGKILL);
                return {};
            });
            connection->executeScript(QStringLiteral(
                "CREATE TEMP TRIGGER die_on_word AFTER INSERT ON main.recitation_word BEGIN SELECT die_now(); END;"));
            recitation_store::saveRecitationRecordOn(*connection, r);
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // Left set, the variable would make a repeated run in this process use the path of this run's
    // database.
    qunsetenv("NORVEX_HIFZ_KILLED_DB");
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM recitation_session")), 0);
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM recitation_verse")), 0);
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM recitation_word")), 0);
    save(r);
    EXPECT_EQ(dbs.scalar(QStringLiteral("SELECT COUNT(*) FROM recitation_word")), 2);
}

}  // namespace
}  // namespace norvex
