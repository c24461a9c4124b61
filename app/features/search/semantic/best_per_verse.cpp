/*
 * Reduces search hits to the best one per verse, sorted by `ranksAbove`, in one pass, a stable
 * sort and a cut.
 */
#include "features/search/semantic/best_per_verse.h"

#include "core/quran/verse_key.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace norvex {

// Testing `a` first means two non-finite scores never rank above each other, as sorting requires.
bool ranksAbove(double a, double b) {
    if (!std::isfinite(a)) return false;
    if (!std::isfinite(b)) return true;
    return a > b;
}

QList<MeaningHit> bestPerVerse(const QList<MeaningHit>& hits, int limit) {
    if (limit <= 0) return {};
    QList<MeaningHit> kept;
    QHash<VerseKey, qsizetype> slot;
    for (const MeaningHit& hit : hits) {
        const VerseKey key{hit.surah, hit.ayah};
        const auto found = slot.constFind(key);
        if (found == slot.constEnd()) {
            // Stores the verse's index in `kept`, valid until the sort moves entries.
            slot.insert(key, kept.size());
            kept.append(hit);
        } else if (ranksAbove(hit.score, kept[*found].score)) {
            kept[*found] = hit;
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const MeaningHit& a, const MeaningHit& b) { return ranksAbove(a.score, b.score); });
    if (kept.size() > limit) kept.resize(limit);
    return kept;
}

}  // namespace norvex
