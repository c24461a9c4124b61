#pragma once

// The whole mushaf in one reciter's voice, downloaded in the background from the first run. The
// download itself belongs to the recitation downloads (one task per surah); this notifier only
// starts it and follows it: how many of the reciter's 114 surah files are on the device and
// whether any of its tasks is still live. It lives in the container for the whole run, so the
// download goes on, and is followed, after the first-run steps have gone.

#include "core/db/content/content_tables.h"
#include "core/downloads/download_task.h"
#include "core/providers/provider_container.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

class AudioFiles;
class BackgroundDownloads;
class BackgroundRecitations;

struct FullMushafAudio {
    qint64 reciterId = 0;
    int downloadedSurahs = 0;  // of the 114 surah files of that reciter, how many are on the device
    bool running = false;
    bool operator==(const FullMushafAudio&) const = default;
};

// What the whole-mushaf download uses of the recitation downloads: a surah's task record,
// queuing all 114 surahs of a reciter, and a signal whenever a background task changes.
class RecitationDownloadService : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The task record of the reciter's surah, or none.
    virtual std::optional<TaskRecord> recordFor(qint64 reciterId, qint64 surah) const = 0;
    // Queues surahs 1 to 114 in order, one task each, with the candidate addresses of each.
    virtual QFuture<void> enqueueAll(const ReciterRow& reciter, const QString& title,
                                     const std::function<QList<QUrl>(qint64)>& urlsOf) = 0;

Q_SIGNALS:
    void changed();
};

// The program's: the recitation download service over the background downloader.
class BackgroundRecitationService final : public RecitationDownloadService {
    Q_OBJECT
public:
    BackgroundRecitationService(std::shared_ptr<BackgroundRecitations> recitations, BackgroundDownloads& downloads);

    std::optional<TaskRecord> recordFor(qint64 reciterId, qint64 surah) const override;
    QFuture<void> enqueueAll(const ReciterRow& reciter, const QString& title,
                             const std::function<QList<QUrl>(qint64)>& urlsOf) override;

private:
    std::shared_ptr<BackgroundRecitations> recitations_;
};

std::shared_ptr<RecitationDownloadService> makeRecitationDownloadService(Ref& ref);
inline const Provider<std::shared_ptr<RecitationDownloadService>> recitationDownloadServiceProvider{
    "recitationDownloadServiceProvider", &makeRecitationDownloadService};

// A task that is neither failed nor not found still downloads, or will.
bool isLiveRecitationTask(const std::optional<TaskRecord>& record);

class FullMushafAudioDownload : public QObject {
    Q_OBJECT
public:
    // The candidate addresses of a reciter's surah (the audio host selector's, read when asked).
    using UrlsOf = std::function<QList<QUrl>(const ReciterRow&, qint64)>;

    // Follows the change signals of `service` and `files` from here on.
    FullMushafAudioDownload(std::shared_ptr<RecitationDownloadService> service, AudioFiles& files, UrlsOf urlsOf);
    ~FullMushafAudioDownload() override;

    // None until a download is started in this run.
    const std::optional<FullMushafAudio>& state() const { return state_; }
    std::optional<qint64> followedReciter() const { return followed_; }

    // Follows `reciter` and queues its whole mushaf under `title`; returns at once. Nothing is
    // queued while a download of this same reciter runs. A failure to queue is not shown: the
    // state is read again from the files and the task records.
    void start(const ReciterRow& reciter, const QString& title);
    // Reads the followed reciter's count and live tasks again. Change signals ask for it through
    // `scheduleRefresh`, so a burst of them in one turn of the event loop reads once.
    void refresh();
    void scheduleRefresh();
    // Stops following the signals; later signals and late ends of queuing change nothing.
    void dispose();
    bool disposed() const { return disposed_; }

Q_SIGNALS:
    void changed();

private:
    void setState(FullMushafAudio state);

    std::shared_ptr<RecitationDownloadService> service_;
    AudioFiles& files_;
    UrlsOf urlsOf_;
    std::optional<FullMushafAudio> state_;
    std::optional<qint64> followed_;
    bool disposed_ = false;
    bool refreshScheduled_ = false;
    QList<QMetaObject::Connection> connections_;
};

std::shared_ptr<FullMushafAudioDownload> makeFullMushafAudioDownload(Ref& ref);

// Kept for the whole run: the download and its count outlive the first-run steps.
inline const NotifierProvider<FullMushafAudioDownload> fullMushafAudioProvider{"fullMushafAudioProvider",
                                                                               &makeFullMushafAudioDownload};

}  // namespace norvex
