#pragma once

// Where speech models live on disk: root / id / version holds a model's files and, once they are
// all complete, "installed.json". Committing writes that document through "installed.json.tmp"
// and a rename, so a reader finds the old document, the new one or none, never a partial one.
//
// The store is a value (its root only); every operation is a file operation run on a worker
// thread. The `...Now` forms run on the calling thread for work that already is off the UI one.
// Deleting inside the store removes a symbolic link as a link and never follows it, and sizes
// follow no links, so nothing outside the store is deleted or counted.

#include "features/tasmee/data/model_manifest.h"

#include <QFuture>
#include <QString>

#include <optional>

namespace norvex {

struct InstalledModel {
    ModelManifest manifest;
    QString directory;  // the version folder

    QString filePath(const ModelFileSpec& file) const;
    bool operator==(const InstalledModel&) const = default;
};

class ModelStore {
public:
    static inline const QString kFolder = QStringLiteral("recitation_models");
    static inline const QString kInstalledName = QStringLiteral("installed.json");
    static inline const QString kInstalledTempName = QStringLiteral("installed.json.tmp");

    explicit ModelStore(QString root) : root_(std::move(root)) {}
    // The store in the application-support folder. Opening creates no folder.
    static QFuture<ModelStore> inAppSupport();
    // The store of the support folder `supportDir` (its "recitation_models" folder).
    static ModelStore inSupportDir(const QString& supportDir);

    const QString& root() const { return root_; }
    QString modelDir(const ModelManifest& manifest) const;

    QFuture<std::optional<InstalledModel>> readInstalled(const QString& versionDir) const;
    QFuture<std::optional<InstalledModel>> installedFor(const ModelManifest& manifest) const;
    // The installed model of `recitationModelId`, newest version first.
    QFuture<std::optional<InstalledModel>> installed() const;
    QFuture<InstalledModel> markInstalled(const ModelManifest& manifest) const;
    QFuture<void> remove(const QString& modelId) const;
    QFuture<qint64> sizeOnDisk() const;

    // A malformed document or a file-system error gives none.
    static std::optional<InstalledModel> readInstalledNow(const QString& versionDir);
    std::optional<InstalledModel> installedForNow(const ModelManifest& manifest) const;
    std::optional<InstalledModel> installedNow() const;
    InstalledModel markInstalledNow(const ModelManifest& manifest) const;
    void removeNow(const QString& modelId) const;
    qint64 sizeOnDiskNow() const;

private:
    QString root_;
};

// Whether the file exists with exactly `file.bytes` bytes (no checksum).
bool hasDeclaredSize(const QString& path, const ModelFileSpec& file);
// Whether the file exists with the declared size and SHA-256. Reads the whole file: call it off
// the UI thread.
bool verifyModelFileNow(const QString& path, const ModelFileSpec& file);
QFuture<bool> verifyModelFile(const QString& path, const ModelFileSpec& file);

}  // namespace norvex
