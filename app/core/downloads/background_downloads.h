#pragma once

// The one background downloader of the program and the task groups that use it. Each group has
// one DownloadHandler; every update of the downloader goes to the handler of its group, finished
// and failed downloads become notices, and `records` is the table that the downloads list shows
// (replaced whole on every change, so an observer always sees a complete snapshot).

#include "core/downloads/download_handler.h"
#include "core/downloads/download_notices.h"
#include "core/downloads/file_downloader.h"
#include "core/providers/provider_container.h"

#include <QFuture>
#include <QMap>
#include <QObject>
#include <QSet>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class BackgroundDownloads : public QObject {
    Q_OBJECT
public:
    static constexpr int maxRunningPerGroup = 3;

    explicit BackgroundDownloads(std::shared_ptr<FileDownloader> downloader, Clock& clock = SystemClock::instance());
    ~BackgroundDownloads() override;

    FileDownloader& downloader() const { return *downloader_; }
    DownloadNotices& notices() { return notices_; }
    const QMap<QString, TaskRecord>& records() const { return records_; }

    // Stores the handler under its group (a later one replaces it) and, when it has
    // notifications, configures them and the group's tap callback. The handler must outlive
    // this object or be replaced.
    void registerHandler(DownloadHandler& handler);
    // Configures and starts the downloader, publishes the stored records of registered groups
    // and hands each stored complete task to its handler. Only the first call does the work.
    QFuture<void> start();

    bool enqueue(const DownloadTask& task);
    void pause(const QString& taskId);
    // For a task that may not have started yet: it is canceled in the downloader but shows as
    // paused, and its updates are ignored until it is resumed.
    void park(const QString& taskId);
    // False for a parked task and for a task the downloader does not hold: the caller enqueues
    // it again from its own data.
    bool resume(const QString& taskId);
    void cancel(const QStringList& taskIds);
    void forget(const QString& taskId);

    void setOnNotificationTap(std::function<void()> callback) { onNotificationTap_ = std::move(callback); }

Q_SIGNALS:
    void changed();

private:
    void onUpdate(const TaskUpdate& update);
    void store(const TaskRecord& record);
    void removeRecord(const QString& taskId);

    std::shared_ptr<FileDownloader> downloader_;
    DownloadNotices notices_;
    QMap<QString, DownloadHandler*> handlers_;
    QMetaObject::Connection subscription_;
    std::optional<QFuture<void>> startJob_;
    QSet<QString> parked_;
    std::function<void()> onNotificationTap_;
    QMap<QString, TaskRecord> records_;
};

// The downloader of the program, made by start-up with the HTTP client, the application-support
// folder and the store file.
inline const Provider<std::shared_ptr<FileDownloader>> fileDownloaderProvider{"fileDownloaderProvider"};

inline const NotifierProvider<BackgroundDownloads> backgroundDownloadsProvider{
    "backgroundDownloadsProvider",
    [](Ref& ref) { return std::make_shared<BackgroundDownloads>(ref.read(fileDownloaderProvider)); }};

}  // namespace norvex
