/*
 * Keeps the time of the last placing in one process-wide object and lets the first mark with a
 * fitting update time consume it.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_just_placed.h"

#include "core/async/clock.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"

namespace norvex {

namespace {
constexpr qint64 kWindowMs = 3000;
}

FasilJustPlaced& FasilJustPlaced::instance() {
    static FasilJustPlaced signal;
    return signal;
}

void FasilJustPlaced::set(std::optional<QDateTime> value) {
    value_ = std::move(value);
    Q_EMIT changed();
}

QDateTime markFasilJustPlaced(Clock& clock) {
    const QDateTime now = clock.now();
    FasilJustPlaced::instance().set(now);
    return now;
}

QDateTime markFasilJustPlaced() {
    return markFasilJustPlaced(SystemClock::instance());
}

bool takeFasilJustPlaced(const FasilMark& mark, const QDateTime& now) {
    FasilJustPlaced& signal = FasilJustPlaced::instance();
    const std::optional<QDateTime>& placed = signal.value();
    if (!placed || !mark.updatedAt) return false;
    if (placed->msecsTo(now) > kWindowMs) return false;
    // Absolute, because the update time may lie on either side of `now`; exactly 3000 ms still
    // passes.
    if (std::abs(mark.updatedAt->msecsTo(now)) > kWindowMs) return false;
    // `placed` refers to the value cleared here, so it must not be read afterwards.
    signal.set(std::nullopt);
    return true;
}

}  // namespace norvex
