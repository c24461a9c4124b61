/*
 * Counts and groups the passages similar to a verse. sides first turns each row so that the
 * verse's own range leads; similarCountOf then counts distinct pairs, while similarRangesOf
 * gathers them under each own range, merges duplicates and sorts. The rows passed in must hold the
 * verse, as sides takes the similar range for its own whenever the source range does not contain
 * it.
 */
#include "features/hifz/domain/similar_passages.h"

#include <algorithm>

namespace norvex {

namespace {

// The row seen from the verse: its own range first.
std::pair<PassageRange, PassageRange> sides(const MutashabihRow& row, qint64 verse) {
    const PassageRange source{row.srcFrom, row.srcTo};
    const PassageRange similar{row.mutFrom, row.mutTo};
    if (row.srcFrom <= verse && verse <= row.srcTo) return {source, similar};
    return {similar, source};
}

}  // namespace

qint64 similarCountOf(const QList<MutashabihRow>& rows, qint64 verse) {
    QList<std::pair<PassageRange, PassageRange>> seen;
    for (const MutashabihRow& row : rows) {
        const auto pair = sides(row, verse);
        // Rows 10 -> 20 and 20 -> 10 both read (10, 20) from verse 10, so they count once.
        if (!seen.contains(pair)) seen.append(pair);
    }
    return seen.size();
}

QList<SimilarRanges> similarRangesOf(const QList<MutashabihRow>& rows, qint64 verse) {
    // Insertion-ordered: own ranges in the order first met, others likewise.
    QList<SimilarRanges> groups;
    for (const MutashabihRow& row : rows) {
        const auto [own, other] = sides(row, verse);
        auto group = std::find_if(groups.begin(), groups.end(), [&](const SimilarRanges& g) { return g.own == own; });
        if (group == groups.end()) {
            groups.append(SimilarRanges{own, false, {}});
            // The append may reallocate the list, so the iterator is taken anew.
            group = groups.end() - 1;
        }
        auto entry = std::find_if(group->others.begin(), group->others.end(),
                                  [&](const std::pair<PassageRange, bool>& o) { return o.first == other; });
        // A repeated pair adds no second entry; its flag stays set once one of its rows has
        // context 1.
        if (entry == group->others.end())
            group->others.append({other, row.context == 1});
        else
            entry->second = entry->second || row.context == 1;
    }
    for (SimilarRanges& group : groups) {
        group.ownWithNext = std::any_of(group.others.begin(), group.others.end(),
                                        [](const std::pair<PassageRange, bool>& o) { return o.second; });
        std::stable_sort(group.others.begin(), group.others.end(),
                         [](const auto& a, const auto& b) { return a.first.first < b.first.first; });
    }
    // last - first is 0 for a single verse, so those groups lead; the stable sort keeps equal
    // lengths in the order first met.
    std::stable_sort(groups.begin(), groups.end(), [](const SimilarRanges& a, const SimilarRanges& b) {
        return a.own.last - a.own.first < b.own.last - b.own.first;
    });
    return groups;
}

}  // namespace norvex
