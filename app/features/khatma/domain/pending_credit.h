#pragma once

// Readings that touched verses of a plan counting by asking, and that the user has not answered
// for that plan yet.

#include "features/khatma/domain/day.h"
#include "features/khatma/domain/interval_set.h"
#include "features/khatma/domain/khatmah.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <utility>

namespace norvex {

struct PendingCredit {
    QString sessionUuid{};
    QString khatmaUuid{};
    IntervalSet ranges{};  // verses of the session in the plan's range, unread when the list was made
    Day day{};             // reading day of the session's start
    QDateTime at{};        // the session's start
    bool operator==(const PendingCredit&) const = default;
};

// One stored session as the rule sees it.
struct PendingSessionEntry {
    Day day{};
    bool manual = false;
    IntervalSet ranges{};
    QDateTime start{};
    QString uuid{};
    bool operator==(const PendingSessionEntry&) const = default;
};

// (session uuid, plan uuid) of a stored credit, whatever its decision.
using CreditPair = std::pair<QString, QString>;

// The pending credits of `plans` (active plans counting by asking, in the book's order), each
// with its read set in `readSets`, over `sessions` (oldest start first), leaving out every
// session already answered for a plan. Ordered plan by plan, then by session start.
QList<PendingCredit> pendingCreditsOf(const QList<Khatmah>& plans, const QHash<QString, IntervalSet>& readSets,
                                      const QList<PendingSessionEntry>& sessions, const QSet<CreditPair>& credited);

}  // namespace norvex
