#include "features/audio/services/background_recitations.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/errors/errors.h"
#include "core/json/json.h"
#include "core/quran/verse_key.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace norvex {

namespace {

bool isFailedStatus(TaskStatus status) {
    return status == TaskStatus::failed || status == TaskStatus::notFound;
}

QStringList textsOf(const QList<QUrl>& urls) {
    QStringList texts;
    texts.reserve(urls.size());
    for (const QUrl& url : urls) texts.append(url.toString());
    return texts;
}

// Moves the downloaded file into the store (runs in a worker). A file that cannot be moved
// there (the surah is already in the store, or the download left nothing) is deleted: nothing
// else would ever remove it from the downloads folder.
void moveIntoStore(const QString& source, const QString& destination) {
    const QFileInfo from(source);
    if (QFileInfo::exists(destination) || !from.isFile() || from.size() <= 0) {
        if (from.isFile()) QFile::remove(source);
        return;
    }
    if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
        throw StateError(QStringLiteral("cannot create the folder of %1").arg(destination));
    // QFile::rename copies and deletes the source when a plain rename fails.
    QFile file(source);
    if (!file.rename(destination))
        throw StateError(QStringLiteral("cannot move %1 to %2: %3").arg(source, destination, file.errorString()));
}

}  // namespace

QString BackgroundRecitations::title;

QString recitationMetaText(const RecitationTaskMeta& meta) {
    Json urls = Json::array();
    for (const QString& url : meta.urls) urls.push_back(toJson(url));
    Json object = Json::object();
    object["r"] = meta.reciterId;
    object["s"] = meta.surah;
    object["u"] = std::move(urls);
    object["i"] = meta.urlIndex;
    return QString::fromUtf8(dumpJson(object, false));
}

std::optional<RecitationTaskMeta> recitationTaskMeta(const DownloadTask& task) {
    const Json json = Json::parse(task.metaData.toStdString(), nullptr, false);
    if (!json.is_object()) return std::nullopt;
    const auto r = json.find("r");
    const auto s = json.find("s");
    const auto u = json.find("u");
    const auto i = json.find("i");
    if (r == json.end() || s == json.end() || u == json.end() || i == json.end()) return std::nullopt;
    if (!isInteger(*r) || !isInteger(*s) || !isInteger(*i) || !u->is_array()) return std::nullopt;
    RecitationTaskMeta meta;
    for (const Json& url : *u) {
        if (!url.is_string()) return std::nullopt;
        meta.urls.append(jsonString(url));
    }
    meta.reciterId = r->get<qint64>();
    meta.surah = s->get<qint64>();
    const qint64 index = i->get<qint64>();
    if (meta.surah < 1 || meta.surah > kSurahCount || index < 0 || index >= meta.urls.size()) return std::nullopt;
    meta.urlIndex = static_cast<int>(index);
    return meta;
}

BackgroundRecitations::BackgroundRecitations(BackgroundDownloads& downloads, AudioFiles& files,
                                             std::shared_ptr<const WordTimingPacks> wordTiming)
    : downloads_(downloads), files_(files), wordTiming_(std::move(wordTiming)) {
    downloads_.registerHandler(*this);
}

QString BackgroundRecitations::taskIdFor(qint64 reciterId, qint64 surah) {
    return QStringLiteral("rec-%1-%2").arg(reciterId).arg(surah);
}

DownloadTask BackgroundRecitations::taskFor(const QString& displayName, qint64 reciterId, int urlIndex, qint64 surah,
                                            const QStringList& urls) {
    DownloadTask task;
    task.taskId = taskIdFor(reciterId, surah);
    task.url = QUrl(urls.value(urlIndex));
    task.filename = QStringLiteral("%1-%2.mp3").arg(reciterId).arg(surah);
    task.directory = kDirectory;
    task.group = kGroup;
    task.updates = TaskUpdates::statusAndProgress;
    task.allowPause = true;
    task.retries = kRetries;
    task.displayName = displayName;
    task.metaData = recitationMetaText({.reciterId = reciterId, .urlIndex = urlIndex, .surah = surah, .urls = urls});
    return task;
}

std::optional<TaskRecord> BackgroundRecitations::recordFor(qint64 reciterId, qint64 surah) const {
    const auto it = downloads_.records().find(taskIdFor(reciterId, surah));
    if (it == downloads_.records().end()) return std::nullopt;
    return *it;
}

bool BackgroundRecitations::isFailed(qint64 reciterId, qint64 surah) const {
    const std::optional<TaskRecord> record = recordFor(reciterId, surah);
    return record && isFailedStatus(record->status);
}

bool BackgroundRecitations::hasLiveTask(qint64 reciterId, qint64 surah) const {
    const std::optional<TaskRecord> record = recordFor(reciterId, surah);
    return record && !isFailedStatus(record->status);
}

bool BackgroundRecitations::hasActive(qint64 reciterId) const {
    for (qint64 surah = 1; surah <= kSurahCount; ++surah)
        if (hasLiveTask(reciterId, surah)) return true;
    return false;
}

bool BackgroundRecitations::belongsTo(const TaskRecord& record, qint64 reciterId) const {
    if (record.task.group != kGroup) return false;
    const std::optional<RecitationTaskMeta> meta = recitationTaskMeta(record.task);
    return meta && meta->reciterId == reciterId;
}

QList<TaskRecord> BackgroundRecitations::tasksOf(qint64 reciterId) const {
    QList<TaskRecord> records;
    for (const TaskRecord& record : downloads_.records())
        if (belongsTo(record, reciterId)) records.append(record);
    return records;
}

bool BackgroundRecitations::isPaused(qint64 reciterId) const {
    bool anyLive = false;
    for (const TaskRecord& record : tasksOf(reciterId)) {
        if (isFailedStatus(record.status)) continue;
        if (record.status != TaskStatus::paused) return false;
        anyLive = true;
    }
    return anyLive;
}

QFuture<void> BackgroundRecitations::enqueueSurah(const ReciterRow& reciter, qint64 surah, const QString& displayName,
                                                  const QList<QUrl>& urls) {
    try {
        // The word-timing pack comes beside the audio; its outcome does not concern the queue.
        if (wordTiming_ && wordTiming_->publishes(reciter.id)) (void)wordTiming_->ensure(reciter.id);
        if (files_.exists(reciter.id, surah)) return readyFuture();
        const QString id = taskIdFor(reciter.id, surah);
        if (isFailed(reciter.id, surah)) downloads_.forget(id);
        if (hasLiveTask(reciter.id, surah)) {
            if (downloads_.downloader().taskForId(id)) {
                (void)downloads_.resume(id);
                return readyFuture();
            }
            // A parked task: resuming clears its parked mark (and answers no), so that the
            // updates of the task queued below are followed.
            (void)downloads_.resume(id);
        }
        // A task without an address could never run.
        if (urls.isEmpty()) return readyFuture();
        (void)downloads_.enqueue(taskFor(displayName, reciter.id, 0, surah, textsOf(urls)));
        return readyFuture();
    } catch (...) {
        return failedFuture(std::current_exception());
    }
}

QFuture<void> BackgroundRecitations::enqueueAll(const ReciterRow& reciter, const QString& displayName,
                                                const std::function<QList<QUrl>(qint64)>& urlsOf) {
    try {
        for (qint64 surah = 1; surah <= kSurahCount; ++surah) {
            QFuture<void> queued = enqueueSurah(reciter, surah, displayName, urlsOf(surah));
            // The service answers at once, so every step has finished; a failure ends the loop.
            queued.waitForFinished();
        }
        return readyFuture();
    } catch (...) {
        return failedFuture(std::current_exception());
    }
}

QFuture<void> BackgroundRecitations::pauseAll(qint64 reciterId) {
    try {
        for (const TaskRecord& record : tasksOf(reciterId)) {
            if (record.status == TaskStatus::running) {
                downloads_.pause(record.task.taskId);
            } else if (record.status == TaskStatus::enqueued) {
                downloads_.park(record.task.taskId);
            }
        }
        return readyFuture();
    } catch (...) {
        return failedFuture(std::current_exception());
    }
}

QFuture<void> BackgroundRecitations::resumeAll(qint64 reciterId) {
    try {
        for (const TaskRecord& record : tasksOf(reciterId)) {
            if (record.status != TaskStatus::paused) continue;
            const QString& id = record.task.taskId;
            if (downloads_.resume(id)) continue;
            const std::optional<RecitationTaskMeta> meta = recitationTaskMeta(record.task);
            downloads_.forget(id);
            if (meta && !files_.exists(meta->reciterId, meta->surah))
                (void)downloads_.enqueue(
                    taskFor(record.task.displayName, meta->reciterId, meta->urlIndex, meta->surah, meta->urls));
        }
        return readyFuture();
    } catch (...) {
        return failedFuture(std::current_exception());
    }
}

QFuture<void> BackgroundRecitations::retryFailed(qint64 reciterId) {
    try {
        const QMap<QString, TaskRecord> snapshot = downloads_.records();
        for (const TaskRecord& record : snapshot) {
            if (!isFailedStatus(record.status) || !belongsTo(record, reciterId)) continue;
            const std::optional<RecitationTaskMeta> meta = recitationTaskMeta(record.task);
            downloads_.forget(record.task.taskId);
            (void)downloads_.enqueue(taskFor(record.task.displayName, meta->reciterId, 0, meta->surah, meta->urls));
        }
        return readyFuture();
    } catch (...) {
        return failedFuture(std::current_exception());
    }
}

QFuture<void> BackgroundRecitations::cancelAll(qint64 reciterId) {
    try {
        QStringList ids;
        for (const TaskRecord& record : tasksOf(reciterId)) ids.append(record.task.taskId);
        if (!ids.isEmpty()) downloads_.cancel(ids);
        return readyFuture();
    } catch (...) {
        return failedFuture(std::current_exception());
    }
}

std::optional<GroupNotifications> BackgroundRecitations::notifications() const {
    const QString progress = QStringLiteral("{numFinished}/{numTotal}");
    GroupNotifications config;
    config.running = NotificationText{title, progress};
    config.complete = NotificationText{title, progress};
    config.error = NotificationText{title, QStringLiteral("{numFailed}")};
    config.paused = NotificationText{title, progress};
    config.groupNotificationId = kGroup;
    return config;
}

QFuture<void> BackgroundRecitations::onUpdate(const TaskUpdate& update) {
    if (update.kind != TaskUpdate::Kind::status) return readyFuture();
    if (update.status == TaskStatus::complete) return finish(update.task);
    if (isFailedStatus(update.status)) {
        const std::optional<RecitationTaskMeta> meta = recitationTaskMeta(update.task);
        // Same id: the queued record replaces the failed one, and no failure is announced.
        if (meta && meta->urlIndex + 1 < meta->urls.size() &&
            downloads_.enqueue(
                taskFor(update.task.displayName, meta->reciterId, meta->urlIndex + 1, meta->surah, meta->urls)))
            return readyFuture();
    }
    files_.notifyChanged();
    return readyFuture();
}

QFuture<void> BackgroundRecitations::finish(const DownloadTask& task) {
    const std::optional<RecitationTaskMeta> meta = recitationTaskMeta(task);
    if (!meta) return readyFuture();
    const QString id = task.taskId;
    if (finishing_.contains(id)) return readyFuture();
    finishing_.insert(id);

    const QString source = downloads_.downloader().filePath(task);
    const QString destination = files_.fileFor(meta->reciterId, meta->surah);
    return runAsync(nullptr, [source, destination] { moveIntoStore(source, destination); }) |
           thenOn(this,
                  [this, id] {
                      downloads_.forget(id);
                      endFinish(id);
                  }) |
           onFailedOn(this, [this, id] {
               // The record is forgotten all the same; only a failure of that forget is passed on.
               try {
                   downloads_.forget(id);
               } catch (...) {
                   endFinish(id);
                   throw;
               }
               endFinish(id);
           });
}

void BackgroundRecitations::endFinish(const QString& taskId) {
    finishing_.remove(taskId);
    files_.notifyChanged();
}

}  // namespace norvex
