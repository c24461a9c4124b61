/*
 * Computes the next counter value for a recitation or a change of target or stages, leaving the
 * current value untouched. The operations that change the round length end in settle(), so a count
 * that already reaches the new target closes a round at once.
 */
#include "features/tasbih/domain/tasbih_counter.h"

#include <algorithm>

namespace norvex {

std::pair<TasbihCounter, CountEvent> TasbihCounter::increment() const {
    TasbihCounter next = *this;
    // Closing a round is tested first, so the last recitation reports roundClosed and not a stage
    // change. With target 33, count 32 goes to 0 and rounds grows by one.
    if (hasRounds() && count + 1 >= *target) {
        next.count = 0;
        next.rounds = rounds + 1;
        return {next, CountEvent::roundClosed};
    }
    next.count = count + 1;
    const std::optional<StagePosition> before = stage();
    const std::optional<StagePosition> after = next.stage();
    if (after && (!before || before->index != after->index)) return {next, CountEvent::stageChanged};
    return {next, CountEvent::counted};
}

// Closes a single round and drops the surplus: count 70 with target 33 becomes count 0, not 4.
TasbihCounter TasbihCounter::settle() const {
    if (!hasRounds() || count < *target) return *this;
    TasbihCounter next = *this;
    next.count = 0;
    next.rounds = rounds + 1;
    return next;
}

TasbihCounter TasbihCounter::withTarget(std::optional<qint64> value) const {
    TasbihCounter next = *this;
    next.target = value;
    return next.settle();
}

TasbihCounter TasbihCounter::withStages(const std::optional<QList<int>>& value) const {
    TasbihCounter next = *this;
    next.stages = value;
    if (value) {
        // Summed in 64 bits so that large stage counts cannot overflow. An empty list gives target
        // 0, which means no rounds.
        qint64 sum = 0;
        for (int stageCount : *value) sum += stageCount;
        next.target = sum;
    }
    return next.settle();
}

TasbihCounter TasbihCounter::cleared() const {
    TasbihCounter next = *this;
    next.count = 0;
    next.rounds = 0;
    return next;
}

std::optional<StagePosition> TasbihCounter::stage() const {
    if (!stages || stages->isEmpty()) return std::nullopt;
    qint64 sum = 0;
    for (int i = 0; i < stages->size(); ++i) {
        const int of = stages->at(i);
        // With stages 33, 33, 33, 1 and count 40, the second stage matches: 40 - 33 = 7 of 33,
        // index 1.
        if (count < sum + of) return StagePosition{count - sum, i, of};
        sum += of;
    }
    // A count at or past the sum of the stages reads as the last stage, completed.
    const int last = int(stages->size()) - 1;
    return StagePosition{stages->at(last), last, stages->at(last)};
}

double TasbihCounter::progress() const {
    if (!hasRounds()) return 0.0;
    return std::clamp(double(count) / double(*target), 0.0, 1.0);
}

}  // namespace norvex
