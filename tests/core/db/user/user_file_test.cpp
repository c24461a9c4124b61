/*
 * Checks how the user database is opened, closed, copied and upgraded, using real files in a
 * temporary folder. Databases are opened through UserDatabase::connectionFor, while raw SQLite
 * handles prepare files and read results outside that connection. The opens of one test share a
 * UserFileOpening, whose damagedCopy names a file or folder that was set aside, so tests clear it
 * to tell one open from the next. A statement is awaited before a test looks at what an open did.
 * Several tests depend on when the last connection closes, because that is when SQLite folds the
 * write-ahead log into the file and removes it.
 */
#include "core/db/user/user_file.h"
#include "core/db/user/user_database.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/disk_temporary_dir.h"
#include "support/kill_at_random.h"
#include "support/test_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <map>
#include <random>
#include <set>

namespace norvex {
namespace {

using testing::await;

// A raw handle for the test's own writers and readers, outside the program's connection.
struct RawDatabase {
    explicit RawDatabase(const QString& path) {
        // SQLite creates the file when it is missing. A failure is recorded without ending the
        // test, since a constructor cannot return early through a fatal assertion.
        if (sqlite3_open(path.toUtf8().constData(), &handle) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path.toStdString();
    }
    // When this is the last connection to a WAL database, closing it folds the log in and deletes
    // it, so the scope of a RawDatabase decides how long the log exists. Statements prepared on
    // the handle must be finalized first, or sqlite3_close refuses to close.
    ~RawDatabase() { sqlite3_close(handle); }
    // Runs each statement of a semicolon-separated string in turn and stops at the first that
    // fails. The message is allocated by SQLite and has to go back through sqlite3_free.
    void exec(const QString& sql) const {
        char* error = nullptr;
        if (sqlite3_exec(handle, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << (error ? error : "?") << " in " << sql.toStdString();
            sqlite3_free(error);
        }
    }
    sqlite3* handle = nullptr;
};

class UserFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path() const { return dir_.filePath(QStringLiteral("user.sqlite")); }
    // An empty folder means the fixture's own one. Another folder opens a second, independent
    // database, but it still reports into the same opening_.
    std::unique_ptr<UserDatabase> open(const QString& folder = QString()) {
        return std::make_unique<UserDatabase>(
            UserDatabase::connectionFor(folder.isEmpty() ? dir_.path() : folder, opening_));
    }
    // Takes the first column of the first row, so the query must return at least one row.
    static QString text(const UserDatabase& db, const QString& sql) {
        return await(db.customSelect(sql)).first().values().at(0).toDisplayString();
    }
    static qint64 integer(const UserDatabase& db, const QString& sql) {
        return await(db.customSelect(sql)).first().values().at(0).integer();
    }

    testing::DiskTemporaryDir dir_;
    // Shared with the connections that open() builds, which leave the path of a file set aside
    // here.
    std::shared_ptr<UserFileOpening> opening_ = std::make_shared<UserFileOpening>();
};

TEST_F(UserFileTest, OpensInWalWithNormalSyncAndClosingFoldsTheLogIn) {
    auto db = open();
    EXPECT_EQ(text(*db, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("wal"));
    // SQLite reports this level as a number: 0 is OFF, 1 is NORMAL and 2 is FULL.
    EXPECT_EQ(integer(*db, QStringLiteral("PRAGMA synchronous")), 1);
    for (int i = 0; i < 5; ++i) await(db->addBookmarkSet(QStringLiteral("b%1").arg(i), 1, 1, 1, 1));
    // In WAL mode a commit is written to the log first, so the log must have content while the
    // database is still open.
    EXPECT_TRUE(QFileInfo(path() + QStringLiteral("-wal")).size() > 0);
    await(db->close());
    // After the close the file alone holds everything: a plain copy of it, without any log.
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral("-wal")));
    testing::DiskTemporaryDir other;
    // Only the main file is copied. Had the close left any of the five rows in the log, the count
    // in the copy would fall short.
    ASSERT_TRUE(QFile::copy(path(), other.filePath(QStringLiteral("user.sqlite"))));
    auto copy = open(other.path());
    EXPECT_EQ(integer(*copy, QStringLiteral("SELECT COUNT(*) FROM bookmark_sets")), 5);
    EXPECT_EQ(opening_->damagedCopy, QString());
}

// A child process commits transactions of four rows in a loop and reports each commit on a
// pipe; it is killed at a random moment and the file is opened again through the program's own
// open. Every reported transaction must be there whole, the one in flight either whole or
// absent, and the file sound.
TEST_F(UserFileTest, EveryCommitSurvivesAKilledWriter) {
    {
        // Creates the file and its tables before the first fork. The child opens without the
        // create flag and needs the outbox table, and no SQLite connection may be carried across a
        // fork.
        auto db = open();
        await(db->countBookmarkSets());
        await(db->close());
    }
    // Encoded before the fork, so the child only passes ready bytes to SQLite.
    const QByteArray file = path().toUtf8();
    // The seed is put in the trace, so the delays of a failing run can be drawn again.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 4000);
    // Transaction numbers continue from one trial to the next, so each trial also checks again
    // what all earlier ones committed.
    int next = 0;
    for (int trial = 0; trial < 100; ++trial) {
        SCOPED_TRACE(trial);
        const int first = next;
        // The moment is random within the writing: after the first commit, however slow the
        // machine is to start the child.
        const testing::KilledChild run = testing::killAfterFirstReport(
            [&](int reportEnd) {
                const pid_t child = fork();
                if (child != 0) return child;
                // Only the C library and SQLite here: the child of a threaded process.
                sqlite3* handle = nullptr;
                // The child leaves through _exit, which skips the exit handlers and stream buffers
                // inherited from the parent. The codes tell the causes apart: 2 for the open, 4
                // for a transaction and 3 for the report.
                if (sqlite3_open_v2(file.constData(), &handle, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) _exit(2);
                sqlite3_busy_timeout(handle, 2000);
                // This setting belongs to the connection and is not stored in the file, unlike WAL
                // mode, so the child has to set it itself. With it a commit is not synced to disk
                // at once, but it has reached the operating system and so outlives the killed
                // process.
                sqlite3_exec(handle, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
                char payload[301];
                memset(payload, 'p', 300);
                payload[300] = 0;
                for (std::int32_t n = first;; ++n) {
                    // Four inserts of about 410 characters each, plus BEGIN and COMMIT, come to
                    // roughly 1,650 characters, which fits. A longer payload or more rows would
                    // need a larger buffer.
                    char sql[2048];
                    int at = snprintf(sql, sizeof sql, "BEGIN;");
                    for (int k = 0; k < 4; ++k)
                        at += snprintf(sql + at, sizeof sql - at,
                                       "INSERT INTO outbox (table_name, row_id, op, payload, created_at) VALUES "
                                       "('kill', '%d-%d', 'upsert', '%s', 1);",
                                       n, k, payload);
                    snprintf(sql + at, sizeof sql - at, "COMMIT;");
                    if (sqlite3_exec(handle, sql, nullptr, nullptr, nullptr) != SQLITE_OK) _exit(4);
                    // The number is written only after COMMIT has succeeded, so a reported
                    // transaction is known to be committed. So few bytes go into a pipe in one
                    // piece, and the kill cannot leave half a number.
                    if (write(reportEnd, &n, sizeof n) != sizeof n) _exit(3);
                }
            },
            static_cast<useconds_t>(delayUs(random)));
        ASSERT_TRUE(run.started && run.killed) << "the writer ended by itself with " << WEXITSTATUS(run.status);
        const std::optional<int> lastReported = run.lastReport;

        auto db = open();
        std::map<int, int> rowsOf;
        // A row_id such as "17-2" is row 2 of transaction 17, so rows are counted by the part
        // before the dash.
        for (const sql::ResultRow& row :
             await(db->customSelect(QStringLiteral("SELECT row_id FROM outbox WHERE table_name = 'kill' AND id > 0"))))
            ++rowsOf[row.values().at(0).text().section(QLatin1Char('-'), 0, 0).toInt()];
        for (const auto& [number, count] : rowsOf) EXPECT_EQ(count, 4) << "transaction " << number << " half there";
        // The map is sorted, so its last key is the highest transaction found. Numbers start at 0,
        // so transactions 0 to 41 give 42 entries and present = 41; if 17 were lost, 41 entries
        // would face an expected 42. With no rows, -1 makes the expected size 0.
        const int present = rowsOf.empty() ? -1 : rowsOf.rbegin()->first;
        EXPECT_EQ(static_cast<int>(rowsOf.size()), present + 1) << "a committed transaction is missing";
        EXPECT_GE(present, *lastReported);
        // The one in flight when the kill came may have committed before it was reported.
        EXPECT_LE(present, *lastReported + 1);
        EXPECT_GE(present, first);
        EXPECT_EQ(text(*db, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        await(db->close());
        // Continues after the highest transaction found, not the highest reported. Using the
        // number of an unreported commit again would put eight rows under it and fail the next
        // trial.
        next = present + 1;
        // The trials share one file, so a loss found once would be found again in each later
        // trial.
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_EQ(opening_->damagedCopy, QString());
}

TEST_F(UserFileTest, CopyHoldsEveryCommittedTransactionOfTheLogAndNoneOpen) {
    {
        auto db = open();
        await(db->countBookmarkSets());
        await(db->close());
    }
    RawDatabase writer(path());
    // Without automatic checkpoints the commits below stay in the log, where a copy of the main
    // file alone misses them.
    writer.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
    for (int i = 0; i < 20; ++i)
        writer.exec(QStringLiteral("INSERT INTO bookmark_sets (name, color, surah, ayah, page, updated_at) VALUES "
                                   "('committed %1', 1, 1, 1, 1, 1)")
                        .arg(i));
    // The transaction stays open while the copy is made. The writer then holds the write lock, so
    // the copy has to work by reading alone.
    writer.exec(
        QStringLiteral("BEGIN; INSERT INTO bookmark_sets (name, color, surah, ayah, page, updated_at) VALUES "
                       "('open', 1, 1, 1, 1, 1)"));
    ASSERT_GT(QFileInfo(path() + QStringLiteral("-wal")).size(), 0);

    testing::DiskTemporaryDir copies;
    const QString plain = copies.filePath(QStringLiteral("plain/user.sqlite"));
    const QString copied = copies.filePath(QStringLiteral("copied/user.sqlite"));
    QDir().mkpath(QFileInfo(plain).absolutePath());
    QDir().mkpath(QFileInfo(copied).absolutePath());
    ASSERT_TRUE(QFile::copy(path(), plain));  // what a copy of the file alone would keep
    auto db = open();
    await(db->run([copied](sql::SqliteConnection& connection) { copyOpenDatabase(connection, copied); }));
    EXPECT_FALSE(QFileInfo::exists(copied + QStringLiteral(".part")));
    // Rolled back only now, so the row was pending for the whole copy.
    writer.exec(QStringLiteral("ROLLBACK"));

    const QString count = QStringLiteral("SELECT COUNT(*) FROM bookmark_sets WHERE name LIKE 'committed %'");
    // The control for the next check: the plain copy has none of the committed rows, so the 20
    // found in the other copy can only have come through the log.
    EXPECT_EQ(integer(*open(QFileInfo(plain).absolutePath()), count), 0) << "the test's rows were not in the log";
    auto copy = open(QFileInfo(copied).absolutePath());
    EXPECT_EQ(integer(*copy, count), 20);
    EXPECT_EQ(integer(*copy, QStringLiteral("SELECT COUNT(*) FROM bookmark_sets WHERE name = 'open'")), 0);
    EXPECT_EQ(text(*copy, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
}

TEST_F(UserFileTest, UpgradeBackupHoldsWhatLivedOnlyInTheLog) {
    // A version-11 file whose last commits are still in its log, as a killed program leaves it.
    testing::DiskTemporaryDir origin;
    const QString source = origin.filePath(QStringLiteral("user.sqlite"));
    {
        RawDatabase old(source);
        old.exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0;"));
        old.exec(
            QStringLiteral("CREATE TABLE bookmark_sets (id INTEGER PRIMARY KEY AUTOINCREMENT, name TEXT NOT NULL, "
                           "color INTEGER NOT NULL, surah INTEGER NOT NULL, ayah INTEGER NOT NULL, page INTEGER "
                           "NOT NULL, sort_order INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL, kind "
                           "TEXT NULL, uuid TEXT NULL, look TEXT NULL, material TEXT NULL)"));
        old.exec(QStringLiteral("PRAGMA user_version = 11"));
        old.exec(
            QStringLiteral("INSERT INTO bookmark_sets (name, color, surah, ayah, page, updated_at) VALUES "
                           "('from the log', 1, 1, 1, 1, 1)"));
        // Copied while the old handle is still open, because closing it would fold the log in and
        // delete it. Only the file and its log are taken; SQLite rebuilds its shared index from
        // the log at the next open.
        ASSERT_TRUE(QFile::copy(source, path()));
        ASSERT_TRUE(QFile::copy(source + QStringLiteral("-wal"), path() + QStringLiteral("-wal")));
    }
    auto db = open();
    EXPECT_EQ(await(db->countBookmarkSets()), 1);
    await(db->close());
    const QString backup = UserDatabase::backupPathFor(path(), 11);
    ASSERT_TRUE(QFileInfo::exists(backup));
    // Read through a raw handle, so the backup is seen as it was written and no upgrade runs on
    // it.
    RawDatabase copy(backup);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(copy.handle, "SELECT name FROM bookmark_sets", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "from the log");
    // The text pointer is valid only until here, and the statement has to be gone before the
    // handle closes.
    sqlite3_finalize(statement);
}

// A sound user.sqlite with enough rows to span several pages, its log folded in.
QByteArray soundFileBytes(const QString& folder) {
    const QString file = QDir(folder).filePath(QStringLiteral("sound.sqlite"));
    {
        // The inner block closes the handle before the bytes are read.
        RawDatabase raw(file);
        raw.exec(QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT); PRAGMA user_version = 12;"));
        // 400 rows of 200 characters make about 80,000 bytes, or some 20 pages of 4096, well above
        // the 8 pages the caller asks for.
        raw.exec(
            QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400) "
                           "INSERT INTO t SELECT i, printf('%0200d', i) FROM n"));
    }
    return testing::readFileBytes(file);
}

TEST_F(UserFileTest, DamagedFileIsKeptAsideAndAFreshOneStarted) {
    testing::DiskTemporaryDir scratch;
    const QByteArray sound = soundFileBytes(scratch.path());
    // The overwritten range ends at 6 * 4096 and the cut lies just past 3 * 4096, so both must
    // fall inside the file.
    ASSERT_GT(sound.size(), 8 * 4096);
    QByteArray torn = sound;
    // Overwrites the third to the sixth page. The first page, with the file header, stays whole,
    // so the file still looks like a database until its pages are read.
    for (qsizetype i = 2 * 4096; i < 6 * 4096; ++i) torn[i] = static_cast<char>(0x5a);

    const struct {
        const char* name;
        QByteArray bytes;
        QByteArray log;  // a "-wal" file beside it, or none
        // Whether the open has to set the file aside. An empty file is not damaged: SQLite takes
        // it for a new database.
        bool damaged;
    } cases[] = {
        {"text instead of a database", QByteArray("these are notes, not a database\n").repeated(300), {}, true},
        {"header intact, pages in the middle overwritten", torn, {}, true},
        {"cut off after a few pages", sound.left(3 * 4096 + 100), {}, true},
        {"not a database, with a log beside it", QByteArray(8192, '\x01'), QByteArray(5000, '\x02'), true},
        {"empty file", QByteArray(), {}, false},
        {"sound file", sound, {}, false},
    };
    // A date and a time, then a counter if the name was taken, as in
    // "user.sqlite.damaged-20260102-030405-2".
    const QRegularExpression keptName(QStringLiteral("^user\\.sqlite\\.damaged-\\d{8}-\\d{6}(-\\d+)?$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the database, log and kept copies of the previous case, which would otherwise be
        // found by this one.
        for (const QString& name : QDir(dir_.path()).entryList(QDir::Files)) QFile::remove(dir_.filePath(name));
        testing::writeFileBytes(path(), c.bytes);
        if (!c.log.isEmpty()) testing::writeFileBytes(path() + QStringLiteral("-wal"), c.log);
        *opening_ = {};

        auto db = open();
        EXPECT_EQ(text(*db, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
        const QString kept = opening_->damagedCopy;
        if (!c.damaged) {
            EXPECT_EQ(kept, QString());
            EXPECT_EQ(QDir(dir_.path()).entryList({QStringLiteral("*.damaged-*")}, QDir::Files), QStringList());
            // The table t exists only in the sound file, so finding it shows that the file was
            // used as it stood and not replaced.
            EXPECT_EQ(integer(*db, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name = 't'")),
                      c.bytes.isEmpty() ? 0 : 1);
            await(db->close());
            continue;
        }
        EXPECT_EQ(await(db->countBookmarkSets()), 0);
        await(db->close());
        ASSERT_FALSE(kept.isEmpty());
        EXPECT_EQ(QFileInfo(kept).absolutePath(), QFileInfo(path()).absolutePath());
        EXPECT_TRUE(keptName.match(QFileInfo(kept).fileName()).hasMatch()) << kept.toStdString();
        EXPECT_EQ(testing::readFileBytes(kept), c.bytes);
        // The log is kept under the copy's name with the same "-wal" ending, so the two still
        // belong together. Cases without a log expect empty bytes here.
        EXPECT_EQ(testing::readFileBytes(kept + QStringLiteral("-wal")), c.log);
        // The new file has every table, and the next start finds nothing more to report.
        auto again = open();
        *opening_ = {};
        // Leaves out SQLite's own tables, such as the one behind AUTOINCREMENT. The expected
        // number has to follow the schema whenever a table is added or dropped.
        EXPECT_EQ(integer(*again, QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND "
                                                 "name NOT LIKE 'sqlite_%'")),
                  25);
        EXPECT_EQ(opening_->damagedCopy, QString());
        await(again->close());

        const UserFacingError notice = UserDatabase::damagedFileNotice(kept);
        EXPECT_TRUE(notice.english().contains(QLatin1String("could not be opened")));
        EXPECT_TRUE(notice.english().contains(QDir::toNativeSeparators(kept)));
        EXPECT_TRUE(notice.arabic().contains(QDir::toNativeSeparators(kept)));
    }
}

// A folder where the file belongs made every statement fail with "unable to open database
// file" at every start; it goes aside whole, like a damaged file, with the same notice.
TEST_F(UserFileTest, AFolderAtTheNameIsKeptAsideAndAFreshFileStarted) {
    // Makes a folder under the very name of the database file; the file inside it later shows that
    // the folder was moved with its contents.
    QDir().mkpath(path());
    testing::writeFileBytes(path() + QStringLiteral("/inside.txt"), "kept");
    auto db = open();
    EXPECT_EQ(await(db->countBookmarkSets()), 0);
    await(db->close());
    const QString kept = opening_->damagedCopy;
    ASSERT_FALSE(kept.isEmpty());
    EXPECT_TRUE(kept.startsWith(path() + QStringLiteral(".damaged-"))) << kept.toStdString();
    EXPECT_EQ(testing::readFileBytes(kept + QStringLiteral("/inside.txt")), "kept");
    EXPECT_TRUE(QFileInfo(path()).isFile());
    EXPECT_TRUE(UserDatabase::damagedFileNotice(kept).english().contains(QDir::toNativeSeparators(kept)));

    *opening_ = {};
    auto again = open();
    EXPECT_EQ(await(again->addBookmarkSet(QStringLiteral("b"), 1, 1, 1, 1)), 1);
    EXPECT_EQ(opening_->damagedCopy, QString());
    await(again->close());
}

TEST_F(UserFileTest, KeptNamesNeverOverwriteAnEarlierCopy) {
    const QDateTime at(QDate(2026, 1, 2), QTime(3, 4, 5));
    const QString first = damagedCopyPath(path(), at);
    EXPECT_EQ(first, path() + QStringLiteral(".damaged-20260102-030405"));
    testing::writeFileBytes(first, "earlier");
    // The name for this second is taken now, so a counter is added, starting at 2.
    EXPECT_EQ(damagedCopyPath(path(), at), first + QStringLiteral("-2"));
}

}  // namespace
}  // namespace norvex
