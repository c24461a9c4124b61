/*
 * Keeps the saved qibla places and their rooms in the user database, the rooms' photos as files in
 * one folder, and the names of deleted photos in the preferences. A deletion crosses all three in
 * a fixed order: the rows go in a transaction, which answers with the photo names, then the files
 * are removed on a worker, and last the names are recorded. Copies of the repository share one
 * queue and one context object, so their photo removals take turns. The providers at the end build
 * the repository and feed the live list from a watch on both tables.
 */
#include "features/prayer/data/qibla_places_repository.h"

#include "core/async/future_utils.h"
#include "core/async/serial_queue.h"
#include "core/async/then_on.h"
#include "core/db/sql/column_read.h"
#include "core/db/sql/live_query.h"
#include "core/db/user/qibla_photo_name.h"
#include "core/settings/settings_controller.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/sync/services/cloud_sync_controller.h"

#include <QDebug>
#include <QDir>

#include <filesystem>
#include <system_error>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kPlaceTable = u"qibla_place"_s;
const QString kSpotTable = u"qibla_spot"_s;

sql::Expr uuidIs(const QString& uuid) {
    return sql::Expr{u"\"uuid\" = ?"_s, {sql::SqlValue(uuid)}};
}

// The photo names among the rooms' photos that lead to a file.
QStringList photosOf(const QList<QiblaSpotRow>& spots) {
    // A room whose photo name fails the check adds nothing, so deleting it leads to no file
    // operation.
    QStringList names;
    for (const QiblaSpotRow& spot : spots)
        if (isBarePhotoName(spot.photo)) names.append(spot.photo);
    return names;
}

// The names whose files are gone (removed now, or absent already), in order; the first failure,
// if any, after which the rest are left alone.
struct PhotoRemoval {
    QStringList gone;
    std::exception_ptr failure;
};

PhotoRemoval removePhotoFiles(const QString& folder, const QStringList& names) {
    PhotoRemoval removal;
    for (const QString& name : names) {
        // Passed on as UTF-16, which `std::filesystem` converts to the system's own form, so a
        // folder name outside ASCII survives.
        const std::filesystem::path file = QDir(folder).filePath(name + u".jpg"_s).toStdU16String();
        std::error_code error;
        // Removes a link itself, never what it leads to; an absent file is no error.
        std::filesystem::remove(file, error);
        if (error) {
            // Kept as a value and not thrown, because the names removed before it must still reach
            // the caller to be recorded. With photos a, b and c, and b failing, `gone` holds a,
            // and c is not tried.
            removal.failure = std::make_exception_ptr(
                StateError(u"Could not delete the photo %1: %2"_s.arg(name, QString::fromStdString(error.message()))));
            break;
        }
        removal.gone.append(name);
    }
    return removal;
}

}  // namespace

// Held through a shared pointer, so every copy of a repository uses the same queue, and a
// continuation that holds a copy keeps both members alive. `context` is declared first because the
// queue is given its address and has to be destroyed before it.
struct QiblaPlacesRepository::Shared {
    QObject context;
    SerialQueue photos{&context};
};

// Only the addresses of the database and the preferences are kept: both must outlive the
// repository, its copies and the work they have started.
QiblaPlacesRepository::QiblaPlacesRepository(const UserDatabase& database, PreferenceStore& prefs, QString photoFolder)
    : db_(&database), prefs_(&prefs), folder_(std::move(photoFolder)), shared_(std::make_shared<Shared>()) {}

QFuture<QList<QiblaPlace>> QiblaPlacesRepository::loadPlaces() const {
    return db_->run([](sql::SqliteConnection& c) {
        // Newest place first; the id decides between places created at the same time, so the order
        // is the same on each read.
        const QList<QiblaPlaceRow> places = selectRows<qiblaPlacesTableDecl>(
            c, selectAllSql<qiblaPlacesTableDecl>() + u" ORDER BY \"created_at\" DESC, \"id\" DESC"_s);
        // Oldest room first, the reverse of the places. All rooms are read with one query and
        // dealt out below in that order, so each place's rooms stay sorted; a room whose place has
        // no row does not appear.
        const QList<QiblaSpotRow> spots = selectRows<qiblaSpotsTableDecl>(
            c, selectAllSql<qiblaSpotsTableDecl>() + u" ORDER BY \"created_at\" ASC, \"id\" ASC"_s);
        QList<QiblaPlace> list;
        list.reserve(places.size());
        for (const QiblaPlaceRow& row : places) {
            QiblaPlace place{row, {}};
            for (const QiblaSpotRow& spot : spots)
                if (spot.place == row.uuid) place.spots.append(spot);
            list.append(std::move(place));
        }
        return list;
    });
}

QFuture<qint64> QiblaPlacesRepository::updatePlace(const QString& uuid, const std::optional<QString>& name,
                                                   const std::optional<QiblaPlaceKind>& kind) const {
    // An argument without a value leaves its column alone, while an empty name is a value and is
    // written. The time of change is set in either case. The answer is the number of rows changed,
    // 0 when no place has this uuid.
    QiblaPlacesCompanion values;
    if (name) values.name = name->trimmed();
    if (kind) values.kind = toName(*kind);
    values.updatedAt = db_->now();
    return db_->run([values, uuid](sql::SqliteConnection& c) {
        return sql::updateCompanion(c, qiblaPlacesCompanionDecl, values, uuidIs(uuid)).changes;
    });
}

QFuture<void> QiblaPlacesRepository::deletePlace(const QString& uuid) const {
    // The continuation may run after this object is gone, so it works on a copy, which also holds
    // the shared queue.
    const QiblaPlacesRepository self = *this;
    QFuture<QStringList> removed = db_->transaction([uuid](sql::SqliteConnection& c) {
        // The rooms are read before they are deleted, as their rows are the only place here that
        // tells which photos belong to them.
        const QList<QiblaSpotRow> spots = selectRows<qiblaSpotsTableDecl>(
            c, selectAllSql<qiblaSpotsTableDecl>() + u" WHERE \"place\" = ? ORDER BY \"created_at\" ASC, \"id\" ASC"_s,
            {sql::SqlValue(uuid)});
        // Rooms and place go in one transaction, so a failure between the two statements leaves
        // neither half deleted.
        sql::deleteWhere(c, qiblaSpotsTableDecl, sql::Expr{u"\"place\" = ?"_s, {sql::SqlValue(uuid)}});
        sql::deleteWhere(c, qiblaPlacesTableDecl, uuidIs(uuid));
        return photosOf(spots);
    });
    // The photo step needs the names that the transaction returns, so no file is touched while the
    // rows could still be rolled back. `unwrap` flattens the future within a future: the caller's
    // future finishes once the files and the record are dealt with, too.
    return (removed |
            thenOn(&shared_->context, [self](const QStringList& photos) { return self.forgetPhotos(photos); }))
        .unwrap();
}

QFuture<QString> QiblaPlacesRepository::addSpot(const QString& placeUuid, QiblaRoomKind kind, const QString& name,
                                                std::optional<double> bearing) const {
    // A missing bearing is stored as none. The accuracy is written as empty even when a bearing is
    // given.
    QiblaSpotsCompanion values = QiblaSpotsCompanion::insert(placeUuid, toName(kind), name.trimmed());
    values.bearing = bearing;
    values.accuracy = std::optional<double>();
    return db_->run([values](sql::SqliteConnection& c) {
        // This method does not choose the uuid, so it is read back from the stored row, found by
        // the row id of the insert. Both statements run in the same piece of work on the
        // connection.
        const qint64 id = sql::insertCompanion(c, qiblaSpotsCompanionDecl, values).lastInsertRowId;
        const QList<QiblaSpotRow> rows =
            sql::selectFields(c, qiblaSpotsTableDecl, u" WHERE \"id\" = ?"_s, {sql::SqlValue(id)}, &QiblaSpotRow::uuid);
        if (rows.isEmpty()) throw StateError(u"The new qibla room could not be read back"_s);
        return rows.first().uuid;
    });
}

QFuture<qint64> QiblaPlacesRepository::updateSpot(const QString& uuid, const std::optional<QString>& name,
                                                  const std::optional<QiblaRoomKind>& kind,
                                                  const std::optional<QString>& mark) const {
    // Follows the rule of `updatePlace`: only arguments with a value are written. A new mark goes
    // through `cutQiblaMark` first, so the stored text can differ from the one passed in.
    QiblaSpotsCompanion values;
    if (name) values.name = name->trimmed();
    if (kind) values.kind = toName(*kind);
    if (mark) values.mark = cutQiblaMark(*mark);
    values.updatedAt = db_->now();
    return db_->run([values, uuid](sql::SqliteConnection& c) {
        return sql::updateCompanion(c, qiblaSpotsCompanionDecl, values, uuidIs(uuid)).changes;
    });
}

QFuture<std::optional<QiblaSpotRow>> QiblaPlacesRepository::spotById(const QString& uuid) const {
    return db_->run([uuid](sql::SqliteConnection& c) -> std::optional<QiblaSpotRow> {
        const QList<QiblaSpotRow> rows = selectRows<qiblaSpotsTableDecl>(
            c, selectAllSql<qiblaSpotsTableDecl>() + u" WHERE \"uuid\" = ? LIMIT 1"_s, {sql::SqlValue(uuid)});
        if (rows.isEmpty()) return std::nullopt;
        return rows.first();
    });
}

QFuture<void> QiblaPlacesRepository::deleteSpot(const QString& uuid) const {
    const QiblaPlacesRepository self = *this;
    QFuture<QStringList> removed = db_->transaction([uuid](sql::SqliteConnection& c) {
        const QList<QiblaSpotRow> spots = selectRows<qiblaSpotsTableDecl>(
            c, selectAllSql<qiblaSpotsTableDecl>() + u" WHERE \"uuid\" = ? LIMIT 1"_s, {sql::SqlValue(uuid)});
        // An unknown uuid is no error: the empty list makes `forgetPhotos` return at once, and the
        // deletion succeeds without having changed anything.
        if (spots.isEmpty()) return QStringList();
        sql::deleteWhere(c, qiblaSpotsTableDecl, uuidIs(uuid));
        return photosOf(spots);
    });
    return (removed |
            thenOn(&shared_->context, [self](const QStringList& photos) { return self.forgetPhotos(photos); }))
        .unwrap();
}

std::optional<QString> QiblaPlacesRepository::photoFile(const QString& name) const {
    // Tested before the name becomes part of a path. The answer is only where the file would be;
    // whether it exists is not looked at.
    if (!isBarePhotoName(name)) return std::nullopt;
    return QDir(folder_).filePath(name + u".jpg"_s);
}

QStringList QiblaPlacesRepository::photoDeletes() const {
    // A list that was never saved reads as empty.
    return prefs_->getStringList(kQiblaPhotoDeletesKey).value_or(QStringList());
}

QFuture<void> QiblaPlacesRepository::deletePhoto(const QString& name) const {
    if (!isBarePhotoName(name)) return readyFuture();
    return forgetPhotos({name});
}

QFuture<void> QiblaPlacesRepository::forgetPhotos(const QStringList& names) const {
    // Returns without entering the queue, so this future can finish while earlier removals are
    // still waiting.
    if (names.isEmpty()) return readyFuture();
    const QiblaPlacesRepository self = *this;
    // The job's future covers both the files and the record, and the queue takes one job at a
    // time, so removals asked for by different copies do not overlap.
    return shared_->photos.enqueue([self, names] {
        // File work happens off the calling thread, on copies of the folder and the names; the
        // result comes back to the context object's thread, where the preferences are read and
        // written.
        QFuture<PhotoRemoval> removal =
            runAsync(nullptr, [folder = self.folder_, names] { return removePhotoFiles(folder, names); });
        return (removal | thenOn(&self.shared_->context,
                                 [self](const PhotoRemoval& done) {
                                     // Read and written in one step, after the files: nothing can come between.
                                     QStringList recorded = self.photoDeletes();
                                     // The size shows whether anything was added, as names already
                                     // recorded are not repeated. With a and b recorded and b and
                                     // c gone, the list grows from two to three and is saved; with
                                     // only b gone it stays at two and nothing is written.
                                     const qsizetype before = recorded.size();
                                     for (const QString& name : done.gone)
                                         if (!recorded.contains(name)) recorded.append(name);
                                     QFuture<void> saved =
                                         recorded.size() == before
                                             ? readyFuture()
                                             : self.prefs_->setStringList(kQiblaPhotoDeletesKey, recorded);
                                     // Reported only after the save has been started, so the names
                                     // whose files did go are recorded even when a later photo
                                     // failed.
                                     if (done.failure) return failedFuture<void>(done.failure);
                                     return saved;
                                 }))
            .unwrap();
    });
}

QString qiblaPhotoFolderOf(const QString& packRoot) {
    return QDir(packRoot).filePath(kQiblaPhotoFolderName);
}

const Provider<QiblaPlacesRepository> qiblaPlacesRepositoryProvider{
    "qiblaPlacesRepositoryProvider", [](Ref& ref) {
        // The database and the pack root are watched, so a change of either gives a new
        // repository, with a queue of its own.
        return QiblaPlacesRepository(ref.watch(userDatabaseProvider), readPrefs(ref),
                                     qiblaPhotoFolderOf(ref.watch(packRootProvider)));
    }};

const NotifierProvider<QiblaPlacesLive> qiblaPlacesProvider{
    "qiblaPlacesProvider", [](Ref& ref) {
        const QiblaPlacesRepository& repository = ref.watch(qiblaPlacesRepositoryProvider);
        const UserDatabase& database = ref.watch(userDatabaseProvider);
        auto value = std::make_shared<QiblaPlacesLive>();
        QiblaPlacesLive* target = value.get();
        // Both tables are listed because each place carries its rooms: a change to a room alone
        // must also bring a new list. The read works on a copy of the repository, since it runs
        // again long after this function has returned.
        value->hold(watchQuery<QList<QiblaPlace>>(
            database, {kPlaceTable, kSpotTable}, target, [repository] { return repository.loadPlaces(); },
            [target](const QList<QiblaPlace>& places) {
                target->set(QiblaPlacesView{places, {}});
            },
            [target](const QString& error) {
                qWarning().noquote() << u"qiblaPlacesProvider: "_s + error;
                // As with the day marks, a failed read empties the list and sets the error, and
                // the next good read replaces both.
                target->set(QiblaPlacesView{{}, error});
            }));
        return value;
    }};

const Provider<bool> qiblaPlacesSupportedProvider{"qiblaPlacesSupportedProvider", [](Ref&) { return false; }};

const Provider<bool> qiblaCanCaptureProvider{"qiblaCanCaptureProvider", [](Ref&) { return false; }};

const Provider<std::shared_ptr<QiblaPhotoSync>> qiblaPhotoSyncProvider{"qiblaPhotoSyncProvider", [](Ref& ref) {
                                                                           // Asked again whenever the cloud store or
                                                                           // the sync state changes; with no cloud
                                                                           // store in this system there is never a
                                                                           // photo synchronisation.
                                                                           (void)ref.watch(cloudStoreProvider);
                                                                           (void)ref.watch(cloudSyncProvider);
                                                                           // The pointer is empty, so whoever takes it from
                                                                           // this provider has to test it before use.
                                                                           return std::shared_ptr<QiblaPhotoSync>();
                                                                       }};

}  // namespace norvex
