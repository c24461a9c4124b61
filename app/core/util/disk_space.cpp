/*
 * Sorts failed writes into full-disk and other errors, and writes whole files with that sorting
 * applied at each step. The cheap evidence, errno and Qt's error code, is tried before the volume
 * is asked for its free space.
 */
#include "core/util/disk_space.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <cerrno>

namespace norvex {

bool writeFailedForSpace(int savedErrno, QFileDevice::FileError error, const QString& folder, qint64 needed) {
    if (savedErrno == ENOSPC || savedErrno == EDQUOT) return true;
    if (error == QFileDevice::ResourceError) return true;
    const QStorageInfo volume(folder);
    // 1000 free bytes against 4096 needed count as full. The minimum of 1 lets a volume with 0
    // bytes free count even when `needed` is 0.
    return volume.isValid() && volume.bytesAvailable() >= 0 && volume.bytesAvailable() < qMax<qint64>(needed, 1);
}

QString writeFailureCause(const QFileDevice& file, int savedErrno, const QString& folder, qint64 needed) {
    if (writeFailedForSpace(savedErrno, file.error(), folder, needed)) return QStringLiteral("the disk is full");
    return file.errorString();
}

void throwWriteFailure(const QFileDevice& file, const QString& path, int savedErrno, qint64 needed) {
    const QString folder = QFileInfo(path).absolutePath();
    if (writeFailedForSpace(savedErrno, file.error(), folder, needed))
        throw DiskFullError(QStringLiteral("Cannot write ") + path + QStringLiteral(": the disk is full"));
    throw NorvexError(QStringLiteral("Cannot write ") + path + QStringLiteral(": ") + file.errorString());
}

void writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // Cleared before each step so that a value left by an earlier call is not blamed for this
    // failure. Throwing before commit() discards the temporary file and leaves `path` as it was.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) throwWriteFailure(file, path, errno, bytes.size());
    errno = 0;
    if (file.write(bytes) != bytes.size()) throwWriteFailure(file, path, errno, bytes.size());
    errno = 0;
    if (!file.commit()) throwWriteFailure(file, path, errno, bytes.size());
}

}  // namespace norvex
