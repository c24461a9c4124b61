/*
 * Runs a coroutine that walks a list of reciters and waits for one pack request before it makes
 * the next.
 */
#include "features/audio/services/word_timing_fill.h"

#include "features/audio/services/recitation_async.h"

namespace norvex {

namespace {

// Parameters are taken by value because the coroutine outlives the call; references could dangle
// after the first co_await.
Async<void> fillInOrder(std::shared_ptr<const WordTimingPacks> packs, QList<qint64> reciterIds,
                        std::function<bool(qint64)> hasDownloadedSurah, QObject* context) {
    for (const qint64 reciterId : reciterIds) {
        // The try sits inside the loop, so a reciter that fails, even in the two checks, does not
        // end the fill for those after it.
        try {
            if (packs->has(reciterId) || !hasDownloadedSurah(reciterId)) continue;
            const QFuture<bool> ensured = packs->ensure(reciterId);
            (void)co_await on(context, ensured);
        } catch (...) {
            // A pack that did not arrive is fetched when the player needs it.
        }
    }
}

}  // namespace

QFuture<void> fillWordTimingPacks(std::shared_ptr<const WordTimingPacks> packs, QList<qint64> reciterIds,
                                  std::function<bool(qint64)> hasDownloadedSurah, QObject* context) {
    return fillInOrder(std::move(packs), std::move(reciterIds), std::move(hasDownloadedSurah), context);
}

}  // namespace norvex
