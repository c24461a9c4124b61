#include "core/util/file_sync.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <filesystem>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace norvex {

bool syncFileToDisk(QFileDevice& file) {
    if (!file.isOpen() || !file.flush()) return false;
#ifdef Q_OS_WIN
    return _commit(file.handle()) == 0;
#else
    return ::fsync(file.handle()) == 0;
#endif
}

bool syncFolderOf(const QString& path) {
#ifdef Q_OS_WIN
    // NTFS orders its metadata itself; a folder handle cannot be flushed this way.
    Q_UNUSED(path);
    return true;
#else
    const QByteArray folder = QFileInfo(path).absolutePath().toLocal8Bit();
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
#endif
}

bool isFileObstacle(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return false;
    if (!info.isFile()) return true;
    QFile file(path);
    return !file.open(QIODevice::ReadOnly);
}

std::optional<QString> renameAside(const QString& from, const QString& to) {
    const std::filesystem::path target(to.toStdU16String());
    std::error_code error;
    // A rename over an existing name would replace a file (or an empty folder) kept earlier.
    if (std::filesystem::symlink_status(target, error).type() != std::filesystem::file_type::not_found)
        return QStringLiteral("%1 already exists").arg(to);
    error.clear();
    std::filesystem::rename(std::filesystem::path(from.toStdU16String()), target, error);
    if (error) return QString::fromStdString(error.message());
    return std::nullopt;
}

}  // namespace norvex
