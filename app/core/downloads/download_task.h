#pragma once

// The downloader's value types: a task, its status, its record in the persistent store and the
// updates it publishes.

#include "core/json/json_fwd.h"
#include "core/util/enum_names.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace norvex {

enum class TaskStatus { enqueued, running, complete, notFound, failed, canceled, waitingToRetry, paused };
constexpr auto enumNames(TaskStatus) {
    return std::to_array<EnumName<TaskStatus>>({
        {TaskStatus::enqueued, "enqueued"},
        {TaskStatus::running, "running"},
        {TaskStatus::complete, "complete"},
        {TaskStatus::notFound, "notFound"},
        {TaskStatus::failed, "failed"},
        {TaskStatus::canceled, "canceled"},
        {TaskStatus::waitingToRetry, "waitingToRetry"},
        {TaskStatus::paused, "paused"},
    });
}

// A status after which the task does nothing more until it is enqueued again.
inline bool isFinalStatus(TaskStatus status) {
    return status == TaskStatus::complete || status == TaskStatus::notFound || status == TaskStatus::failed ||
           status == TaskStatus::canceled;
}

// Which updates a task publishes.
enum class TaskUpdates { status, progress, statusAndProgress };
constexpr auto enumNames(TaskUpdates) {
    return std::to_array<EnumName<TaskUpdates>>({
        {TaskUpdates::status, "status"},
        {TaskUpdates::progress, "progress"},
        {TaskUpdates::statusAndProgress, "statusAndProgress"},
    });
}

// One file to fetch with GET into `directory`/`filename` under the downloader's base folder.
struct DownloadTask {
    QString taskId;
    QUrl url;
    QString filename;
    QString directory;  // relative to the downloader's base folder
    QString group = QStringLiteral("default");
    TaskUpdates updates = TaskUpdates::statusAndProgress;
    bool allowPause = false;
    int retries = 0;  // further attempts of the same address after a failure that may pass
    QString displayName;
    QString metaData;
    // Transfer hints; they change nothing on the desktop and are kept with the task.
    bool userInitiated = false;
    bool largeFile = false;
    // Runs only while the network allows Wi-Fi-only transfers (Wi-Fi or Ethernet, not metered);
    // until then the task stays enqueued. A stored task without the key does not need it.
    bool requiresWiFi = false;

    bool operator==(const DownloadTask&) const = default;
};

// What kind of failure ended a download: it picks the sentence the user reads (see
// download_failure_texts.h). A record stored without one reads back as `unknown`.
enum class DownloadFailureKind { unknown, connection, diskFull, notSaved, notFound, server, damaged };
constexpr auto enumNames(DownloadFailureKind) {
    return std::to_array<EnumName<DownloadFailureKind>>({
        {DownloadFailureKind::unknown, "unknown"},
        {DownloadFailureKind::connection, "connection"},
        {DownloadFailureKind::diskFull, "diskFull"},
        {DownloadFailureKind::notSaved, "notSaved"},
        {DownloadFailureKind::notFound, "notFound"},
        {DownloadFailureKind::server, "server"},
        {DownloadFailureKind::damaged, "damaged"},
    });
}

// Why a task failed: a text for the log and, when the server answered, its HTTP status, and the
// kind of failure that the user is told.
struct DownloadFailure {
    QString description;
    int httpStatus = -1;
    DownloadFailureKind kind = DownloadFailureKind::unknown;
    bool operator==(const DownloadFailure&) const = default;
};

struct TaskRecord {
    DownloadTask task;
    TaskStatus status = TaskStatus::enqueued;
    double progress = 0.0;         // 0.0 to 1.0
    qint64 expectedFileSize = -1;  // -1 = not known
    std::optional<DownloadFailure> failure;
    bool operator==(const TaskRecord&) const = default;
};

// One event of the downloader's stream: a status change or a progress step of a task.
struct TaskUpdate {
    enum class Kind { status, progress };
    Kind kind = Kind::status;
    DownloadTask task;
    TaskStatus status = TaskStatus::enqueued;  // status updates
    std::optional<DownloadFailure> failure;    // status updates that failed
    double progress = 0.0;                     // progress updates; negative values are status codes
    qint64 expectedFileSize = -1;              // progress updates

    static TaskUpdate ofStatus(const DownloadTask& task, TaskStatus status,
                               std::optional<DownloadFailure> failure = std::nullopt) {
        TaskUpdate update;
        update.kind = Kind::status;
        update.task = task;
        update.status = status;
        update.failure = std::move(failure);
        return update;
    }
    static TaskUpdate ofProgress(const DownloadTask& task, double progress, qint64 expectedFileSize) {
        TaskUpdate update;
        update.kind = Kind::progress;
        update.task = task;
        update.progress = progress;
        update.expectedFileSize = expectedFileSize;
        return update;
    }
    bool operator==(const TaskUpdate&) const = default;
};

Json taskToJson(const DownloadTask& task);
DownloadTask taskFromJson(const Json& json, const QString& where);
Json recordToJson(const TaskRecord& record);
TaskRecord recordFromJson(const Json& json, const QString& where);

// A file or folder name that stays inside the folder it is joined to: not empty, no separators,
// no "." or "..", no NUL, no drive letter.
bool isSafeFileName(const QString& name);
// A relative folder path made only of safe names.
bool isSafeRelativeDirectory(const QString& path);

}  // namespace norvex
