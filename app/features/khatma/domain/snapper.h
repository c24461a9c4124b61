#pragma once

// Moves the end of a portion to a natural boundary of the plan's unit (page, hizb quarter, hizb
// or juz end) when one lies close enough to the wanted weight.

#include "features/khatma/domain/edition_page_map.h"
#include "features/khatma/domain/interval_set.h"
#include "features/khatma/domain/khatmah_enums.h"
#include "features/khatma/domain/khatmah_order.h"
#include "features/khatma/domain/quran_index.h"

#include <QList>

#include <optional>
#include <vector>

namespace norvex {

// The unread weight between two positions of a reading order, in logarithmic time: the weight of
// the verses minus the part of the read set inside them (prefix sums over the read ranges).
class UnreadWeights {
public:
    UnreadWeights(const QuranIndex& index, const IntervalSet& read, const KhatmahOrder& order);
    // Weight of the unread verses at positions a..b (clamped to the order); 0 when b < a.
    double between(int a, int b) const;
    // Weight of the unread verses with ids from..to.
    double ofIds(int from, int to) const;

private:
    double readWithin(int from, int to) const;
    QuranIndex index_;
    IntervalSet read_;
    KhatmahOrder order_;
    std::vector<double> readCumulative_;  // element k: weight of the first k read ranges
};

class Snapper {
public:
    // `byParts`: the edition is a Hafs edition, whose juz, hizb and quarter ends are the index's.
    Snapper(QuranIndex index, EditionPageMap pageMap, bool byParts)
        : index_(std::move(index)), pageMap_(std::move(pageMap)), byParts_(byParts) {}

    const QuranIndex& index() const { return index_; }
    const EditionPageMap& pageMap() const { return pageMap_; }
    bool byParts() const { return byParts_; }

    // The boundary lists tried in order for a unit, coarsest first, page ends last.
    QList<QList<int>> boundaryLists(WirdUnit unit) const;
    // The end position of a portion starting at position `start` that should weigh `wanted`:
    // the whole remainder when it is at most wanted + slack, else the boundary nearest to the
    // wanted weight within `slack` (default 0.2 × wanted), else the first position reaching it.
    int snap(const IntervalSet& read, int start, const KhatmahOrder& order, WirdUnit unit, double wanted,
             std::optional<double> slack = std::nullopt) const;
    int snap(const UnreadWeights& unread, int start, const KhatmahOrder& order, WirdUnit unit, double wanted,
             std::optional<double> slack = std::nullopt) const;

    bool operator==(const Snapper& other) const {
        return byParts_ == other.byParts_ && index_ == other.index_ && pageMap_ == other.pageMap_;
    }

private:
    QuranIndex index_;
    EditionPageMap pageMap_;
    bool byParts_;
};

}  // namespace norvex
