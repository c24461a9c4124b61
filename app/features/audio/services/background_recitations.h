#pragma once

// The download handler of the task group "recitations": one background task per (reciter,
// surah) in the downloader's "recitation-downloads" folder, moved into the local surah store
// only once complete. A failed address moves on to the next candidate address carried in the
// task's metadata; the per-reciter operations queue, pause, resume, retry and cancel a whole
// recitation. A surah counts as downloaded exactly when its file is in the store.

#include "core/db/content/content_tables.h"
#include "core/downloads/background_downloads.h"
#include "core/downloads/download_handler.h"
#include "core/providers/provider_container.h"
#include "features/audio/data/audio_files.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/domain/timing_providers.h"
#include "features/audio/domain/word_timing_packs.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

// What a recitation task carries in its metadata.
struct RecitationTaskMeta {
    qint64 reciterId = 0;
    int urlIndex = 0;
    qint64 surah = 0;
    QStringList urls;
    bool operator==(const RecitationTaskMeta&) const = default;
};

// The metadata text of a task: {"r", "s", "u", "i"} in that order.
QString recitationMetaText(const RecitationTaskMeta& meta);
// The metadata of a task, or nothing when it is not a JSON object with integer "r", "s" and "i"
// and an array of texts "u", or when the surah is outside 1..114 or "i" outside "u": such a
// task belongs to no reciter and is never finished into a surah file.
std::optional<RecitationTaskMeta> recitationTaskMeta(const DownloadTask& task);

class BackgroundRecitations : public QObject, public DownloadHandler {
    Q_OBJECT
public:
    static inline const QString kGroup = QStringLiteral("recitations");
    static inline const QString kDirectory = QStringLiteral("recitation-downloads");
    static constexpr int kRetries = 2;

    // The title of the group's notifications, set by start-up in the interface language before
    // the handler is first made.
    static QString title;

    // Registers itself with `downloads`. `wordTiming` may be null.
    BackgroundRecitations(BackgroundDownloads& downloads, AudioFiles& files,
                          std::shared_ptr<const WordTimingPacks> wordTiming);

    static QString taskIdFor(qint64 reciterId, qint64 surah);
    static DownloadTask taskFor(const QString& displayName, qint64 reciterId, int urlIndex, qint64 surah,
                                const QStringList& urls);

    // Queries of the record map as it is now.
    std::optional<TaskRecord> recordFor(qint64 reciterId, qint64 surah) const;
    bool isFailed(qint64 reciterId, qint64 surah) const;
    bool hasLiveTask(qint64 reciterId, qint64 surah) const;
    bool hasActive(qint64 reciterId) const;
    QList<TaskRecord> tasksOf(qint64 reciterId) const;
    bool isPaused(qint64 reciterId) const;

    QFuture<void> enqueueSurah(const ReciterRow& reciter, qint64 surah, const QString& displayName,
                               const QList<QUrl>& urls);
    QFuture<void> enqueueAll(const ReciterRow& reciter, const QString& displayName,
                             const std::function<QList<QUrl>(qint64)>& urlsOf);
    QFuture<void> pauseAll(qint64 reciterId);
    QFuture<void> resumeAll(qint64 reciterId);
    QFuture<void> retryFailed(qint64 reciterId);
    QFuture<void> cancelAll(qint64 reciterId);

    // Moves a complete task's file into the surah store (unless the surah is there already) and
    // forgets the record; a second finish of a task still being finished does nothing.
    QFuture<void> finish(const DownloadTask& task);

    QString group() const override { return kGroup; }
    std::optional<GroupNotifications> notifications() const override;
    QFuture<void> onUpdate(const TaskUpdate& update) override;
    QFuture<void> onTaskComplete(const DownloadTask& task) override { return finish(task); }

private:
    bool belongsTo(const TaskRecord& record, qint64 reciterId) const;
    void endFinish(const QString& taskId);

    BackgroundDownloads& downloads_;
    AudioFiles& files_;
    std::shared_ptr<const WordTimingPacks> wordTiming_;
    QSet<QString> finishing_;
};

inline const Provider<std::shared_ptr<BackgroundRecitations>> backgroundRecitationsProvider{
    "backgroundRecitationsProvider", [](Ref& ref) {
        // Read, not watched: both notify on every change, and the handler must stay the same
        // object for the whole run.
        return std::make_shared<BackgroundRecitations>(ref.read(backgroundDownloadsProvider),
                                                       ref.read(audioFilesProvider), ref.read(wordTimingPacksProvider));
    }};

}  // namespace norvex
