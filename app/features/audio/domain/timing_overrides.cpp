/*
 * Answers every request with an already finished future that holds no pack.
 */
#include "features/audio/domain/timing_overrides.h"

#include "core/async/future_utils.h"

namespace norvex {

QFuture<std::optional<TimingPack>> NoTimingOverrides::packFor(qint64, qint64) const {
    return readyFuture(std::optional<TimingPack>());
}

}  // namespace norvex
