/*
 * Runs a persistent queue of downloads as a state machine driven by the event loop. Requests for
 * work meet in schedulePump; the queued pump then moves enqueued jobs to running and sends their
 * requests, whose answers flow through onReply, onData and onBodyDone into completeJob, or through
 * onTransferFailed into a retry or finishJob. Status changes after enqueueing go through
 * setStatus, which stores, notifies, emits and settles waiters in that order. Because listeners
 * run inside those calls and may replace or delete a job, callbacks carry a task id and a
 * generation and look the job up again. Nothing is pumped before start has loaded the store.
 */
#include "core/downloads/file_downloader.h"

#include "core/async/future_utils.h"
#include "core/async/when_finished.h"
#include "core/downloads/download_failure_texts.h"
#include "core/json/json.h"
#include "core/net/content_range.h"
#include "core/prefs/preference_store.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMetaObject>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace norvex {

namespace {

// Decides for statuses that onReply has not handled itself: 503 or 429 leads to another attempt
// while attempts are left, 403 ends the task at once.
bool isRetryableStatus(int status) {
    return status >= 500 || status == 408 || status == 429;
}

// The -1 stands where a status code would be: the transfer broke without an HTTP status to blame.
DownloadFailure httpFailureOf(const HttpError& error) {
    return DownloadFailure{error.message(), -1, downloadFailureKindOf(error.kind())};
}

// Takes the text by value, so the configured template stays untouched. With 2 finished of 5,
// "{numFinished}/{numTotal}" becomes "2/5".
QString fillPlaceholders(QString text, const QString& displayName, int finished, int failed, int total) {
    text.replace(QLatin1String("{displayName}"), displayName);
    text.replace(QLatin1String("{numFinished}"), QString::number(finished));
    text.replace(QLatin1String("{numFailed}"), QString::number(failed));
    text.replace(QLatin1String("{numTotal}"), QString::number(total));
    return text;
}

// Joined to the downloads folder, the task's folder and file name name a place inside it. Asked of
// a new task and of every stored record alike: the records file lies in the user's data folder,
// where anyone may have edited or planted it.
bool staysInsideTheFolder(const DownloadTask& task) {
    return isSafeFileName(task.filename) && isSafeRelativeDirectory(task.directory);
}

}  // namespace

// The live state of one task. Just the record is written to the store; the other fields are
// rebuilt when the task runs again, the received size coming from the length of the ".part" file.
struct FileDownloader::Job {
    TaskRecord record;
    // Retries still allowed after a failure, not counting the run under way: with retries = 2 a
    // task can run three times.
    int attemptsLeft = 0;
    // Raised by pump for each run and used to lengthen the retry delay; resume sets it back to 0.
    int attemptNumber = 0;
    // Raised by startRequest and stopTransfer. A callback keeps the value its request was sent
    // with, so an answer to an earlier request of this same Job no longer matches and is dropped.
    quint64 generation = 0;
    // Set once the ".part" file is open and reset when the body is done, so a null reply tells
    // onData and onBodyDone that there is nothing to read.
    std::shared_ptr<HttpReply> reply;
    std::unique_ptr<QFile> part;
    // Bytes of the file present so far, including those from earlier runs, not just those of the
    // current request.
    qint64 received = 0;
    // Size of the whole file, also for a resumed transfer; negative while it is unknown.
    qint64 total = -1;
    // Negative until the first progress report, which is therefore not held back by the interval.
    qint64 lastProgressMs = -1;
    // Limits a run to one fresh start without a Range header; pump clears it for the next run.
    bool restartedFromZero = false;
    std::unique_ptr<Timer> retryTimer;
};

FileDownloader::FileDownloader(HttpClient& client, QString baseDirectory, QString storePath, Clock& clock,
                               DownloaderOptions options)
    : client_(client),
      baseDirectory_(std::move(baseDirectory)),
      storePath_(std::move(storePath)),
      clock_(clock),
      options_(options) {}

// Closes the ".part" files before the records are written. The statuses are left as they are, so a
// task stored as running is enqueued again by the next start. The store is written directly
// because a queued write would no longer be delivered to a destroyed object.
FileDownloader::~FileDownloader() {
    for (const auto& job : std::as_const(jobs_)) stopTransfer(*job);
    writeStore();
    // Nothing will end these tasks in this run any more.
    for (auto& waiters : finalWaiters_)
        for (const auto& waiter : waiters) {
            // Cancelled and finished without a result, so whoever waits is released but can tell
            // this from a final status.
            waiter->future().cancel();
            waiter->finish();
        }
}

void FileDownloader::setWiFiAllowed(std::function<bool()> allowed) {
    wifiAllowed_ = std::move(allowed);
    schedulePump();
}

void FileDownloader::networkChanged() {
    schedulePump();
}

// Waiters are kept by task id, not in the Job, and several may wait for the same task. Both
// setStatus and deleteRecord release them through settleFinal.
QFuture<TaskStatus> FileDownloader::whenFinal(const QString& taskId) {
    const Job* j = job(taskId);
    if (!j) return readyFuture(TaskStatus::notFound);
    if (isFinalStatus(j->record.status)) return readyFuture(j->record.status);
    auto waiter = std::make_shared<QPromise<TaskStatus>>();
    waiter->start();
    finalWaiters_[taskId].append(waiter);
    return waiter->future();
}

void FileDownloader::settleFinal(const QString& taskId, TaskStatus status) {
    // Taken out of the map before the first promise is finished: a continuation that calls
    // whenFinal again then cannot change the list being walked.
    const QList<std::shared_ptr<QPromise<TaskStatus>>> waiters = finalWaiters_.take(taskId);
    for (const auto& waiter : waiters) {
        waiter->addResult(status);
        waiter->finish();
    }
}

void FileDownloader::configureHoldingQueue(int maxRunningPerGroup) {
    // A negative limit becomes 0, which pump reads as no limit. Lowering the limit stops no
    // running task; it just holds back new ones until the count has fallen below it.
    maxRunningPerGroup_ = std::max(0, maxRunningPerGroup);
    schedulePump();
}

void FileDownloader::setNotifier(DownloadNotifier* notifier) {
    notifier_ = notifier;
}

void FileDownloader::configureGroupNotifications(const QString& group, const GroupNotifications& notifications) {
    groupNotifications_.insert(group, notifications);
}

void FileDownloader::registerTapCallback(const QString& group, std::function<void()> callback) {
    tapCallbacks_.insert(group, std::move(callback));
}

// The key is either a task id or the id of a group's shared notification, matching the two kinds
// of key that notify hands out. A task id is tried first; an unknown key leaves the group empty
// and normally finds no callback.
void FileDownloader::handleNotificationTap(const QString& key) {
    QString group;
    if (const Job* j = job(key)) {
        group = j->record.task.group;
    } else {
        for (auto it = groupNotifications_.cbegin(); it != groupNotifications_.cend(); ++it)
            if (!it->groupNotificationId.isEmpty() && it->groupNotificationId == key) group = it.key();
    }
    // Copied out of the map, so the callback may register another one for its group while it runs.
    const auto callback = tapCallbacks_.value(group);
    if (callback) callback();
}

QFuture<bool> FileDownloader::requestNotificationPermission() {
    return notifier_ ? notifier_->requestPermission() : readyFuture(false);
}

FileDownloader::Job* FileDownloader::job(const QString& taskId) {
    const auto it = jobs_.find(taskId);
    return it == jobs_.end() ? nullptr : it->get();
}

const FileDownloader::Job* FileDownloader::job(const QString& taskId) const {
    const auto it = jobs_.find(taskId);
    return it == jobs_.end() ? nullptr : it->get();
}

// With base "/data" and directory "books", "a.pdf" goes to "/data/books/a.pdf". The path is not
// checked here; enqueue and loadStore check the names before a job is created.
QString FileDownloader::filePath(const DownloadTask& task) const {
    const QString folder = task.directory.isEmpty() ? baseDirectory_ : QDir(baseDirectory_).filePath(task.directory);
    return QDir(folder).filePath(task.filename);
}

QString FileDownloader::partPath(const DownloadTask& task) const {
    return filePath(task) + QStringLiteral(".part");
}

int FileDownloader::runningCount(const QString& group) const {
    int count = 0;
    for (const auto& j : jobs_)
        if (j->record.status == TaskStatus::running && j->record.task.group == group) ++count;
    return count;
}

// Loads the records, then puts interrupted tasks back in the queue with their full number of
// retries. Paused and final records keep their status. The status is changed directly, not through
// setStatus, so no update is emitted for it.
void FileDownloader::start() {
    if (started_) return;
    started_ = true;
    loadStore();
    // Tasks that were under way when the program stopped go on from their ".part" files.
    for (const QString& id : std::as_const(order_)) {
        Job& j = *jobs_.value(id);
        const TaskStatus status = j.record.status;
        if (status == TaskStatus::running || status == TaskStatus::waitingToRetry)
            j.record.status = TaskStatus::enqueued;
        if (j.record.status == TaskStatus::enqueued) j.attemptsLeft = j.record.task.retries;
    }
    saveStore();
    schedulePump();
}

// Accepts a task whose id is new or whose earlier run has ended; in the latter case the old record
// is replaced and the id moves to the end of the queue. The first enqueued status is written
// straight into the record, so the caller learns of it from the return value and not from an
// update.
bool FileDownloader::enqueue(const DownloadTask& task) {
    const QString scheme = task.url.scheme();
    if (task.taskId.isEmpty() || !task.url.isValid() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || !staysInsideTheFolder(task))
        return false;
    if (const Job* existing = job(task.taskId); existing && !isFinalStatus(existing->record.status)) return false;
    if (Job* existing = job(task.taskId)) stopTransfer(*existing);
    auto fresh = std::make_shared<Job>();
    fresh->record = TaskRecord{task, TaskStatus::enqueued, 0.0, -1, std::nullopt};
    fresh->attemptsLeft = task.retries;
    // order_ and jobs_ must hold the same ids: start, allRecords and writeStore use the job of
    // each id in order_ without checking for null. Removing the id first also keeps it from
    // appearing twice.
    order_.removeAll(task.taskId);
    order_.append(task.taskId);
    jobs_.insert(task.taskId, fresh);
    saveStore();
    schedulePump();
    return true;
}

std::optional<DownloadTask> FileDownloader::taskForId(const QString& taskId) const {
    const Job* j = job(taskId);
    if (!j || isFinalStatus(j->record.status)) return std::nullopt;
    return j->record.task;
}

bool FileDownloader::pause(const DownloadTask& task) {
    Job* j = job(task.taskId);
    if (!j || !j->record.task.allowPause) return false;
    const TaskStatus status = j->record.status;
    if (status != TaskStatus::running && status != TaskStatus::enqueued && status != TaskStatus::waitingToRetry)
        return false;
    // Closes the ".part" file before the status is announced, so the bytes are on file when a
    // listener resumes the task at once. The file itself is kept.
    stopTransfer(*j);
    setStatus(*j, TaskStatus::paused);
    schedulePump();
    return true;
}

bool FileDownloader::resume(const DownloadTask& task) {
    Job* j = job(task.taskId);
    if (!j || j->record.status != TaskStatus::paused) return false;
    // A resumed task gets its retries back and starts again with the shortest retry delay.
    j->attemptsLeft = j->record.task.retries;
    j->attemptNumber = 0;
    setStatus(*j, TaskStatus::enqueued);
    schedulePump();
    return true;
}

bool FileDownloader::cancelTasksWithIds(const QStringList& taskIds) {
    bool any = false;
    for (const QString& id : taskIds) {
        Job* j = job(id);
        // Unknown and finished ids are skipped, so a repeated id has no further effect. The result
        // is true if at least one task was really canceled.
        if (!j || isFinalStatus(j->record.status)) continue;
        any = true;
        finishJob(*j, TaskStatus::canceled, std::nullopt);
    }
    schedulePump();
    return any;
}

QList<TaskRecord> FileDownloader::allRecords() const {
    QList<TaskRecord> out;
    for (const QString& id : order_) out.append(jobs_.value(id)->record);
    return out;
}

std::optional<TaskRecord> FileDownloader::record(const QString& taskId) const {
    const Job* j = job(taskId);
    if (!j) return std::nullopt;
    return j->record;
}

void FileDownloader::deleteRecord(const QString& taskId) {
    Job* j = job(taskId);
    if (!j) return;
    stopTransfer(*j);
    // A task with a final status has no ".part" left to remove: completeJob moved it or finishJob
    // deleted it. The finished download itself stays on disk.
    if (!isFinalStatus(j->record.status)) QFile::remove(partPath(j->record.task));
    jobs_.remove(taskId);
    order_.removeAll(taskId);
    saveStore();
    // Reached with waiters when the task had not ended; they would otherwise wait for a job that
    // is gone.
    settleFinal(taskId, TaskStatus::canceled);
    schedulePump();
}

void FileDownloader::schedulePump() {
    // Calls made before the queued pump has run share that one pump. Before start nothing is
    // scheduled, and start pumps for the tasks enqueued until then.
    if (pumpScheduled_ || !started_) return;
    pumpScheduled_ = true;
    // Later, never inside the caller: the caller stores its own view of the task first.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before pump runs, so that a listener which pauses or enqueues a task during
            // it gets another round.
            pumpScheduled_ = false;
            pump();
        },
        Qt::QueuedConnection);
}

// Walks the queue in order and starts what the network and the group limits allow. A held-back
// task is passed over, not waited for: with a limit of 2 and group A full, a later task of group B
// still starts.
void FileDownloader::pump() {
    QHash<QString, int> running;
    for (const auto& j : std::as_const(jobs_))
        if (j->record.status == TaskStatus::running) ++running[j->record.task.group];
    // A copy, because listeners called from setStatus and emitProgress may add or remove ids
    // during the loop.
    const QStringList ids = order_;
    for (const QString& id : ids) {
        Job* j = job(id);
        if (!j || j->record.status != TaskStatus::enqueued) continue;
        // It waits, enqueued, until the network allows it (networkChanged pumps again).
        if (j->record.task.requiresWiFi && wifiAllowed_ && !wifiAllowed_()) continue;
        int& count = running[j->record.task.group];
        if (maxRunningPerGroup_ > 0 && count >= maxRunningPerGroup_) continue;
        // Counted before the listeners run. If one of them pauses the task, the place stays taken
        // for this round, and the pump scheduled by pause gives it away.
        ++count;
        ++j->attemptNumber;
        j->restartedFromZero = false;
        setStatus(*j, TaskStatus::running);
        // A listener may have paused, canceled or replaced the task meanwhile.
        j = job(id);
        if (!j || j->record.status != TaskStatus::running) continue;
        emitProgress(*j, true);
        j = job(id);
        if (!j || j->record.status != TaskStatus::running) continue;
        startRequest(id);
    }
}

// Expects the job to exist and to be running, as pump and restartFromZero ensure. The offset is
// measured from the file on disk: a ".part" of 1000 bytes asks for "bytes=1000-", and an empty or
// absent one asks for the whole file.
void FileDownloader::startRequest(const QString& taskId) {
    Job& j = *job(taskId);
    const DownloadTask& task = j.record.task;
    QDir().mkpath(QFileInfo(filePath(task)).absolutePath());
    const QFileInfo part(partPath(task));
    j.received = part.exists() ? part.size() : 0;
    HttpRequest request;
    request.url = task.url;
    request.timeoutMs = options_.requestTimeoutMs;
    request.readsAsItArrives = true;
    // Byte offsets must be those of the file itself, not of a compressed transfer.
    request.setHeader("Accept-Encoding", "identity");
    if (j.received > 0) request.setHeader("Range", "bytes=" + QByteArray::number(j.received) + "-");
    const quint64 generation = ++j.generation;
    // The downloader may be destroyed while the request is in flight: the answer is then dropped.
    whenFinished(client_.send(request), this, [this, taskId, generation](QFuture<std::shared_ptr<HttpReply>> answered) {
        std::shared_ptr<HttpReply> reply;
        try {
            answered.waitForFinished();  // rethrows the failure
            // A cancelled future finishes without a result, and calling result() on it would be
            // invalid, so it is turned into a failure handled like the others.
            if (answered.resultCount() == 0)
                throw HttpError(HttpFailureKind::canceled, QStringLiteral("The request was cancelled"));
            reply = answered.result();
        } catch (const HttpError& error) {
            onTransferFailed(taskId, generation, httpFailureOf(error), error.isRecoverable());
            return;
        } catch (const std::exception& error) {
            // An error that is not an HttpError ends the task without a retry.
            onTransferFailed(taskId, generation, DownloadFailure{QString::fromUtf8(error.what()), -1}, false);
            return;
        }
        onReply(taskId, generation, reply);
    });
}

// Chooses by status whether to append, start over, complete or fail, and then connects the body to
// the ".part" file. A job that was paused, canceled or restarted in the meantime has its late
// answer aborted.
void FileDownloader::onReply(const QString& taskId, quint64 generation, const std::shared_ptr<HttpReply>& reply) {
    Job* j = job(taskId);
    if (!j || j->generation != generation || j->record.status != TaskStatus::running) {
        reply->abort();
        return;
    }
    const int status = reply->status();
    const QString part = partPath(j->record.task);
    // Drops the ".part" file and asks again without a Range header. If the answer is unusable a
    // second time in the same run, it becomes an ordinary failure that uses up a retry, which
    // prevents an endless loop of requests.
    const auto restartFromZero = [&]() {
        reply->abort();
        QFile::remove(part);
        if (j->restartedFromZero) {
            onTransferFailed(taskId, generation,
                             DownloadFailure{QStringLiteral("The server does not resume this file"), status,
                                             DownloadFailureKind::server},
                             true);
            return;
        }
        j->restartedFromZero = true;
        startRequest(taskId);
    };
    bool append = false;
    qint64 total = -1;
    if (status == 206) {
        // For 1000 bytes on disk, "bytes 1000-4999/5000" fits: first is 1000 and total is 5000. A
        // range starting at 0 or 900 would put bytes in the wrong place if it were appended.
        const auto range = parseContentRange(reply->header("Content-Range"));
        // A resumed answer must start exactly where the ".part" file ends.
        if (!range || range->first != j->received) {
            restartFromZero();
            return;
        }
        append = j->received > 0;
        total = range->total;
    } else if (status == 416 && j->received > 0) {
        const auto range = parseContentRange(reply->header("Content-Range"));
        // The size named by the server wins over the one remembered in the record. If neither is
        // known, the ".part" cannot be shown to be whole and the download starts over.
        const qint64 known = range && range->total >= 0 ? range->total : j->record.expectedFileSize;
        reply->abort();
        // Nothing is left to send: a ".part" of the whole size is the file.
        if (known >= 0 && known == j->received) {
            j->total = known;
            completeJob(*j);
        } else {
            restartFromZero();
        }
        return;
    } else if (status >= 200 && status < 300) {
        const qint64 length = reply->contentLength();
        total = length;
    } else {
        reply->abort();
        const bool gone = status == 404 || status == 410;
        const DownloadFailure failure{QStringLiteral("HTTP status %1").arg(status), status,
                                      gone ? DownloadFailureKind::notFound : DownloadFailureKind::server};
        // A missing file ends the task at once with its own status; no retry is spent on it.
        if (gone) {
            finishJob(*j, TaskStatus::notFound, failure);
        } else {
            onTransferFailed(taskId, generation, failure, isRetryableStatus(status));
        }
        return;
    }
    // A plain 2xx answer to a Range request holds the file from its first byte, so the old ".part"
    // is truncated and received goes back to 0. Opening also creates the file for an empty body,
    // which completeJob needs for its rename.
    j->part = std::make_unique<QFile>(part);
    // Cleared so that the failure is not described by an error left over from an earlier call.
    errno = 0;
    if (!j->part->open(append ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate))) {
        reply->abort();
        finishJob(*j, TaskStatus::failed, writeFailureOf(*j->part, errno, 1));
        return;
    }
    if (!append) j->received = 0;
    j->total = total;
    if (total >= 0) j->record.expectedFileSize = total;
    j->reply = reply;
    connect(reply.get(), &HttpReply::readyRead, this, [this, taskId, generation] { onData(taskId, generation); });
    connect(reply.get(), &HttpReply::finished, this, [this, taskId, generation] { onBodyDone(taskId, generation); });
    // Data or the end of the body may have arrived before the signals were connected, so both are
    // looked at once by hand. A later finished signal does no harm: onBodyDone returns when the
    // reply has been reset.
    onData(taskId, generation);
    if (reply->isFinished()) onBodyDone(taskId, generation);
}

void FileDownloader::onData(const QString& taskId, quint64 generation) {
    Job* j = job(taskId);
    if (!j || j->generation != generation || !j->reply || !j->part) return;
    const QByteArray bytes = j->reply->read();
    if (bytes.isEmpty()) return;
    errno = 0;
    // A short write counts as a failure: received would no longer match the file, and a later
    // resume would ask for the wrong offset.
    if (j->part->write(bytes) != bytes.size()) {
        finishJob(*j, TaskStatus::failed, writeFailureOf(*j->part, errno, bytes.size()));
        return;
    }
    // Raised after the write succeeded, so that it counts bytes handed to the file and not just
    // read from the network.
    j->received += bytes.size();
    emitProgress(*j, false);
}

void FileDownloader::onBodyDone(const QString& taskId, quint64 generation) {
    Job* j = job(taskId);
    if (!j || j->generation != generation || !j->reply) return;
    // Reads what is left before judging the transfer. This may fail the job or run listeners,
    // hence the second lookup and the repeated checks.
    onData(taskId, generation);
    j = job(taskId);
    if (!j || j->generation != generation || !j->reply) return;
    const auto failure = j->reply->failure();
    j->reply.reset();
    if (j->part) {
        // Writes are buffered: a full disk may first show when the last of them is flushed, and
        // a file short of what was received must never be taken for the whole download.
        errno = 0;
        if (!j->part->flush()) {
            finishJob(*j, TaskStatus::failed, writeFailureOf(*j->part, errno, 1));
            return;
        }
        j->part->close();
        j->part.reset();
    }
    // Looked at after the file has been flushed and closed, so the bytes that did arrive serve the
    // next attempt.
    if (failure) {
        onTransferFailed(taskId, generation, httpFailureOf(*failure), failure->isRecoverable());
        return;
    }
    // With 4200 of 5000 bytes the transfer counts as broken even without a reported error, and the
    // retry asks for "bytes=4200-". A negative total skips this check; the bytes received then
    // become the size.
    if (j->total >= 0 && j->received != j->total) {
        onTransferFailed(
            taskId, generation,
            DownloadFailure{QStringLiteral("The download ended early"), -1, DownloadFailureKind::connection}, true);
        return;
    }
    j->total = j->received;
    completeJob(*j);
}

// Expects the ".part" file to be closed and complete. If the rename fails, finishJob deletes the
// ".part", so a new attempt starts from the beginning.
void FileDownloader::completeJob(Job& j) {
    // A copy, so that the paths do not depend on the job's record.
    const DownloadTask task = j.record.task;
    std::error_code error;
    // std::filesystem::rename replaces a file left at the destination (QFile::rename does not).
    std::filesystem::rename(std::filesystem::path(partPath(task).toStdString()),
                            std::filesystem::path(filePath(task).toStdString()), error);
    if (error) {
        finishJob(j, TaskStatus::failed,
                  DownloadFailure{
                      QStringLiteral("Cannot move the download into place: ") + QString::fromStdString(error.message()),
                      -1, DownloadFailureKind::notSaved});
        return;
    }
    // Set by hand because emitProgress computes a fraction just for a total above 0; a file of 0
    // bytes would otherwise report its old progress.
    j.record.progress = 1.0;
    j.record.expectedFileSize = j.total;
    emitProgress(j, true);
    finishJob(j, TaskStatus::complete, std::nullopt);
}

// With retries = 2 and a delay of 2000 ms, the first failure waits 2000 ms, the second 4000 ms,
// and the third ends the task. While retries remain the ".part" file is kept; finishJob removes it
// at the end.
void FileDownloader::onTransferFailed(const QString& taskId, quint64 generation, const DownloadFailure& failure,
                                      bool mayRetry) {
    Job* j = job(taskId);
    if (!j || j->generation != generation || j->record.status != TaskStatus::running) return;
    stopTransfer(*j);
    if (!mayRetry || j->attemptsLeft <= 0) {
        finishJob(*j, TaskStatus::failed, failure);
        return;
    }
    --j->attemptsLeft;
    setStatus(*j, TaskStatus::waitingToRetry, failure);
    j->retryTimer = clock_.createTimer();
    j->retryTimer->start(static_cast<qint64>(options_.retryDelayMs) * std::max(1, j->attemptNumber), false,
                         [this, taskId] {
                             // Looked up by id when the timer fires, since the job may have been
                             // paused, replaced or deleted during the wait.
                             Job* waiting = job(taskId);
                             if (!waiting || waiting->record.status != TaskStatus::waitingToRetry) return;
                             setStatus(*waiting, TaskStatus::enqueued);
                             schedulePump();
                         });
    // A waiting task does not count as running, so its place in the group can go to another task.
    schedulePump();
}

// Detaches the job from its transfer without touching its status or deleting the ".part" file. It
// may be called when nothing is under way. A request still without an answer is not aborted here;
// onReply aborts its reply when the generation differs.
void FileDownloader::stopTransfer(Job& j) {
    ++j.generation;
    if (j.retryTimer) {
        j.retryTimer->stop();
        // Not destroyed here: this may run inside the timer's own callback.
        QMetaObject::invokeMethod(
            this, [timer = std::shared_ptr<Timer>(std::move(j.retryTimer))] {}, Qt::QueuedConnection);
    }
    if (j.reply) {
        const auto reply = std::move(j.reply);
        // Disconnected before the abort, so that a signal sent by aborting cannot lead back into
        // onBodyDone.
        reply->disconnect(this);
        reply->abort();
    }
    if (j.part) {
        j.part->close();
        j.part.reset();
    }
}

// The transfer is stopped first because some platforms refuse to delete an open file. Callers
// build the failure from the open ".part" beforehand, as stopTransfer releases it.
void FileDownloader::finishJob(Job& j, TaskStatus status, std::optional<DownloadFailure> failure) {
    stopTransfer(j);
    if (status != TaskStatus::complete) QFile::remove(partPath(j.record.task));
    setStatus(j, status, std::move(failure));
    schedulePump();
}

// The record is complete before anyone hears of it: a listener that reads the record sees the new
// status. After the signal just the copied id and the status are used, since the job may be gone.
void FileDownloader::setStatus(Job& j, TaskStatus status, std::optional<DownloadFailure> failure) {
    // A listener may replace the job: its id is kept for the waiters.
    const QString taskId = j.record.task.taskId;
    j.record.status = status;
    if (status == TaskStatus::complete) j.record.progress = 1.0;
    // A task that is moving again or has succeeded no longer carries its old error. A waiting task
    // keeps the failure it is given until the next run.
    if (status == TaskStatus::enqueued || status == TaskStatus::running || status == TaskStatus::paused ||
        status == TaskStatus::complete)
        j.record.failure.reset();
    if (failure) j.record.failure = failure;
    saveStore();
    notify(j);
    const TaskUpdates updates = j.record.task.updates;
    if (updates == TaskUpdates::status || updates == TaskUpdates::statusAndProgress) {
        // A copy: a listener may enqueue the task again, which replaces this job.
        const TaskUpdate update = TaskUpdate::ofStatus(j.record.task, status, std::move(failure));
        Q_EMIT updated(update);
    }
    if (isFinalStatus(status)) settleFinal(taskId, status);
}

void FileDownloader::emitProgress(Job& j, bool force) {
    const qint64 now = clock_.now().toMSecsSinceEpoch();
    // With an interval of 250 ms, data arriving 100 ms after the last report emits nothing; its
    // bytes show in the next report. A forced call ignores the interval, so the start and the end
    // of a run are reported.
    if (!force && j.lastProgressMs >= 0 && now - j.lastProgressMs < options_.progressIntervalMs) return;
    j.lastProgressMs = now;
    // With an unknown or zero total the last known progress is kept.
    if (j.total > 0) j.record.progress = std::clamp(double(j.received) / double(j.total), 0.0, 1.0);
    if (now - lastSaveMs_ >= options_.storeSaveIntervalMs) saveStore();
    notify(j);
    const TaskUpdates updates = j.record.task.updates;
    if (updates == TaskUpdates::progress || updates == TaskUpdates::statusAndProgress) {
        const TaskUpdate update = TaskUpdate::ofProgress(j.record.task, j.record.progress, j.record.expectedFileSize);
        Q_EMIT updated(update);
    }
}

// Works out the current notification from scratch at each call, either for the task or for its
// whole group. A group without a configuration shows none.
void FileDownloader::notify(const Job& j) {
    if (!notifier_) return;
    const QString group = j.record.task.group;
    const auto config = groupNotifications_.find(group);
    if (config == groupNotifications_.end()) return;
    const auto stateOf = [](TaskStatus status) -> std::optional<NotificationState> {
        switch (status) {
            case TaskStatus::enqueued:
            case TaskStatus::running:
            case TaskStatus::waitingToRetry:
                return NotificationState::running;
            case TaskStatus::complete:
                return NotificationState::complete;
            case TaskStatus::failed:
            case TaskStatus::notFound:
                return NotificationState::error;
            case TaskStatus::paused:
                return NotificationState::paused;
            case TaskStatus::canceled:
                return std::nullopt;
        }
        return std::nullopt;
    };
    // Returns a reference into the stored configuration, not a copy: the text taken from it below
    // must outlive the call.
    const auto textOf = [&](NotificationState state) -> const std::optional<NotificationText>& {
        switch (state) {
            case NotificationState::running:
                return config->running;
            case NotificationState::complete:
                return config->complete;
            case NotificationState::error:
                return config->error;
            case NotificationState::paused:
                return config->paused;
        }
        return config->running;
    };

    ShownNotification shown;
    shown.group = group;
    std::optional<NotificationState> state;
    int finished = 0;
    int failed = 0;
    int total = 0;
    if (config->groupNotificationId.isEmpty()) {
        shown.key = j.record.task.taskId;
        state = stateOf(j.record.status);
        failed = state == NotificationState::error ? 1 : 0;
        // A progress of -1 stands for no bar.
        shown.progress = config->progressBar && state == NotificationState::running ? j.record.progress : -1;
    } else {
        // One notification for the group: running while any task runs, then paused, error or complete.
        shown.key = config->groupNotificationId;
        bool anyRunning = false, anyPaused = false, anyError = false;
        for (const auto& other : std::as_const(jobs_)) {
            // Canceled tasks do not count, and a group with none but canceled tasks has no state,
            // so its notification is dismissed.
            if (other->record.task.group != group || other->record.status == TaskStatus::canceled) continue;
            ++total;
            const auto s = stateOf(other->record.status);
            if (s == NotificationState::complete) ++finished;
            if (s == NotificationState::error) ++failed;
            anyRunning = anyRunning || s == NotificationState::running;
            anyPaused = anyPaused || s == NotificationState::paused;
            anyError = anyError || s == NotificationState::error;
        }
        if (total > 0) {
            // With 2 complete, 1 failed and 1 running, the group shows as running with a progress
            // of 2/4 = 0.5. Once the last one completes, the failed task makes it an error.
            state = anyRunning  ? NotificationState::running
                    : anyPaused ? NotificationState::paused
                    : anyError  ? NotificationState::error
                                : NotificationState::complete;
        }
        shown.progress =
            config->progressBar && state == NotificationState::running && total > 0 ? double(finished) / total : -1;
    }
    // A state without a configured text takes the earlier notification away, so that it does not
    // go on showing an outdated state.
    if (!state || !textOf(*state)) {
        notifier_->dismiss(shown.key);
        return;
    }
    shown.state = *state;
    const NotificationText& text = *textOf(*state);
    shown.title = fillPlaceholders(text.title, j.record.task.displayName, finished, failed, total);
    shown.body = fillPlaceholders(text.body, j.record.task.displayName, finished, failed, total);
    notifier_->show(shown);
}

void FileDownloader::saveStore() {
    if (storePath_.isEmpty()) return;
    lastSaveMs_ = clock_.now().toMSecsSinceEpoch();
    // Set even when a write is already scheduled; that write collects the records when it runs and
    // so includes this change. Without a store path the flag stays false, which makes writeStore
    // do nothing.
    storeDirty_ = true;
    if (saveScheduled_) return;
    saveScheduled_ = true;
    // One write for a burst of changes (a long queue enqueued at once); the destructor writes
    // whatever is still pending.
    QMetaObject::invokeMethod(
        this,
        [this] {
            saveScheduled_ = false;
            writeStore();
        },
        Qt::QueuedConnection);
}

void FileDownloader::writeStore() {
    if (!storeDirty_) return;
    storeDirty_ = false;
    Json records = Json::array();
    // Written in queue order, which loadStore restores by appending.
    for (const QString& id : std::as_const(order_)) records.push_back(recordToJson(jobs_.value(id)->record));
    Json document = Json::object();
    document["version"] = 1;
    document["records"] = records;
    try {
        QDir().mkpath(QFileInfo(storePath_).absolutePath());
        // Replaced as a whole, so an interrupted save does not leave a half-written store. A
        // failed save is logged and the downloads go on.
        PreferenceStore::writeFileAtomically(storePath_, dumpJson(document));
    } catch (const NorvexError& error) {
        qWarning().noquote() << "FileDownloader: cannot save the task store:" << error.message();
    }
}

void FileDownloader::loadStore() {
    QFile file(storePath_);
    if (storePath_.isEmpty() || !file.exists()) return;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning().noquote() << "FileDownloader: cannot read the task store" << storePath_;
        return;
    }
    const QByteArray bytes = file.readAll();
    file.close();
    try {
        const Json document = parseJson(bytes, storePath_);
        const Json& records = requireMember(document, "records", storePath_);
        if (!records.is_array()) throw TypeError(storePath_ + QStringLiteral(": \"records\" must be a list"));
        for (const Json& item : records) {
            // One unreadable record does not cost the others.
            try {
                TaskRecord record = recordFromJson(item, storePath_);
                // The first record of an id wins, and a task enqueued before start wins over its
                // stored record.
                if (record.task.taskId.isEmpty() || jobs_.contains(record.task.taskId)) continue;
                // Resumed, it would write its file and delete its ".part" wherever the names lead.
                if (!staysInsideTheFolder(record.task)) {
                    qWarning().noquote() << "FileDownloader: dropped the task record"
                                         << QStringLiteral("\"%1\":").arg(record.task.taskId)
                                         << "its folder or file name leads outside the downloads folder";
                    continue;
                }
                auto j = std::make_shared<Job>();
                j->record = std::move(record);
                order_.append(j->record.task.taskId);
                jobs_.insert(j->record.task.taskId, j);
            } catch (const NorvexError& error) {
                qWarning().noquote() << "FileDownloader: skipped a task record:" << error.message();
            }
        }
    } catch (const NorvexError& error) {
        qWarning().noquote() << "FileDownloader: the task store is damaged, starting empty:" << error.message();
        // QFile::copy does not overwrite, so an earlier copy has to go first. The unreadable store
        // is kept aside because the save made by start will replace it.
        QFile::remove(storePath_ + QStringLiteral(".damaged"));
        QFile::copy(storePath_, storePath_ + QStringLiteral(".damaged"));
    }
}

}  // namespace norvex
