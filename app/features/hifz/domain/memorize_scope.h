#pragma once

// The verses a memorising session covers: from one verse to another, either bound may be
// absent (the unbounded scope covers whatever pages are shown).

#include "core/quran/verse_key.h"

#include <algorithm>
#include <optional>

namespace norvex {

struct MemorizeScope {
    std::optional<VerseKey> from{};
    std::optional<VerseKey> to{};

    // True when either bound is absent, else when the verse lies between the bounds (inclusive,
    // in either order).
    bool contains(qint64 surah, qint64 ayah) const {
        if (!from || !to) return true;
        const qint64 value = surah * 1000 + ayah;
        const qint64 a = from->surah * 1000 + from->ayah;
        const qint64 b = to->surah * 1000 + to->ayah;
        return value >= std::min(a, b) && value <= std::max(a, b);
    }
    bool operator==(const MemorizeScope&) const = default;
};

}  // namespace norvex
