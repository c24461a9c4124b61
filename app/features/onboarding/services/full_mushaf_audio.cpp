/*
 * Starts one reciter's whole-mushaf download and keeps a small state of it by reading the files
 * and task records again, not by counting events. Change signals from the service and the files
 * meet in scheduleRefresh, which leads to refresh and then setState, where listeners are told only
 * of real differences. The end of queuing goes straight to refresh. After dispose, each of these
 * paths stops at the same flag.
 */
#include "features/onboarding/services/full_mushaf_audio.h"

#include "core/async/follow_future.h"
#include "core/async/future_utils.h"
#include "core/downloads/background_downloads.h"
#include "core/errors/exception_text.h"
#include "core/quran/verse_key.h"
#include "features/audio/data/audio_files.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/services/background_recitations.h"

#include <QDebug>
#include <QTimer>

namespace norvex {

namespace {

void logFullMushafFailure(const char* step, const std::exception_ptr& error) {
    qWarning().noquote()
        << QStringLiteral("whole-mushaf audio: %1 failed (%2)").arg(QLatin1String(step), exceptionText(error));
}

}  // namespace

BackgroundRecitationService::BackgroundRecitationService(std::shared_ptr<BackgroundRecitations> recitations,
                                                         BackgroundDownloads& downloads)
    : recitations_(std::move(recitations)) {
    // Signal joined to signal: each change of the background downloads is passed on as this
    // service's own.
    connect(&downloads, &BackgroundDownloads::changed, this, &RecitationDownloadService::changed);
}

std::optional<TaskRecord> BackgroundRecitationService::recordFor(qint64 reciterId, qint64 surah) const {
    return recitations_->recordFor(reciterId, surah);
}

QFuture<void> BackgroundRecitationService::enqueueAll(const ReciterRow& reciter, const QString& title,
                                                      const std::function<QList<QUrl>(qint64)>& urlsOf) {
    return recitations_->enqueueAll(reciter, title, urlsOf);
}

std::shared_ptr<RecitationDownloadService> makeRecitationDownloadService(Ref& ref) {
    return std::make_shared<BackgroundRecitationService>(ref.read(backgroundRecitationsProvider),
                                                         ref.read(backgroundDownloadsProvider));
}

// No record counts as not live, so a surah that was never queued does not keep the download
// running.
bool isLiveRecitationTask(const std::optional<TaskRecord>& record) {
    return record && record->status != TaskStatus::failed && record->status != TaskStatus::notFound;
}

FullMushafAudioDownload::FullMushafAudioDownload(std::shared_ptr<RecitationDownloadService> service, AudioFiles& files,
                                                 UrlsOf urlsOf)
    : service_(std::move(service)), files_(files), urlsOf_(std::move(urlsOf)) {
    // The connections are kept so that dispose can cut them while the object itself is still
    // alive.
    connections_.append(
        connect(service_.get(), &RecitationDownloadService::changed, this, &FullMushafAudioDownload::scheduleRefresh));
    connections_.append(connect(&files_, &AudioFiles::changed, this, &FullMushafAudioDownload::scheduleRefresh));
}

FullMushafAudioDownload::~FullMushafAudioDownload() = default;

void FullMushafAudioDownload::start(const ReciterRow& reciter, const QString& title) {
    if (disposed_) return;
    // A download of this reciter is under way: a second press queues nothing. Another
    // reciter's start goes ahead whatever the first one's tasks are doing.
    if (state_ && state_->running && state_->reciterId == reciter.id) return;
    // Set before setState, which emits at once: a listener that asks for the followed reciter must
    // already see the new one.
    followed_ = reciter.id;
    QFuture<void> queued;
    try {
        // Running is shown before any task exists, so a second press during queuing is turned away
        // by the check above.
        setState({.reciterId = reciter.id,
                  .downloadedSurahs = int(files_.downloadedSurahs(reciter.id).size()),
                  .running = true});
        // The addresses are asked for surah by surah, maybe after this call has returned.
        queued = service_->enqueueAll(reciter, title,
                                      [urlsOf = urlsOf_, reciter](qint64 surah) { return urlsOf(reciter, surah); });
    } catch (...) {
        // A throw on the spot becomes a failed future, so both kinds of failure take the one path
        // below.
        queued = failedFuture(std::current_exception());
    }
    // Success or failure, what is on the device and in the task records tells the rest.
    followFuture(
        queued, this, [this] { refresh(); },
        [this](const std::exception_ptr& error) {
            logFullMushafFailure("queuing", error);
            refresh();
        });
}

void FullMushafAudioDownload::scheduleRefresh() {
    if (disposed_ || refreshScheduled_) return;
    refreshScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before reading, so a change signalled during the refresh schedules another one
        // instead of being lost.
        refreshScheduled_ = false;
        refresh();
    });
}

void FullMushafAudioDownload::refresh() {
    if (!followed_ || disposed_) return;
    const qint64 id = *followed_;
    try {
        // One listing of the reciter's folder, then the records until the first live one.
        const int count = int(files_.downloadedSurahs(id).size());
        bool running = false;
        // Stops at the first live task: if surah 3 is live, only records 1 to 3 are read. All 114
        // are read only when none before the last is live.
        for (qint64 surah = 1; surah <= kSurahCount && !running; ++surah)
            running = isLiveRecitationTask(service_->recordFor(id, surah));
        setState({.reciterId = id, .downloadedSurahs = count, .running = running});
    } catch (...) {
        // On a failed read the previous state stands until the next refresh.
        logFullMushafFailure("reading the download's state", std::current_exception());
    }
}

void FullMushafAudioDownload::dispose() {
    disposed_ = true;
    for (const QMetaObject::Connection& c : connections_) disconnect(c);
    connections_.clear();
}

void FullMushafAudioDownload::setState(FullMushafAudio state) {
    // Equal states are dropped, so signals that alter neither count nor running do not wake the
    // listeners.
    if (disposed_ || state_ == state) return;
    state_ = state;
    Q_EMIT changed();
}

std::shared_ptr<FullMushafAudioDownload> makeFullMushafAudioDownload(Ref& ref) {
    std::shared_ptr<RecitationDownloadService> service = ref.watch(recitationDownloadServiceProvider);
    // The container is held by plain pointer and must outlive every copy of the address function,
    // including the one given to enqueueAll. The hosts are read at each call, so a later surah
    // uses the hosts in force by then.
    ProviderContainer* container = &ref.container();
    auto download = std::make_shared<FullMushafAudioDownload>(
        std::move(service), ref.read(audioFilesProvider), [container](const ReciterRow& reciter, qint64 surah) {
            return container->read(audioHostsProvider).urlsFor(reciter, surah);
        });
    // A weak pointer keeps this callback from extending the download object's life.
    ref.onDispose([weak = std::weak_ptr<FullMushafAudioDownload>(download)] {
        if (const auto alive = weak.lock()) alive->dispose();
    });
    return download;
}

}  // namespace norvex
