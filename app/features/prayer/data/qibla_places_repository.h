#pragma once

// The only code that reads or writes the qibla places ("qibla_place") and their rooms
// ("qibla_spot"), the room photos in the folder "qibla" under the pack root, and the list of
// deleted photo names ("qibla.photoDeletes.v1"). No outbox entry is written for these tables.
//
// Photo names arrive with synchronised rows, so they are outside input: only a bare name is a
// photo, any other reads as no photo and leads to no file. Deleting a place or a room commits the
// row deletions first and only then removes the photo files and records their names, so a failed
// statement never leaves rows whose photos are gone. The photo steps (remove the files off the UI
// thread, then append the names) run one after another, so two deletions never lose a name.

#include "core/db/sql/live_value.h"
#include "core/db/user/user_database.h"
#include "core/prefs/preference_store.h"
#include "core/providers/provider_container.h"
#include "features/prayer/domain/qibla_places.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace norvex {

inline const QString kQiblaPhotoDeletesKey = QStringLiteral("qibla.photoDeletes.v1");
inline const QString kQiblaPhotoFolderName = QStringLiteral("qibla");

class QiblaPlacesRepository {
public:
    // Made on the UI thread; every call comes from there.
    QiblaPlacesRepository(const UserDatabase& database, PreferenceStore& prefs, QString photoFolder);

    // Every place, newest first, each with its rooms, oldest first. A room of no place is left out.
    QFuture<QList<QiblaPlace>> loadPlaces() const;
    // Writes the trimmed name and the kind that are given, and `updated_at` always; the count of
    // changed rows.
    QFuture<qint64> updatePlace(const QString& uuid, const std::optional<QString>& name,
                                const std::optional<QiblaPlaceKind>& kind) const;
    // Removes the place and its rooms in one transaction, then their photos.
    QFuture<void> deletePlace(const QString& uuid) const;
    // A new room of the place; its uuid. No accuracy is stored.
    QFuture<QString> addSpot(const QString& placeUuid, QiblaRoomKind kind, const QString& name,
                             std::optional<double> bearing) const;
    // Writes the trimmed name, the kind and the cut mark that are given, and `updated_at` always.
    QFuture<qint64> updateSpot(const QString& uuid, const std::optional<QString>& name,
                               const std::optional<QiblaRoomKind>& kind, const std::optional<QString>& mark) const;
    QFuture<std::optional<QiblaSpotRow>> spotById(const QString& uuid) const;
    // Removes the room's rows, then its photo; an unknown uuid does nothing.
    QFuture<void> deleteSpot(const QString& uuid) const;

    const QString& photoFolder() const { return folder_; }
    // The file of a photo name ("<name>.jpg" in the photo folder), whether it exists or not;
    // none for a name that is not bare.
    std::optional<QString> photoFile(const QString& name) const;
    QStringList photoDeletes() const;
    // Removes the photo's file (a link is removed, never followed) and records the name once.
    // An empty or other than bare name does nothing.
    QFuture<void> deletePhoto(const QString& name) const;

private:
    struct Shared;
    // One photo step for the names, queued behind the steps before it.
    QFuture<void> forgetPhotos(const QStringList& names) const;

    const UserDatabase* db_;
    PreferenceStore* prefs_;
    QString folder_;
    std::shared_ptr<Shared> shared_;
};

// The places in the user database, or why they could not be read.
struct QiblaPlacesView {
    QList<QiblaPlace> places{};
    QString error{};
    bool failed() const { return !error.isEmpty(); }
    bool operator==(const QiblaPlacesView&) const = default;
};
using QiblaPlacesLive = LiveValue<QiblaPlacesView>;

// The photo synchronisation between the user's devices: gives the photo file of a name, or none.
class QiblaPhotoSync {
public:
    virtual ~QiblaPhotoSync() = default;
    virtual QFuture<std::optional<QString>> fetch(const QString& name) = 0;
};

// The folder of the photos: "qibla" under the pack root.
QString qiblaPhotoFolderOf(const QString& packRoot);

extern const Provider<QiblaPlacesRepository> qiblaPlacesRepositoryProvider;
// The places, loaded again after every write to either table; none until the first load.
extern const NotifierProvider<QiblaPlacesLive> qiblaPlacesProvider;
// Whether the qibla page offers the places: not on this desktop.
extern const Provider<bool> qiblaPlacesSupportedProvider;
// Whether a room page offers taking a photo: not on this desktop (no camera flow).
extern const Provider<bool> qiblaCanCaptureProvider;
// The photo synchronisation: none, as this system has no cloud store.
extern const Provider<std::shared_ptr<QiblaPhotoSync>> qiblaPhotoSyncProvider;

}  // namespace norvex
