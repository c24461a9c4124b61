#pragma once

// The speech model's background download: the handler of the task group "tasmee-download". Each
// file of a model is one task of the background downloader; an arrived file is verified and moved
// into the model's version folder, and the model is committed once its last file is in place.
// Several callers of the same manifest share one waiter and one set of tasks, and see one
// progress for the whole model.

#include "core/downloads/background_downloads.h"
#include "core/downloads/download_handler.h"
#include "features/tasmee/data/model_download_types.h"
#include "features/tasmee/data/model_store.h"

#include <QFuture>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPromise>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>

namespace norvex {

// Raised by one after every committed installation.
class ModelInstallCounter : public QObject {
    Q_OBJECT
public:
    int value() const { return value_; }
    void bump() {
        ++value_;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    int value_ = 0;
};

class BackgroundModelDownload : public QObject, public DownloadHandler {
    Q_OBJECT
public:
    static inline const QString kGroup = QStringLiteral("tasmee-download");
    static inline const QString kDirectory = QStringLiteral("model-downloads");

    // The tasks' display name and the notifications' title (the model task title), chosen by
    // start-up from the interface language before the handler is made.
    static inline QString title;

    // Registers itself with `downloads`. Arrived files lie in "model-downloads" of the
    // downloader's base folder; the model store is that folder's "recitation_models" unless
    // `storeRoot` names another.
    explicit BackgroundModelDownload(BackgroundDownloads& downloads, QString storeRoot = {});

    static QString manifestKey(const ModelManifest& manifest);
    static QString taskIdOf(const ModelManifest& manifest, const ModelFileSpec& file);
    static QString downloadNameOf(const ModelManifest& manifest, const ModelFileSpec& file);
    static DownloadTask taskFor(const ModelManifest& manifest, const ModelFileSpec& file);

    const QString& supportDir() const { return supportDir_; }
    ModelStore store() const { return ModelStore(storeRoot_); }
    const ModelInstallCounter& installs() const { return installs_; }

    // The installed model once every file has arrived and the model is committed; fails with the
    // first failing file's error or with ModelDownloadCancelled.
    QFuture<InstalledModel> download(const ModelManifest& manifest, std::shared_ptr<ModelDownloadCancel> cancel = {},
                                     ModelProgressCallback progress = {});
    // The manifest of the first recorded task of the group whose metadata can be read.
    std::optional<ModelManifest> active() const;
    QFuture<void> cancel();
    QFuture<void> pause();
    QFuture<void> resume();
    QFuture<void> retry();

    QString group() const override { return kGroup; }
    std::optional<GroupNotifications> notifications() const override;
    QFuture<void> onUpdate(const TaskUpdate& update) override;
    QFuture<void> onTaskComplete(const DownloadTask& task) override;

Q_SIGNALS:
    void progress(const QString& manifestKey, const norvex::ModelDownloadProgress& progress);

private:
    struct ParsedTask {
        ModelManifest manifest;
        ModelFileSpec file;
    };
    struct Waiter {
        QList<std::shared_ptr<QPromise<InstalledModel>>> callers;
    };

    // The task's metadata, read strictly: it must name a file of its manifest and the task id
    // must be that file's, so no other path can be formed from it.
    static std::optional<ParsedTask> parseTask(const DownloadTask& task);
    QStringList groupTaskIds() const;
    QFuture<InstalledModel> join(const ModelManifest& manifest);
    void enqueueFile(const ModelManifest& manifest, const ModelFileSpec& file);
    QFuture<void> installTask(const DownloadTask& task);
    QFuture<void> finishInstall(const ModelManifest& manifest);
    void emitProgress(const ModelManifest& manifest);
    void fail(const QString& key, const std::exception_ptr& error);
    void complete(const QString& key, const InstalledModel& model);

    BackgroundDownloads& downloads_;
    QString supportDir_;
    QString storeRoot_;
    ModelInstallCounter installs_;
    QHash<QString, std::shared_ptr<Waiter>> waiters_;
    QHash<QString, double> fractions_;
    QSet<QString> installing_;
};

inline const Provider<std::shared_ptr<BackgroundModelDownload>> backgroundModelDownloadProvider{
    "backgroundModelDownloadProvider", [](Ref& ref) {
        // Read, not watched: the handler must stay the same object for the whole run.
        return std::make_shared<BackgroundModelDownload>(ref.read(backgroundDownloadsProvider));
    }};

}  // namespace norvex
