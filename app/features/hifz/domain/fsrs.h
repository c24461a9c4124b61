#pragma once

// The review scheduler: after one graded review of a memorisation unit it gives the unit's new
// memory state and the local day on which the unit falls due again. Spaced repetition with the
// seventeen fixed weights of the model's version 4.5 and no per-user tuning; pure computation
// that reads no clock of its own.

#include "core/util/enum_names.h"

#include <QDateTime>

#include <array>
#include <optional>

namespace norvex {

// The user's rating of a review; screens use the order, the formulas the rating (1..4).
enum class Grade { again, hard, good, easy };
constexpr auto enumNames(Grade) {
    return std::to_array<EnumName<Grade>>(
        {{Grade::again, "again"}, {Grade::hard, "hard"}, {Grade::good, "good"}, {Grade::easy, "easy"}});
}
constexpr int gradeRating(Grade grade) {
    return static_cast<int>(grade) + 1;
}

// Stability in days (recall falls to 0.9 after it) and difficulty, kept within 1..10.
struct MemoryState {
    double stability = 0.0;
    double difficulty = 0.0;
    bool operator==(const MemoryState&) const = default;
};

struct Review {
    MemoryState state;
    QDateTime due;  // local time: the first moment of the day on which the unit is due
    bool operator==(const Review&) const = default;
};

class Fsrs {
public:
    static constexpr double kDecay = -0.5;
    static constexpr double kFactor = 19.0 / 81.0;
    static constexpr std::array<double, 17> kWeights{0.4872, 1.4003, 3.7145, 13.8206, 5.1618, 1.2298,
                                                     0.8975, 0.031,  1.6474, 0.1367,  1.0461, 2.1072,
                                                     0.0793, 0.3246, 1.587,  0.2272,  2.8755};

    double retention = 0.9;
    int maxIntervalDays = 36500;

    // A unit without a stored state, without the time of its last review, or whose stored state
    // is unusable (stability not a positive finite number, difficulty not finite) starts afresh.
    Review scheduleReview(Grade grade, const std::optional<QDateTime>& lastReview, const QDateTime& now,
                          const std::optional<MemoryState>& state) const;

    MemoryState initialState(Grade grade) const;
    double initialDifficulty(Grade grade) const;
    // The state after a review `elapsedDays` after the previous one (negative counts as 0).
    MemoryState nextState(const MemoryState& state, Grade grade, double elapsedDays) const;
    double retrievability(double elapsedDays, double stability) const;
    int intervalDays(double stability) const;

    // Whether a stored state can be used by the formulas.
    static bool isUsable(const MemoryState& state);
    // The local start of the day `days` after the local calendar day of `now`: calendar
    // arithmetic, midnight also across clock changes, the first valid moment when the clock
    // skips midnight itself.
    static QDateTime dueAfter(const QDateTime& now, int days);

    bool operator==(const Fsrs&) const = default;
};

// The one scheduler value every caller uses.
inline constexpr Fsrs kFsrs{};

}  // namespace norvex
