#pragma once

// One pause of a reading plan: from its first paused day to its last, or still running.

#include "features/khatma/domain/day.h"

#include <optional>

namespace norvex {

struct PausePeriod {
    Day from;
    std::optional<Day> to;  // none while the pause runs

    bool covers(const Day& day) const {
        if (day < from) return false;
        return !to || day <= *to;
    }
    bool operator==(const PausePeriod&) const = default;
};

}  // namespace norvex
