/*
 * Routes the downloader's updates by task group to the registered handlers and mirrors the state
 * of the tasks in a record map. Handlers have to be registered before start(), which skips stored
 * records of groups it does not know and then hands over the finished tasks one at a time. From
 * then on an update first changes the record, then reaches the handler, and becomes a notice only
 * after the handler's future has succeeded. Parked ids are cut off from this path until they are
 * released.
 */
#include "core/downloads/background_downloads.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"

#include <QDebug>
#include <QFileInfo>
#include <QPromise>
#include <memory>

namespace norvex {

namespace {

QString describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const NorvexError& e) {
        return e.message();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

}  // namespace

BackgroundDownloads::BackgroundDownloads(std::shared_ptr<FileDownloader> downloader, Clock& clock)
    : downloader_(std::move(downloader)), notices_(clock) {}

BackgroundDownloads::~BackgroundDownloads() {
    QObject::disconnect(subscription_);
}

void BackgroundDownloads::registerHandler(DownloadHandler& handler) {
    const QString group = handler.group();
    handlers_.insert(group, &handler);
    const auto notifications = handler.notifications();
    if (!notifications) return;
    GroupNotifications config = *notifications;
    // These two settings hold for every group, whatever its handler asked for.
    config.progressBar = true;
    config.tapOpensFile = false;
    downloader_->configureGroupNotifications(group, config);
    // The member is read at the moment of the tap, so setOnNotificationTap() may be called after
    // the handlers are registered.
    downloader_->registerTapCallback(group, [this] {
        if (onNotificationTap_) onNotificationTap_();
    });
}

QFuture<void> BackgroundDownloads::start() {
    if (startJob_) return *startJob_;
    downloader_->configureHoldingQueue(maxRunningPerGroup);
    // Connected before the downloader starts, so that updates sent during its start already have a
    // receiver.
    if (!subscription_)
        subscription_ = connect(downloader_.get(), &FileDownloader::updated, this,
                                [this](const TaskUpdate& update) { onUpdate(update); });
    downloader_->start();

    QMap<QString, TaskRecord> published;
    QList<TaskRecord> complete;
    for (const TaskRecord& record : downloader_->allRecords()) {
        if (!handlers_.contains(record.task.group)) continue;
        published.insert(record.task.taskId, record);
        if (record.status == TaskStatus::complete) complete.append(record);
    }
    // One assignment and one signal publish the whole restored table, instead of one change per
    // record.
    records_ = published;
    Q_EMIT changed();

    // Shared by the steps of the restore, which may run long after start() has returned.
    struct Restore {
        QPromise<void> promise;
        QList<TaskRecord> pending;
        QStringList names;
    };
    auto state = std::make_shared<Restore>();
    state->promise.start();
    state->pending = complete;
    startJob_ = state->promise.future();

    // One task at a time, in store order. A handler that fails is logged and the others still
    // get their tasks: one bad pack must not keep every other restored download from installing.
    // The routine holds itself only weakly; a step waiting on a handler is kept by that wait's
    // continuation, so nothing is left behind however the restore ends.
    auto step = std::make_shared<std::function<void()>>();
    *step = [this, state, weak = std::weak_ptr<std::function<void()>>(step)]() {
        while (!state->pending.isEmpty()) {
            // Taken off the list before the handler runs, so a task that fails is passed over and
            // not tried again in this restore.
            const TaskRecord record = state->pending.takeFirst();
            DownloadHandler* handler = handlers_.value(record.task.group);
            if (!handler) continue;
            if (!QFileInfo::exists(downloader_->filePath(record.task))) {
                // The file is gone (deleted by hand, a cleaner): the record would otherwise stay
                // "complete" for good and the download could never be started again.
                const DownloadTask task = record.task;
                forget(task.taskId);
                notices_.addFailed(task.displayName, [this, task] { enqueue(task); });
                continue;
            }
            // A handler can fail in two ways: by throwing here, which moves the loop on, or
            // through its future, which continues in the failure branch below.
            QFuture<void> done;
            try {
                done = handler->onTaskComplete(record.task);
            } catch (...) {
                qWarning().noquote() << "BackgroundDownloads: restoring" << record.task.taskId
                                     << "failed:" << describe(std::current_exception());
                continue;
            }
            const QString name = record.task.displayName;
            const QString id = record.task.taskId;
            const auto self = weak.lock();
            done | thenOn(this, [state, self, name] {
                state->names.append(name);
                (*self)();
            }) | onFailedOn(this, [self, id] {
                qWarning().noquote() << "BackgroundDownloads: restoring" << id
                                     << "failed:" << describe(std::current_exception());
                (*self)();
            });
            // Leaves the loop while the handler works; the continuation calls the step again for
            // the next task.
            return;
        }
        // Reached once nothing is pending. With tasks A, B and C where B fails, the single notice
        // gets A and C, and the future of start() still finishes normally.
        notices_.addFinishedAll(state->names);
        state->promise.finish();
    };
    (*step)();
    return *startJob_;
}

void BackgroundDownloads::onUpdate(const TaskUpdate& update) {
    const QString id = update.task.taskId;
    DownloadHandler* handler = handlers_.value(update.task.group);
    // For a parked task this also drops the "canceled" update that park() causes, which would
    // otherwise remove the record.
    if (!handler || parked_.contains(id)) return;
    // This iterator must not be used after store() or removeRecord(), as both replace the map.
    const auto previous = records_.find(id);
    const bool hasPrevious = previous != records_.end();
    if (update.kind == TaskUpdate::Kind::progress) {
        // A negative progress leaves the record as it is, but the handler still receives the
        // update.
        if (update.progress >= 0) {
            // A size below 1 counts as unknown: after 5000 was reported, a 0 keeps 5000; with no
            // earlier record the size is -1.
            const qint64 expected = update.expectedFileSize >= 1 ? update.expectedFileSize
                                    : hasPrevious                ? previous->expectedFileSize
                                                                 : -1;
            store(TaskRecord{update.task, TaskStatus::running, update.progress, expected, std::nullopt});
        }
    } else if (update.status == TaskStatus::canceled) {
        removeRecord(id);
    } else {
        // A status change keeps the last known progress: a task that fails at 0.4 stays at 0.4,
        // and only completion sets 1.0.
        const double progress = update.status == TaskStatus::complete ? 1.0 : hasPrevious ? previous->progress : 0.0;
        store(TaskRecord{update.task, update.status, progress, hasPrevious ? previous->expectedFileSize : -1,
                         update.failure});
    }

    QFuture<void> handled;
    try {
        // The record is already stored here, so a handler that enqueues the task again overwrites
        // it and is not overwritten.
        handled = handler->onUpdate(update);
    } catch (...) {
        qWarning().noquote() << "BackgroundDownloads: the handler of" << update.task.group
                             << "failed:" << describe(std::current_exception());
        return;
    }
    const TaskUpdate copy = update;
    // Waiting for the handler means a download is announced as finished only after its work on the
    // file succeeded; if that work fails, there is a log line and no notice.
    handled | thenOn(this, [this, copy] {
        if (copy.kind != TaskUpdate::Kind::status) return;
        if (copy.status == TaskStatus::complete) {
            notices_.addFinished(copy.task.displayName);
        } else if (copy.status == TaskStatus::failed || copy.status == TaskStatus::notFound) {
            // A handler that enqueued the task again (on another address) replaced the
            // record: that is not a failure to announce.
            const auto now = records_.find(copy.task.taskId);
            if (now != records_.end() && (now->status == TaskStatus::failed || now->status == TaskStatus::notFound)) {
                const DownloadTask task = copy.task;
                notices_.addFailed(task.displayName, [this, task] { enqueue(task); });
            }
        }
    }) | onFailedOn(this, [group = update.task.group] {
        qWarning().noquote() << "BackgroundDownloads: the handler of" << group
                             << "failed:" << describe(std::current_exception());
    });
}

bool BackgroundDownloads::enqueue(const DownloadTask& task) {
    // A refused task leaves the records untouched. A parked id has to go through resume(),
    // cancel() or forget() first, because enqueueing does not unpark it and its updates would
    // still be ignored.
    if (!downloader_->enqueue(task)) return false;
    store(TaskRecord{task, TaskStatus::enqueued, 0.0, -1, std::nullopt});
    // The answer is not used and a failure is swallowed: the download does not depend on the
    // permission.
    downloader_->requestNotificationPermission().onFailed([] { return false; });
    return true;
}

void BackgroundDownloads::pause(const QString& taskId) {
    if (const auto task = downloader_->taskForId(taskId)) downloader_->pause(*task);
}

void BackgroundDownloads::park(const QString& taskId) {
    const auto it = records_.find(taskId);
    if (it == records_.end()) return;
    // A copy, since the map may be replaced before the record is stored again.
    const TaskRecord record = *it;
    // Must come before the cancel, so that an update sent during that call already finds the id
    // parked.
    parked_.insert(taskId);
    downloader_->cancelTasksWithIds({taskId});
    store(TaskRecord{record.task, TaskStatus::paused, record.progress, record.expectedFileSize, std::nullopt});
}

bool BackgroundDownloads::resume(const QString& taskId) {
    if (parked_.remove(taskId)) return false;
    const auto task = downloader_->taskForId(taskId);
    return task ? downloader_->resume(*task) : false;
}

void BackgroundDownloads::cancel(const QStringList& taskIds) {
    if (taskIds.isEmpty()) return;
    downloader_->cancelTasksWithIds(taskIds);
    // The records go at once, without waiting for the downloader to report the cancellation.
    for (const QString& id : taskIds) forget(id);
}

void BackgroundDownloads::forget(const QString& taskId) {
    parked_.remove(taskId);
    downloader_->deleteRecord(taskId);
    removeRecord(taskId);
}

void BackgroundDownloads::store(const TaskRecord& record) {
    // The change is made on a copy and swapped in before the signal, so listeners read the
    // finished table.
    QMap<QString, TaskRecord> copy = records_;
    copy.insert(record.task.taskId, record);
    records_ = std::move(copy);
    Q_EMIT changed();
}

void BackgroundDownloads::removeRecord(const QString& taskId) {
    // An unknown id sends no signal, so a "canceled" update arriving after cancel() causes no
    // second change.
    if (!records_.contains(taskId)) return;
    QMap<QString, TaskRecord> copy = records_;
    copy.remove(taskId);
    records_ = std::move(copy);
    Q_EMIT changed();
}

}  // namespace norvex
