#pragma once

// Listening sessions: continuous listening with one reciter. A session opens at the first
// report of listening, and closes at a report of not listening, at a change of reciter, or when
// the tracker is ended at an orderly shutdown; one that lasted at least ten whole seconds is
// handed to the record callback with its start, its whole seconds and the reciter.

#include "core/async/clock.h"

#include <QDateTime>

#include <functional>
#include <optional>

namespace norvex {

using ListeningRecord = std::function<void(const QDateTime& start, qint64 seconds, qint64 reciterId)>;

class ListeningTracker {
public:
    ListeningTracker(Clock& clock, ListeningRecord record) : clock_(clock), record_(std::move(record)) {}

    // Called at every change of the player's playing flag.
    void update(bool listening, qint64 reciterId);
    // Closes the open session, recording it when long enough.
    void end();

    bool sessionOpen() const { return start_.has_value(); }

private:
    Clock& clock_;
    ListeningRecord record_;
    std::optional<QDateTime> start_;
    std::optional<qint64> reciterId_;
};

}  // namespace norvex
