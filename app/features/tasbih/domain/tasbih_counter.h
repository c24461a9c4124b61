#pragma once

// The counter value: recitations in the current round, rounds closed, the round length and the
// stage counts of a compound dhikr. Every operation gives a new value.

#include <QList>

#include <optional>
#include <utility>

namespace norvex {

// What one recitation did, lightest first.
enum class CountEvent { counted, stageChanged, roundClosed };

struct StagePosition {
    qint64 count = 0;  // within the stage, from 0
    int index = 0;
    int of = 0;  // the stage's own count
    bool operator==(const StagePosition&) const = default;
};

struct TasbihCounter {
    qint64 count = 0;
    qint64 rounds = 0;
    // Absent, 0 or negative: no rounds, the count only grows.
    std::optional<qint64> target;
    std::optional<QList<int>> stages;
    bool operator==(const TasbihCounter&) const = default;

    std::pair<TasbihCounter, CountEvent> increment() const;
    // Closes one round when the count has reached a positive target.
    TasbihCounter settle() const;
    TasbihCounter withTarget(std::optional<qint64> target) const;
    // The stages with their sum as the target (an absent list keeps the target), settled.
    TasbihCounter withStages(const std::optional<QList<int>>& stages) const;
    TasbihCounter cleared() const;
    // Where the count lies among the stages; none without stages.
    std::optional<StagePosition> stage() const;
    // count / target within 0..1, or 0 without a positive target.
    double progress() const;

private:
    bool hasRounds() const { return target && *target > 0; }
};

}  // namespace norvex
