/*
 * Keeps page loads, running or finished, in a short list ordered by age. prewarm starts a load
 * through the caller's `fetch` and appends it; take hands the future over and removes the entry,
 * so one entry serves one taker. completionOf turns a load into a void future that hides failure,
 * and for a new entry its callback lets prewarm drop a load that failed.
 */
#include "features/mushaf/presentation/widgets/image_page/image_page_warm_cache.h"

#include "core/async/when_finished.h"

#include <QCoreApplication>
#include <QPromise>

#include <memory>

namespace norvex {

namespace {

// A future that completes, never failing, when `load` finishes; `done` hears whether it loaded.
QFuture<void> completionOf(const QFuture<ImagePageData>& load, std::function<void(bool ok)> done) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> out = promise->future();
    whenFinished(load, QCoreApplication::instance(),
                 [promise, done = std::move(done)](const QFuture<ImagePageData>& finished) {
                     bool ok = true;
                     try {
                         QFuture<ImagePageData> copy = finished;
                         // The load is already over, so this does not block; it rethrows the
                         // load's exception if there is one. A cancelled load may throw nothing
                         // and hold no result, hence the count below.
                         copy.waitForFinished();
                         ok = copy.resultCount() > 0;
                     } catch (...) {
                         ok = false;
                     }
                     // Runs before finish(), so whoever waits on the returned future finds a
                     // failed entry already removed.
                     if (done) done(ok);
                     promise->finish();
                 });
    return out;
}

}  // namespace

ImagePageWarmCache& ImagePageWarmCache::instance() {
    static ImagePageWarmCache cache;
    return cache;
}

qsizetype ImagePageWarmCache::find(ImagePageLoader loader, int page) const {
    for (qsizetype i = 0; i < entries_.size(); ++i)
        if (entries_[i].loader == loader && entries_[i].page == page) return i;
    return -1;
}

bool ImagePageWarmCache::contains(ImagePageLoader loader, int page) const {
    return find(loader, page) >= 0;
}

QList<int> ImagePageWarmCache::pages() const {
    QList<int> out;
    for (const Entry& e : entries_) out.append(e.page);
    return out;
}

QFuture<void> ImagePageWarmCache::prewarm(ImagePageLoader loader, int page,
                                          const std::function<QFuture<ImagePageData>()>& fetch) {
    // No callback here: the call that added the entry has already arranged its removal on failure.
    if (const qsizetype at = find(loader, page); at >= 0) return completionOf(entries_[at].load, {});
    QFuture<ImagePageData> load;
    try {
        load = fetch();
    } catch (...) {
        return QtFuture::makeReadyFuture();
    }
    // Loader and page do not tell two loads apart: if page 5 is taken and warmed again, the late
    // failure of serial 1 must not remove the entry with serial 2.
    const quint64 serial = ++serial_;
    entries_.append(Entry{loader, page, serial, load});
    // An evicted entry's future is dropped here; its picture goes with the last reference,
    // once the load that still runs has delivered.
    while (entries_.size() > kCapacity) entries_.removeFirst();
    return completionOf(load, [this, serial](bool ok) {
        if (ok) return;
        for (qsizetype i = 0; i < entries_.size(); ++i)
            if (entries_[i].serial == serial) {
                entries_.removeAt(i);
                break;
            }
    });
}

std::optional<QFuture<ImagePageData>> ImagePageWarmCache::take(ImagePageLoader loader, int page) {
    const qsizetype at = find(loader, page);
    if (at < 0) return std::nullopt;
    QFuture<ImagePageData> load = entries_[at].load;
    entries_.removeAt(at);
    return load;
}

}  // namespace norvex
