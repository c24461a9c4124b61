#pragma once

// A catch-up that runs for some calendar days, adding a weight to each day's portion. Stored
// with its plan as JSON {"from": day key, "days": integer, "extra": number}, in that order.

#include "features/khatma/domain/day.h"

#include <QString>

#include <optional>

namespace norvex {

struct RecoveryChoice {
    Day from;
    int days = 0;
    double extra = 0.0;

    QString toJson() const;
    // None for no text or an empty one, and for anything that does not decode: bad JSON, not an
    // object, a missing key, a "from" that is not a day, a "days" that is not an integer (a real
    // such as 3.0 is refused) or an "extra" that is not a number.
    static std::optional<RecoveryChoice> decode(const std::optional<QString>& text);
    // Runs on the `days` calendar days from `from`, rest days and pauses included.
    bool isRunningOn(const Day& day) const { return day >= from && day.difference(from) < days; }
    bool operator==(const RecoveryChoice&) const = default;
};

}  // namespace norvex
