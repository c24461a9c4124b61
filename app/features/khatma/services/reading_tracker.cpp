/*
 * Keeps the settings and callbacks given at construction, and a session id that the first shown
 * page creates and end() clears.
 */
#include "features/khatma/services/reading_tracker.h"

#include <QUuid>

namespace norvex {

ReadingTracker::ReadingTracker(std::chrono::seconds minimum, PageCredit onPageCredit, SessionEnd onSessionEnd,
                               PageWeight pageWeight)
    : minimumPerPage(minimum),
      onPageCredit_(std::move(onPageCredit)),
      onSessionEnd_(std::move(onSessionEnd)),
      pageWeight_(std::move(pageWeight)) {}

void ReadingTracker::showPage(int, const QString&, std::optional<int>) {
    // Later pages keep the id, so one session spans them all; the first page after end() gets a
    // new one.
    if (sessionId_.isEmpty()) sessionId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
}

void ReadingTracker::clearPage(const QDateTime&) {}

void ReadingTracker::touch() {}

void ReadingTracker::setHeld(bool) {}

void ReadingTracker::freeze(bool) {}

void ReadingTracker::end() {
    sessionId_.clear();
}

}  // namespace norvex
