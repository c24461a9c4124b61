/*
 * Turns the shared riwaya data into plain int facts. The constructor builds a reverse index from
 * Hafs verse to riwaya verse once and riwayaVerseCovering answers from it, while the two lists are
 * made anew on each call.
 */
#include "features/khatma/data/riwaya_data_facts.h"

#include <algorithm>

namespace norvex {

RiwayaDataFacts::RiwayaDataFacts(std::shared_ptr<const RiwayaData> data) : data_(std::move(data)) {
    // The verses are in mushaf order, so the first one met is the first that covers.
    for (const RiwayaVerse& v : data_->verses)
        for (const VerseKey& hafs : v.hafsVerses()) {
            const RiwayaVerseKey key{int(hafs.surah), int(hafs.ayah)};
            if (!firstCovering_.contains(key)) firstCovering_.insert(key, {int(v.surah), int(v.ayah)});
        }
}

QList<RiwayaVerseFact> RiwayaDataFacts::riwayaVerses() const {
    QList<RiwayaVerseFact> facts;
    facts.reserve(data_->verses.size());
    for (const RiwayaVerse& v : data_->verses) {
        // A hafsFrom of 0 or less gives the pair 0 and 0. A hafsTo below hafsFrom is raised to it,
        // so 5 and 0 become 5..5.
        const bool covers = v.hafsFrom > 0;
        facts.append({int(v.surah), int(v.ayah), int(v.page), covers ? int(v.hafsFrom) : 0,
                      covers ? int(std::max(v.hafsTo, v.hafsFrom)) : 0});
    }
    return facts;
}

QList<RiwayaOutline> RiwayaDataFacts::outlines() const {
    QList<qint64> pages = data_->polygonsByPage.keys();
    // Sorted so that the outlines ascend by page whatever order the keys come in; within a page
    // the stored order stays.
    std::sort(pages.begin(), pages.end());
    QList<RiwayaOutline> result;
    for (const qint64 page : pages)
        for (const AyahPolygonRow& p : data_->polygonsByPage.value(page))
            result.append({int(page), int(p.surah), int(p.number)});
    return result;
}

std::optional<RiwayaVerseKey> RiwayaDataFacts::riwayaVerseCovering(int surah, int hafsAyah) const {
    const auto it = firstCovering_.constFind({surah, hafsAyah});
    if (it == firstCovering_.constEnd()) return std::nullopt;
    return *it;
}

}  // namespace norvex
