#pragma once

// The background file downloader: a queue of download tasks in groups, fetched over HttpClient
// into "<base>/<directory>/<filename>". A task downloads into "<filename>.part" and is moved into
// place when complete; a paused, interrupted or restarted task resumes from its ".part" file
// with an HTTP Range request. Task records are kept in a JSON file so that they survive a
// restart; tasks that were under way are picked up again by `start`.
//
// Statuses: enqueued -> running -> complete, or failed / notFound; a failure that may pass
// (a transport failure, a 5xx, 408 or 429) is tried again after a pause (waitingToRetry) as often
// as the task's `retries` allows. Progress updates come at most once per progress interval.
// Everything runs on the thread that owns the downloader; updates are emitted there.

#include "core/async/clock.h"
#include "core/downloads/download_notifier.h"
#include "core/downloads/download_task.h"
#include "core/net/http_client.h"

#include <QFile>
#include <QHash>
#include <QObject>
#include <QPromise>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

struct DownloaderOptions {
    int retryDelayMs = 2000;  // times the number of the attempt
    int progressIntervalMs = 250;
    qint64 requestTimeoutMs = 60000;  // inactivity limit of one request
    int storeSaveIntervalMs = 1000;   // progress is written to the store at most this often
};

class FileDownloader : public QObject {
    Q_OBJECT
public:
    FileDownloader(HttpClient& client, QString baseDirectory, QString storePath, Clock& clock = SystemClock::instance(),
                   DownloaderOptions options = {});
    ~FileDownloader() override;

    // At most `maxRunningPerGroup` tasks of one group run at once (0 = no limit).
    void configureHoldingQueue(int maxRunningPerGroup);
    void setNotifier(DownloadNotifier* notifier);
    void configureGroupNotifications(const QString& group, const GroupNotifications& notifications);
    void registerTapCallback(const QString& group, std::function<void()> callback);
    // Called by the notifier when the user taps the notification of `key`.
    void handleNotificationTap(const QString& key);
    QFuture<bool> requestNotificationPermission();

    // Whether a task that requires Wi-Fi may run now; none (the default) lets every task run.
    // Call networkChanged when the answer may have changed.
    void setWiFiAllowed(std::function<bool()> allowed);
    void networkChanged();

    // The final status of the task (complete, notFound, failed or canceled), once it has one;
    // at once when its record already holds one. A task that is not known completes as notFound.
    QFuture<TaskStatus> whenFinal(const QString& taskId);

    // Reads the persistent store and picks up the tasks that were under way. Once.
    void start();
    bool isStarted() const { return started_; }

    // False for an invalid task (empty id, not an http(s) address, an unsafe file or folder name)
    // and for a task whose id is still queued, running or paused.
    bool enqueue(const DownloadTask& task);
    // The task of `taskId` while it is queued, running, waiting to retry or paused.
    std::optional<DownloadTask> taskForId(const QString& taskId) const;
    // Pauses a task that allows pausing and has not finished; its ".part" file is kept.
    bool pause(const DownloadTask& task);
    // Continues a paused task from its ".part" file.
    bool resume(const DownloadTask& task);
    // Stops the tasks, removes their ".part" files and reports them canceled.
    bool cancelTasksWithIds(const QStringList& taskIds);

    // The persistent store, in the order the tasks were enqueued.
    QList<TaskRecord> allRecords() const;
    std::optional<TaskRecord> record(const QString& taskId) const;
    void deleteRecord(const QString& taskId);

    QString filePath(const DownloadTask& task) const;
    QString partPath(const DownloadTask& task) const;
    int runningCount(const QString& group) const;
    const QString& baseDirectory() const { return baseDirectory_; }

Q_SIGNALS:
    void updated(const norvex::TaskUpdate& update);

private:
    struct Job;
    Job* job(const QString& taskId);
    const Job* job(const QString& taskId) const;
    void schedulePump();
    void pump();
    void startRequest(const QString& taskId);
    void onReply(const QString& taskId, quint64 generation, const std::shared_ptr<HttpReply>& reply);
    void onData(const QString& taskId, quint64 generation);
    void onBodyDone(const QString& taskId, quint64 generation);
    void onTransferFailed(const QString& taskId, quint64 generation, const DownloadFailure& failure, bool mayRetry);
    void completeJob(Job& job);
    void finishJob(Job& job, TaskStatus status, std::optional<DownloadFailure> failure);
    void stopTransfer(Job& job);
    void setStatus(Job& job, TaskStatus status, std::optional<DownloadFailure> failure = std::nullopt);
    void settleFinal(const QString& taskId, TaskStatus status);
    void emitProgress(Job& job, bool force);
    void notify(const Job& job);
    void saveStore();
    void writeStore();
    void loadStore();

    HttpClient& client_;
    QString baseDirectory_;
    QString storePath_;
    Clock& clock_;
    DownloaderOptions options_;
    int maxRunningPerGroup_ = 0;
    bool started_ = false;
    bool pumpScheduled_ = false;
    qint64 lastSaveMs_ = 0;
    bool storeDirty_ = false;
    bool saveScheduled_ = false;
    DownloadNotifier* notifier_ = nullptr;
    QHash<QString, GroupNotifications> groupNotifications_;
    QHash<QString, std::function<void()>> tapCallbacks_;
    QStringList order_;
    QHash<QString, std::shared_ptr<Job>> jobs_;
    std::function<bool()> wifiAllowed_;
    QHash<QString, QList<std::shared_ptr<QPromise<TaskStatus>>>> finalWaiters_;
};

}  // namespace norvex
