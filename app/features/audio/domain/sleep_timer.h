#pragma once

// The sleep timer of the player: pause once a duration has passed, or stop at the end of the
// current surah instead of going on to the next one.

#include <chrono>
#include <variant>

namespace norvex {

struct SleepAfter {
    std::chrono::microseconds duration{0};
    bool operator==(const SleepAfter&) const = default;
};

// A single constant value: it carries nothing.
struct SleepAtSurahEnd {
    bool operator==(const SleepAtSurahEnd&) const = default;
};

using SleepTimer = std::variant<SleepAfter, SleepAtSurahEnd>;

}  // namespace norvex
