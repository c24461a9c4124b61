/*
 * Computes memory states and due days for graded reviews. scheduleReview is the entry point: it
 * picks a fresh state or advances the stored one, turns the new stability into whole days and
 * those into a local date. No state is kept between calls, so the caller stores the result.
 */
#include "features/hifz/domain/fsrs.h"

#include <algorithm>
#include <cmath>

namespace norvex {
namespace {

const auto& w = Fsrs::kWeights;

double clampDifficulty(double d) {
    return std::clamp(d, 1.0, 10.0);
}

}  // namespace

bool Fsrs::isUsable(const MemoryState& state) {
    return std::isfinite(state.stability) && state.stability > 0.0 && std::isfinite(state.difficulty);
}

// Good gives w[4], 5.1618; again adds two steps of 1.2298 for 7.6214, and easy takes one off for
// 3.932.
double Fsrs::initialDifficulty(Grade grade) const {
    return clampDifficulty(w[4] - (gradeRating(grade) - 3) * w[5]);
}

MemoryState Fsrs::initialState(Grade grade) const {
    return MemoryState{w[static_cast<std::size_t>(gradeRating(grade) - 1)], initialDifficulty(grade)};
}

// When the elapsed days equal the stability, base is 100/81 and the result is 0.9. The stability
// must be positive, which isUsable checks for stored states.
double Fsrs::retrievability(double elapsedDays, double stability) const {
    const double base = elapsedDays * kFactor / stability + 1.0;
    if (base == 1.0) return 1.0;
    return std::pow(base, kDecay);
}

MemoryState Fsrs::nextState(const MemoryState& state, Grade grade, double elapsedDays) const {
    const double t = std::max(elapsedDays, 0.0);
    const double s = state.stability;
    // A difficulty outside the model's range (a damaged or foreign row) is brought back first.
    const double d = clampDifficulty(state.difficulty);
    const int rating = gradeRating(grade);
    const double r = retrievability(t, s);
    const double nextDifficulty =
        clampDifficulty(w[7] * initialDifficulty(Grade::good) + (1.0 - w[7]) * (d - w[6] * (rating - 3)));
    double nextStability = 0.0;
    if (grade == Grade::again) {
        const double lapse =
            w[11] * std::pow(d, -w[12]) * (std::pow(s + 1.0, w[13]) - 1.0) * std::exp(w[14] * (1.0 - r));
        // A lapse must not leave the unit more stable than before.
        nextStability = std::min(lapse, s);
    } else {
        const double hard = grade == Grade::hard ? w[15] : 1.0;
        const double easy = grade == Grade::easy ? w[16] : 1.0;
        // With no time elapsed r is 1, the last exponential term becomes 0 and the stability stays
        // unchanged, so repeated passes on the spot gain nothing.
        nextStability = s * (1.0 + std::exp(w[8]) * (11.0 - d) * std::pow(s, -w[9]) *
                                       (std::exp(w[10] * (1.0 - r)) - 1.0) * hard * easy);
    }
    // Never hand on a value the store could not keep.
    if (!std::isfinite(nextStability) || nextStability <= 0.0) nextStability = s;
    return MemoryState{nextStability, nextDifficulty};
}

// At a retention of 0.9 the interval equals the stability: 3.7145 days round to 4. The limits are
// tested before the cast, since converting an oversized double to int is undefined.
int Fsrs::intervalDays(double stability) const {
    const double days = (stability / kFactor) * (std::pow(retention, 1.0 / kDecay) - 1.0);
    if (!(days >= 1.0)) return 1;  // also a NaN
    if (days >= maxIntervalDays) return maxIntervalDays;
    return std::clamp(static_cast<int>(std::round(days)), 1, maxIntervalDays);
}

QDateTime Fsrs::dueAfter(const QDateTime& now, int days) {
    const QDate day = now.toLocalTime().date().addDays(days);
    // startOfDay gives midnight, or the first moment of the day when the clock skips midnight.
    return day.startOfDay(Qt::LocalTime);
}

Review Fsrs::scheduleReview(Grade grade, const std::optional<QDateTime>& lastReview, const QDateTime& now,
                            const std::optional<MemoryState>& state) const {
    MemoryState next;
    if (!state || !lastReview || !lastReview->isValid() || !isUsable(*state)) {
        next = initialState(grade);
    } else {
        // Whole minutes only: 59 seconds count as none.
        const qint64 minutes = lastReview->msecsTo(now) / 60000;
        next = nextState(*state, grade, static_cast<double>(minutes) / 1440.0);
    }
    return Review{next, dueAfter(now, intervalDays(next.stability))};
}

}  // namespace norvex
