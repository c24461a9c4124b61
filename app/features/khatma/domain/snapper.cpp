/*
 * Weighs the unread verses between two places of a reading order and uses those weights to choose
 * where a portion ends. UnreadWeights sums the read ranges once, so a later query needs only
 * binary searches and corrections at the edges. Snapper::snap first weighs the whole remainder,
 * then tries boundaries from the coarsest list down to page ends, and last searches by position
 * alone.
 */
#include "features/khatma/domain/snapper.h"

#include "features/khatma/domain/wird.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace norvex {

UnreadWeights::UnreadWeights(const QuranIndex& index, const IntervalSet& read, const KhatmahOrder& order)
    : index_(index), read_(read), order_(order) {
    readCumulative_.reserve(std::size_t(read.ranges().size()) + 1);
    readCumulative_.push_back(0.0);
    for (const IdRange& r : read.ranges())
        readCumulative_.push_back(readCumulative_.back() + index.weightOf(r.from, r.to));
}

// Relies on the read ranges being sorted and disjoint. With ranges 1..10 and 21..30, a query for
// 5..25 takes both whole from the prefix sums, then cuts off 1..4 and 26..30.
double UnreadWeights::readWithin(int from, int to) const {
    const auto& ranges = read_.ranges();
    // First range ending at or after `from`, last range starting at or before `to`.
    const auto first =
        std::lower_bound(ranges.begin(), ranges.end(), from, [](const IdRange& r, int id) { return r.to < id; });
    const auto past =
        std::upper_bound(ranges.begin(), ranges.end(), to, [](int id, const IdRange& r) { return id < r.from; });
    // No read range touches from..to, as with 12..18 between ranges 1..10 and 21..30; going on
    // would put j before i or wrap it below zero.
    if (first >= past) return 0.0;
    const auto i = std::size_t(first - ranges.begin());
    const auto j = std::size_t(past - ranges.begin()) - 1;
    double total = readCumulative_[j + 1] - readCumulative_[i];
    if (ranges[qsizetype(i)].from < from) total -= index_.weightOf(ranges[qsizetype(i)].from, from - 1);
    if (ranges[qsizetype(j)].to > to) total -= index_.weightOf(to + 1, ranges[qsizetype(j)].to);
    return total;
}

double UnreadWeights::ofIds(int from, int to) const {
    if (to < from) return 0.0;
    // Rounding can leave a tiny negative difference when everything is read.
    return std::max(0.0, index_.weightOf(from, to) - readWithin(from, to));
}

double UnreadWeights::between(int a, int b) const {
    a = std::max(a, 0);
    b = std::min(b, order_.length() - 1);
    if (b < a) return 0.0;
    const int split = order_.firstLength();
    // Ids run on without a gap only on one side of the split. With ids 1..100 started at 61,
    // positions 30..49 cross it and are weighed as 91..100 plus 1..10.
    if (b < split || a >= split) return ofIds(order_.idAt(a), order_.idAt(b));
    return ofIds(order_.idAt(a), order_.to) + ofIds(order_.from, order_.idAt(b));
}

QList<QList<int>> Snapper::boundaryLists(WirdUnit unit) const {
    const QList<int>& pages = pageMap_.pageEnds();
    if (!byParts_) return {pages};
    switch (unit) {
        case WirdUnit::page:
            return {pages};
        case WirdUnit::rub:
            return {index_.quarterEnds(), pages};
        case WirdUnit::hizb:
            return {index_.hizbEnds(), index_.quarterEnds(), pages};
        case WirdUnit::juz:
            return {index_.juzEnds(), index_.hizbEnds(), index_.quarterEnds(), pages};
    }
    return {pages};
}

int Snapper::snap(const IntervalSet& read, int start, const KhatmahOrder& order, WirdUnit unit, double wanted,
                  std::optional<double> slack) const {
    return snap(UnreadWeights(index_, read, order), start, order, unit, wanted, slack);
}

int Snapper::snap(const UnreadWeights& unread, int start, const KhatmahOrder& order, WirdUnit unit, double wanted,
                  std::optional<double> slack) const {
    const double allowed = slack.value_or(0.2 * wanted);
    const int last = order.length() - 1;
    // Keeps a small rest from becoming a portion of its own: wanted 10 with the default slack of 2
    // takes a remainder of 12 whole.
    if (unread.between(start, last) <= wanted + allowed + kWeightEpsilon) return last;

    const auto weightTo = [&](int p) { return unread.between(start, p); };
    const double low = wanted - allowed - kWeightEpsilon;
    const double high = wanted + allowed + kWeightEpsilon;
    // The first list with a hit wins, even if a finer one has a closer end: with wanted 10 and
    // slack 2, a juz end at 8.5 beats a page end at 10.
    for (const QList<int>& list : boundaryLists(unit)) {
        std::optional<int> best;
        double bestDistance = std::numeric_limits<double>::infinity();
        const auto consider = [&](int p) {
            const double distance = std::abs(weightTo(p) - wanted);
            if (distance <= allowed + kWeightEpsilon && distance < bestDistance) {
                best = p;
                bestDistance = distance;
            }
        };
        // The candidates are tried in id order. Ids from..start−1 (positions after the first
        // segment) come before ids start..to; within each run positions rise with the id and so
        // does the weight, so only the candidates whose weight lies within the slack are visited.
        const auto run = [&](int firstId, int lastId) {
            auto begin = std::lower_bound(list.begin(), list.end(), firstId);
            const auto end = std::upper_bound(begin, list.end(), lastId);
            begin = std::lower_bound(begin, end, start, [&](int id, int a) { return order.positionOf(id) < a; });
            begin = std::partition_point(begin, end, [&](int id) { return weightTo(order.positionOf(id)) < low; });
            for (auto it = begin; it != end; ++it) {
                const int p = order.positionOf(*it);
                if (weightTo(p) > high) break;
                consider(p);
            }
        };
        if (order.start > order.from) run(order.from, order.start - 1);
        run(order.start, order.to);
        if (order.start > order.from) {
            // The range's last id closes the first stretch before ids jump back to order.from, so
            // it may end a portion even when this list lacks it.
            const int p = order.positionOf(order.to);
            if (p >= start) consider(p);
        }
        if (best) return *best;
    }

    // No boundary fits. Weight does not fall as the position rises, so halving the span finds the
    // first position that reaches wanted.
    int lo = start;
    int hi = last;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (weightTo(mid) >= wanted - kWeightEpsilon) {
            hi = mid;
        } else {
            lo = mid + 1;
        }
    }
    return lo;
}

}  // namespace norvex
