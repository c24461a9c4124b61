#include "features/mushaf/presentation/continue_snapshot_files.h"

#include "core/errors/errors.h"
#include "core/json/json.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

namespace norvex {

namespace {

constexpr double kHighestRatio = 1.5;

// A file written under a temporary name; commit renames it into place.
struct PendingFile {
    explicit PendingFile(const QString& path, const QByteArray& bytes) : file(path) {
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush()) fail();
    }
    void commit() {
        if (!file.commit()) fail();
    }
    [[noreturn]] void fail() {
        throw StateError(QStringLiteral("could not write %1 (%2)").arg(file.fileName(), file.errorString()));
    }
    QSaveFile file;
};

QByteArray readWhole(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FormatError(QStringLiteral("could not read %1 (%2)").arg(path, file.errorString()));
    return file.readAll();
}

}  // namespace

QByteArray snapshotKeyText(const SnapshotKey& key) {
    return dumpJson(key.toJson(), false);
}

void writeSnapshotFiles(const QString& folder, const QByteArray& png, const QByteArray& keyText,
                        const std::function<void()>& betweenRenames) {
    const QDir dir(folder);
    if (!dir.mkpath(QStringLiteral("."))) throw StateError(QStringLiteral("could not make the folder %1").arg(folder));
    // The new picture is on disk under its temporary name before anything old is touched, so
    // most failures (no room) leave the old pair as it was.
    PendingFile picture(dir.filePath(kSnapshotPictureFile), png);
    // The old key goes next: until the new one is in place no picture can pass for its page.
    const QString keyPath = dir.filePath(kSnapshotKeyFile);
    if (QFile::exists(keyPath) && !QFile::remove(keyPath))
        throw StateError(QStringLiteral("could not remove %1").arg(keyPath));
    picture.commit();
    if (betweenRenames) betweenRenames();
    PendingFile key(keyPath, keyText);
    key.commit();
}

std::optional<SnapshotKey> readSnapshotKey(const QString& folder) {
    const QDir dir(folder);
    const QString keyPath = dir.filePath(kSnapshotKeyFile);
    if (!QFileInfo::exists(keyPath) || !QFileInfo::exists(dir.filePath(kSnapshotPictureFile))) return std::nullopt;
    return SnapshotKey::tryParse(parseJson(readWhole(keyPath), keyPath));
}

bool snapshotPictureFits(QSize size, const SnapshotKey& key) {
    return size.width() > 0 && size.height() > 0 && size.width() <= kHighestRatio * key.width + 1 &&
           size.height() <= kHighestRatio * key.height + 1;
}

QImage readSnapshotPicture(const QString& folder, const SnapshotKey& key, const std::function<void()>& beforeDecode) {
    const QString path = QDir(folder).filePath(kSnapshotPictureFile);
    QByteArray bytes = readWhole(path);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "png");
    // The header's size alone: a damaged file must not make us decode a huge picture.
    const QSize size = reader.size();
    if (!snapshotPictureFits(size, key))
        throw FormatError(QStringLiteral("%1 is %2x%3, not a picture of %4")
                              .arg(path)
                              .arg(size.width())
                              .arg(size.height())
                              .arg(key.text()));
    if (beforeDecode) beforeDecode();
    QImage image = reader.read();
    if (image.isNull()) throw FormatError(QStringLiteral("could not decode %1 (%2)").arg(path, reader.errorString()));
    return image;
}

}  // namespace norvex
