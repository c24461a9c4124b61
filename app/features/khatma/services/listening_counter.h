#pragma once

// Turns the verses the player reports as heard into listening sessions: a session opens when
// playing starts (or at the first heard verse) and closes when the player stops being heard.
// Every verse not yet heard in the open session is handed on once, as a credit; a closed session
// that heard something is handed on whole.

#include "features/khatma/domain/interval_set.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace norvex {

class ListeningCounter {
public:
    using Credit = std::function<void(const QDateTime& at, const QString& sessionId, const IntervalSet& fresh)>;
    using SessionEnd = std::function<void(const QString& sessionId, const QDateTime& start, const QDateTime& end,
                                          const IntervalSet& heard)>;

    ListeningCounter(Credit credit, SessionEnd sessionEnd, std::function<QDateTime()> now,
                     std::function<QString()> newSessionId);

    void setPlaying(bool playing);
    void add(const IntervalSet& ranges);

    bool sessionOpen() const { return sessionId_.has_value(); }
    const IntervalSet& heard() const { return heard_; }

private:
    void open();

    Credit credit_;
    SessionEnd sessionEnd_;
    std::function<QDateTime()> now_;
    std::function<QString()> newSessionId_;
    std::optional<QString> sessionId_;
    QDateTime start_;
    IntervalSet heard_;
};

}  // namespace norvex
