#pragma once

// The rules that act on whole plans: exactly one open plan is primary, pausing and resuming,
// completing a plan and starting its next cycle, and a plan's progress. Stateless apart from the
// verse index and the uuid maker.

#include "features/khatma/domain/attribution.h"
#include "features/khatma/domain/khatmah.h"
#include "features/khatma/domain/ledger.h"
#include "features/khatma/domain/quran_index.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace norvex {

struct Completion {
    Khatmah completed;
    std::optional<Khatmah> next;  // the new cycle of a plan that restarts automatically
    bool operator==(const Completion&) const = default;
};

class KhatmahEngine {
public:
    // `newUuid` names the next cycle of a restarting plan (a random version 4 UUID in the app).
    KhatmahEngine(QuranIndex index, std::function<QString()> newUuid);

    const QuranIndex& index() const { return index_; }

    // The plans that must change (in the given order) so that exactly one open plan is primary:
    // closed plans lose the flag, extra primaries lose it, and with none the first open plan
    // becomes primary (its `ask` counting turning `auto`).
    QList<Khatmah> normalize(const QList<Khatmah>& plans) const;
    // All plans, the one with `uuid` primary.
    QList<Khatmah> setPrimary(const QList<Khatmah>& plans, const QString& uuid) const;
    Khatmah pause(const Khatmah& plan, const Day& day) const;
    // Closes the running pause on the day before (dropping it when resumed on the day it began)
    // and moves the target date later by the paused days.
    Khatmah resume(const Khatmah& plan, const Day& day) const;
    Completion complete(const Khatmah& plan, const QDateTime& now, const Day& today) const;
    // Read weight over the range's weight, 0..1.
    double progressOf(const Ledger& ledger) const;

    // Who is credited with a reading of `ranges`: every active plan that counts readings by
    // itself or by asking, with the verses of its range it has not read (`readOf` gives a plan's
    // read set), in the order of `openPlans`. Asking plans get no decision. The primary flag
    // plays no part.
    QList<Attribution> attribute(const IntervalSet& ranges, const QList<Khatmah>& openPlans,
                                 const std::function<IntervalSet(const Khatmah&)>& readOf) const;
    // Verses marked read by hand for `plan`: its unread share of `ranges`, whatever its status
    // and counting; none when nothing is new.
    std::optional<Attribution> manualAttribution(const IntervalSet& ranges, const Khatmah& plan,
                                                 const IntervalSet& read) const;

private:
    QuranIndex index_;
    std::function<QString()> newUuid_;
};

}  // namespace norvex
