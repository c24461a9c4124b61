/*
 * Runs the activity and plan repositories on a temporary user database and checks what their
 * watched queries deliver. A watch feeds its lists into a `Latest`, and the test waits for a
 * number of deliveries before it looks at the rows. Writes are awaited first, so the next delivery
 * can be tied to the change just made. For rows that are synced, the tests also read the operation
 * recorded in the outbox.
 */
#include "features/khatma/data/plan_repositories.h"
#include "features/hifz/hifz_test_support.h"
#include "features/khatma/data/khatmah_book.h"
#include "features/khatma/plan_store_support.h"

#include <QObject>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::await;

// The latest list a watched query delivered.
template <typename Row>
struct Latest {
    QList<Row> rows;
    int deliveries = 0;
    // The returned function holds `this`, so the `Latest` must stay in place while the watch can
    // still deliver. Each delivery replaces the whole list.
    std::function<void(const QList<Row>&)> sink() {
        return [this](const QList<Row>& r) {
            rows = r;
            ++deliveries;
        };
    }
    // `count` is a total since the watch began: after `waitFor(1)`, `waitFor(2)` waits for one
    // more delivery. Comparing with >= keeps an extra delivery from hanging the wait.
    void waitFor(int count) {
        testing::processUntil([&] { return deliveries >= count; });
    }
};

class ActivityRepositoryTest : public ::testing::Test {
protected:
    // Declared before `activity`, whose initialiser already needs the open database.
    testing::PlanDatabase dbs;
    ActivityRepository activity{dbs.user()};
    QObject context;

    QStringList bodies(const QList<ReflectionRow>& rows) {
        QStringList texts;
        for (const ReflectionRow& row : rows) texts.append(row.body);
        return texts;
    }
    QStringList search(const QString& query) {
        Latest<ReflectionRow> latest;
        const auto watch = activity.watchReflections(query, &context, latest.sink());
        latest.waitFor(1);
        return bodies(latest.rows);
    }
};

TEST_F(ActivityRepositoryTest, SearchesMatchPlainSubstrings) {
    for (const char* text : {"50% done", "page 50 again", "a_b", "axb", "back\\slash", "Mercy"}) {
        await(activity.addReflection(1, 1, QString::fromUtf8(text)));
        // Moving the clock gives the notes different times, which the newest-first order expected
        // below relies on.
        dbs.clock().advance(1000);
    }
    struct Case {
        const char* query;
        QStringList expected;
    };
    // As wildcards, "50%" would also find "page 50 again" and "_" would find every note. The last
    // two cases show that outer spaces are ignored: a blank query lists everything, and "  50 "
    // finds "50% done", which has no space before the 50.
    const std::vector<Case> cases{{"50%", {"50% done"}},
                                  {"_", {"a_b"}},
                                  {"\\", {"back\\slash"}},
                                  {"mercy", {"Mercy"}},
                                  {"   ", {"Mercy", "back\\slash", "axb", "a_b", "page 50 again", "50% done"}},
                                  {"  50 ", {"page 50 again", "50% done"}}};
    for (const Case& c : cases) EXPECT_EQ(search(c.query), c.expected) << c.query;
    // Only the outer two % signs stay wildcards; the %, _ and backslash of the query each get a
    // backslash in front.
    EXPECT_EQ(likeSubstringPattern(QStringLiteral("a%_\\")), QStringLiteral("%a\\%\\_\\\\%"));
}

TEST_F(ActivityRepositoryTest, ADeletedReflectionLeavesBothListsAndSendsADelete) {
    const ReflectionRow kept = await(activity.addReflection(2, 255, "kept"));
    const ReflectionRow gone = await(activity.addReflection(2, 255, "gone"));
    EXPECT_EQ(dbs.outboxOp(kReflectionEntity, gone.uuid), QStringLiteral("upsert"));
    Latest<ReflectionRow> all, verse;
    const auto w1 = activity.watchReflections(QString(), &context, all.sink());
    const auto w2 = activity.watchReflectionsOn(2, 255, &context, verse.sink());
    all.waitFor(1);
    verse.waitFor(1);
    EXPECT_EQ(verse.rows.size(), 2);

    await(activity.deleteReflection(gone.uuid));
    // The first delivery held both notes, so the second is the one that follows the deletion.
    all.waitFor(2);
    verse.waitFor(2);
    EXPECT_EQ(bodies(all.rows), QStringList{"kept"});
    EXPECT_EQ(bodies(verse.rows), QStringList{"kept"});
    EXPECT_EQ(dbs.outboxOp(kReflectionEntity, gone.uuid), QStringLiteral("delete"));

    // A late edit must not turn the recorded delete back into an upsert, or the deleted note would
    // be sent again.
    await(activity.editReflection(gone.uuid, "edited after deletion"));
    EXPECT_EQ(dbs.outboxOp(kReflectionEntity, gone.uuid), QStringLiteral("delete"));
    await(activity.editReflection(kept.uuid, "edited"));
    await(activity.editReflection("missing", "nothing"));
    // One outbox row each for `kept` and `gone`, however often they changed. A third would mean
    // that editing an unknown uuid had recorded something.
    EXPECT_EQ(dbs.count("outbox", "table_name = 'reflection'"), 2);
}

TEST_F(ActivityRepositoryTest, SessionsSinceATimeLeaveOutOthersAndDeletedRows) {
    const QDateTime since(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime);
    KhatmahStore store(dbs.user());
    // Start and end are the same moment, so a session lies wholly on one side of `since`.
    const auto session = [&](const char* uuid, SessionSource source, qint64 hoursAfter) {
        const QDateTime at = since.addSecs(hoursAfter * 3600);
        await(store.saveSession(SessionRecord{.uuid = uuid, .startedAt = at, .endedAt = at, .source = source}));
    };
    session("reader", SessionSource::reader, 2);
    session("audio", SessionSource::audio, 2);
    session("manual", SessionSource::manual, 2);
    session("early", SessionSource::reader, -2);
    session("deleted", SessionSource::reader, 3);
    // Marked by raw SQL before the watch opens, so the first delivery already reflects it. At
    // three hours after `since`, this row can only be left out for being deleted.
    dbs.exec(QStringLiteral("UPDATE reading_session SET deleted_at = 1 WHERE uuid = 'deleted'"));
    await(activity.addListening(since.addSecs(60), 120, 7));
    await(activity.addListening(since.addSecs(-60), 30, 7));

    Latest<ReadingSessionRow> reading;
    Latest<ListeningSessionRow> listening;
    const auto w1 = activity.watchReadingSince(since, &context, reading.sink());
    const auto w2 = activity.watchListeningSince(since, &context, listening.sink());
    reading.waitFor(1);
    listening.waitFor(1);
    // Of five sessions one is left: two have another source, one starts two hours too early and
    // one is deleted.
    ASSERT_EQ(reading.rows.size(), 1);
    EXPECT_EQ(reading.rows[0].uuid, QStringLiteral("reader"));
    ASSERT_EQ(listening.rows.size(), 1);
    // The two listening entries differ in length, so 120 shows that the later one was kept and the
    // 30 second one dropped.
    EXPECT_EQ(listening.rows[0].seconds, 120);
    EXPECT_EQ(dbs.outboxOp(kListeningSessionEntity, listening.rows[0].uuid), QStringLiteral("upsert"));
}

TEST(KhatmaRepository, CompletedAndActivePlans) {
    testing::PlanDatabase dbs;
    KhatmahBook book(dbs.user(), testing::builtQuranIndex(), 3);
    KhatmaRepository plans(dbs.user());
    QObject context;
    const auto make = [&](const char* uuid) {
        Khatmah k = testing::wholePlan(Day{2024, 3, 1});
        k.uuid = uuid;
        await(book.create(k));
        dbs.clock().advance(60'000);
    };
    make("done");
    make("done-then-cancelled");
    make("open");
    // The pattern matches "done" and "done-then-cancelled" but not "open", which stays the one
    // active plan.
    dbs.exec(
        QStringLiteral("UPDATE khatma SET completed_at = 1700000000, status = 'completed' WHERE uuid LIKE 'done%'"));
    Latest<KhatmaRow> completed;
    const auto watch = plans.watchCompleted(&context, completed.sink());
    completed.waitFor(1);
    EXPECT_EQ(completed.rows.size(), 2);
    // Cancelling a plan that is already completed must take it off the completed list.
    await(book.cancel("done-then-cancelled"));
    completed.waitFor(2);
    ASSERT_EQ(completed.rows.size(), 1);
    EXPECT_EQ(completed.rows[0].uuid, QStringLiteral("done"));
    EXPECT_EQ(await(plans.active())->uuid, QStringLiteral("open"));
}

}  // namespace
}  // namespace norvex
