/*
 * Keeps the id, start and heard verses of one session and reports through two callbacks. Either
 * entry point opens a session when none is open, but only a stop closes it.
 */
#include "features/khatma/services/listening_counter.h"

namespace norvex {

ListeningCounter::ListeningCounter(Credit credit, SessionEnd sessionEnd, std::function<QDateTime()> now,
                                   std::function<QString()> newSessionId)
    : credit_(std::move(credit)),
      sessionEnd_(std::move(sessionEnd)),
      now_(std::move(now)),
      newSessionId_(std::move(newSessionId)) {}

void ListeningCounter::open() {
    sessionId_ = newSessionId_();
    start_ = now_();
    heard_ = IntervalSet();
}

void ListeningCounter::setPlaying(bool playing) {
    if (playing) {
        if (!sessionId_) open();
        return;
    }
    if (!sessionId_) return;
    // The id is taken out before the callback runs, so a second stop finds no session and reports
    // nothing.
    const QString id = *std::exchange(sessionId_, std::nullopt);
    if (!heard_.isEmpty()) sessionEnd_(id, start_, now_(), heard_);
}

void ListeningCounter::add(const IntervalSet& ranges) {
    if (ranges.isEmpty()) return;
    if (!sessionId_) open();
    // With 1-5 heard, a report of 4-7 credits just 6-7.
    const IntervalSet fresh = ranges.minus(heard_);
    if (fresh.isEmpty()) return;
    heard_ = heard_.unionWith(fresh);
    credit_(now_(), *sessionId_, fresh);
}

}  // namespace norvex
