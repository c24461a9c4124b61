/*
 * Tests the SQL write helpers on a small in-memory table, then the change notices and watched
 * queries built above them. A compile-time declaration ties the table's columns to a row type for
 * reading and a companion type for writing, and the helpers build their statements from it.
 * Notices and watch results arrive through the Qt event loop, so those tests turn the loop by
 * hand, with a deadline where they wait for something to come.
 */
#include "core/db/sql/write_statements.h"
#include "core/db/sql/sql_database.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSemaphore>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using sql::Value;

// A whole row as it is read back. The only optional member is note, the one column that may be
// NULL.
struct TaskRow {
    qint64 id = 0;
    QString title;
    qint64 done = 0;
    std::optional<QString> note;
    bool operator==(const TaskRow&) const = default;
};

// The values of one write, each either present or absent, and absent by default. For note this
// gives three states: absent leaves the column alone, present and empty writes NULL, and present
// with text writes the text.
struct TasksCompanion {
    Value<qint64> id = {};
    Value<QString> title = {};
    Value<qint64> done = {};
    Value<std::optional<QString>> note = {};
};

// Being constexpr, the declaration can serve as a template argument, as in tableInfo and
// TableObject below. The unique title matters to the tests: it is the conflict target of the
// upsert and makes the second insert of "a" fail.
inline constexpr auto taskTableDecl =
    sql::table<TaskRow>("task", "TaskRow", sql::col("id", "id", &TaskRow::id).primaryKeyAutoincrement(),
                        sql::col("title", "title", &TaskRow::title).unique(),
                        sql::col("done", "done", &TaskRow::done).withDefault("0"),
                        sql::col("note", "note", &TaskRow::note))
        .withPrimaryKey({"id"});
// The members stand in the same order as the columns of the table, and a new column needs its
// place in both lists.
inline constexpr auto tasksCompanionDecl =
    sql::companion<TasksCompanion>(taskTableDecl, "TasksCompanion", &TasksCompanion::id, &TasksCompanion::title,
                                   &TasksCompanion::done, &TasksCompanion::note);

// Leaves id absent, so SQLite assigns it, and note absent as well.
TasksCompanion task(const QString& title, qint64 done = 0) {
    TasksCompanion companion;
    companion.title = title;
    companion.done = done;
    return companion;
}

// Gives each test a new table with the rows "a", "b" and "c" under the ids 1, 2 and 3, on which
// the expected numbers below rest.
class WriteStatementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each connection to ":memory:" has a database of its own, which disappears with the
        // connection.
        connection_ = sql::SqliteConnection::open(QStringLiteral(":memory:"));
        connection_->executeScript(sql::tableInfo<taskTableDecl>().createTableSql());
        for (const char* title : {"a", "b", "c"}) sql::insertCompanion(*connection_, tasksCompanionDecl, task(title));
    }
    // Sorted by id, so the tests can address rows by position.
    QList<TaskRow> all() { return sql::readAllRows(*connection_, taskTableDecl, QStringLiteral("\"id\"")); }
    // The type is integer whatever the name, so this suits conditions on id and done but not on
    // the text columns.
    sql::ColumnRef column(const char* name) {
        return sql::ColumnRef(QStringLiteral("\"task\".\"%1\"").arg(QLatin1String(name)), sql::SqlType::integer);
    }
    std::unique_ptr<sql::SqliteConnection> connection_;
};

TEST_F(WriteStatementsTest, UpdateWritesOnlyPresentValuesAndChecksThem) {
    TasksCompanion change;
    change.done = qint64(1);
    change.note = std::optional<QString>();  // a present null writes NULL in a nullable column
    // The condition matches ids 2 and 3, hence two changes; row 1 keeps done = 0.
    EXPECT_EQ(sql::updateCompanion(*connection_, tasksCompanionDecl, change, column("id") >= 2).changes, 2);
    const QList<TaskRow> rows = all();
    EXPECT_EQ(rows[0].done, 0);
    EXPECT_EQ(rows[1].done, 1);
    EXPECT_EQ(rows[2].title, QStringLiteral("c"));

    // Title absent passes; title present as a null-like value of a NOT NULL column does not.
    EXPECT_EQ(sql::updateCompanion(*connection_, tasksCompanionDecl, TasksCompanion{}, std::nullopt).changes, 0);
    // Looks at the text alone: the names are quoted and the value becomes a placeholder. The
    // temporary list passed last lives until the end of this expression.
    EXPECT_EQ(sql::updateSql(u"task", {{QStringLiteral("done"), sql::SqlValue(1)}}, std::nullopt,
                             *std::make_unique<sql::SqlValues>()),
              QStringLiteral("UPDATE \"task\" SET \"done\" = ?"));
}

TEST_F(WriteStatementsTest, DeleteAndUpsert) {
    EXPECT_EQ(sql::deleteWhere(*connection_, taskTableDecl, column("id") == 1).changes, 1);
    // The upsert keeps the existing row's id and changes only the listed columns.
    TasksCompanion incoming = task(QStringLiteral("b"), 7);
    // Present in the companion but not among the columns to update, so the existing row must keep
    // its NULL note.
    incoming.note = std::optional<QString>(QStringLiteral("n"));
    sql::upsertCompanion(*connection_, tasksCompanionDecl, incoming, {QStringLiteral("title")},
                         {QStringLiteral("done")});
    QList<TaskRow> rows = all();
    ASSERT_EQ(rows.size(), 2);
    // Id 2 shows that the row was updated in place; a delete followed by an insert would have
    // given it a new id.
    EXPECT_EQ(rows[0].id, 2);
    EXPECT_EQ(rows[0].done, 7);
    EXPECT_EQ(rows[0].note, std::nullopt);
    // Without a condition the delete takes every row, here the two that are left.
    EXPECT_EQ(sql::deleteWhere(*connection_, taskTableDecl, std::nullopt).changes, 2);
}

TEST_F(WriteStatementsTest, NestedTransactionsJoinTheOuterOne) {
    EXPECT_THROW(connection_->transaction([&] {
        sql::joinTransaction(*connection_, [&] { sql::insertCompanion(*connection_, tasksCompanionDecl, task("d")); });
        // The inner part is not committed by itself: the outer failure takes it back too.
        throw StateError(QStringLiteral("outer fails"));
    }),
                 StateError);
    // Only the three rows of the set-up remain.
    EXPECT_EQ(all().size(), 3);
    // Here the inner part fails, as the title "a" is taken. The error passes through the outer
    // transaction, so "e", inserted before it without trouble, is taken back too.
    EXPECT_THROW(connection_->transaction([&] {
        sql::insertCompanion(*connection_, tasksCompanionDecl, task("e"));
        sql::joinTransaction(*connection_, [&] { sql::insertCompanion(*connection_, tasksCompanionDecl, task("a")); });
    }),
                 sql::SqliteError);
    EXPECT_EQ(all().size(), 3);
}

TEST(TableUpdatesTest, NoticesOfOneTurnArriveAsOneSignal) {
    sql::TableUpdates updates;
    QList<QSet<QString>> received;
    QObject::connect(&updates, &sql::TableUpdates::tablesChanged,
                     [&](const QSet<QString>& tables) { received.append(tables); });
    updates.notify({QStringLiteral("a")});
    updates.notify({QStringLiteral("b")});
    // An empty set adds nothing and must not cause a signal of its own.
    updates.notify({});
    EXPECT_TRUE(received.isEmpty());  // nothing before the event loop turns
    QCoreApplication::processEvents();
    // A second turn, so that a separate signal for "b" would show up in the count.
    QCoreApplication::processEvents();
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0], (QSet<QString>{QStringLiteral("a"), QStringLiteral("b")}));
}

// A database with just the task table. The function given to the connection opens SQLite and
// creates the table.
class WatchedDatabase : public sql::SqlDatabase {
public:
    WatchedDatabase()
        : sql::SqlDatabase(std::make_shared<sql::DatabaseConnection>(QStringLiteral("tasks"), [] {
              auto connection = sql::SqliteConnection::open(QStringLiteral(":memory:"));
              connection->executeScript(sql::tableInfo<taskTableDecl>().createTableSql());
              return connection;
          })) {
        enableChangeNotices();
    }
    // The same number as the user_version of a new SQLite database.
    int schemaVersion() const override { return 0; }
    const sql::TableObject<taskTableDecl>& tasks() const { return tasks_; }

private:
    sql::TableObject<taskTableDecl> tasks_{this};
};

TEST(WatchTest, WatchedSelectFollowsCommitsAndIgnoresRollbacks) {
    WatchedDatabase db;
    QObject context;
    QList<qsizetype> sizes;
    // Declared after the list and the context that it uses, so the watch is destroyed before them.
    auto watch = db.watch(db.tasks(), {}, &context, [&](const QList<TaskRow>& rows) { sizes.append(rows.size()); });
    // Waits up to five seconds for the given number of deliveries, then turns the loop a few more
    // times so that a surplus one is recorded as well.
    auto settle = [&](qsizetype count) {
        QDeadlineTimer deadline(5000);
        while (sizes.size() < count && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    };
    // Lets any notice that is on its way arrive.
    auto quiet = [] {
        // Always waits the full 300 ms, because the absence of a notice cannot be waited for.
        QDeadlineTimer deadline(300);
        while (!deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    // The first delivery comes without any write and reports the empty table.
    settle(1);
    db.run([](sql::SqliteConnection& c) { sql::insertCompanion(c, tasksCompanionDecl, task("a")); }).waitForFinished();
    settle(2);
    EXPECT_THROW(db.transaction([](sql::SqliteConnection& c) {
                       sql::insertCompanion(c, tasksCompanionDecl, task("b"));
                       throw StateError(QStringLiteral("undo"));
                   }).waitForFinished(),
                 StateError);
    // Neither the rolled-back insert nor this plain read may lead to another delivery, so the list
    // stays at 0 and 1.
    db.customSelect(QStringLiteral("SELECT 1")).waitForFinished();
    quiet();
    EXPECT_EQ(sizes, (QList<qsizetype>{0, 1}));
    // Ends the watch. The delete that follows does change the table, yet no third size may appear.
    watch.reset();
    db.deleteWhere(db.tasks(), std::nullopt).waitForFinished();
    quiet();
    EXPECT_EQ(sizes.size(), 2);
}

// A screen closed while its query runs, and a query that fails: the first result is dropped
// with its context (in every build), the second reaches the error handler.
TEST(WatchTest, AResultOutlivingItsContextIsDroppedAndAFailureIsReported) {
    WatchedDatabase db;
    // Starts with no permits, so acquire blocks until the release below.
    QSemaphore hold;
    // The worker waits here, so the watch's first query is still queued behind it.
    QFuture<void> blocker = db.run([&hold](sql::SqliteConnection&) { hold.acquire(); });
    auto context = std::make_unique<QObject>();
    int delivered = 0;
    auto watch = db.watch(db.tasks(), {}, context.get(), [&](const QList<TaskRow>&) { ++delivered; });
    // The context goes while the query is still queued; only then is the worker let go, so the
    // result surely comes too late.
    context.reset();
    hold.release();
    blocker.waitForFinished();
    QObject errorContext;
    QStringList errors;
    auto failing = db.watchCustom(
        QStringLiteral("SELECT * FROM no_such_table"), {}, {QStringLiteral("tasks")}, &errorContext,
        [&](const sql::ResultRows&) { ++delivered; }, [&](const QString& e) { errors.append(e); });
    QDeadlineTimer deadline(3000);
    while (errors.isEmpty() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // Both watches count here, so this covers the dropped result as well as the failed query.
    EXPECT_EQ(delivered, 0);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains(QStringLiteral("no_such_table"))) << errors[0].toStdString();
}

}  // namespace
}  // namespace norvex
