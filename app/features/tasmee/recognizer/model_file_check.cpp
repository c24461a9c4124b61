#include "features/tasmee/recognizer/model_file_check.h"

#include "core/errors/errors.h"

#include <QFile>
#include <QMutex>
#include <QSet>

namespace norvex {

namespace {

// The version folders found sound in this process. Workers of sessions after each other may
// ask from different threads.
QMutex checkedMutex;
QSet<QString> checkedFolders;

}  // namespace

void checkModelFilesOnce(const InstalledModel& model) {
    {
        QMutexLocker lock(&checkedMutex);
        if (checkedFolders.contains(model.directory)) return;
    }
    for (const ModelFileSpec& file : model.manifest.files) {
        const QString path = model.filePath(file);
        if (verifyModelFileNow(path, file)) continue;
        QFile::remove(path);
        throw NorvexError(QStringLiteral("a model file is damaged (") + file.name + QLatin1Char(')'));
    }
    QMutexLocker lock(&checkedMutex);
    checkedFolders.insert(model.directory);
}

}  // namespace norvex
