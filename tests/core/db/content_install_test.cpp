/*
 * Exercises the installation of the content database on real files, with the assets in one
 * temporary folder and the installed copy in another. The tests write a split database with its
 * manifest, install or open it, and then inspect the copy and its `.stamp`, `.tmp` and `.lock`
 * neighbours. `installContentDatabaseNow` returns true when it copied and false when the present
 * copy was current; `openContentDatabase` installs, verifies and opens, and can fall back on an
 * older copy. `writeAssets` has to run before `stampText`, which uses the digest recorded by it.
 */
#include "core/db/content/content_install.h"
#include "core/db/content/content_queries.h"
#include "core/json/json.h"
#include "fixtures/db/content_fixture.h"
#include "support/test_files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <optional>

namespace norvex {
namespace {

using testing::await;

// A small content database file's bytes, with one surah of `verses` verses.
QByteArray fixtureDatabaseBytes(const QString& dir, qint64 verses, int userVersion = kContentSchemaVersion) {
    // Verse count and version are both in the name, so fixtures that differ in either get separate
    // files in the same folder.
    const QString path = dir + QStringLiteral("/build-%1-%2.db").arg(verses).arg(userVersion);
    testing::ContentFixture fixture(path);
    fixture.addSurahWithVerses(1, verses, 1, 1);
    fixture.connection().setUserVersion(userVersion);
    // The bytes are read only after `finish()`, so they include the rows and the user version set
    // above.
    return testing::readFileBytes(fixture.finish());
}

class ContentDatabaseInstallTest : public ::testing::Test {
protected:
    // The `nested` folder does not exist yet, so a first install also has to create the folder of
    // its target.
    void SetUp() override {
        ASSERT_TRUE(root_.isValid());
        ASSERT_TRUE(support_.isValid());
        dbPath_ = support_.filePath(QStringLiteral("nested/content.db"));
    }

    // Writes the database into the assets as three parts with a manifest; `sha256` and
    // `bytes` default to the true values.
    void writeAssets(const QByteArray& database, std::optional<QString> sha256 = {}, std::optional<qint64> bytes = {},
                     QList<QByteArray> parts = {}) {
        // Without explicit parts the database is cut in three and the last part takes the
        // remainder: 10 bytes would become 3, 3 and 4.
        if (parts.isEmpty()) {
            const qsizetype third = database.size() / 3;
            parts = {database.left(third), database.mid(third, third), database.mid(2 * third)};
        }
        // The manifest lists the parts in the order in which they must be joined.
        Json names = Json::array();
        for (int i = 0; i < parts.size(); ++i) {
            const QString name = QStringLiteral("content.db.part%1").arg(i);
            testing::writeFileBytes(root_.filePath(QStringLiteral("assets/content_db/") + name), parts[i]);
            names.push_back(name.toStdString());
        }
        // Digest and length describe `database`, not `parts`. A test can therefore pass parts that
        // do not add up to what the manifest promises.
        Json manifest = Json::object();
        manifest["sha256"] =
            sha256.value_or(QString::fromLatin1(QCryptographicHash::hash(database, QCryptographicHash::Sha256).toHex()))
                .toStdString();
        manifest["parts"] = names;
        manifest["bytes"] = bytes.value_or(database.size());
        testing::writeFileBytes(root_.filePath(QStringLiteral("assets/content_db/manifest.json")), dumpJson(manifest));
        // Keeps the digest the manifest claims, even when a test passed one that does not fit the
        // data, since the stamp is built from the claimed one.
        manifestSha_ = QString::fromStdString(manifest["sha256"].get<std::string>());
    }

    AssetBundle assets() const { return AssetBundle(root_.path()); }
    QString stampPath() const { return dbPath_ + QStringLiteral(".stamp"); }
    QString tmpPath() const { return dbPath_ + QStringLiteral(".tmp"); }
    QString lockPath() const { return dbPath_ + QStringLiteral(".lock"); }
    // The stamp of the assets written last, for a copy of `bytes` bytes.
    QByteArray stampText(qint64 bytes) const {
        // The stamp is the letter s, the digest in hex, a line break and the length in decimal.
        // Without the letter or the length it does not count as current.
        return (QStringLiteral("s") + manifestSha_ + QLatin1Char('\n') + QString::number(bytes)).toUtf8();
    }

    // Installs a first database and returns its bytes.
    QByteArray installFirst() {
        const QByteArray first = fixtureDatabaseBytes(root_.path(), 3);
        writeAssets(first);
        EXPECT_TRUE(installContentDatabaseNow(assets(), dbPath_));
        return first;
    }

    // Compares the whole message of any NorvexError. An exception of another type is not caught
    // here and fails the test by itself.
    void expectFailure(const QString& message) {
        try {
            installContentDatabaseNow(assets(), dbPath_);
            ADD_FAILURE() << "expected " << message.toStdString();
        } catch (const NorvexError& error) {
            EXPECT_EQ(error.message(), message);
        }
    }

    QTemporaryDir root_;
    QTemporaryDir support_;
    QString dbPath_;
    QString manifestSha_;
};

TEST_F(ContentDatabaseInstallTest, FreshInstallJoinsThePartsAndWritesTheStamp) {
    const QByteArray database = fixtureDatabaseBytes(root_.path(), 4);
    writeAssets(database);
    // Takes the asynchronous entry point, while most other tests call the blocking one directly.
    EXPECT_TRUE(await(installContentDatabase(assets(), dbPath_)));
    EXPECT_EQ(testing::readFileBytes(dbPath_), database);
    EXPECT_EQ(testing::readFileBytes(stampPath()), stampText(database.size()));
    EXPECT_FALSE(QFileInfo::exists(tmpPath()));
}

// A current stamp must mean that no file is touched: the modification time stays, and so does a
// `-wal` file that a real copy would have deleted.
TEST_F(ContentDatabaseInstallTest, UnchangedStampSkipsTheCopy) {
    installFirst();
    const QDateTime before = QFileInfo(dbPath_).lastModified();
    testing::writeFileBytes(dbPath_ + QStringLiteral("-wal"), "keep");  // untouched when nothing is copied
    EXPECT_FALSE(installContentDatabaseNow(assets(), dbPath_));
    EXPECT_EQ(QFileInfo(dbPath_).lastModified(), before);
    EXPECT_TRUE(QFileInfo::exists(dbPath_ + QStringLiteral("-wal")));
}

// A `-wal` or `-shm` file belongs to the database it was written for, so neither may remain beside
// a replaced file. Six verses instead of three give the new build another digest, which outdates
// the stamp.
TEST_F(ContentDatabaseInstallTest, ChangedBuildReplacesTheDatabaseAndDropsStaleLogs) {
    installFirst();
    testing::writeFileBytes(dbPath_ + QStringLiteral("-wal"), "stale log");
    testing::writeFileBytes(dbPath_ + QStringLiteral("-shm"), "stale shm");
    const QByteArray second = fixtureDatabaseBytes(root_.path(), 6);
    writeAssets(second);
    EXPECT_TRUE(installContentDatabaseNow(assets(), dbPath_));
    EXPECT_EQ(testing::readFileBytes(dbPath_), second);
    EXPECT_EQ(testing::readFileBytes(stampPath()), stampText(second.size()));
    EXPECT_FALSE(QFileInfo::exists(dbPath_ + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(dbPath_ + QStringLiteral("-shm")));
}

TEST_F(ContentDatabaseInstallTest, MissingOrDifferentStampOrDatabaseCopiesAgain) {
    // Each case spoils one thing in a good install. The install must then copy exactly once: true
    // on the first call, false on the second, which also leaves a good state for the next case.
    const struct {
        const char* name;
        std::function<void(const QString& db, const QString& stamp, const QString& sha)> spoil;
    } cases[] = {
        {"stamp with a line break",
         [](auto&, const QString& stamp, const QString& sha) {
             // The digest is right and the line break is there, but no length follows it.
             testing::writeFileBytes(stamp, (QStringLiteral("s") + sha + QLatin1Char('\n')).toUtf8());
         }},
        {"stamp of an older build, without the size",
         [](auto&, const QString& stamp, const QString& sha) {
             testing::writeFileBytes(stamp, (QStringLiteral("s") + sha).toUtf8());
         }},
        {"database cut short under its stamp",
         [](const QString& db, auto&, auto&) {
             // The stamp still fits the assets here; only the real file length, 100 bytes short of
             // the recorded one, gives the damage away.
             QFile file(db);
             ASSERT_TRUE(file.resize(file.size() - 100));
         }},
        {"stamp without its letter",
         [](auto&, const QString& stamp, const QString& sha) { testing::writeFileBytes(stamp, sha.toUtf8()); }},
        {"stamp deleted", [](auto&, const QString& stamp, auto&) { QFile::remove(stamp); }},
        {"database deleted", [](const QString& db, auto&, auto&) { QFile::remove(db); }},
    };
    const QByteArray database = installFirst();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil(dbPath_, stampPath(), manifestSha_);
        EXPECT_TRUE(installContentDatabaseNow(assets(), dbPath_));
        EXPECT_EQ(testing::readFileBytes(dbPath_), database);
        EXPECT_FALSE(installContentDatabaseNow(assets(), dbPath_));
    }
}

TEST_F(ContentDatabaseInstallTest, BadCopiesFailAndLeaveTheOldDatabaseAndStamp) {
    const QByteArray old = installFirst();
    const QByteArray oldStamp = testing::readFileBytes(stampPath());
    const QByteArray next = fixtureDatabaseBytes(root_.path(), 8);
    const QString nextSha = QString::fromLatin1(QCryptographicHash::hash(next, QCryptographicHash::Sha256).toHex());
    // XOR with a nonzero value is certain to change the byte, and the length stays the same, so a
    // length check cannot notice it and the digest has to.
    QByteArray damaged = next;
    damaged[damaged.size() / 2] = static_cast<char>(damaged[damaged.size() / 2] ^ 0x5a);

    const struct {
        const char* name;
        std::function<void()> assets;
        QString message;
    } cases[] = {
        {"truncated part",
         [&] {
             // The parts hold 150 bytes in total, while the manifest promises the full length and
             // digest of `next`.
             writeAssets(next, nextSha, next.size(), {next.left(100), next.mid(100, 50)});
         },
         QStringLiteral("content.db: incomplete copy")},
        {"bytes of the manifest wrong", [&] { writeAssets(next, nextSha, next.size() + 1); },
         QStringLiteral("content.db: incomplete copy")},
        {"same-length damaged part", [&] { writeAssets(damaged, nextSha); },
         QStringLiteral("content.db: damaged copy")},
        {"part missing from the assets",
         [&] {
             // The manifest still names part1 after its removal, so the failure comes from loading
             // the asset, before there is a complete copy to check.
             writeAssets(next);
             QFile::remove(root_.filePath(QStringLiteral("assets/content_db/content.db.part1")));
         },
         QStringLiteral("Unable to load asset: assets/content_db/content.db.part1")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's files, so that no old part can stand in for one that is meant
        // to be missing or short.
        QDir(root_.filePath(QStringLiteral("assets/content_db"))).removeRecursively();
        c.assets();
        expectFailure(c.message);
        // Whatever went wrong, the earlier database and its stamp must be byte for byte the same
        // and the temporary file gone; otherwise a failed update would cost the user a working
        // copy.
        EXPECT_EQ(testing::readFileBytes(dbPath_), old);
        EXPECT_EQ(testing::readFileBytes(stampPath()), oldStamp);
        EXPECT_FALSE(QFileInfo::exists(tmpPath()));
    }
}

TEST_F(ContentDatabaseInstallTest, ManifestThatIsNotAnObjectFails) {
    testing::writeFileBytes(root_.filePath(QStringLiteral("assets/content_db/manifest.json")), "[1, 2]");
    EXPECT_THROW(installContentDatabaseNow(assets(), dbPath_), TypeError);
    // This manifest is an object, but the part name is a number, which must fail with the same
    // error type as a manifest that is a list.
    testing::writeFileBytes(root_.filePath(QStringLiteral("assets/content_db/manifest.json")),
                            R"({"sha256": "x", "parts": [1], "bytes": 1})");
    EXPECT_THROW(installContentDatabaseNow(assets(), dbPath_), TypeError);
    EXPECT_FALSE(QFileInfo::exists(dbPath_));
}

TEST_F(ContentDatabaseInstallTest, LeftoverTemporaryFileIsOverwritten) {
    const QByteArray database = fixtureDatabaseBytes(root_.path(), 2);
    writeAssets(database);
    // If the copy were appended to this leftover, the filler would show up in the byte comparison
    // below.
    testing::writeFileBytes(tmpPath(), QByteArray(100000, 'x'));
    EXPECT_TRUE(installContentDatabaseNow(assets(), dbPath_));
    EXPECT_EQ(testing::readFileBytes(dbPath_), database);
    EXPECT_FALSE(QFileInfo::exists(tmpPath()));
}

TEST_F(ContentDatabaseInstallTest, SecondStartWaitsForTheLockAndThenFindsTheCopyCurrent) {
    const QByteArray database = fixtureDatabaseBytes(root_.path(), 2);
    writeAssets(database);
    // QLockFile does not create folders, so the folder must exist before the lock is taken by
    // hand.
    QDir().mkpath(QFileInfo(dbPath_).absolutePath());
    QLockFile held(dbPath_ + QStringLiteral(".lock"));
    ASSERT_TRUE(held.lock());
    // This start runs in the background and meets a lock held by another QLockFile object, just as
    // a second process would.
    QFuture<bool> waiting = installContentDatabase(assets(), dbPath_);
    // Gives the background install time to reach the lock. One that ignored the lock would be
    // likely to have finished or left files by now.
    QThread::msleep(300);
    EXPECT_FALSE(waiting.isFinished());
    EXPECT_FALSE(QFileInfo::exists(dbPath_));
    EXPECT_FALSE(QFileInfo::exists(tmpPath()));
    // Meanwhile the holder completes its install; the waiting start then has nothing to do.
    testing::writeFileBytes(dbPath_, database);
    // The stamp has to be complete before the unlock. A waiter that found the database without it
    // would copy again and return true.
    testing::writeFileBytes(stampPath(), stampText(database.size()));
    held.unlock();
    EXPECT_FALSE(await(waiting));
    EXPECT_EQ(testing::readFileBytes(dbPath_), database);
}

TEST_F(ContentDatabaseInstallTest, LockLeftByADeadProcessDoesNotBlock) {
    const QByteArray database = fixtureDatabaseBytes(root_.path(), 2);
    writeAssets(database);
    // The first line of a QLockFile is the owner's process id. This one is higher than Linux hands
    // out, so no running process can match it and the lock counts as stale.
    testing::writeFileBytes(dbPath_ + QStringLiteral(".lock"), "2147480000\nnorvex\n\n");
    EXPECT_TRUE(installContentDatabaseNow(assets(), dbPath_));
    EXPECT_EQ(testing::readFileBytes(dbPath_), database);
}

TEST_F(ContentDatabaseInstallTest, OpenedDatabaseAnswersWithoutWritingAndRefusesWrites) {
    const QByteArray database = fixtureDatabaseBytes(root_.path(), 3);
    writeAssets(database);
    auto db = await(openContentDatabase(assets(), support_.path()));
    const QString path = support_.filePath(QStringLiteral("content.db"));
    // Taken after opening, so the comparison at the end covers the query, the refused delete and
    // the close.
    const QDateTime modified = QFileInfo(path).lastModified();
    EXPECT_EQ(await(content::allVerses(*db)).size(), 3);
    try {
        await(db->customStatement(QStringLiteral("DELETE FROM ayah")));
        FAIL() << "a write went through";
    } catch (const sql::SqliteError& error) {
        EXPECT_EQ(error.code(), 8 /* SQLITE_READONLY */) << error.what();
    }
    await(db->close());
    EXPECT_EQ(testing::readFileBytes(path), database);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral("-wal")));
}

TEST_F(ContentDatabaseInstallTest, WrongUserVersionIsCopiedAgainOnceThenFailsClearly) {
    const QByteArray good = fixtureDatabaseBytes(root_.path(), 3);
    writeAssets(good);
    const QString path = support_.filePath(QStringLiteral("content.db"));
    EXPECT_TRUE(installContentDatabaseNow(assets(), path));
    // The stamp is left as it was. The install looks at stamp and length, not at the contents, so
    // it is the version check on opening that must notice this file and trigger the new copy.
    testing::writeFileBytes(path, fixtureDatabaseBytes(root_.path(), 3, 16));  // a foreign file under a current stamp
    auto db = await(openContentDatabase(assets(), support_.path()));
    EXPECT_EQ(testing::readFileBytes(path), good);
    EXPECT_EQ(await(content::surahs(*db)).size(), 1);

    // Copying again brings version 16 back, so opening must end with an error and not keep
    // retrying.
    writeAssets(fixtureDatabaseBytes(root_.path(), 3, 16));  // the assets themselves are wrong
    try {
        await(openContentDatabase(assets(), support_.path()));
        FAIL() << "expected a failure";
    } catch (const StateError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("content.db: schema version 16, expected 17"));
    }
}

// `forFile` itself does not report the version; the statements do. The second attempt shows that
// the error persists and that a connection which failed once does not start answering.
TEST_F(ContentDatabaseInstallTest, ConnectionOverAWrongVersionFailsEveryStatement) {
    const QString path = support_.filePath(QStringLiteral("v16.db"));
    testing::writeFileBytes(path, fixtureDatabaseBytes(root_.path(), 1, 16));
    auto db = ContentDatabase::forFile(path);
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            await(content::surahs(*db));
            FAIL() << "expected a failure";
        } catch (const StateError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("content.db: schema version 16, expected 17"));
        }
    }
}

TEST_F(ContentDatabaseInstallTest, ProviderHasNoValueOfItsOwn) {
    ProviderContainer container;
    try {
        container.read(contentDatabaseProvider);
        FAIL() << "expected a failure";
    } catch (const NorvexError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("contentDatabaseProvider not overridden"));
    }
    const QString path = support_.filePath(QStringLiteral("p.db"));
    testing::ContentFixture fixture(path);
    auto db = fixture.open();
    ProviderContainer overridden({overrideValue(contentDatabaseProvider, db)});
    // Compares addresses: the container must hand out the very object it was given, not another
    // database on the same file.
    EXPECT_EQ(&overridden.read(contentDatabaseProvider), db.get());
}

TEST_F(ContentDatabaseInstallTest, DamagedPagesUnderACurrentStampAreCopiedAgainOnce) {
    const QByteArray good = fixtureDatabaseBytes(root_.path(), 2000);
    writeAssets(good);
    const QString path = support_.filePath(QStringLiteral("content.db"));
    // Same length, header intact, pages in the middle overwritten: the stamp still says current.
    QByteArray torn = good;
    // Overwrites 3 * 4096 = 12288 bytes from the middle on. The 2000 verses make the file large
    // enough for this range to lie inside it and to hit pages that `allVerses` reads.
    for (qsizetype i = good.size() / 2; i < good.size() / 2 + 3 * 4096; ++i) torn[i] = static_cast<char>(0x5a);
    // Opening must bring back the good bytes and all verses, and without a start notice, because a
    // successful repair is nothing the user has to be told about.
    const auto expectRepaired = [&] {
        auto db = await(openContentDatabase(assets(), support_.path()));
        EXPECT_EQ(testing::readFileBytes(path), good);
        EXPECT_EQ(await(content::allVerses(*db)).size(), 2000);
        EXPECT_FALSE(db->startNotice().has_value());
        await(db->close());
    };

    // Damaged before its first open: the check of the new copy finds it.
    EXPECT_TRUE(installContentDatabaseNow(assets(), path));
    EXPECT_TRUE(passesQuickCheck(path));
    testing::writeFileBytes(path, torn);
    EXPECT_FALSE(passesQuickCheck(path));
    // Returns false although the file is damaged, since stamp and length still match. The repair
    // therefore depends on the check made when opening.
    EXPECT_FALSE(installContentDatabaseNow(assets(), path));
    expectRepaired();

    // Damaged after its copy was checked: served as it is until a query meets a damaged page,
    // which makes the next start check it and copy it again.
    testing::writeFileBytes(path, torn);
    {
        auto db = await(openContentDatabase(assets(), support_.path()));
        // The torn bytes are still in place after opening, which shows that a copy already checked
        // is not checked again at each start.
        EXPECT_EQ(testing::readFileBytes(path), torn);
        try {
            await(content::allVerses(*db));
            FAIL() << "the damaged pages were not read";
        } catch (const sql::SqliteError& error) {
            EXPECT_EQ(error.code(), 11 /* SQLITE_CORRUPT */) << error.what();
        }
        // Closed before the next open, so that the repair replaces a file this connection no
        // longer uses.
        await(db->close());
    }
    expectRepaired();

    // Assets that are themselves damaged (their digest says so) fail clearly after the one copy.
    writeAssets(torn);
    // With the installed file gone there is no earlier copy to serve, so opening has to report the
    // failure.
    QFile::remove(path);
    try {
        await(openContentDatabase(assets(), support_.path()));
        FAIL() << "expected a failure";
    } catch (const FormatError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("content.db: damaged copy"));
    }
}

// Leftovers must disappear even when the database is current and nothing is copied, but only if no
// running install owns them.
TEST_F(ContentDatabaseInstallTest, WhatAKilledInstallLeftIsRemovedOnceItsOwnerIsGone) {
    const QByteArray database = installFirst();
    const QByteArray deadOwner("2147480000\nnorvex\n\n");
    const struct {
        const char* name;
        QMap<QString, QByteArray> leftovers;  // suffix of the database path -> content
        // True means that the test itself holds the lock during the call, playing an install in
        // progress.
        bool liveOwner;
    } cases[] = {
        {"lock", {{".lock", deadOwner}}, false},
        {"lock and a partial copy", {{".lock", deadOwner}, {".tmp", QByteArray(300000, 'x')}}, false},
        {"lock and its removal lock", {{".lock", deadOwner}, {".lock.rmlock", deadOwner}}, false},
        {"partial copy alone", {{".tmp", QByteArray(1000, 'x')}}, false},
        {"a live install's lock and copy", {{".tmp", QByteArray(1000, 'x')}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (auto it = c.leftovers.begin(); it != c.leftovers.end(); ++it)
            testing::writeFileBytes(dbPath_ + it.key(), it.value());
        std::optional<QLockFile> live;
        if (c.liveOwner) {
            live.emplace(lockPath());
            // A timeout of 0 does not wait: the lock must be free at this point, or an earlier
            // case left it behind.
            ASSERT_TRUE(live->tryLock(0));
        }
        // Returns false in the live case too: a current database is recognised without waiting for
        // the lock held here.
        EXPECT_FALSE(installContentDatabaseNow(assets(), dbPath_));
        EXPECT_EQ(testing::readFileBytes(dbPath_), database);
        // Each leftover must survive exactly when its owner is alive. Deleting a live install's
        // `.tmp` would pull the file away from under its copy.
        for (auto it = c.leftovers.begin(); it != c.leftovers.end(); ++it)
            EXPECT_EQ(QFileInfo::exists(dbPath_ + it.key()), c.liveOwner) << it.key().toStdString();
        EXPECT_EQ(QFileInfo::exists(lockPath()), c.liveOwner);
        if (live) live->unlock();
        // The live case leaves its partial copy on purpose, so it is removed by hand.
        QFile::remove(tmpPath());
    }
}

// The copy's temporary file made to point at /dev/full: every write fails with "no space left on
// the device", as on a full disk, with no privilege needed.
TEST_F(ContentDatabaseInstallTest, FullDiskDuringAnUpdateKeepsTheOldCopyServing) {
    const QString path = support_.filePath(QStringLiteral("content.db"));
    // The link has to be made anew before each failing attempt, because a failed install removes
    // it along with the temporary file.
    const auto fillDisk = [&path] {
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/full"), path + QStringLiteral(".tmp")));
    };
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) GTEST_SKIP() << "this system has no /dev/full";

    // A first start on a full disk has nothing to fall back on: start-up gets a message to show.
    writeAssets(fixtureDatabaseBytes(root_.path(), 3));
    fillDisk();
    try {
        await(openContentDatabase(assets(), support_.path()));
        FAIL() << "expected a failure";
    } catch (const ContentSpaceShortfall& error) {
        EXPECT_TRUE(error.english().contains(QLatin1String("not enough free disk space"))) << error.what();
        EXPECT_FALSE(error.arabic().isEmpty());
    }
    // Neither a database nor the link may remain, which is also what lets the plain install below
    // succeed at the same path.
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_FALSE(QFileInfo(path + QStringLiteral(".tmp")).isSymLink());

    ASSERT_TRUE(installContentDatabaseNow(assets(), path));
    const QByteArray old = testing::readFileBytes(path);
    const QByteArray oldStamp = testing::readFileBytes(path + QStringLiteral(".stamp"));
    const QByteArray next = fixtureDatabaseBytes(root_.path(), 9);
    writeAssets(next);
    fillDisk();
    // With an older copy present the same shortage is no error: opening succeeds and serves the 3
    // old verses instead of the 9 new ones.
    auto db = await(openContentDatabase(assets(), support_.path()));
    EXPECT_EQ(await(content::allVerses(*db)).size(), 3);
    EXPECT_EQ(testing::readFileBytes(path), old);
    // The old stamp must stay. A new stamp beside the old database would make the next start
    // believe that the update was done.
    EXPECT_EQ(testing::readFileBytes(path + QStringLiteral(".stamp")), oldStamp);
    EXPECT_FALSE(QFileInfo(path + QStringLiteral(".tmp")).isSymLink());
    // The notice is how the caller learns that the content is older than the build and that the
    // update is still due.
    ASSERT_TRUE(db->startNotice().has_value());
    EXPECT_TRUE(db->startNotice()->english().contains(QLatin1String("MB are needed")));
    EXPECT_TRUE(db->startNotice()->english().contains(QLatin1String("tried again at the next start")));
    await(db->close());

    // The next start with room updates.
    auto updated = await(openContentDatabase(assets(), support_.path()));
    // The previous failure removed the link, so this start writes to a real file and the update
    // goes through with no notice.
    EXPECT_EQ(testing::readFileBytes(path), next);
    EXPECT_FALSE(updated->startNotice().has_value());
}

// A real small disk: a tmpfs mounted for the test (where the system lets the test mount one).
class MountedTmpfs {
public:
    // Mounting usually needs privileges, so a refusal is recorded with its system message, not
    // thrown, and the test can skip itself and say why.
    MountedTmpfs(const QString& folder, qint64 bytes) : folder_(folder) {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(bytes);
        if (mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0)
            mounted_ = true;
        else
            error_ = QString::fromLocal8Bit(strerror(errno));
    }
    ~MountedTmpfs() {
        // MNT_DETACH takes the mount out of the folder tree even if a file on it is still open. It
        // runs before the fixture deletes its temporary folders, and only if the mount succeeded.
        if (mounted_) umount2(QFile::encodeName(folder_).constData(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    const QString& error() const { return error_; }

private:
    QString folder_;
    bool mounted_ = false;
    QString error_;
};

TEST_F(ContentDatabaseInstallTest, UpdateThatDoesNotFitIsRefusedBeforeWriting) {
    const QByteArray old = fixtureDatabaseBytes(root_.path(), 3);
    const QByteArray next = fixtureDatabaseBytes(root_.path(), 3000);
    // The disk size below relies on this: only when the old database is smaller than half the new
    // one is the whole disk too small for the new one.
    ASSERT_GT(next.size(), 2 * old.size());
    const QString disk = support_.filePath(QStringLiteral("small"));
    // With 40 KB old and 400 KB new, the disk has 240 KB: enough to install the old one, but at
    // most 200 KB are then free for an update that needs 400.
    MountedTmpfs tmpfs(disk, old.size() + next.size() / 2);
    if (!tmpfs.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (" << tmpfs.error().toStdString() << ")";
    const QString path = QDir(disk).filePath(QStringLiteral("content.db"));
    writeAssets(old);
    ASSERT_TRUE(installContentDatabaseNow(assets(), path));
    writeAssets(next);
    try {
        installContentDatabaseNow(assets(), path);
        FAIL() << "expected a failure";
    } catch (const ContentSpaceShortfall& error) {
        // The error carries the full size of the new database and the smaller free space, which a
        // message to the user can be built from.
        EXPECT_EQ(error.needed(), next.size());
        EXPECT_LT(error.available(), next.size());
    }
    // No temporary file exists, as the shortage is found by comparing sizes and not by filling the
    // disk.
    EXPECT_FALSE(QFileInfo::exists(path + QStringLiteral(".tmp")));
    // Opening on the same small disk falls back on the installed copy: 3 verses and a notice, not
    // an exception.
    auto db = await(openContentDatabase(assets(), disk));
    EXPECT_EQ(await(content::allVerses(*db)).size(), 3);
    ASSERT_TRUE(db->startNotice().has_value());
    await(db->close());
}

}  // namespace
}  // namespace norvex
