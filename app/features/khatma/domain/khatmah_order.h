#pragma once

// The reading order of a plan's range: from `start` to `to`, then from `from` up to start − 1.
// Positions 0..length − 1 count along that order.

#include "features/khatma/domain/interval_set.h"

#include <QList>

#include <optional>

namespace norvex {

struct KhatmahOrder {
    int from = 1;
    int to = 1;
    int start = 1;  // from <= start <= to

    int length() const { return to - from + 1; }
    // Length of the first segment, start..to.
    int firstLength() const { return to - start + 1; }
    QList<IdRange> segments() const;
    int positionOf(int id) const { return start <= id ? id - start : id - from + firstLength(); }
    int idAt(int position) const {
        return position < firstLength() ? start + position : from + position - firstLength();
    }
    // The ids at positions a..b (clamped to the order); two ranges when the slice wraps past `to`.
    IntervalSet slice(int a, int b) const;
    // The first id in reading order that `read` does not hold, or none when all is read.
    std::optional<int> firstUnread(const IntervalSet& read) const;

    bool operator==(const KhatmahOrder&) const = default;
};

}  // namespace norvex
