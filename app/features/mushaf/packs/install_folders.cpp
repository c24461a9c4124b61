#include "features/mushaf/packs/install_folders.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace norvex {

namespace {

const QString kStagingSuffix = QStringLiteral(".installing");
const QString kReplacedSuffix = QStringLiteral(".replaced");

// The packs being installed in this process, by packs folder and id (a count, so that a second
// install of one pack cannot end the mark of the first).
struct Installs {
    QMutex mutex;
    QHash<QString, int> running;
};

Installs& installs() {
    static Installs all;
    return all;
}

// One spelling of a packs folder, however the caller wrote it.
QString folderKey(const QString& packsDir) {
    return QDir::cleanPath(QFileInfo(packsDir).absoluteFilePath());
}

QString installKey(const QString& packsDir, const QString& id) {
    return folderKey(packsDir) + QLatin1Char('/') + id;
}

// The pack id of a working folder's name, or an empty text for any other name.
QString leftoverId(const QString& name) {
    if (!name.startsWith(QLatin1Char('.'))) return {};
    for (const QString& suffix : {kStagingSuffix, kReplacedSuffix})
        if (name.endsWith(suffix) && name.size() > suffix.size() + 1)
            return name.mid(1, name.size() - 1 - suffix.size());
    return {};
}

// The caller holds the mutex.
void removeLeftoversLocked(const QString& packsDir, const QHash<QString, int>& running) {
    const QDir dir(packsDir);
    for (const QString& name : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString id = leftoverId(name);
        if (id.isEmpty() || running.contains(installKey(packsDir, id))) continue;
        const QString path = dir.filePath(name);
        qInfo().noquote() << "Removing what an interrupted pack install left:" << path;
        removeAll(path);
    }
}

}  // namespace

QString stagingFolder(const QString& packsDir, const QString& id) {
    return QDir::toNativeSeparators(QDir(packsDir).filePath(QLatin1Char('.') + id + kStagingSuffix));
}

QString replacedFolder(const QString& packsDir, const QString& id) {
    return QDir::toNativeSeparators(QDir(packsDir).filePath(QLatin1Char('.') + id + kReplacedSuffix));
}

RunningInstall::RunningInstall(const QString& packsDir, const QString& id) : key_(installKey(packsDir, id)) {
    Installs& all = installs();
    const QMutexLocker lock(&all.mutex);
    ++all.running[key_];
    removeLeftoversLocked(packsDir, all.running);
}

RunningInstall::~RunningInstall() {
    Installs& all = installs();
    const QMutexLocker lock(&all.mutex);
    if (--all.running[key_] <= 0) all.running.remove(key_);
}

void removeAll(const QString& path) {
    const QFileInfo info(path);
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else if (info.exists() || info.isSymLink())
        QFile::remove(path);
}

}  // namespace norvex
