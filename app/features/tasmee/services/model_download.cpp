/*
 * Fetches a model's files as background tasks and turns them into a committed installation.
 * download() joins a waiter for the manifest, checks on a worker which files are already sound,
 * and enqueues the others. The downloader answers through onUpdate() and onTaskComplete(), which
 * lead to installTask(), where a file is verified and moved; the task that finds every file
 * present goes on to finishInstall(). complete() and fail() take the waiter away and settle its
 * callers. Waiters are keyed by manifest, while progress fractions and running installs are keyed
 * by task id.
 */
#include "features/tasmee/services/model_download.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/async/when_finished.h"
#include "core/json/json.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include <filesystem>

namespace norvex {

namespace {

// The worker's verdict on one arrived file. Failures such as a folder that cannot be created are
// not in this list: they travel as exceptions and reach the failure handler of installTask().
enum class Arrival { rejected, waitingForOthers, allPresent };

// The error_code overload keeps rename from throwing, so a move across file systems comes back as
// false and placeFile() can fall back to copying. An existing file at the destination is replaced.
bool moveFile(const QString& from, const QString& to) {
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    return !error;
}

// Moves an arrived file into the version folder. Across file systems it is copied under a
// temporary name beside the target and renamed, so a crash mid-copy never leaves a partial
// file under the final name.
void placeFile(const QString& downloaded, const QString& target) {
    if (moveFile(downloaded, target)) return;
    // The copy lands beside the target, so the rename that follows stays within one folder and
    // cannot fail for crossing file systems.
    const QString temp = target + QStringLiteral(".copy");
    // QFile::copy refuses to overwrite, so a leftover from an interrupted copy would make each
    // later attempt fail.
    QFile::remove(temp);
    if (!QFile::copy(downloaded, temp) || !moveFile(temp, target)) {
        QFile::remove(temp);
        throw NorvexError(QStringLiteral("Could not move ") + downloaded + QStringLiteral(" to ") + target);
    }
    // The source goes last, once the target has its final name; if the copy or the rename fails,
    // the download is still there for another attempt.
    QFile::remove(downloaded);
}

// Passes one future's outcome on to a promise that has already been started. result() rethrows a
// stored exception, which is handed on instead of a value, and finish() runs on both paths so that
// the receiver is not left waiting.
template <typename T>
void settle(QPromise<T>& promise, QFuture<T> future) {
    try {
        promise.addResult(future.result());
    } catch (...) {
        promise.setException(std::current_exception());
    }
    promise.finish();
}

}  // namespace

// The store root is derived from supportDir_, so supportDir_ must stay declared before storeRoot_
// in the class: members are initialised in declaration order. Registration waits for the
// constructor body, when the members are already built.
BackgroundModelDownload::BackgroundModelDownload(BackgroundDownloads& downloads, QString storeRoot)
    : downloads_(downloads),
      supportDir_(downloads.downloader().baseDirectory()),
      storeRoot_(storeRoot.isEmpty() ? ModelStore::inSupportDir(supportDir_).root() : std::move(storeRoot)) {
    downloads_.registerHandler(*this);
}

// Names a waiter and the progress signals that belong to it. Id "m" in version "2" gives "m@2", so
// two versions of one model have separate waiters.
QString BackgroundModelDownload::manifestKey(const ModelManifest& manifest) {
    return manifest.id + QLatin1Char('@') + manifest.version;
}

// The id depends on nothing but the manifest and the file name, so the same file gets the same id
// in each run and its earlier record can be found. Id "m", version "2" and file "a.bin" give
// "tasmee-dl-m-2-a.bin".
QString BackgroundModelDownload::taskIdOf(const ModelManifest& manifest, const ModelFileSpec& file) {
    return QStringLiteral("tasmee-dl-") + downloadNameOf(manifest, file);
}

QString BackgroundModelDownload::downloadNameOf(const ModelManifest& manifest, const ModelFileSpec& file) {
    return manifest.id + QLatin1Char('-') + manifest.version + QLatin1Char('-') + file.name;
}

// The metadata carries the whole manifest and the file's name, so an arrived file can be installed
// from its task alone, even when no caller is waiting. The keys "m" and "f" must match those
// parseTask() reads.
DownloadTask BackgroundModelDownload::taskFor(const ModelManifest& manifest, const ModelFileSpec& file) {
    DownloadTask task;
    task.taskId = taskIdOf(manifest, file);
    task.url = file.url;
    task.filename = downloadNameOf(manifest, file);
    task.directory = kDirectory;
    task.group = kGroup;
    task.updates = TaskUpdates::statusAndProgress;
    task.allowPause = true;
    task.retries = 3;
    task.displayName = title;
    Json meta = Json::object();
    meta["m"] = manifest.toJson();
    meta["f"] = toJson(file.name);
    task.metaData = QString::fromUtf8(dumpJson(meta, false));
    task.userInitiated = true;
    task.largeFile = true;
    return task;
}

// The braces are placeholders handed over as they stand; nothing here fills them in. The group
// name serves as the notification id, so the files of a model are reported together instead of one
// by one.
std::optional<GroupNotifications> BackgroundModelDownload::notifications() const {
    const QString counts = QStringLiteral("{numFinished}/{numTotal}");
    GroupNotifications config;
    config.running = NotificationText{title, counts};
    config.paused = NotificationText{title, counts};
    config.complete = NotificationText{title, QString()};
    config.error = NotificationText{title, QString()};
    config.progressBar = true;
    config.tapOpensFile = false;
    config.groupNotificationId = kGroup;
    return config;
}

// A NorvexError while parsing counts as unreadable metadata and gives nullopt, as does a file name
// the manifest lacks. Callers skip such a task.
std::optional<BackgroundModelDownload::ParsedTask> BackgroundModelDownload::parseTask(const DownloadTask& task) {
    try {
        const Json meta = parseJson(task.metaData.toUtf8(), task.taskId);
        if (!meta.is_object() || !meta.contains("m") || !meta["m"].is_object() || !meta.contains("f") ||
            !meta["f"].is_string())
            return std::nullopt;
        ModelManifest manifest = ModelManifest::fromJson(meta["m"]);
        const QString name = jsonString(meta["f"]);
        for (const ModelFileSpec& file : manifest.files) {
            if (file.name != name) continue;
            // The id is computed again from the metadata and compared, so metadata of one file
            // cannot pass under the task id of another.
            if (task.taskId != taskIdOf(manifest, file)) return std::nullopt;
            return ParsedTask{std::move(manifest), file};
        }
    } catch (const NorvexError&) {
    }
    return std::nullopt;
}

// Returns a list of its own, so cancel(), pause() and resume() can change the records while they
// walk through the ids.
QStringList BackgroundModelDownload::groupTaskIds() const {
    QStringList ids;
    for (const TaskRecord& record : downloads_.records())
        if (record.task.group == kGroup) ids.append(record.task.taskId);
    return ids;
}

// A record counts whatever its status, so a paused or failed task still yields its manifest;
// retry() depends on that. Records with unreadable metadata are passed over.
std::optional<ModelManifest> BackgroundModelDownload::active() const {
    for (const TaskRecord& record : downloads_.records()) {
        if (record.task.group != kGroup) continue;
        if (std::optional<ParsedTask> parsed = parseTask(record.task)) return parsed->manifest;
    }
    return std::nullopt;
}

// Adds a caller to the manifest's waiter and creates the waiter for the first one. The future
// stays open until complete() or fail() is called for the same key.
QFuture<InstalledModel> BackgroundModelDownload::join(const ModelManifest& manifest) {
    std::shared_ptr<Waiter>& waiter = waiters_[manifestKey(manifest)];
    if (!waiter) waiter = std::make_shared<Waiter>();
    // One promise per caller: a QFuture keeps a single continuation, so callers never share one.
    auto promise = std::make_shared<QPromise<InstalledModel>>();
    promise->start();
    waiter->callers.append(promise);
    return promise->future();
}

QFuture<InstalledModel> BackgroundModelDownload::download(const ModelManifest& manifest,
                                                          std::shared_ptr<ModelDownloadCancel> cancel,
                                                          ModelProgressCallback callback) {
    const ModelStore store = this->store();
    return (store.installedFor(manifest) |
            thenOn(this,
                   [this, store, manifest, cancel, callback](const std::optional<InstalledModel>& installed) {
                       // An installed model is answered at once, with no waiter, no task and no
                       // progress call.
                       if (installed) return readyFuture(*installed);
                       const QString folder = store.modelDir(manifest);
                       if (!QDir().mkpath(folder))
                           return failedFuture<InstalledModel>(
                               NorvexError(QStringLiteral("Could not create ") + folder));
                       const QString key = manifestKey(manifest);
                       // Joined before the worker starts, so a failure or cancellation during
                       // hashing already finds this caller.
                       QFuture<InstalledModel> waited = join(manifest);
                       // Held weakly, so that the map alone keeps the waiter alive and the later
                       // check can tell that it has been settled.
                       const std::weak_ptr<Waiter> joined = waiters_.value(key);

                       QMetaObject::Connection subscription;
                       // The signal carries the progress of all manifests, so the key filters out
                       // the others. The connection is cut when this caller's future settles.
                       if (callback)
                           subscription = connect(this, &BackgroundModelDownload::progress, this,
                                                  [key, callback](const QString& k, const ModelDownloadProgress& p) {
                                                      if (k == key) callback(p);
                                                  });
                       if (cancel) {
                           QPointer<BackgroundModelDownload> self(this);
                           // The cancel object may outlive this handler, so the listener checks a
                           // guarded pointer first. The call goes to the whole task group, not to
                           // this caller alone.
                           cancel->addListener([self] {
                               if (self) (void)self->cancel();
                           });
                       }

                       // Hashing the files already in place runs on a worker.
                       (void)(runAsync(nullptr,
                                       [store, manifest] {
                                           // One entry per file in manifest order; the
                                           // continuation reads it by the same index.
                                           QList<bool> sound;
                                           const InstalledModel model{manifest, store.modelDir(manifest)};
                                           for (const ModelFileSpec& file : manifest.files)
                                               sound.append(verifyModelFileNow(model.filePath(file), file));
                                           return sound;
                                       }) |
                              thenOn(this,
                                     [this, manifest, key, joined](const QList<bool>& sound) {
                                         // Settled meanwhile (cancelled, failed): nothing is started for it.
                                         const std::shared_ptr<Waiter> waiter = joined.lock();
                                         // Two cases stop here: the waiter is gone, or the key now
                                         // belongs to a newer one, as after a cancel followed by a
                                         // fresh download. Going on would start tasks for a
                                         // request that has already been answered.
                                         if (!waiter || waiters_.value(key) != waiter) return;
                                         bool missing = false;
                                         for (qsizetype i = 0; i < manifest.files.size(); ++i) {
                                             if (sound[i]) continue;
                                             enqueueFile(manifest, manifest.files[i]);
                                             missing = true;
                                         }
                                         emitProgress(manifest);
                                         // With all files sound but the model not committed, no
                                         // task will report back, so the commit has to be started
                                         // from here.
                                         if (!missing) (void)finishInstall(manifest);
                                     }) |
                              onFailedOn(this, [this, key] { fail(key, std::current_exception()); }));

                       auto out = std::make_shared<QPromise<InstalledModel>>();
                       out->start();
                       // The joined future's one continuation is used up here to drop the progress
                       // connection, so the caller receives a second future with the same outcome.
                       whenFinished(waited, this, [out, subscription](QFuture<InstalledModel> done) {
                           QObject::disconnect(subscription);
                           settle(*out, done);
                       });
                       return out->future();
                   }))
        .unwrap();
}

// Starts a task only where none is under way. A task the downloader still knows is left alone,
// unless its record says failed, not found or cancelled; a paused one is resumed if possible. A
// second caller for the same manifest therefore adds no second download.
void BackgroundModelDownload::enqueueFile(const ModelManifest& manifest, const ModelFileSpec& file) {
    const QString id = taskIdOf(manifest, file);
    const std::optional<TaskRecord> record =
        downloads_.records().contains(id) ? std::optional(downloads_.records().value(id)) : std::nullopt;
    const bool known = downloads_.downloader().taskForId(id).has_value();
    if (!record) {
        if (known) return;
    } else if (record->status == TaskStatus::paused) {
        // A paused task the downloader no longer holds is enqueued afresh below.
        if (downloads_.resume(id)) return;
    } else if (record->status != TaskStatus::failed && record->status != TaskStatus::notFound &&
               record->status != TaskStatus::canceled) {
        if (known) return;
    }
    // The new task has the same id as the old one, so the old record must go before the enqueue,
    // not after it.
    downloads_.forget(id);
    downloads_.enqueue(taskFor(manifest, file));
}

void BackgroundModelDownload::emitProgress(const ModelManifest& manifest) {
    double received = 0;
    // Each file is weighted by its size, and one without a fraction counts as zero. Files of 100
    // and 300 bytes at 1.0 and 0.5 give 100 + 150 = 250 bytes received.
    for (const ModelFileSpec& file : manifest.files)
        received += static_cast<double>(file.bytes) * fractions_.value(taskIdOf(manifest, file), 0.0);
    Q_EMIT progress(manifestKey(manifest), ModelDownloadProgress{qRound64(received), manifest.totalBytes()});
}

// Updates from other groups, or with metadata that cannot be read, are ignored. For the rest, a
// final status either starts the installation or settles the callers.
QFuture<void> BackgroundModelDownload::onUpdate(const TaskUpdate& update) {
    if (update.task.group != kGroup) return readyFuture();
    const std::optional<ParsedTask> parsed = parseTask(update.task);
    if (!parsed) return readyFuture();
    const QString id = update.task.taskId;
    const QString key = manifestKey(parsed->manifest);
    if (update.kind == TaskUpdate::Kind::progress) {
        // Negative values are the downloader's codes for states.
        if (update.progress < 0) return readyFuture();
        // Capped at 0.99, because 1.0 is set by installTask() once the file is verified and in
        // place. A reported 1.0 is stored as 0.99 until then.
        fractions_.insert(id, qBound(0.0, update.progress, 0.99));
        emitProgress(parsed->manifest);
        return readyFuture();
    }
    switch (update.status) {
        case TaskStatus::complete:
            return installTask(update.task);
        case TaskStatus::failed:
        case TaskStatus::notFound: {
            const QString message = update.failure ? update.failure->description : toName(update.status);
            // One failed file fails every caller waiting for the manifest. Callers that join later
            // get a new waiter.
            fail(key, std::make_exception_ptr(
                          ModelDownloadException(message, downloadFailureKindOf(update.status, update.failure))));
            return readyFuture();
        }
        case TaskStatus::canceled:
            fractions_.remove(id);
            fail(key, std::make_exception_ptr(ModelDownloadCancelled()));
            return readyFuture();
        // Other statuses, such as paused, settle nothing: the callers go on waiting.
        default:
            return readyFuture();
    }
}

QFuture<void> BackgroundModelDownload::onTaskComplete(const DownloadTask& task) {
    return installTask(task);
}

QFuture<void> BackgroundModelDownload::installTask(const DownloadTask& task) {
    const std::optional<ParsedTask> parsed = parseTask(task);
    if (!parsed) return readyFuture();
    const QString id = task.taskId;
    // A completion update and the start-up hand-over may both arrive for one task.
    if (installing_.contains(id)) return readyFuture();
    // The id is taken out again on success and on failure. If it stayed, a later arrival of the
    // same file would be ignored.
    installing_.insert(id);

    const ModelManifest manifest = parsed->manifest;
    const ModelFileSpec file = parsed->file;
    const QString key = manifestKey(manifest);
    const QString downloaded =
        QDir(supportDir_).filePath(kDirectory + QLatin1Char('/') + downloadNameOf(manifest, file));
    const ModelStore store = this->store();
    return (runAsync(nullptr,
                     [store, manifest, file, downloaded] {
                         const QString folder = store.modelDir(manifest);
                         if (!QDir().mkpath(folder)) throw NorvexError(QStringLiteral("Could not create ") + folder);
                         const InstalledModel model{manifest, folder};
                         const QString target = model.filePath(file);
                         // A sound file at the target is kept and the download is not even looked
                         // at, so handling the same task twice does no harm to an installed file.
                         if (!verifyModelFileNow(target, file)) {
                             if (!verifyModelFileNow(downloaded, file)) {
                                 QFile::remove(downloaded);
                                 return Arrival::rejected;
                             }
                             placeFile(downloaded, target);
                         }
                         // Of three files arriving in turn, the first two end with
                         // waitingForOthers and the third with allPresent, which triggers the
                         // commit.
                         for (const ModelFileSpec& each : manifest.files)
                             if (!hasDeclaredSize(model.filePath(each), each)) return Arrival::waitingForOthers;
                         return Arrival::allPresent;
                     }) |
            thenOn(this,
                   [this, id, key, manifest, file](Arrival arrival) {
                       downloads_.forget(id);
                       if (arrival == Arrival::rejected) {
                           fractions_.remove(id);
                           fail(key, std::make_exception_ptr(ModelChecksumMismatch(file.name)));
                           return readyFuture();
                       }
                       fractions_.insert(id, 1.0);
                       emitProgress(manifest);
                       // The commit's future is unwrapped into this chain, so the task id stays in
                       // installing_ until the commit has ended.
                       return arrival == Arrival::allPresent ? finishInstall(manifest) : readyFuture();
                   }))
               .unwrap() |
           thenOn(this, [this, id] { installing_.remove(id); }) | onFailedOn(this, [this, id, key] {
               installing_.remove(id);
               fail(key, std::current_exception());
           });
}

QFuture<void> BackgroundModelDownload::finishInstall(const ModelManifest& manifest) {
    const ModelStore store = this->store();
    return runAsync(nullptr,
                    [store, manifest] {
                        // Two files that finish close together can both find the set complete, so
                        // a model that is already committed is taken as it is.
                        std::optional<InstalledModel> model = store.installedForNow(manifest);
                        if (!model) model = store.markInstalledNow(manifest);
                        // Older models go only after the commit: if marking throws, they are still
                        // there. The id just installed is spared even if it is in the list.
                        for (const QString& legacy : legacyModelIds)
                            if (legacy != manifest.id) store.removeNow(legacy);
                        return *model;
                    }) |
           thenOn(this,
                  [this, manifest](const InstalledModel& model) {
                      for (const ModelFileSpec& file : manifest.files) fractions_.remove(taskIdOf(manifest, file));
                      // The counter rises before the callers are answered, so its listeners hear
                      // of the installation first.
                      installs_.bump();
                      complete(manifestKey(manifest), model);
                  }) |
           onFailedOn(this, [this, manifest] { fail(manifestKey(manifest), std::current_exception()); });
}

void BackgroundModelDownload::fail(const QString& key, const std::exception_ptr& error) {
    // Taking the waiter out before settling it means that a later outcome for the same key finds
    // nothing and returns, and that a caller who downloads again in response gets a fresh waiter.
    const std::shared_ptr<Waiter> waiter = waiters_.take(key);
    if (!waiter) return;
    for (const auto& caller : waiter->callers) {
        caller->setException(error);
        caller->finish();
    }
}

void BackgroundModelDownload::complete(const QString& key, const InstalledModel& model) {
    // As in fail(), the waiter leaves the map first, so its promises are finished once. With no
    // waiter, as after a restart, the installation simply has nobody to tell.
    const std::shared_ptr<Waiter> waiter = waiters_.take(key);
    if (!waiter) return;
    for (const auto& caller : waiter->callers) {
        caller->addResult(model);
        caller->finish();
    }
}

QFuture<void> BackgroundModelDownload::cancel() {
    // The manifest is read before the tasks are cancelled, since cancelling may change the records
    // it comes from. Callers are then failed directly instead of waiting for the cancelled
    // updates, which find no waiter when they come.
    const std::optional<ModelManifest> manifest = active();
    downloads_.cancel(groupTaskIds());
    if (manifest) fail(manifestKey(*manifest), std::make_exception_ptr(ModelDownloadCancelled()));
    return readyFuture();
}

// The waiters stay in place, so the callers' futures remain open while the tasks are paused.
QFuture<void> BackgroundModelDownload::pause() {
    for (const QString& id : groupTaskIds()) downloads_.pause(id);
    return readyFuture();
}

// Only tasks recorded as paused are enqueued again when they cannot be resumed; failed ones are
// left to retry().
QFuture<void> BackgroundModelDownload::resume() {
    for (const QString& id : groupTaskIds()) {
        // A copy: the records are replaced whole on every change.
        const std::optional<TaskRecord> record =
            downloads_.records().contains(id) ? std::optional(downloads_.records().value(id)) : std::nullopt;
        // A task the downloader no longer holds is enqueued again from its record.
        if (!downloads_.resume(id) && record && record->status == TaskStatus::paused) downloads_.enqueue(record->task);
    }
    return readyFuture();
}

QFuture<void> BackgroundModelDownload::retry() {
    // Runs the normal download without a cancel object or progress callback. Its failure is turned
    // into an empty model that nobody reads, and the returned future is finished at once, so it
    // says nothing about the outcome. Without a readable record, nothing happens.
    if (const std::optional<ModelManifest> manifest = active())
        (void)(download(*manifest) | onFailedOn(this, [] { return InstalledModel{}; }));
    return readyFuture();
}

}  // namespace norvex
