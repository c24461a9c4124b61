/*
 * Measures sessions from reports of playing: `update` opens them, and both it and outside callers
 * close them through `end`.
 */
#include "features/audio/domain/listening_tracker.h"

namespace norvex {

namespace {

constexpr qint64 kShortestSessionSeconds = 10;

}  // namespace

void ListeningTracker::update(bool listening, qint64 reciterId) {
    if (!listening) {
        end();
        return;
    }
    if (start_ && reciterId_ == reciterId) return;
    if (start_) end();
    start_ = clock_.now();
    reciterId_ = reciterId;
}

void ListeningTracker::end() {
    // Emptied before the callback runs, so a repeated `end` records nothing.
    const std::optional<QDateTime> start = std::exchange(start_, std::nullopt);
    const std::optional<qint64> reciterId = std::exchange(reciterId_, std::nullopt);
    if (!start || !reciterId) return;
    // Whole seconds, rounded down: 9,999 ms counts as 9 and is dropped.
    const qint64 seconds = start->msecsTo(clock_.now()) / 1000;
    if (seconds >= kShortestSessionSeconds && record_) record_(*start, seconds, *reciterId);
}

}  // namespace norvex
