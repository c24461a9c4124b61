/*
 * Writes small glyph files to a temporary directory and checks how the glyph database opens and
 * reads them. A file is created over a plain connection with its table, rows and stored version,
 * then opened through AyahInfoDatabase, where opening succeeds and problems with the version or
 * the table surface at the queries. The tests also check that reading leaves the file unchanged,
 * that writes and functions called from the file's own schema are refused, and that a closed
 * database rejects queries.
 */
#include "core/db/glyph/ayah_info_database.h"
#include "core/db/sql/table_info.h"
#include "fixtures/db/content_fixture.h"
#include "support/test_files.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>

namespace norvex {
namespace {

using testing::await;

// Opens read-only, so looking at the version cannot alter the file under test.
qint64 storedVersionOf(const QString& path) {
    return sql::SqliteConnection::open(path, {sql::OpenMode::readOnly, false})->userVersion();
}

class GlyphDatabaseTest : public ::testing::Test {
protected:
    // A glyph file as a page pack carries it: the glyphs table and the given stored version.
    QString makeFile(qint64 userVersion, bool withTable = true) {
        // The name holds both arguments, so one test can make several files side by side.
        // Repeating the same arguments within a test would address the same file.
        const QString path = dir_.filePath(QStringLiteral("ayahinfo-%1-%2.db").arg(userVersion).arg(withTable));
        auto connection = sql::SqliteConnection::open(path);
        if (withTable) {
            connection->executeScript(sql::tableInfo<glyphsTableDecl>().createTableSql());
            // The second field is the page: two glyphs on page 5 and one on page 6.
            sql::insertRows(*connection, QList<GlyphRow>{{1, 5, 1, 2, 1, 1, 100, 200, 10, 40},
                                                         {2, 5, 1, 2, 1, 2, 50, 90, 10, 40},
                                                         {3, 6, 1, 2, 2, 1, 10, 20, 30, 40}});
        }
        connection->setUserVersion(userVersion);
        return path;
    }

    // Not static, so each test starts with an empty directory.
    QTemporaryDir dir_;
};

TEST_F(GlyphDatabaseTest, StoredVersionZeroReadsAsOneWithoutTouchingTheFile) {
    const QString path = makeFile(0);
    const QByteArray before = testing::readFileBytes(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    auto db = AyahInfoDatabase::open(path);
    const QList<GlyphRow> glyphs = await(db->page(5));
    ASSERT_EQ(glyphs.size(), 2);
    EXPECT_EQ(glyphs[0], (GlyphRow{1, 5, 1, 2, 1, 1, 100, 200, 10, 40}));
    EXPECT_TRUE(await(db->page(7)).isEmpty());
    // Closing comes before the comparisons, so that a write made on closing would show up too.
    await(db->close());
    EXPECT_EQ(testing::readFileBytes(path), before);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_EQ(storedVersionOf(path), 0);
}

TEST_F(GlyphDatabaseTest, VersionOneOpensAndOtherVersionsFailEveryQuery) {
    EXPECT_EQ(await(AyahInfoDatabase::open(makeFile(1))->page(6)).size(), 1);
    auto newer = AyahInfoDatabase::open(makeFile(2));
    // The second attempt shows that the failure stays: a rejected version does not become usable
    // after the first error.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            await(newer->page(5));
            FAIL() << "expected a failure";
        } catch (const StateError& error) {
            EXPECT_TRUE(error.message().contains(QLatin1String("without a migration"))) << error.what();
        }
    }
}

TEST_F(GlyphDatabaseTest, FileWithoutTheTableFailsTheQuery) {
    // The stored version 1 is accepted, so it is the missing table that makes the query fail.
    EXPECT_THROW(await(AyahInfoDatabase::open(makeFile(1, false))->page(1)), sql::SqliteError);
}

TEST_F(GlyphDatabaseTest, DownloadedFileIsOpenedReadOnlyUntrustedAndDefensive) {
    const QString path = makeFile(1);
    auto db = AyahInfoDatabase::open(path);
    EXPECT_THROW(await(db->customStatement(QStringLiteral("DELETE FROM glyphs"))), sql::SqliteError);
    const auto settings = await(db->run([](sql::SqliteConnection& c) {
        int defensive = -1;
        int trusted = -1;
        // Passing -1 leaves the setting as it is and writes its current value to the variable.
        sqlite3_db_config(c.handle(), SQLITE_DBCONFIG_DEFENSIVE, -1, &defensive);
        sqlite3_db_config(c.handle(), SQLITE_DBCONFIG_TRUSTED_SCHEMA, -1, &trusted);
        return std::pair<int, int>(defensive, trusted);
    }));
    EXPECT_EQ(settings.first, 1);
    EXPECT_EQ(settings.second, 0);
    // The refused delete above has left both glyphs of page 5 readable.
    EXPECT_EQ(await(db->page(5)).size(), 2);
}

TEST_F(GlyphDatabaseTest, SchemaFunctionsOfAnUntrustedFileDoNotRun) {
    // A crafted pack whose view calls an application function: with the schema untrusted the
    // function may not run from inside the schema.
    const QString path = dir_.filePath(QStringLiteral("crafted.db"));
    {
        auto connection = sql::SqliteConnection::open(path);
        connection->executeScript(sql::tableInfo<glyphsTableDecl>().createTableSql());
        // SQLite does not look up the function when it creates the view, so this works before
        // app_probe exists.
        connection->executeScript(QStringLiteral("CREATE VIEW probe AS SELECT app_probe() AS v;"));
        connection->setUserVersion(1);
    }
    auto db = AyahInfoDatabase::open(path);
    auto called = std::make_shared<std::atomic<int>>(0);
    await(db->run([called](sql::SqliteConnection& c) {
        // The function is registered on the database's own connection, because SQLite functions
        // belong to a single connection.
        c.createFunction(QStringLiteral("app_probe"), 0, [called](const sql::SqlValues&) {
            ++*called;
            return sql::SqlValue(1);
        });
        return 0;
    }));
    EXPECT_THROW(await(db->customSelect(QStringLiteral("SELECT v FROM probe"))), sql::SqliteError);
    // The count shows that the function body was never entered, which the exception alone would
    // not prove.
    EXPECT_EQ(called->load(), 0);
}

TEST_F(GlyphDatabaseTest, ClosedDatabaseRefusesQueries) {
    auto db = AyahInfoDatabase::open(makeFile(1));
    EXPECT_EQ(&db->glyphs(), &db->glyphs());
    EXPECT_EQ(db->glyphs().actualTableName(), QLatin1String("glyphs"));
    EXPECT_EQ(db->allSchemaEntities().size(), 1);
    await(db->close());
    // A closed database reports a StateError, not the SqliteError of a failed statement.
    EXPECT_THROW(await(db->page(5)), StateError);
}

}  // namespace
}  // namespace norvex
