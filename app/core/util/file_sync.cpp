#include "core/util/file_sync.h"

#include <QFileDevice>
#include <QFileInfo>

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

}  // namespace norvex
