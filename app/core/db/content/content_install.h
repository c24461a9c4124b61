#pragma once

// Installing "content.db" from the assets and opening it.
//
// The assets carry the database cut into parts, described by "assets/content_db/manifest.json"
// ({"sha256": ..., "parts": [...], "bytes": n}). A stamp file beside the database ("s" + the
// manifest's sha256, a line break, and the installed file's size) tells whether the installed
// copy is this build's and whole; when it is not, the parts are joined into "<db>.tmp", checked
// against "bytes" and "sha256", synced to the disk and moved into place (the folder synced after
// the rename). The old database and stamp stay in force until the new copy is complete and
// verified, and a lock file keeps two starts from installing at once; what a killed install
// left (its lock, the lock's ".rmlock", a partial ".tmp") is removed at the next start once no
// live process owns it.

#include "core/assets/asset_bundle.h"
#include "core/db/content/content_database.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace norvex {

inline const QString kContentManifestKey = QStringLiteral("assets/content_db/manifest.json");
inline const QString kContentPartsFolder = QStringLiteral("assets/content_db/");
inline const QString kContentDatabaseName = QStringLiteral("content.db");

struct ContentManifest {
    QString sha256;
    QStringList parts;
    qint64 bytes = 0;
    bool operator==(const ContentManifest&) const = default;

    // Strict: a document that is not an object, or a member of the wrong type, fails with
    // FormatError or TypeError naming the manifest.
    static ContentManifest parse(const QByteArray& json);
};

// The identity of this build's copy: "s" followed by the manifest's sha256.
QString contentStamp(const ContentManifest& manifest);
// The whole text of the stamp file: the identity, "\n", and the byte count of the copy.
QString contentStampFileText(const ContentManifest& manifest);

// The disk lacks the space for a copy of the content database: `needed` bytes for the copy,
// `available` free. Its message (both languages) is for a start that has no copy to fall back on.
class ContentSpaceShortfall : public UserFacingError {
public:
    ContentSpaceShortfall(qint64 needed, qint64 available);
    qint64 needed() const { return needed_; }
    qint64 available() const { return available_; }
    // The message when an older copy keeps serving and the update waits for the next start.
    UserFacingError updateDeferred() const;

private:
    qint64 needed_;
    qint64 available_;
};

// The installation, run on the calling thread (the asynchronous form runs it on a worker).
// Returns true when it copied, false when the stamp showed the installed copy is current.
// With `force` it copies whatever the stamp says.
// Failures: "content.db: incomplete copy" (length differs from "bytes") and "content.db: damaged
// copy" (digest differs from "sha256"), both FormatError; ContentSpaceShortfall when the disk is
// full or has less free space than the copy needs (checked before writing); a missing manifest or
// part, or a file error, is passed on. On every failure the old database and stamp are left as
// they were and no temporary file remains.
bool installContentDatabaseNow(const AssetBundle& assets, const QString& databasePath, bool force = false);

// Asynchronous form; `assets` is only read for its root folder.
QFuture<bool> installContentDatabase(const AssetBundle& assets, const QString& databasePath);

// The stored user_version of a database file, read without writing; nothing when the file is
// missing or is not a database.
std::optional<qint64> storedUserVersion(const QString& databasePath);

// The application support folder ("content.db" and the packs lie there).
QString applicationSupportDir();

// Whether the file is a database SQLite finds sound ("PRAGMA quick_check", read-only); false for a
// missing file, one that is not a database, or a damaged one.
bool passesQuickCheck(const QString& databasePath);

// Installs when needed and returns the database over "<supportDir>/content.db". A file whose
// user_version is not 17, or that fails passesQuickCheck, is copied from the assets once more (the
// check runs once per installed copy, recorded in "content.db.checked", and again at the next
// start after the engine reported the file damaged while serving it); if
// the copy is still not 17 the open fails with "content.db: schema version N, expected 17", if it
// is still damaged with "content.db: damaged copy". When an update finds too little free space
// and the installed copy is sound, that copy keeps serving under its old stamp, the update is
// tried at the next start, and the database's startNotice() tells the user.
QFuture<std::shared_ptr<ContentDatabase>> openContentDatabase(const AssetBundle& assets,
                                                              const QString& supportDir = applicationSupportDir());

}  // namespace norvex
