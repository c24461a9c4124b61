/*
 * Tests the user's own database file: the exact schema, the upgrade from each older version, and
 * the operations on bookmarks, reading position, outbox and counters. Old files are written as
 * plain SQL through the raw SQLite API and then opened by UserDatabase, whose first query runs the
 * upgrade. Query results arrive as futures that waitedResult blocks on, while watcher callbacks
 * need the event loop, which processUntil turns. A manual clock supplies the current time, so
 * stored times can be compared exactly.
 */
#include "core/db/user/user_database.h"
#include "core/db/user/qibla_photo_name.h"
#include "core/json/json.h"
#include "core/sync/outbox_writer.h"
#include "features/hifz/domain/stable_uuid.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace norvex {
namespace {

// Blocks until the future is done and hands over its value. waitForFinished rethrows an exception
// stored in the future, so failures of void operations reach EXPECT_THROW too. It does not run the
// event loop, so callbacks posted to this thread wait for processUntil.
template <typename T>
T waitedResult(QFuture<T> future) {
    future.waitForFinished();
    // A void future has no result to return, so the branch must be dropped at compile time.
    if constexpr (!std::is_void_v<T>) return future.result();
}

// Turns the event loop in slices of up to 20 ms until the condition holds, for at most five
// seconds. It returns quietly on a timeout; the expectation after the call is what reports it.
void processUntil(const std::function<bool()>& done) {
    QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// Gives each test an empty folder and a clock. The databases are opened inside the tests, so they
// are gone before the folder is removed, and a test can prepare the file first.
class UserDatabaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The 750 ms are there on purpose: the file keeps whole seconds, so a time that was not
        // cut down would differ from the expected one.
        clock_ = std::make_shared<ManualClock>(QDateTime(QDate(2025, 3, 7), QTime(12, 0, 0, 750)));
    }
    // The file that connectionFor uses inside the folder. Tests write an old database here before
    // calling open().
    QString path() const { return dir_.filePath(QStringLiteral("user.sqlite")); }
    // Constructing the object does not report a bad file; an upgrade that fails shows up in the
    // future of the first query.
    std::unique_ptr<UserDatabase> open() {
        return std::make_unique<UserDatabase>(UserDatabase::connectionFor(dir_.path()), clock_);
    }
    static sql::ResultRows rows(const UserDatabase& db, const QString& sql) {
        return waitedResult(db.customSelect(sql));
    }
    // Reads the first column of the first row as an integer, so the query must return at least one
    // row.
    static qint64 scalar(const UserDatabase& db, const QString& sql) {
        return rows(db, sql).first().values().at(0).integer();
    }

    QTemporaryDir dir_;
    std::shared_ptr<ManualClock> clock_;
};

// The CREATE statement of every table, in registry order, as the file format fixes it: a
// column definition is name, type, NOT NULL or NULL, the SQL default, then its constraint; a
// primary key over columns without AUTOINCREMENT and every key of several columns come last.
const QList<std::pair<QString, QString>>& declaredSchema() {
    // A function-local static, built on the first call and shared afterwards. The order of the
    // entries matters, because the tests compare them with the database's own list index by index.
    static const QList<std::pair<QString, QString>> schema{
        {"bookmark_sets",
         R"(CREATE TABLE IF NOT EXISTS "bookmark_sets" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "color" INTEGER NOT NULL, "surah" INTEGER NOT NULL, "ayah" INTEGER NOT NULL, "page" INTEGER NOT NULL, "sort_order" INTEGER NOT NULL DEFAULT 0, "updated_at" INTEGER NOT NULL, "kind" TEXT NULL, "uuid" TEXT NULL, "look" TEXT NULL, "material" TEXT NULL);)"},
        {"reading_positions",
         R"(CREATE TABLE IF NOT EXISTS "reading_positions" ("id" INTEGER NOT NULL DEFAULT 1, "edition" TEXT NOT NULL, "view" TEXT NOT NULL, "surah" INTEGER NOT NULL, "ayah" INTEGER NOT NULL, "page" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)"},
        {"khatma",
         R"(CREATE TABLE IF NOT EXISTS "khatma" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "title" TEXT NOT NULL, "edition" TEXT NOT NULL, "unit" TEXT NOT NULL DEFAULT 'page', "start_date" TEXT NOT NULL, "target_date" TEXT NOT NULL, "daily_portion" REAL NULL, "reminder_time" INTEGER NULL, "rebased_on" TEXT NULL, "completed_at" INTEGER NULL, "created_at" INTEGER NOT NULL, "kind" TEXT NOT NULL DEFAULT 'fullQuran', "range_start" INTEGER NULL, "range_end" INTEGER NULL, "start_at" INTEGER NULL, "pacing_mode" TEXT NOT NULL DEFAULT 'endDate', "schedule_mode" TEXT NOT NULL DEFAULT 'adaptive', "daily_weight" REAL NULL, "rest_weekdays" TEXT NOT NULL DEFAULT '', "counting_mode" TEXT NOT NULL DEFAULT 'auto', "is_primary" INTEGER NOT NULL DEFAULT 0 CHECK ("is_primary" IN (0, 1)), "status" TEXT NOT NULL DEFAULT 'active', "auto_restart" INTEGER NOT NULL DEFAULT 0 CHECK ("auto_restart" IN (0, 1)), "preset_id" TEXT NULL, "ahead_choice" TEXT NULL, "reminder_kinds" TEXT NOT NULL DEFAULT '', "recovery" TEXT NULL);)"},
        {"khatma_log",
         R"(CREATE TABLE IF NOT EXISTS "khatma_log" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "khatma_uuid" TEXT NOT NULL, "date" TEXT NOT NULL, "from_page" INTEGER NOT NULL, "to_page" INTEGER NOT NULL);)"},
        {"reading_session",
         R"(CREATE TABLE IF NOT EXISTS "reading_session" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "started_at" INTEGER NOT NULL, "ended_at" INTEGER NOT NULL, "pages" INTEGER NOT NULL, "mode" TEXT NOT NULL DEFAULT 'page', "edition" TEXT NULL, "source" TEXT NOT NULL DEFAULT 'reader', "entry_point" TEXT NOT NULL DEFAULT 'other', "active_seconds" INTEGER NULL, "ranges" TEXT NOT NULL DEFAULT '');)"},
        {"listening_session",
         R"(CREATE TABLE IF NOT EXISTS "listening_session" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "started_at" INTEGER NOT NULL, "seconds" INTEGER NOT NULL, "reciter_id" INTEGER NOT NULL);)"},
        {"reflection",
         R"(CREATE TABLE IF NOT EXISTS "reflection" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "surah" INTEGER NOT NULL, "ayah" INTEGER NOT NULL, "text" TEXT NOT NULL, "created_at" INTEGER NOT NULL);)"},
        {"outbox",
         R"(CREATE TABLE IF NOT EXISTS "outbox" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "table_name" TEXT NOT NULL, "row_id" TEXT NOT NULL, "op" TEXT NOT NULL, "payload" TEXT NOT NULL, "created_at" INTEGER NOT NULL, UNIQUE ("table_name", "row_id"));)"},
        {"srs_item",
         R"(CREATE TABLE IF NOT EXISTS "srs_item" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "unit" TEXT NOT NULL, "from_ref" TEXT NOT NULL, "to_ref" TEXT NOT NULL, "stability" REAL NOT NULL, "difficulty" REAL NOT NULL, "due_at" INTEGER NOT NULL, "reps" INTEGER NOT NULL DEFAULT 0, "lapses" INTEGER NOT NULL DEFAULT 0, "last_review_at" INTEGER NULL);)"},
        {"memorization", R"(CREATE TABLE IF NOT EXISTS "memorization" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "unit" TEXT NOT NULL, "ref" TEXT NOT NULL, "strength" INTEGER NOT NULL);)"},
        {"khatma_pause",
         R"(CREATE TABLE IF NOT EXISTS "khatma_pause" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "khatma_uuid" TEXT NOT NULL, "from_day" TEXT NOT NULL, "to_day" TEXT NULL);)"},
        {"session_attribution",
         R"(CREATE TABLE IF NOT EXISTS "session_attribution" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "session_uuid" TEXT NOT NULL, "khatma_uuid" TEXT NOT NULL, "ranges" TEXT NOT NULL, "new_weight" REAL NOT NULL, "decided_by" TEXT NOT NULL, "undone" INTEGER NOT NULL DEFAULT 0 CHECK ("undone" IN (0, 1)), "day" TEXT NOT NULL, "at" INTEGER NOT NULL);)"},
        {"khatma_coverage",
         R"(CREATE TABLE IF NOT EXISTS "khatma_coverage" ("khatma_uuid" TEXT NOT NULL, "ranges" TEXT NOT NULL, "covered_weight" REAL NOT NULL, "frontier" INTEGER NULL, "updated_at" INTEGER NOT NULL, PRIMARY KEY ("khatma_uuid"));)"},
        {"daily_stat",
         R"(CREATE TABLE IF NOT EXISTS "daily_stat" ("khatma_uuid" TEXT NOT NULL, "day" TEXT NOT NULL, "weight_read" REAL NOT NULL, "sessions" INTEGER NOT NULL, "seconds" INTEGER NOT NULL, "target" REAL NULL, PRIMARY KEY ("khatma_uuid", "day"));)"},
        {"recitation_session",
         R"(CREATE TABLE IF NOT EXISTS "recitation_session" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "kind" TEXT NOT NULL, "from_verse" INTEGER NOT NULL, "to_verse" INTEGER NOT NULL, "started_at" INTEGER NOT NULL, "ended_at" INTEGER NOT NULL, "accuracy" REAL NULL, "sensitivity" TEXT NULL);)"},
        {"recitation_verse",
         R"(CREATE TABLE IF NOT EXISTS "recitation_verse" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "session" TEXT NOT NULL, "verse" INTEGER NOT NULL, "accuracy" REAL NULL, "words" INTEGER NOT NULL DEFAULT 0, "wrong" INTEGER NOT NULL DEFAULT 0, "skipped" INTEGER NOT NULL DEFAULT 0, "corrected" INTEGER NOT NULL DEFAULT 0, "doubtful" INTEGER NOT NULL DEFAULT 0, "at" INTEGER NOT NULL, UNIQUE ("session", "verse"));)"},
        {"recitation_word",
         R"(CREATE TABLE IF NOT EXISTS "recitation_word" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "session" TEXT NOT NULL, "verse" INTEGER NOT NULL, "word" INTEGER NOT NULL, "kind" TEXT NOT NULL, "at" INTEGER NOT NULL, UNIQUE ("session", "verse", "word"));)"},
        {"hifz_goal",
         R"(CREATE TABLE IF NOT EXISTS "hifz_goal" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "template" TEXT NULL, "range_start" INTEGER NOT NULL, "range_end" INTEGER NOT NULL, "start_date" TEXT NOT NULL, "target_date" TEXT NULL, "plan_from" TEXT NULL, "daily_weight" REAL NULL, "unit" TEXT NOT NULL DEFAULT 'page', "status" TEXT NOT NULL DEFAULT 'active', "pauses" TEXT NOT NULL DEFAULT '[]', "recovery" TEXT NULL, "reminder_time" INTEGER NULL, "review" INTEGER NOT NULL DEFAULT 0 CHECK ("review" IN (0, 1)));)"},
        {"tasbih_dhikr",
         R"(CREATE TABLE IF NOT EXISTS "tasbih_dhikr" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "body" TEXT NOT NULL, "reference" TEXT NULL, "target" INTEGER NULL, "sort_order" INTEGER NOT NULL DEFAULT 0);)"},
        {"tasbih_day",
         R"(CREATE TABLE IF NOT EXISTS "tasbih_day" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "day" TEXT NOT NULL, "dhikr" TEXT NOT NULL, "count" INTEGER NOT NULL DEFAULT 0, "rounds" INTEGER NOT NULL DEFAULT 0, "updated_at" INTEGER NOT NULL, "device" TEXT NOT NULL DEFAULT '', UNIQUE ("day", "dhikr", "device"));)"},
        {"sync_journal",
         R"(CREATE TABLE IF NOT EXISTS "sync_journal" ("entity" TEXT NOT NULL, "record_key" TEXT NOT NULL, "hash" TEXT NULL, "updated_at" INTEGER NOT NULL, "device_id" TEXT NOT NULL, "deleted" INTEGER NOT NULL DEFAULT 0 CHECK ("deleted" IN (0, 1)), PRIMARY KEY ("entity", "record_key"));)"},
        {"prayer_log",
         R"(CREATE TABLE IF NOT EXISTS "prayer_log" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "day" TEXT NOT NULL, "prayer" TEXT NOT NULL, "how" TEXT NOT NULL, UNIQUE ("day", "prayer"));)"},
        {"qada_count",
         R"(CREATE TABLE IF NOT EXISTS "qada_count" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "prayer" TEXT NOT NULL UNIQUE, "count" INTEGER NOT NULL DEFAULT 0);)"},
        {"qibla_place",
         R"(CREATE TABLE IF NOT EXISTS "qibla_place" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "kind" TEXT NOT NULL, "name" TEXT NOT NULL, "lat" REAL NULL, "lon" REAL NULL, "created_at" INTEGER NOT NULL);)"},
        {"qibla_spot",
         R"(CREATE TABLE IF NOT EXISTS "qibla_spot" ("uuid" TEXT NOT NULL UNIQUE, "updated_at" INTEGER NOT NULL, "deleted_at" INTEGER NULL, "id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "place" TEXT NOT NULL, "kind" TEXT NOT NULL, "name" TEXT NOT NULL, "mark" TEXT NOT NULL DEFAULT '', "photo" TEXT NOT NULL DEFAULT '', "bearing" REAL NULL, "accuracy" REAL NULL, "created_at" INTEGER NOT NULL);)"},
    };
    return schema;
}

// Compares the declared text twice: with the statements UserDatabase would run, and with what
// SQLite recorded after running them. A change to any column, default or key has to be made in the
// expected list as well, which keeps an accidental change of file format from going unseen.
TEST_F(UserDatabaseTest, FreshFileHasEveryTableInRegistryOrderWithTheDeclaredText) {
    const auto& schema = declaredSchema();
    ASSERT_EQ(schema.size(), 25);

    // The statements the database runs, one per table in registry order.
    const QStringList statements = UserDatabase::allSchemaEntities();
    // An assertion, not an expectation, because the loop below indexes both lists with one
    // counter.
    ASSERT_EQ(statements.size(), schema.size());
    for (qsizetype i = 0; i < schema.size(); ++i)
        EXPECT_EQ(statements[i], schema[i].second) << schema[i].first.toStdString();

    // What a fresh file holds: the same tables in the same order, each stored as its statement
    // without "IF NOT EXISTS" and the final ";", and nothing else besides the automatic indexes.
    auto db = open();
    EXPECT_EQ(scalar(*db, QStringLiteral("PRAGMA user_version")), 12);
    // Creation order is the rowid order of sqlite_master. The name filter drops SQLite's own
    // tables, such as sqlite_sequence, which appears because of the AUTOINCREMENT keys.
    const sql::ResultRows tables =
        rows(*db, QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name NOT LIKE "
                                 "'sqlite_%' ORDER BY rowid"));
    ASSERT_EQ(tables.size(), schema.size());
    for (qsizetype i = 0; i < schema.size(); ++i) {
        const auto& [table, statement] = schema[i];
        // A copy, since the declared list is shared and must not be edited.
        QString stored = statement;
        stored.replace(QStringLiteral("CREATE TABLE IF NOT EXISTS "), QStringLiteral("CREATE TABLE "));
        stored.chop(1);
        EXPECT_EQ(tables[i].values().at(0).text(), table);
        EXPECT_EQ(tables[i].values().at(1).text(), stored) << table.toStdString();
    }
    // UNIQUE clauses and text or composite primary keys make SQLite add indexes named
    // sqlite_autoindex_...; any other index, view or trigger would make the count differ from 0.
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type <> 'table' AND name NOT "
                                         "LIKE 'sqlite_autoindex_%'")),
              0);
}

// The schema of an older version, built from the declared texts with the later columns and
// tables taken out (tasbih_day before 9 had no device and its key was (day, dhikr)).
QString oldSchema(int version) {
    // One column that joined an existing table, with the first version that had it. The column is
    // removed when the requested version is below since.
    struct Later {
        const char* table;
        const char* column;
        int since;
    };
    const QList<Later> columns{{"bookmark_sets", "kind", 2},
                               {"bookmark_sets", "uuid", 8},
                               {"bookmark_sets", "look", 10},
                               {"bookmark_sets", "material", 10},
                               {"tasbih_day", "device", 9}};
    // These columns all came with version 5, so they are listed by name alone and dropped
    // together.
    const QStringList khatmaLater{"kind",          "range_start",   "range_end",      "start_at",
                                  "pacing_mode",   "schedule_mode", "daily_weight",   "rest_weekdays",
                                  "counting_mode", "is_primary",    "status",         "auto_restart",
                                  "preset_id",     "ahead_choice",  "reminder_kinds", "recovery"};
    const QStringList sessionLater{"source", "entry_point", "active_seconds", "ranges"};
    // The first version that had each table. A table missing from this map would read as 0 and
    // stay in every old schema, so a new table needs an entry here.
    const QHash<QString, int> since{{"bookmark_sets", 1},
                                    {"reading_positions", 1},
                                    {"khatma", 3},
                                    {"khatma_log", 3},
                                    {"reading_session", 3},
                                    {"listening_session", 3},
                                    {"reflection", 3},
                                    {"outbox", 3},
                                    {"srs_item", 4},
                                    {"memorization", 4},
                                    {"khatma_pause", 5},
                                    {"session_attribution", 5},
                                    {"khatma_coverage", 5},
                                    {"daily_stat", 5},
                                    {"recitation_session", 6},
                                    {"recitation_verse", 6},
                                    {"recitation_word", 6},
                                    {"hifz_goal", 6},
                                    {"tasbih_dhikr", 7},
                                    {"tasbih_day", 7},
                                    {"sync_journal", 8},
                                    {"prayer_log", 11},
                                    {"qada_count", 11},
                                    {"qibla_place", 12},
                                    {"qibla_spot", 12}};
    QStringList statements;
    for (QString statement : UserDatabase::allSchemaEntities()) {
        // Takes the text between the first pair of double quotes, which in a CREATE TABLE
        // statement is the table name: CREATE TABLE IF NOT EXISTS "khatma" (... gives khatma.
        const QString table = statement.section(QLatin1Char('"'), 1, 1);
        if (since.value(table) > version) continue;
        // Cuts one column definition out of the statement, from the comma before its name up to
        // whatever follows: another column, a table-level key or the closing bracket. For device
        // in tasbih_day it removes , "device" TEXT NOT NULL DEFAULT '' and stops at , UNIQUE (.
        // The space required after the quoted name keeps it from matching the name inside the key
        // list.
        auto drop = [&](const QString& column) {
            statement.remove(QRegularExpression(
                QStringLiteral(", \"%1\" .*?(?=, \"|, PRIMARY KEY \\(|, UNIQUE \\(|\\);$)").arg(column)));
        };
        for (const Later& later : columns)
            if (table == QLatin1String(later.table) && later.since > version) drop(QString::fromLatin1(later.column));
        if (table == QLatin1String("khatma") && version < 5)
            for (const QString& column : khatmaLater) drop(column);
        if (table == QLatin1String("reading_session") && version < 5)
            for (const QString& column : sessionLater) drop(column);
        // The column is gone by now, but the key still names it, and SQLite would reject the
        // statement.
        if (table == QLatin1String("tasbih_day") && version < 9)
            statement.replace(QStringLiteral("UNIQUE (\"day\", \"dhikr\", \"device\")"),
                              QStringLiteral("UNIQUE (\"day\", \"dhikr\")"));
        statements.append(statement);
    }
    // The stamp tells UserDatabase where to start; without it the file would read as version 0.
    statements.append(QStringLiteral("PRAGMA user_version = %1;").arg(version));
    return statements.join(QLatin1Char('\n'));
}

// Uses the raw API so that no part of UserDatabase touches the file before the test opens it.
// sqlite3_exec runs the statements in order and stops at the first that fails; the message and the
// whole script are then printed.
void writeScriptDatabase(const QString& path, const QString& script) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
    char* error = nullptr;
    const int rc = sqlite3_exec(handle, script.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "") << "\n" << script.toStdString();
    // sqlite3_free accepts null, so the call needs no check when the script succeeded.
    sqlite3_free(error);
    sqlite3_close(handle);
}

// What a file holds, read without writing: its version, its schema and every row of every table.
QStringList contentOf(const QString& path) {
    // The result is a flat list of lines that can be compared as a whole: the version, then
    // name:sql for the schema sorted by name, then table=cell|cell for the rows. Opening read-only
    // keeps the comparison from changing what it measures.
    sqlite3* handle = nullptr;
    QStringList lines;
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return {};
    // Runs one query and calls onRow for its rows. A query that cannot be prepared adds no lines.
    const auto each = [&](const QString& sql, const std::function<void(sqlite3_stmt*)>& onRow) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(handle, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(statement) == SQLITE_ROW) onRow(statement);
        sqlite3_finalize(statement);
    };
    // sqlite3_column_text returns null for an SQL NULL, which must not be passed on as a string.
    const auto cell = [](sqlite3_stmt* statement, int i) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
        return text ? QString::fromUtf8(text) : QStringLiteral("NULL");
    };
    each(QStringLiteral("PRAGMA user_version"), [&](sqlite3_stmt* s) { lines << cell(s, 0); });
    QStringList tables;
    each(QStringLiteral("SELECT name, sql FROM sqlite_master ORDER BY name"), [&](sqlite3_stmt* s) {
        lines << cell(s, 0) + QLatin1Char(':') + cell(s, 1);
        // Automatic indexes are listed with the schema but cannot be selected from, so they stay
        // out of the table list.
        if (!cell(s, 0).startsWith(QLatin1String("sqlite_autoindex"))) tables << cell(s, 0);
    });
    for (const QString& table : tables)
        each(QStringLiteral("SELECT * FROM \"%1\"").arg(table), [&](sqlite3_stmt* s) {
            QStringList cells;
            for (int i = 0; i < sqlite3_column_count(s); ++i) cells << cell(s, i);
            lines << table + QLatin1Char('=') + cells.join(QLatin1Char('|'));
        });
    sqlite3_close(handle);
    return lines;
}

// Builds a file of every version from 1 to 11, fills it with rows that version could hold, opens
// it and compares the outcome with a fresh file. The later checks are guarded by version, because
// a table or column has to exist in the old file before its data can be carried over.
TEST_F(UserDatabaseTest, EveryOldVersionUpgradesToTheFreshSchemaAndKeepsItsRows) {
    QTemporaryDir freshDir;
    UserDatabase fresh(UserDatabase::connectionFor(freshDir.path()), clock_);
    auto infoOf = [](const UserDatabase& db) {
        QStringList lines;
        for (const QString& statement : UserDatabase::allSchemaEntities()) {
            const QString table = statement.section(QLatin1Char('"'), 1, 1);
            for (const auto& row :
                 waitedResult(db.customSelect(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))) {
                QStringList cells{table};
                for (int i = 0; i < 6; ++i) cells.append(row.values().at(i).toDisplayString());
                lines.append(cells.join(QLatin1Char('|')));
            }
        }
        return lines;
    };
    const QStringList expected = infoOf(fresh);

    for (int version = 1; version <= 11; ++version) {
        SCOPED_TRACE(version);
        // A new folder for each version, so a backup or file from one round cannot satisfy the
        // checks of the next.
        QTemporaryDir oldDir;
        const QString file = oldDir.filePath(QStringLiteral("user.sqlite"));
        QString script = oldSchema(version);
        // Names just the columns that version 1 already had, so the same insert works for all
        // versions.
        script += QStringLiteral(
            "\nINSERT INTO bookmark_sets (name, color, surah, ayah, page, sort_order, updated_at) VALUES "
            "('a', 1, 2, 255, 42, 0, 100), ('b', 1, 3, 1, 50, 1, 100), ('c', 1, 4, 1, 77, 2, 100);");
        // Plans exist from version 3, and the step to 5 fills in their new columns. The four rows
        // cover what that step has to tell apart: deleted, completed, open without a daily portion
        // and open with one.
        if (version >= 3 && version < 5)
            script += QStringLiteral(
                "\nINSERT INTO khatma (uuid, updated_at, title, edition, start_date, target_date, daily_portion, "
                "created_at, deleted_at, completed_at) VALUES "
                "('k1', 1, 'old', 'madina1441', '2024-01-01', '2024-02-01', NULL, 10, 5, NULL),"
                "('k2', 1, 'done', 'madina1441', '2024-01-01', '2024-02-01', 1.0, 20, NULL, 7),"
                "('k3', 1, 'a', 'madina1441', '2024-01-01', '2024-02-01', NULL, 30, NULL, NULL),"
                "('k4', 1, 'b', 'madina1441', '2024-01-01', '2024-02-01', 2.0, 40, NULL, NULL);");
        // Leaves device out, as the column does not exist before version 9; from then on its
        // default is the empty text.
        if (version >= 7)
            script += QStringLiteral(
                "\nINSERT INTO tasbih_day (day, dhikr, count, rounds, updated_at) VALUES ('2025-03-07', 'app:1', 5, "
                "1, 99);");
        if (version >= 8)
            script += QStringLiteral(
                "\nINSERT INTO sync_journal (entity, record_key, updated_at, device_id) VALUES ('tasbih_day', 'x', 1, "
                "'d'), ('khatma', 'k', 1, 'd');");
        writeScriptDatabase(file, script);

        UserDatabase db(UserDatabase::connectionFor(oldDir.path()), clock_);
        // The first query on db, and so the point where the upgrade runs.
        EXPECT_EQ(infoOf(db), expected);
        EXPECT_EQ(scalar(db, QStringLiteral("PRAGMA user_version")), 12);
        // The backup's name carries the version the file had before the upgrade.
        EXPECT_TRUE(QFile::exists(UserDatabase::backupPathFor(file, version)));
        const auto marks = rows(db, QStringLiteral("SELECT name, page, uuid FROM bookmark_sets ORDER BY id"));
        ASSERT_EQ(marks.size(), 3);
        EXPECT_EQ(marks[0].values().at(0).text(), QStringLiteral("a"));
        EXPECT_EQ(marks[2].values().at(1).integer(), 77);
        // Before version 8 the rows had no uuid, so the upgrade must generate them: 32 hex digits
        // without dashes, and a different one for each row. A single value shared by all rows
        // would fail the second check.
        if (version < 8) {
            const QRegularExpression hex32(QStringLiteral("^[0-9a-f]{32}$"));
            EXPECT_TRUE(hex32.match(marks[0].values().at(2).text()).hasMatch());
            EXPECT_NE(marks[0].values().at(2).text(), marks[1].values().at(2).text());
        }
        if (version >= 3 && version < 5) {
            const auto plans =
                rows(db, QStringLiteral("SELECT status, pacing_mode, is_primary FROM khatma ORDER BY id"));
            const QStringList statuses{plans[0].values().at(0).text(), plans[1].values().at(0).text(),
                                       plans[2].values().at(0).text(), plans[3].values().at(0).text()};
            // k1 has deleted_at 5 and becomes cancelled, k2 has completed_at 7 and becomes
            // completed, and k3 and k4 have neither and stay active.
            EXPECT_EQ(statuses, (QStringList{"cancelled", "completed", "active", "active"}));
            // k2 had a daily portion of 1.0, which turns into dailyAmount; k3 had none and is
            // paced by its end date.
            EXPECT_EQ(plans[1].values().at(1).text(), QStringLiteral("dailyAmount"));
            EXPECT_EQ(plans[2].values().at(1).text(), QStringLiteral("endDate"));
            EXPECT_EQ(plans[3].values().at(2).integer(), 1);
            // Two plans are active, but exactly one may be primary. It is k4, the one created
            // later.
            EXPECT_EQ(scalar(db, QStringLiteral("SELECT SUM(is_primary) FROM khatma")), 1);
        }
        if (version >= 7) {
            const auto days = rows(db, QStringLiteral("SELECT count, rounds, updated_at, device FROM tasbih_day"));
            ASSERT_EQ(days.size(), 1);
            EXPECT_EQ(days[0].values().at(0).integer(), 5);
            // The upgrade copies the time of change as it is; stamping the row with the current
            // time would make it look freshly edited.
            EXPECT_EQ(days[0].values().at(2).integer(), 99);
            EXPECT_EQ(days[0].values().at(3).text(), QString());
        }
        // The step to 9 drops the journal entries of tasbih_day; a later file keeps its own.
        if (version >= 8) {
            EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM sync_journal WHERE entity = 'tasbih_day'")),
                      version < 9 ? 0 : 1);
            EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM sync_journal WHERE entity = 'khatma'")), 1);
        }
    }
}

// The step to 9 gives tasbih_day a key of day, dhikr and device. Rows that would collide on it
// must be merged, since a plain copy would either fail on the key or lose counts.
TEST_F(UserDatabaseTest, RebuildMergesDayRowsThatMeetOnTheNewKey) {
    // A version-8 file whose tasbih_day lacked its unique key holds two rows of one day and dhikr.
    QString script = oldSchema(8);
    // Without this key the version-8 table accepts two rows for the same day and dhikr, which is
    // the situation to be tested.
    script.replace(QStringLiteral(", UNIQUE (\"day\", \"dhikr\")"), QString());
    script += QStringLiteral(
        "\nINSERT INTO tasbih_day (day, dhikr, count, rounds, updated_at) VALUES ('2025-03-07', 'app:1', 5, 1, 50), "
        "('2025-03-07', 'app:1', 2, 0, 80);");
    writeScriptDatabase(path(), script);
    auto db = open();
    const auto days = rows(*db, QStringLiteral("SELECT id, count, rounds, updated_at FROM tasbih_day"));
    // One row is left: it keeps id 1, adds the counts 5 + 2 = 7 and the rounds 1 + 0 = 1, and
    // takes the later time, 80.
    ASSERT_EQ(days.size(), 1);
    EXPECT_EQ(days[0].values().at(0).integer(), 1);
    EXPECT_EQ(days[0].values().at(1).integer(), 7);
    EXPECT_EQ(days[0].values().at(2).integer(), 1);
    EXPECT_EQ(days[0].values().at(3).integer(), 80);
}

// SQLite refuses to add a column that already exists, so a step that is run again has to notice it
// and go on.
TEST_F(UserDatabaseTest, UpgradeThatRanHalfWayBeforeStillOpens) {
    // Version 1 with kind already added (an earlier run stopped after that step).
    QString script = oldSchema(1);
    script += QStringLiteral("\nALTER TABLE \"bookmark_sets\" ADD COLUMN \"kind\" TEXT NULL;");
    writeScriptDatabase(path(), script);
    auto db = open();
    EXPECT_EQ(scalar(*db, QStringLiteral("PRAGMA user_version")), 12);
}

// Makes the upgrade fail in the middle and checks three things: the caller gets a message fit for
// the user in both languages, the old file is still whole, and the backup remains.
TEST_F(UserDatabaseTest, FailedUpgradeLeavesTheFileAndReportsAClearMessage) {
    // A version-4 file whose khatma lacks a column that the step to 5 reads.
    QString script = oldSchema(4);
    // The step to 5 derives the status of a plan from completed_at, so its absence makes that step
    // fail.
    script.replace(QStringLiteral(", \"completed_at\" INTEGER NULL"), QString());
    writeScriptDatabase(path(), script);
    // Taken before the open, as the reference for the comparison at the end.
    const QStringList original = contentOf(path());
    {
        auto db = open();
        try {
            waitedResult(db->countBookmarkSets());
            FAIL() << "expected the open to fail";
        } catch (const UserFacingError& error) {
            EXPECT_FALSE(error.arabic().isEmpty());
            EXPECT_TRUE(error.english().contains(QLatin1String("could not be opened")));
        }
        // Closing works after a failed open as well, and waiting for it makes sure the connection
        // has let go of the file before contentOf reads it.
        waitedResult(db->close());
    }
    // The schema, the version and the rows are as they were (the open only switched the journal
    // to WAL, which changes the header's mode bytes and counters).
    EXPECT_EQ(contentOf(path()), original);
    // The backup is made before the first step runs, so it exists even though the upgrade failed.
    EXPECT_TRUE(QFile::exists(UserDatabase::backupPathFor(path(), 4)));
}

// A file from a later version is used as it is: no step runs and the version is not lowered, which
// would make the newer program upgrade it a second time.
TEST_F(UserDatabaseTest, NewerFileOpensWithoutBeingStampedDown) {
    writeScriptDatabase(path(), oldSchema(11) + QStringLiteral("\nPRAGMA user_version = 13;"));
    auto db = open();
    EXPECT_EQ(waitedResult(db->countBookmarkSets()), 0);
    EXPECT_EQ(scalar(*db, QStringLiteral("PRAGMA user_version")), 13);
}

// Walks through the rules for bookmarks on one database, so later parts depend on the ids and
// counts the earlier ones leave behind: marks take ids 1 to 4, and n1 to n4 take 5 to 8.
TEST_F(UserDatabaseTest, BookmarkLimitMarksAndOrder) {
    auto db = open();
    for (MarkKind kind : allValues<MarkKind>()) waitedResult(db->setMark(kind, toName(kind), 1, 1, 1));
    // The returned value is the new row's id; 5 shows that the marks went in first, one row per
    // kind.
    EXPECT_EQ(waitedResult(db->addBookmarkSet(QStringLiteral("n1"), 1, 2, 255, 42)), 5);
    auto all = waitedResult(db->select(db->bookmarkSets()));
    // A new set goes behind the last one by taking the highest order plus one: -7 + 1 = -6.
    EXPECT_EQ(all.last().sortOrder, -6);  // after "tadabbur" at -7
    for (int i = 2; i <= 4; ++i) waitedResult(db->addBookmarkSet(QStringLiteral("n%1").arg(i), 1, 2, 1, 2));
    try {
        waitedResult(db->addBookmarkSet(QStringLiteral("n5"), 1, 2, 1, 2));
        FAIL() << "expected FawasilLimitReached";
    } catch (const FawasilLimitReached& error) {
        // Marks count towards the limit although setting them is not held back by it: four marks
        // and four named sets make the 8.
        EXPECT_EQ(error.count(), 8);
        EXPECT_EQ(error.toText(), QStringLiteral("FawasilLimitReached(8 of 8)"));
    }
    EXPECT_EQ(waitedResult(db->countBookmarkSets()), 8);

    // A mark set again moves its row; the limit does not apply to marks.
    clock_->advance(60000);
    waitedResult(db->setMark(MarkKind::review, QStringLiteral("other"), 3, 4, 50));
    all = waitedResult(
        db->select(db->bookmarkSets(), {.where = db->bookmarkSets().c(&BookmarkSetRow::kind) == "review"}));
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].id, 2);
    // The call passed "other", but a mark that already exists keeps its name; the place and the
    // time of change move.
    EXPECT_EQ(all[0].name, QStringLiteral("review"));
    EXPECT_EQ(all[0].color, 0xFFD0453B);
    EXPECT_EQ(all[0].page, 50);
    // The clock stands at 12:01:00.750 and the file drops the fraction.
    EXPECT_EQ(all[0].updatedAt, clock_->now().addMSecs(-750));

    // The position in the list becomes the sort order, so row 5, named first, gets 0.
    waitedResult(db->reorderBookmarkSets({5, 2}));
    const auto five =
        waitedResult(db->selectSingle(db->bookmarkSets(), {.where = db->bookmarkSets().c(&BookmarkSetRow::id) == 5}));
    EXPECT_EQ(five->sortOrder, 0);
    // nullopt means leave this field alone: the colour becomes 7 and the name stays n1. The result
    // is the number of rows changed.
    EXPECT_EQ(waitedResult(db->updateBookmarkSet(5, std::nullopt, 7)), 1);
    EXPECT_EQ(
        waitedResult(db->selectSingle(db->bookmarkSets(), {.where = db->bookmarkSets().c(&BookmarkSetRow::id) == 5}))
            ->name,
        QStringLiteral("n1"));
    // Deleting an unknown id is not an error; it reports 0 rows.
    EXPECT_EQ(waitedResult(db->deleteBookmarkSet(99)), 0);
    EXPECT_EQ(waitedResult(db->deleteBookmarkSet(5)), 1);
    // The form of a random UUID: the third group starts with 4 and the fourth with 8, 9, a or b.
    const QRegularExpression v4(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
    EXPECT_TRUE(v4.match(*all[0].uuid).hasMatch()) << all[0].uuid->toStdString();
}

// The table holds a single row under a fixed key, with id defaulting to 1, so the second save
// replaces the first instead of adding a row. Before any save the result is empty, not a row of
// zeros.
TEST_F(UserDatabaseTest, ReadingPositionIsOneRow) {
    auto db = open();
    EXPECT_FALSE(waitedResult(db->readingPosition()).has_value());
    waitedResult(db->saveReadingPosition(QStringLiteral("madina1441"), QStringLiteral("page"), 2, 255, 42));
    waitedResult(db->saveReadingPosition(QStringLiteral("warsh"), QStringLiteral("verse"), 3, 1, 50));
    const auto position = waitedResult(db->readingPosition());
    ASSERT_TRUE(position.has_value());
    EXPECT_EQ(position->edition, QStringLiteral("warsh"));
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM reading_positions")), 1);
}

// Error messages may end up in logs, so a rejected row is described by table and column, without
// the values the user typed.
TEST_F(UserDatabaseTest, InvalidDataKeepsPersonalTextOut) {
    auto db = open();
    // body is the one field set here; surah is required, so the insert is refused before SQLite
    // sees it.
    ReflectionsCompanion note;
    note.body = QStringLiteral("my private note");
    try {
        waitedResult(
            db->run([note](sql::SqliteConnection& c) { sql::insertCompanion(c, reflectionsCompanionDecl, note); }));
        FAIL() << "expected InvalidDataError";
    } catch (const sql::InvalidDataError& error) {
        EXPECT_TRUE(error.message().contains(QLatin1String("surah: The value is required but absent.")));
        EXPECT_TRUE(error.message().contains(QLatin1String("reflection")));
        EXPECT_FALSE(error.message().contains(QLatin1String("private"))) << error.what();
    }
}

// The outbox is unique by table and row id, so it holds at most one entry per changed row. A later
// change rewrites the operation, payload and time but keeps the entry's id, and with it the place
// in the queue.
TEST_F(UserDatabaseTest, OutboxKeepsTheFirstIdAndFollowsTheLatestChange) {
    auto db = open();
    const qint64 first =
        waitedResult(writeOutbox(*db, Json{{"uuid", "u1"}}, QStringLiteral("khatma"), QStringLiteral("u1")));
    clock_->advance(5000);
    // The same row id under another table is a separate entry.
    waitedResult(writeOutbox(*db, Json::object(), QStringLiteral("reflection"), QStringLiteral("u1")));
    // The last argument marks a deletion, which turns the stored op into "delete".
    const qint64 again = waitedResult(
        writeOutbox(*db, Json{{"uuid", "u1"}, {"deletedAt", 5}}, QStringLiteral("khatma"), QStringLiteral("u1"), true));
    EXPECT_EQ(again, first);
    const auto entries =
        rows(*db, QStringLiteral("SELECT id, table_name, op, payload, created_at FROM outbox ORDER BY id"));
    ASSERT_EQ(entries.size(), 2);
    EXPECT_EQ(entries[0].values().at(2).text(), QStringLiteral("delete"));
    EXPECT_EQ(entries[0].values().at(3).text(), QStringLiteral(R"({"uuid":"u1","deletedAt":5})"));
    // The time follows the second write, five seconds after the first, in whole seconds.
    EXPECT_EQ(entries[0].values().at(4).integer(), clock_->now().toSecsSinceEpoch());
    EXPECT_EQ(entries[1].values().at(3).text(), QStringLiteral("{}"));

    // Inside a transaction that fails, the change and its entry go together.
    EXPECT_THROW(waitedResult(db->transaction([](sql::SqliteConnection& c) {
                     // This overload writes on the connection that runs the transaction, so the
                     // entry is rolled back together with the change it describes.
                     writeOutbox(c, Json::object(), QStringLiteral("khatma"), QStringLiteral("u2"));
                     throw StateError(QStringLiteral("boom"));
                 })),
                 StateError);
    EXPECT_EQ(scalar(*db, QStringLiteral("SELECT COUNT(*) FROM outbox")), 2);
}

// Counts three presses with an upsert and follows the daily sum through a watcher.
TEST_F(UserDatabaseTest, DhikrUpsertAddsAndAnnouncesTheTable) {
    auto db = open();
    QObject context;
    QList<qint64> totals;
    // A watcher on raw SQL is told which tables it depends on; a change announced for tasbih_day
    // makes it run its query again.
    auto watch = db->watchCustom(QStringLiteral("SELECT COALESCE(SUM(count), 0) FROM tasbih_day"), {},
                                 {QStringLiteral("tasbih_day")}, &context,
                                 [&](const sql::ResultRows& r) { totals.append(r.first().values().at(0).integer()); });
    // Waits for the first answer before anything is written, so the starting sum is delivered
    // separately from the later ones.
    processUntil([&] { return totals.size() == 1; });
    // The conflict target must match the table's unique key of three columns. The insert leaves
    // device out, so it is the empty default and the presses meet on one row. excluded is the row
    // that could not be inserted, so its numbers are added to the stored ones.
    const QString upsert = QStringLiteral(
        "INSERT INTO tasbih_day (day, dhikr, \"count\", rounds, updated_at) VALUES (?, ?, ?, ?, ?) ON "
        "CONFLICT(day, dhikr, device) DO UPDATE SET \"count\" = \"count\" + excluded.\"count\", rounds = rounds + "
        "excluded.rounds, updated_at = excluded.updated_at");
    // The three presses add 1 each, the last one also adds a round, and the times run 101, 102,
    // 103. The row ends with count 3, rounds 1 and time 103.
    for (int press = 1; press <= 3; ++press)
        waitedResult(db->customStatement(upsert, {"2025-03-07", "app:1", 1, press == 3 ? 1 : 0, 100 + press}));
    db->notifyTablesChanged({QStringLiteral("tasbih_day")});
    // Waits for the final sum and not for a number of callbacks, because several changes may be
    // delivered as one.
    processUntil([&] { return !totals.isEmpty() && totals.last() == 3; });
    const auto day = rows(*db, QStringLiteral("SELECT count, rounds, updated_at, device FROM tasbih_day"));
    ASSERT_EQ(day.size(), 1);
    EXPECT_EQ(day[0].values().at(0).integer(), 3);
    EXPECT_EQ(day[0].values().at(1).integer(), 1);
    EXPECT_EQ(day[0].values().at(2).integer(), 103);
    EXPECT_EQ(day[0].values().at(3).text(), QString());
    EXPECT_EQ(totals.last(), 3);
}

// Records the size of every list the watcher delivers, so both a missing and an extra announcement
// show up in the sequence.
TEST_F(UserDatabaseTest, WatchedBookmarksFollowCommittedWritesOnly) {
    auto db = open();
    QObject context;
    QList<int> sizes;
    auto watch = db->watchBookmarkSets(&context, [&](const QList<BookmarkSetRow>& r) { sizes.append(r.size()); });
    processUntil([&] { return sizes.size() == 1; });
    EXPECT_EQ(sizes, QList<int>{0});
    waitedResult(db->addBookmarkSet(QStringLiteral("a"), 1, 1, 1, 1));
    processUntil([&] { return sizes.size() == 2; });
    EXPECT_EQ(sizes.last(), 1);
    // A rolled-back transaction posts nothing.
    EXPECT_THROW(waitedResult(db->transaction([](sql::SqliteConnection& c) {
                     c.execute(QStringLiteral("DELETE FROM bookmark_sets"));
                     throw StateError(QStringLiteral("undo"));
                 })),
                 StateError);
    // A committed nested write joins the outer transaction and is announced once.
    waitedResult(db->transaction([](sql::SqliteConnection& c) {
        // Works on the connection it is given and so takes part in the transaction already
        // running, instead of queuing work of its own.
        UserDatabase::reorderBookmarkSetsOn(c, {1});
        c.execute(QStringLiteral("UPDATE bookmark_sets SET name = 'b'"));
    }));
    processUntil([&] { return sizes.size() == 3; });
    // A few more turns of the event loop, so that a second announcement of the same commit would
    // have time to arrive and fail the next check.
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    // 0 is the empty start, the first 1 is the insert, and the second 1 is the commit that renamed
    // the row without changing the count.
    EXPECT_EQ(sizes, (QList<int>{0, 1, 1}));
}

// A companion is a partly filled row: insert() takes the required values, and the rest comes from
// defaults, either in SQL or generated when the row is written. The test reads the rows back to
// see which value each omitted field received.
TEST_F(UserDatabaseTest, InsertsFillDefaultsAndStoreWholeSeconds) {
    auto db = open();
    const QDateTime start(QDate(2025, 3, 7), QTime(10, 0, 0));
    // Capturing by reference is sound because waitedResult blocks until the worker has run the
    // lambda, so start outlives it.
    const auto sessionId = waitedResult(db->run([&](sql::SqliteConnection& c) {
        return sql::insertCompanion(c, readingSessionsCompanionDecl,
                                    ReadingSessionsCompanion::insert(start, start.addSecs(750), 3))
            .lastInsertRowId;
    }));
    const auto session = waitedResult(db->selectSingle(
        db->readingSessions(), {.where = db->readingSessions().c(&ReadingSessionRow::id) == sessionId}));
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->mode, QStringLiteral("page"));
    EXPECT_EQ(session->source, QStringLiteral("reader"));
    EXPECT_EQ(session->entryPoint, QStringLiteral("other"));
    EXPECT_EQ(session->ranges, QString());
    EXPECT_EQ(session->activeSeconds, std::nullopt);
    EXPECT_EQ(session->deletedAt, std::nullopt);
    EXPECT_EQ(session->uuid.size(), 36);
    // "Now" of the clock is 12:00:00.750; the file keeps whole seconds.
    EXPECT_EQ(session->updatedAt, QDateTime(QDate(2025, 3, 7), QTime(12, 0, 0)));
    // JSON carries times in milliseconds, while the file holds seconds, hence the factor of 1000.
    EXPECT_EQ(sql::toJson(*session)["updatedAt"], session->updatedAt.toSecsSinceEpoch() * 1000);

    // Two inserts in one task show that the uuid default is generated for each row and not
    // computed once for the table.
    waitedResult(db->run([&](sql::SqliteConnection& c) {
        sql::insertCompanion(c, hifzGoalsCompanionDecl, HifzGoalsCompanion::insert(1, 7, QStringLiteral("2025-03-07")));
        sql::insertCompanion(c, hifzGoalsCompanionDecl, HifzGoalsCompanion::insert(8, 9, QStringLiteral("2025-03-07")));
    }));
    const auto goals = waitedResult(db->select(db->hifzGoals()));
    ASSERT_EQ(goals.size(), 2);
    EXPECT_NE(goals[0].uuid, goals[1].uuid);
    EXPECT_EQ(goals[0].unit, QStringLiteral("page"));
    EXPECT_EQ(goals[0].status, QStringLiteral("active"));
    EXPECT_EQ(goals[0].pauses, QStringLiteral("[]"));
    EXPECT_FALSE(goals[0].review);
    // The field ends in an underscore because template is a C++ keyword; the column is called
    // template.
    EXPECT_EQ(goals[0].template_, std::nullopt);

    // Booleans accept only 0 and 1.
    EXPECT_THROW(waitedResult(db->customStatement(QStringLiteral("UPDATE hifz_goal SET review = 2"))),
                 sql::SqliteError);

    // The companion's text form tells an absent value from a present null.
    BookmarkSetsCompanion companion;
    // The companion field is an optional inside an optional: the outer one says whether the column
    // is written, the inner one whether it is NULL. Here it is present and null, which prints as
    // Value(null).
    companion.kind = std::optional<QString>();
    const QString text = sql::companionToText(bookmarkSetsCompanionDecl, companion);
    EXPECT_TRUE(text.startsWith(QLatin1String("BookmarkSetsCompanion(id: Value.absent(), ")));
    EXPECT_TRUE(text.contains(QLatin1String("kind: Value(null)")));
    // An update that makes a NOT NULL column null fails; one that leaves it absent passes.
    BookmarkSetsCompanion rename;
    // An invalid QDateTime counts as a null value, and updated_at does not allow one.
    rename.updatedAt = QDateTime();
    EXPECT_THROW(waitedResult(db->update(bookmarkSetsCompanionDecl, rename, std::nullopt)), sql::InvalidDataError);
}

// stableUuid must give the same id for the same text on every run, since ids stored earlier have
// to be found again; the fixed results pin the method down. newUuid must differ between calls and
// have the random form.
TEST(UserDatabaseHelpersTest, StableAndRandomUuids) {
    EXPECT_EQ(stableUuid(QStringLiteral("memo:ayah:2:255")), QStringLiteral("f169dc12-431d-5554-9dd8-8a65cbe0bdcb"));
    EXPECT_EQ(stableUuid(QStringLiteral("srs:page:2:1:2:5")), QStringLiteral("0505eaab-f49d-5772-bd92-ad37310c970c"));
    const QString a = newUuid();
    const QString b = newUuid();
    EXPECT_NE(a, b);
    ASSERT_EQ(a.size(), 36);
    EXPECT_EQ(a, a.toLower());
    // The dashes sit at 8, 13, 18 and 23, which puts the version digit at 14 and the variant digit
    // at 19.
    for (int i : {8, 13, 18, 23}) EXPECT_EQ(a[i], QLatin1Char('-'));
    EXPECT_EQ(a[14], QLatin1Char('4'));
    EXPECT_TRUE(QStringLiteral("89ab").contains(a[19]));
}

// A photo name is a plain file name inside a known folder, so anything that could lead elsewhere
// is refused: both kinds of slash, a drive colon, a leading dot and the empty name.
TEST(UserDatabaseHelpersTest, PhotoNamesMustBeBare) {
    const QList<std::pair<QString, bool>> cases{
        {"room-1", true}, {"a1b2c3", true}, {"", false},       {"..", false},      {"../x", false},
        {"a/b", false},   {"a\\b", false},  {"C:evil", false}, {".hidden", false},
    };
    for (const auto& [name, bare] : cases) EXPECT_EQ(isBarePhotoName(name), bare) << name.toStdString();
}

// The provider has no default database, so reading it from a container without an override fails
// at once with a message that names it.
TEST(UserDatabaseHelpersTest, ProviderIsOverrideOnly) {
    ProviderContainer container;
    try {
        container.read(userDatabaseProvider);
        FAIL() << "expected an error";
    } catch (const NotImplementedError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("userDatabaseProvider not overridden"));
    }
    // The text form has the type name in front, unlike toName, whose bare name is what the
    // bookmark tests store.
    EXPECT_EQ(markKindText(MarkKind::hifz), QStringLiteral("MarkKind.hifz"));
}

}  // namespace
}  // namespace norvex
