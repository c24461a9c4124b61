#pragma once

// Installing "content.db" from the assets and opening it.
//
// The assets carry the database cut into parts, described by "assets/content_db/manifest.json"
// ({"sha256": ..., "parts": [...], "bytes": n}). A stamp file beside the database ("s" + the
// manifest's sha256) tells whether the installed copy is this build's; when it is not, the parts
// are joined into "<db>.tmp", checked against "bytes" and "sha256", and moved into place. The
// old database and stamp stay in force until the new copy is complete and verified, and a lock
// file keeps two starts from installing at once.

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

// The stamp that marks an installed copy of this build: "s" followed by the manifest's sha256.
QString contentStamp(const ContentManifest& manifest);

// The installation, run on the calling thread (the asynchronous form runs it on a worker).
// Returns true when it copied, false when the stamp showed the installed copy is current.
// With `force` it copies whatever the stamp says.
// Failures: "content.db: incomplete copy" (length differs from "bytes") and "content.db: damaged
// copy" (digest differs from "sha256"), both FormatError; a missing manifest or part, or a file
// error, is passed on. On every failure the old database and stamp are left as they were and no
// temporary file remains.
bool installContentDatabaseNow(const AssetBundle& assets, const QString& databasePath, bool force = false);

// Asynchronous form; `assets` is only read for its root folder.
QFuture<bool> installContentDatabase(const AssetBundle& assets, const QString& databasePath);

// The stored user_version of a database file, read without writing; nothing when the file is
// missing or is not a database.
std::optional<qint64> storedUserVersion(const QString& databasePath);

// The application support folder ("content.db" and the packs lie there).
QString applicationSupportDir();

// Installs when needed and returns the database over "<supportDir>/content.db". A file whose
// user_version is not 17 is copied from the assets once more; if the copy is still not 17 the
// open fails with "content.db: schema version N, expected 17".
QFuture<std::shared_ptr<ContentDatabase>> openContentDatabase(const AssetBundle& assets,
                                                              const QString& supportDir = applicationSupportDir());

}  // namespace norvex
