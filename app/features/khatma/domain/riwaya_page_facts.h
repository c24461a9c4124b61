#pragma once

// The few facts of a riwaya edition's data that its page map is built from: its verses (which
// divide the text differently from the Hafs verse ids), the outlines of its verses per page, and
// which riwaya verse covers a Hafs verse. The riwaya data of the mushaf implements this; tests
// feed RiwayaFactList.

#include "features/khatma/domain/edition_page_map.h"
#include "features/khatma/domain/quran_index.h"

#include <QHash>
#include <QHashFunctions>
#include <QList>

#include <optional>

namespace norvex {

struct RiwayaVerseKey {
    int surah = 0;
    int ayah = 0;
    bool operator==(const RiwayaVerseKey&) const = default;
    friend size_t qHash(const RiwayaVerseKey& k, size_t seed = 0) noexcept { return qHashMulti(seed, k.surah, k.ayah); }
};

struct RiwayaVerseFact {
    int surah = 0;
    int ayah = 0;
    int page = 0;
    int firstHafsAyah = 0;  // first Hafs verse number of the same surah it covers; 0: none
    int lastHafsAyah = 0;
    bool operator==(const RiwayaVerseFact&) const = default;
};

// One verse outline drawn on a page.
struct RiwayaOutline {
    int page = 0;
    int surah = 0;
    int ayah = 0;
    bool operator==(const RiwayaOutline&) const = default;
};

class RiwayaPageFacts {
public:
    virtual ~RiwayaPageFacts() = default;
    virtual QList<RiwayaVerseFact> riwayaVerses() const = 0;
    virtual QList<RiwayaOutline> outlines() const = 0;
    // The first riwaya verse that covers the Hafs verse (surah, ayah), or none.
    virtual std::optional<RiwayaVerseKey> riwayaVerseCovering(int surah, int hafsAyah) const = 0;
};

// Plain lists as facts.
struct RiwayaFactList : RiwayaPageFacts {
    QList<RiwayaVerseFact> verses;
    QList<RiwayaOutline> pageOutlines;
    QHash<RiwayaVerseKey, RiwayaVerseKey> hafsToRiwaya;

    QList<RiwayaVerseFact> riwayaVerses() const override { return verses; }
    QList<RiwayaOutline> outlines() const override { return pageOutlines; }
    std::optional<RiwayaVerseKey> riwayaVerseCovering(int surah, int hafsAyah) const override {
        const auto it = hafsToRiwaya.constFind({surah, hafsAyah});
        if (it == hafsToRiwaya.constEnd()) return std::nullopt;
        return *it;
    }
};

// The page map of a riwaya edition over the Hafs verse ids: each Hafs verse lies on the pages of
// the riwaya verses that cover it; a Hafs verse no riwaya verse covers takes the pages of a
// neighbour, and pages never go backwards in id order.
EditionPageMap riwayaPageMap(const RiwayaPageFacts& facts, const QuranIndex& index);

}  // namespace norvex
