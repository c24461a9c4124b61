#include "features/tasmee/data/model_store.h"

#include "core/archive/file_digest.h"
#include "core/async/future_utils.h"
#include "core/db/content/content_install.h"
#include "core/errors/errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include <unistd.h>

namespace norvex {

namespace fs = std::filesystem;

namespace {

fs::path nativePath(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

[[noreturn]] void modelStoreFail(const QString& what, const QString& path, const std::error_code& error) {
    throw NorvexError(what + QStringLiteral(" ") + path + QStringLiteral(": ") +
                      QString::fromStdString(error.message()));
}

// Removes `path`: a folder with everything in it, a link as the link itself.
void deleteEntry(const fs::path& path) {
    std::error_code error;
    fs::remove_all(path, error);  // never follows symbolic links
    if (error) modelStoreFail(QStringLiteral("Could not delete"), QString::fromStdString(path.string()), error);
}

void writeDurably(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw NorvexError(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0)
        throw NorvexError(QStringLiteral("Could not write ") + path + QStringLiteral(": ") + file.errorString());
    file.close();
}

}  // namespace

QString InstalledModel::filePath(const ModelFileSpec& file) const {
    return QDir(directory).filePath(file.name);
}

QFuture<ModelStore> ModelStore::inAppSupport() {
    return runAsync(nullptr, [] { return inSupportDir(applicationSupportDir()); });
}

ModelStore ModelStore::inSupportDir(const QString& supportDir) {
    return ModelStore(QDir(supportDir).filePath(kFolder));
}

QString ModelStore::modelDir(const ModelManifest& manifest) const {
    return QDir(root_).filePath(manifest.id + QLatin1Char('/') + manifest.version);
}

std::optional<InstalledModel> ModelStore::readInstalledNow(const QString& versionDir) {
    QFile document(QDir(versionDir).filePath(kInstalledName));
    if (!document.exists() || !document.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray text = document.readAll();
    if (document.error() != QFileDevice::NoError) return std::nullopt;
    try {
        const Json json = parseJson(text, document.fileName());
        if (!json.is_object()) return std::nullopt;
        ModelManifest manifest = ModelManifest::fromJson(json);
        if (manifest.version != QFileInfo(versionDir).fileName()) return std::nullopt;
        InstalledModel model{std::move(manifest), versionDir};
        for (const ModelFileSpec& file : model.manifest.files)
            if (!hasDeclaredSize(model.filePath(file), file)) return std::nullopt;
        return model;
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

std::optional<InstalledModel> ModelStore::installedForNow(const ModelManifest& manifest) const {
    std::optional<InstalledModel> model = readInstalledNow(modelDir(manifest));
    if (!model) return std::nullopt;
    const ModelManifest& stored = model->manifest;
    if (stored.id != manifest.id || stored.version != manifest.version || stored.files.size() != manifest.files.size())
        return std::nullopt;
    for (qsizetype i = 0; i < stored.files.size(); ++i)
        if (stored.files[i].name != manifest.files[i].name || stored.files[i].sha256 != manifest.files[i].sha256)
            return std::nullopt;
    return model;
}

std::optional<InstalledModel> ModelStore::installedNow() const {
    const QDir modelFolder(QDir(root_).filePath(recitationModelId));
    if (!modelFolder.exists()) return std::nullopt;
    QStringList versions = modelFolder.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    std::sort(versions.begin(), versions.end(),
              [](const QString& a, const QString& b) { return compareModelVersions(a, b) > 0; });
    for (const QString& version : versions) {
        std::optional<InstalledModel> model = readInstalledNow(modelFolder.filePath(version));
        if (model && model->manifest.id == recitationModelId) return model;
    }
    return std::nullopt;
}

InstalledModel ModelStore::markInstalledNow(const ModelManifest& manifest) const {
    const QString folder = modelDir(manifest);
    const QString temp = QDir(folder).filePath(kInstalledTempName);
    writeDurably(temp, dumpJson(manifest.toJson()));
    std::error_code error;
    // Replaces an older document in one step (QFile::rename refuses an existing target).
    fs::rename(nativePath(temp), nativePath(QDir(folder).filePath(kInstalledName)), error);
    if (error) modelStoreFail(QStringLiteral("Could not commit"), folder, error);

    const fs::path modelFolder = nativePath(QDir(root_).filePath(manifest.id));
    const fs::path keep = nativePath(manifest.version);
    fs::directory_iterator entries(modelFolder, error);
    if (error) modelStoreFail(QStringLiteral("Could not list"), QString::fromStdString(modelFolder.string()), error);
    std::vector<fs::path> doomed;
    for (const fs::directory_entry& entry : entries) {
        if (entry.path().filename() == keep) continue;
        // A link to a folder goes as a link; plain files stay.
        if (entry.is_directory(error)) doomed.push_back(entry.path());
    }
    for (const fs::path& path : doomed) deleteEntry(path);
    return InstalledModel{manifest, folder};
}

void ModelStore::removeNow(const QString& modelId) const {
    const fs::path folder = nativePath(QDir(root_).filePath(modelId));
    std::error_code error;
    if (!fs::exists(fs::symlink_status(folder, error))) return;
    deleteEntry(folder);
}

qint64 ModelStore::sizeOnDiskNow() const {
    const fs::path root = nativePath(root_);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(root, error))) return 0;
    qint64 total = 0;
    // Links are not followed: a cycle ends, and files outside the store are not counted.
    fs::recursive_directory_iterator it(root, fs::directory_options::none, error);
    if (error) modelStoreFail(QStringLiteral("Could not list"), root_, error);
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error) modelStoreFail(QStringLiteral("Could not list"), root_, error);
        if (it->is_symlink(error) || !it->is_regular_file(error)) continue;
        const std::uintmax_t size = it->file_size(error);
        if (error) modelStoreFail(QStringLiteral("Could not read"), QString::fromStdString(it->path().string()), error);
        total += static_cast<qint64>(size);
    }
    if (error) modelStoreFail(QStringLiteral("Could not list"), root_, error);
    return total;
}

QFuture<std::optional<InstalledModel>> ModelStore::readInstalled(const QString& versionDir) const {
    return runAsync(nullptr, [versionDir] { return readInstalledNow(versionDir); });
}

QFuture<std::optional<InstalledModel>> ModelStore::installedFor(const ModelManifest& manifest) const {
    return runAsync(nullptr, [store = *this, manifest] { return store.installedForNow(manifest); });
}

QFuture<std::optional<InstalledModel>> ModelStore::installed() const {
    return runAsync(nullptr, [store = *this] { return store.installedNow(); });
}

QFuture<InstalledModel> ModelStore::markInstalled(const ModelManifest& manifest) const {
    return runAsync(nullptr, [store = *this, manifest] { return store.markInstalledNow(manifest); });
}

QFuture<void> ModelStore::remove(const QString& modelId) const {
    return runAsync(nullptr, [store = *this, modelId] { store.removeNow(modelId); });
}

QFuture<qint64> ModelStore::sizeOnDisk() const {
    return runAsync(nullptr, [store = *this] { return store.sizeOnDiskNow(); });
}

bool hasDeclaredSize(const QString& path, const ModelFileSpec& file) {
    const QFileInfo info(path);
    return info.isFile() && info.size() == file.bytes;
}

bool verifyModelFileNow(const QString& path, const ModelFileSpec& file) {
    if (!hasDeclaredSize(path, file)) return false;
    try {
        return sha256OfFile(path) == file.sha256;
    } catch (const NorvexError&) {
        return false;
    }
}

QFuture<bool> verifyModelFile(const QString& path, const ModelFileSpec& file) {
    return runAsync(nullptr, [path, file] { return verifyModelFileNow(path, file); });
}

}  // namespace norvex
