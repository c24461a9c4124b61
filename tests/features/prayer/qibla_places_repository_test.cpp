// The qibla places store: places and rooms in the user database, the room photos in their
// folder and the record of deleted photo names.

#include "features/prayer/data/qibla_places_repository.h"

#include "core/async/clock.h"
#include "core/db/user/user_defaults.h"
#include "core/settings/settings_controller.h"
#include "core/settings/settings_test_support.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/sync/services/cloud_sync_controller.h"
#include "support/await_future.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::spinUntil;

// A whole second in UTC, as updated_at counts in seconds and a fraction would not come back equal
// from the database.
const QDateTime kQiblaRowsStart(QDate(2025, 3, 7), QTime(12, 0), Qt::UTC);

// Each test gets its own database, photo folder and container. addPlace and addRoom insert
// straight into the tables, so a test can store what the repository would not be asked to write,
// such as an unknown kind or a room without a place; the repository under test then reads it back.
class QiblaPlacesRepositoryTest : public ::testing::Test {
protected:
    QiblaPlacesRepositoryTest()
        : clock(std::make_shared<ManualClock>(kQiblaRowsStart)), prefs(std::make_shared<PreferenceStore>()) {
        // This setting is held outside the fixture, so the destructor has to take it back, or the
        // clock would reach into the next test.
        setUserDatabaseClock(clock);
        db = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dbDir.path()), clock);
        // The container gets the very store and database the fixture holds, so a test can look
        // past the repository at the rows and preferences it wrote.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(sharedPreferencesProvider, prefs), overrideValue(userDatabaseProvider, db),
            overrideValue(packRootProvider, std::make_shared<QString>(packRoot.path())),
            overrideValue(themeRegistryProvider, std::make_shared<ThemeRegistry>(testing::standardRegistry()))});
        // writePhoto needs the folder to be there: QFile creates a file but not the folders above
        // it.
        QDir(packRoot.path()).mkpath(kQiblaPhotoFolderName);
    }
    ~QiblaPlacesRepositoryTest() override {
        // The container goes first because the repository in it uses the database. Only then is
        // the database closed, and that is awaited so that its file is let go before the temporary
        // folder is removed.
        container.reset();
        awaitFuture(db->close());
        setUserDatabaseClock(nullptr);
    }

    const QiblaPlacesRepository& repo() { return container->read(qiblaPlacesRepositoryProvider); }
    // Gives the first column of the first row as an integer. The query has to return at least one
    // row, since first() on an empty list is undefined; a COUNT always does.
    qint64 scalar(const QString& sql, const sql::SqlValues& binds = {}) {
        return awaitFuture(db->customSelect(sql, binds)).first().values().at(0).integer();
    }
    void exec(const QString& sql, const sql::SqlValues& binds = {}) { awaitFuture(db->customStatement(sql, binds)); }
    qint64 rows(const QString& table) { return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table); }

    // A place as synchronisation would bring it, created `days` days after the start.
    QString addPlace(const QString& name, const QString& kind, int days = 0) {
        QiblaPlacesCompanion values = QiblaPlacesCompanion::insert(kind, name);
        values.createdAt = kQiblaRowsStart.addDays(days);
        awaitFuture(
            db->run([values](sql::SqliteConnection& c) { sql::insertCompanion(c, qiblaPlacesCompanionDecl, values); }));
        // The uuid is looked up by name, so names must differ within a test, or the uuid of an
        // earlier row could come back.
        return awaitFuture(db->customSelect(QStringLiteral("SELECT uuid FROM qibla_place WHERE name = ?"), {name}))
            .first()
            .values()
            .at(0)
            .text();
    }
    // `place` is stored as given, without a check that such a place exists. `minutes` sets the
    // creation time, by which the rooms of a place are ordered.
    QString addRoom(const QString& place, const QString& name, const QString& kind = QStringLiteral("living"),
                    const QString& photo = {}, int minutes = 0) {
        QiblaSpotsCompanion values = QiblaSpotsCompanion::insert(place, kind, name);
        values.photo = photo;
        values.createdAt = kQiblaRowsStart.addSecs(60 * minutes);
        awaitFuture(
            db->run([values](sql::SqliteConnection& c) { sql::insertCompanion(c, qiblaSpotsCompanionDecl, values); }));
        return awaitFuture(db->customSelect(QStringLiteral("SELECT uuid FROM qibla_spot WHERE name = ?"), {name}))
            .first()
            .values()
            .at(0)
            .text();
    }
    // Joins the name to the folder without any check, so "../x" would point beside the folder;
    // refusing such a name is the repository's part.
    QString photoPath(const QString& name) {
        return QDir(repo().photoFolder()).filePath(name + QStringLiteral(".jpg"));
    }
    // The tests look only at whether the file exists, never at its bytes. A failed ASSERT here
    // leaves this helper but not the test that called it.
    void writePhoto(const QString& name) {
        QFile file(photoPath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("\xFF\xD8\xFF");
    }
    QList<QiblaPlace> places() { return awaitFuture(repo().loadPlaces()); }

    // Members are destroyed from the last to the first, so the two folders outlive the database
    // and the container that use files in them.
    QTemporaryDir dbDir;
    QTemporaryDir packRoot;
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<PreferenceStore> prefs;
    std::shared_ptr<UserDatabase> db;
    std::unique_ptr<ProviderContainer> container;
};

TEST(QiblaPlacesRepositoryValues, KindsReadByTheirExactNameWithOtherForAnythingElse) {
    struct Case {
        const char* stored;
        QiblaPlaceKind place;
        QiblaRoomKind room;
    };
    // Both readers get each string, since the two sets of kinds differ: "mosque" is a place and no
    // room, "office" a room and no place. "Home" gives other because the match is case-sensitive;
    // "home" in lower case is a known place kind.
    const Case cases[] = {
        {"mosque", QiblaPlaceKind::mosque, QiblaRoomKind::other},
        {"kids", QiblaPlaceKind::other, QiblaRoomKind::kids},
        {"castle", QiblaPlaceKind::other, QiblaRoomKind::other},
        {"", QiblaPlaceKind::other, QiblaRoomKind::other},
        {"Home", QiblaPlaceKind::other, QiblaRoomKind::other},
        {"office", QiblaPlaceKind::other, QiblaRoomKind::office},
    };
    for (const Case& c : cases) {
        QiblaPlace place;
        place.row.kind = QString::fromUtf8(c.stored);
        QiblaSpotRow spot;
        spot.kind = QString::fromUtf8(c.stored);
        EXPECT_EQ(place.kind(), c.place) << c.stored;
        EXPECT_EQ(roomKindOf(spot), c.room) << c.stored;
    }
}

TEST(QiblaPlacesRepositoryValues, AMarkKeepsEightyCodePointsAndNeverHalfAPair) {
    // This character lies beyond U+FFFF, so a QString holds it as two UTF-16 units, a surrogate
    // pair.
    const QString astral = QString::fromUcs4(U"\U0001F54B");
    struct Case {
        const char* what;
        QString mark;
        QString stored;
    };
    QString hundred;
    for (int i = 0; i < 50; ++i) hundred += QStringLiteral("a") + astral;  // 100 code points, 150 units
    QString eighty;
    // 80 code points are 120 units here. A cut at 80 units would keep 26 whole rounds of three
    // units, an "a" and then the first half of a pair.
    for (int i = 0; i < 40; ++i) eighty += QStringLiteral("a") + astral;
    // 79 single units and a pair make 80 code points in 81 units, so the pair has to stay whole
    // and only the "c" goes.
    const QString pairAtTheEdge = QString(79, u'b') + astral + QStringLiteral("c");
    const Case cases[] = {
        {"100 code points", hundred, eighty},
        {"a pair as the 80th", pairAtTheEdge, QString(79, u'b') + astral},
        {"three spaces", QStringLiteral("   "), QString()},
        {"trimmed", QStringLiteral("  by the window \n"), QStringLiteral("by the window")},
        {"exactly 80", QString(80, u'x'), QString(80, u'x')},
    };
    for (const Case& c : cases) {
        const QString cut = cutQiblaMark(c.mark);
        EXPECT_EQ(cut, c.stored) << c.what;
        EXPECT_EQ(cut.toUcs4().size(), std::min<qsizetype>(80, c.stored.toUcs4().size())) << c.what;
    }
}

TEST_F(QiblaPlacesRepositoryTest, PlacesListNewestFirstWithTheirRoomsOldestFirst) {
    const QString older = addPlace(QStringLiteral("Office"), QStringLiteral("work"), 0);
    const QString newer = addPlace(QStringLiteral("Home"), QStringLiteral("castle"), 3);
    // The later room is inserted first, so the expected order can come only from the creation
    // times, minutes 1 and 5, and not from the order of insertion.
    addRoom(newer, QStringLiteral("second"), QStringLiteral(""), {}, 5);
    addRoom(newer, QStringLiteral("first"), QStringLiteral("kids"), {}, 1);
    addRoom(older, QStringLiteral("desk"), QStringLiteral("office"), {}, 2);
    addRoom(QStringLiteral("no-such-place"), QStringLiteral("stray"));
    const QList<QiblaPlace> list = places();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].row.uuid, newer);
    EXPECT_EQ(list[0].kind(), QiblaPlaceKind::other);
    ASSERT_EQ(list[0].spots.size(), 2);
    EXPECT_EQ(list[0].spots[0].name, QStringLiteral("first"));
    EXPECT_EQ(roomKindOf(list[0].spots[1]), QiblaRoomKind::other);
    EXPECT_EQ(list[1].row.uuid, older);
    EXPECT_EQ(list[1].kind(), QiblaPlaceKind::work);
    ASSERT_EQ(list[1].spots.size(), 1);
    // The stray room belongs to no place.
    EXPECT_EQ(list[0].spots.size() + list[1].spots.size(), 3);
    // Loading leaves the stray room out of the list but does not delete its row.
    EXPECT_EQ(rows("qibla_spot"), 4);
}

TEST_F(QiblaPlacesRepositoryTest, UpdatesWriteOnlyTheGivenFieldsAndAlwaysTheTime) {
    const QString place = addPlace(QStringLiteral("Home"), QStringLiteral("home"));
    const QString room = addRoom(place, QStringLiteral("Lounge"));
    const QString select = QStringLiteral("SELECT updated_at FROM %1 WHERE uuid = ?");
    // The column counts seconds: moving the clock by 60'000 ms adds 60 to this value.
    const qint64 before = scalar(select.arg("qibla_place"), {place});
    clock->advance(60'000);
    EXPECT_EQ(awaitFuture(repo().updatePlace(place, std::nullopt, std::nullopt)), 1);
    EXPECT_EQ(scalar(select.arg("qibla_place"), {place}), before + 60);
    EXPECT_EQ(places().at(0).row.name, QStringLiteral("Home"));
    EXPECT_EQ(places().at(0).kind(), QiblaPlaceKind::home);
    awaitFuture(repo().updatePlace(place, QStringLiteral("  Flat  "), QiblaPlaceKind::travel));
    EXPECT_EQ(places().at(0).row.name, QStringLiteral("Flat"));
    EXPECT_EQ(places().at(0).kind(), QiblaPlaceKind::travel);

    clock->advance(60'000);
    EXPECT_EQ(awaitFuture(repo().updateSpot(room, std::nullopt, std::nullopt, QStringLiteral("  toward the window "))),
              1);
    std::optional<QiblaSpotRow> spot = awaitFuture(repo().spotById(room));
    ASSERT_TRUE(spot);
    EXPECT_EQ(spot->mark, QStringLiteral("toward the window"));
    EXPECT_EQ(spot->name, QStringLiteral("Lounge"));
    EXPECT_EQ(spot->updatedAt, kQiblaRowsStart.addSecs(120));
    // A mark of spaces is trimmed to nothing and clears the stored one, whereas std::nullopt
    // leaves it alone.
    awaitFuture(repo().updateSpot(room, QStringLiteral(" Hall "), QiblaRoomKind::hall, QStringLiteral("   ")));
    spot = awaitFuture(repo().spotById(room));
    EXPECT_EQ(spot->mark, QString());
    EXPECT_EQ(spot->name, QStringLiteral("Hall"));
    EXPECT_EQ(roomKindOf(*spot), QiblaRoomKind::hall);
    // A uuid of nothing changes nothing.
    EXPECT_EQ(awaitFuture(repo().updateSpot(QStringLiteral("nothing"), QStringLiteral("x"), {}, {})), 0);
    EXPECT_EQ(awaitFuture(repo().updatePlace(QStringLiteral("nothing"), QStringLiteral("x"), {})), 0);
    EXPECT_EQ(rows("outbox"), 0);
}

TEST_F(QiblaPlacesRepositoryTest, ANewRoomTakesTheColumnDefaultsAndNoBearingWhenNoneIsGiven) {
    const QString place = addPlace(QStringLiteral("Home"), QStringLiteral("home"));
    // Both rooms get the same name, so each is found by the uuid that addSpot returns and not by
    // its name.
    for (const std::optional<double> bearing : {std::optional<double>(), std::optional<double>(118.6)}) {
        const QString uuid =
            awaitFuture(repo().addSpot(place, QiblaRoomKind::bedroom, QStringLiteral("  Bedroom "), bearing));
        const std::optional<QiblaSpotRow> spot = awaitFuture(repo().spotById(uuid));
        ASSERT_TRUE(spot);
        EXPECT_FALSE(uuid.isEmpty());
        EXPECT_EQ(spot->place, place);
        EXPECT_EQ(spot->name, QStringLiteral("Bedroom"));
        EXPECT_EQ(roomKindOf(*spot), QiblaRoomKind::bedroom);
        // Compared as optionals: a room without a bearing must read back as none and not as 0,
        // which is a direction of its own.
        EXPECT_EQ(spot->bearing, bearing);
        EXPECT_EQ(spot->accuracy, std::nullopt);
        EXPECT_EQ(spot->mark, QString());
        EXPECT_EQ(spot->photo, QString());
    }
    EXPECT_EQ(rows("outbox"), 0);
    EXPECT_EQ(awaitFuture(repo().spotById(QStringLiteral("nothing"))), std::nullopt);
}

TEST_F(QiblaPlacesRepositoryTest, DeletingAPhotoRemovesItsFileAndRecordsTheNameOnce) {
    struct Case {
        const char* what;
        QString name;
        bool fileBefore;
        QStringList recorded;
    };
    // The cases share one repository and run in order, so the record grows from one to the next:
    // "twice" finds "p1" recorded and adds nothing, "already gone" adds "p2" although there was
    // never a file.
    const Case cases[] = {
        {"empty", QString(), false, {}},
        {"present", QStringLiteral("p1"), true, {"p1"}},
        {"twice", QStringLiteral("p1"), false, {"p1"}},
        {"already gone", QStringLiteral("p2"), false, {"p1", "p2"}},
        {"outside the folder", QStringLiteral("../x"), false, {"p1", "p2"}},
    };
    // A file beside the photo folder that "../x" would name.
    QFile outside(QDir(packRoot.path()).filePath(QStringLiteral("x.jpg")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    for (const Case& c : cases) {
        if (c.fileBefore) writePhoto(c.name);
        awaitFuture(repo().deletePhoto(c.name));
        EXPECT_EQ(repo().photoDeletes(), c.recorded) << c.what;
        if (c.fileBefore) {
            EXPECT_FALSE(QFile::exists(photoPath(c.name))) << c.what;
        }
    }
    EXPECT_TRUE(outside.exists());
    EXPECT_EQ(repo().photoFile(QStringLiteral("../x")), std::nullopt);
    // The record is kept in the preferences, in the order of the deletions.
    EXPECT_EQ(prefs->getStringList(kQiblaPhotoDeletesKey), QStringList({"p1", "p2"}));
}

TEST_F(QiblaPlacesRepositoryTest, APhotoThatIsALinkIsRemovedWithoutFollowingIt) {
    QFile target(QDir(packRoot.path()).filePath(QStringLiteral("kept.jpg")));
    ASSERT_TRUE(target.open(QIODevice::WriteOnly));
    target.close();
    ASSERT_TRUE(QFile::link(target.fileName(), photoPath(QStringLiteral("linked"))));
    awaitFuture(repo().deletePhoto(QStringLiteral("linked")));
    // isSymLink asks about the entry itself; exists() follows a link and would also be false for a
    // link left behind with its target gone.
    EXPECT_FALSE(QFileInfo(photoPath(QStringLiteral("linked"))).isSymLink());
    EXPECT_TRUE(target.exists());
    EXPECT_EQ(repo().photoDeletes(), QStringList({"linked"}));
}

TEST_F(QiblaPlacesRepositoryTest, TwoDeletionsAtOnceRecordBothNames) {
    writePhoto(QStringLiteral("a"));
    writePhoto(QStringLiteral("b"));
    // Both deletions are started before either is awaited. Each adds to one stored list, so if the
    // two read it at the same moment the later write would drop the other's name.
    const QFuture<void> first = repo().deletePhoto(QStringLiteral("a"));
    const QFuture<void> second = repo().deletePhoto(QStringLiteral("b"));
    awaitFuture(first);
    awaitFuture(second);
    EXPECT_EQ(repo().photoDeletes(), QStringList({"a", "b"}));
}

TEST_F(QiblaPlacesRepositoryTest, DeletingAPlaceRemovesItsRoomsThenTheirPhotos) {
    const QString place = addPlace(QStringLiteral("Home"), QStringLiteral("home"));
    const QString other = addPlace(QStringLiteral("Work"), QStringLiteral("work"));
    // Of the three rooms the middle one has no photo; its empty name must add nothing to the
    // record.
    addRoom(place, QStringLiteral("one"), QStringLiteral("living"), QStringLiteral("ph1"), 1);
    addRoom(place, QStringLiteral("two"), QStringLiteral("living"), QString(), 2);
    addRoom(place, QStringLiteral("three"), QStringLiteral("living"), QStringLiteral("ph3"), 3);
    addRoom(other, QStringLiteral("kept"), QStringLiteral("office"), QStringLiteral("ph4"));
    for (const char* name : {"ph1", "ph3", "ph4"}) writePhoto(QString::fromUtf8(name));
    awaitFuture(repo().deletePlace(place));
    EXPECT_EQ(rows("qibla_place"), 1);
    EXPECT_EQ(rows("qibla_spot"), 1);
    EXPECT_FALSE(QFile::exists(photoPath(QStringLiteral("ph1"))));
    EXPECT_FALSE(QFile::exists(photoPath(QStringLiteral("ph3"))));
    EXPECT_TRUE(QFile::exists(photoPath(QStringLiteral("ph4"))));
    EXPECT_EQ(repo().photoDeletes(), QStringList({"ph1", "ph3"}));
    EXPECT_EQ(rows("outbox"), 0);
}

TEST_F(QiblaPlacesRepositoryTest, AFailedPlaceDeletionKeepsItsRowsAndTheirPhotos) {
    const QString place = addPlace(QStringLiteral("Home"), QStringLiteral("home"));
    addRoom(place, QStringLiteral("one"), QStringLiteral("living"), QStringLiteral("ph1"));
    writePhoto(QStringLiteral("ph1"));
    // The trigger stops only the deletion of the place; the rooms could still be deleted. The room
    // must be there afterwards, so the two deletions have to stand or fall together.
    exec(QStringLiteral(
        "CREATE TRIGGER broken BEFORE DELETE ON qibla_place BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END"));
    EXPECT_THROW(awaitFuture(repo().deletePlace(place)), std::exception);
    EXPECT_EQ(rows("qibla_spot"), 1);
    // A deleted file cannot be rolled back, so photos may go only after the rows are gone for
    // good.
    EXPECT_TRUE(QFile::exists(photoPath(QStringLiteral("ph1"))));
    EXPECT_TRUE(repo().photoDeletes().isEmpty());
}

TEST_F(QiblaPlacesRepositoryTest, DeletingARoomRemovesItsRowThenItsPhotoAndAnUnknownRoomNothing) {
    const QString place = addPlace(QStringLiteral("Home"), QStringLiteral("home"));
    const QString room = addRoom(place, QStringLiteral("one"), QStringLiteral("living"), QStringLiteral("ph1"));
    const QString sly = addRoom(place, QStringLiteral("sly"), QStringLiteral("living"), QStringLiteral("../x"));
    writePhoto(QStringLiteral("ph1"));
    QFile outside(QDir(packRoot.path()).filePath(QStringLiteral("x.jpg")));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    outside.close();
    // A room that does not exist is no error: the future finishes without throwing and nothing is
    // recorded.
    awaitFuture(repo().deleteSpot(QStringLiteral("no-such-room")));
    EXPECT_EQ(rows("qibla_spot"), 2);
    EXPECT_TRUE(repo().photoDeletes().isEmpty());
    awaitFuture(repo().deleteSpot(room));
    EXPECT_EQ(awaitFuture(repo().spotById(room)), std::nullopt);
    EXPECT_FALSE(QFile::exists(photoPath(QStringLiteral("ph1"))));
    // A photo name that would leave the folder is no photo: the row goes, no file is touched.
    awaitFuture(repo().deleteSpot(sly));
    EXPECT_EQ(rows("qibla_spot"), 0);
    EXPECT_TRUE(outside.exists());
    EXPECT_EQ(repo().photoDeletes(), QStringList({"ph1"}));
}

TEST_F(QiblaPlacesRepositoryTest, TheLivePlacesFollowEveryWriteAndTheSwitchesAreOff) {
    EXPECT_EQ(repo().photoFolder(), QDir(packRoot.path()).filePath(QStringLiteral("qibla")));
    EXPECT_FALSE(container->read(qiblaPlacesSupportedProvider));
    EXPECT_FALSE(container->read(qiblaCanCaptureProvider));
    EXPECT_EQ(container->read(qiblaPhotoSyncProvider), nullptr);
    // Switching sync asks again, and there is still no photo synchronisation.
    awaitFuture(container->read(cloudSyncProvider).enable());
    EXPECT_EQ(container->read(qiblaPhotoSyncProvider), nullptr);

    QiblaPlacesLive& live = container->read(qiblaPlacesProvider);
    int emissions = 0;
    // The subscription is held to the end of the test, so the places stay listened to while the
    // writes below come in.
    const Subscription sub = container->listen(qiblaPlacesProvider, nullptr, [&] { ++emissions; });
    // value() is empty until the first load is done, and the lines below dereference it.
    ASSERT_TRUE(spinUntil([&] { return live.value().has_value(); }));
    EXPECT_TRUE(live.value()->places.isEmpty());
    // This insert does not go through the repository, and the live list has to follow it all the
    // same.
    const QString place = addPlace(QStringLiteral("Home"), QStringLiteral("home"));
    ASSERT_TRUE(spinUntil([&] { return live.value()->places.size() == 1; }));
    awaitFuture(repo().addSpot(place, QiblaRoomKind::hall, QStringLiteral("Hall"), std::nullopt));
    ASSERT_TRUE(spinUntil([&] { return live.value()->places.value(0).spots.size() == 1; }));
    EXPECT_FALSE(live.value()->failed());
    EXPECT_GT(emissions, 0);
}

}  // namespace
}  // namespace norvex
