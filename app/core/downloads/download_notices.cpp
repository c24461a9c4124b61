/*
 * Each event joins the finished or the failed batch and pushes back that batch's quiet timer,
 * while its longer timer keeps running. Whichever fires first marks the batch due, and show() then
 * hands it over and empties it. With the window behind or no routine attached the due batch stays,
 * until setInFront() or attach() tries again or a new event clears the mark.
 */
#include "core/downloads/download_notices.h"

namespace norvex {

DownloadNotices::DownloadNotices(Clock& clock) : clock_(clock) {
    failed_.failed = true;
}

DownloadNotices::~DownloadNotices() = default;

void DownloadNotices::addFinished(const QString& title) {
    add(finished_, title);
}

void DownloadNotices::addFinishedAll(const QStringList& titles) {
    for (const QString& title : titles) addFinished(title);
}

void DownloadNotices::addFailed(const QString& title, std::function<void()> retry) {
    if (retry) failed_.retries.push_back(std::move(retry));
    add(failed_, title);
}

void DownloadNotices::setInFront(bool inFront) {
    inFront_ = inFront;
    if (!inFront) return;
    if (finished_.isDue) show(finished_);
    if (failed_.isDue) show(failed_);
}

void DownloadNotices::attach(std::function<void(const DownloadNotice&)> show) {
    show_ = std::move(show);
    // Tries the due batches again with the new routine; after an empty function show() returns
    // early and they are kept.
    setInFront(inFront_);
}

void DownloadNotices::add(Batch& batch, const QString& title) {
    ++batch.count;
    if (!batch.titles.contains(title)) batch.titles.append(title);
    batch.isDue = false;
    // A timer is never destroyed inside its own callback; `due` only stops them.
    if (!batch.quietTimer) batch.quietTimer = clock_.createTimer();
    batch.quietTimer->stop();
    batch.quietTimer->start(quietDelayMs, false, [this, &batch] { due(batch); });
    if (!batch.maxWaitTimer) batch.maxWaitTimer = clock_.createTimer();
    // Left alone while active, which caps the delay: with an event every 2 s the quiet timer never
    // fires, and this one does at 15 s.
    if (!batch.maxWaitTimer->isActive()) batch.maxWaitTimer->start(maxWaitMs, false, [this, &batch] { due(batch); });
}

void DownloadNotices::due(Batch& batch) {
    if (batch.quietTimer) batch.quietTimer->stop();
    if (batch.maxWaitTimer) batch.maxWaitTimer->stop();
    batch.isDue = true;
    if (inFront_) show(batch);
}

void DownloadNotices::show(Batch& batch) {
    if (batch.count == 0 || !show_) return;
    DownloadNotice notice;
    notice.failed = batch.failed;
    notice.count = batch.count;
    notice.titles = batch.titles;
    if (!batch.retries.empty()) {
        notice.retry = [retries = batch.retries] {
            for (const auto& retry : retries) retry();
        };
    }
    // Emptied before show_ runs, so an event added from inside that call starts a new batch
    // instead of being wiped. The notice holds its own copy of the retries.
    batch.count = 0;
    batch.titles.clear();
    batch.retries.clear();
    if (batch.quietTimer) batch.quietTimer->stop();
    if (batch.maxWaitTimer) batch.maxWaitTimer->stop();
    batch.isDue = false;
    show_(notice);
}

}  // namespace norvex
