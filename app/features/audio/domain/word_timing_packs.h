#pragma once

// The store of downloaded word-timing packs, one file per reciter of its fixed table. The
// repository reads word timings from it when no override answers, and asks it to fetch a pack
// on demand.

#include "features/audio/domain/timing_pack.h"

#include <QFuture>

#include <optional>

namespace norvex {

class WordTimingPacks {
public:
    virtual ~WordTimingPacks() = default;
    // Whether the reciter has a published pack (is in the store's table).
    virtual bool publishes(qint64 reciterId) const = 0;
    // Whether the reciter's pack file is present.
    virtual bool has(qint64 reciterId) const = 0;
    // The reciter's pack, read and verified in a worker; nothing when absent or damaged.
    virtual QFuture<std::optional<TimingPack>> load(qint64 reciterId) const = 0;
    // True once the pack file is present (downloading it when needed, one download per
    // reciter); false when the reciter has no pack or the download failed.
    virtual QFuture<bool> ensure(qint64 reciterId) const = 0;
};

}  // namespace norvex
