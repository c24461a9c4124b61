#pragma once

// A day's portion of a plan, in reading weights.

#include "features/khatma/domain/day.h"
#include "features/khatma/domain/interval_set.h"

namespace norvex {

// The tolerance of every comparison of weights.
inline constexpr double kWeightEpsilon = 1e-9;

struct Wird {
    Day day;
    int from = 0;  // first verse id
    int to = 0;    // last verse id; before `from` when the portion wraps past the range's end
    IntervalSet ranges;
    double weight = 0.0;     // unread weight of the portion as the day began
    double doneToday = 0.0;  // weight newly read on the day, wherever it was
    double remaining = 0.0;  // weight of the portion still unread now

    // Nothing of it is left, or as much new reading was credited today as it asked for.
    bool isDone() const { return remaining <= kWeightEpsilon || doneToday >= weight - kWeightEpsilon; }
    bool operator==(const Wird&) const = default;
};

}  // namespace norvex
