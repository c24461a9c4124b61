#pragma once

// Where newer timings than the built-in ones come from. The repository asks it first for the
// verse and word timings of a surah.

#include "features/audio/domain/timing_pack.h"

#include <QFuture>

#include <optional>

namespace norvex {

class TimingOverrides {
public:
    virtual ~TimingOverrides() = default;
    // The pack that replaces the built-in timings of the reciter's surah, or nothing.
    virtual QFuture<std::optional<TimingPack>> packFor(qint64 reciterId, qint64 surah) const = 0;
};

// The default: the built-in timings are never replaced.
class NoTimingOverrides final : public TimingOverrides {
public:
    QFuture<std::optional<TimingPack>> packFor(qint64 reciterId, qint64 surah) const override;
};

}  // namespace norvex
