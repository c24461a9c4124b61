/*
 * Walks a range that may start in its middle, as one or two runs of ids.
 */
#include "features/khatma/domain/khatmah_order.h"

#include <algorithm>

namespace norvex {

QList<IdRange> KhatmahOrder::segments() const {
    QList<IdRange> result{{start, to}};
    if (start > from) result.append({from, start - 1});
    return result;
}

IntervalSet KhatmahOrder::slice(int a, int b) const {
    if (b < a) return {};
    a = std::max(a, 0);
    b = std::min(b, length() - 1);
    if (b < a) return {};
    const int first = idAt(a);
    const int last = idAt(b);
    // A smaller last id means the slice wrapped: with from 1, to 10 and start 5, positions 4..7
    // give ids 9 and 2, hence 9..10 and 1..2.
    if (last >= first) return IntervalSet::range(first, last);
    return IntervalSet::of({{first, to}, {from, last}});
}

std::optional<int> KhatmahOrder::firstUnread(const IntervalSet& read) const {
    for (const IdRange& segment : segments()) {
        const qsizetype found = read.indexOfRangeHolding(segment.from);
        if (found < 0) return segment.from;
        const int end = read.ranges()[found].to;
        if (end < segment.to) return end + 1;
    }
    return std::nullopt;
}

}  // namespace norvex
