#pragma once

// An immutable set of integers (verse ids, sometimes page numbers) held as sorted, disjoint,
// non-touching inclusive ranges. Stored as JSON text of [from, to] pairs, e.g. [[1,7],[9,9]];
// printed as {1-7, 9}. Copies share their range list.

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <initializer_list>

namespace norvex {

struct IdRange {
    int from = 0;
    int to = 0;
    bool operator==(const IdRange&) const = default;
    friend size_t qHash(const IdRange& r, size_t seed = 0) noexcept { return qHashMulti(seed, r.from, r.to); }
};

class IntervalSet {
public:
    // Stored sets come from other devices: numbers beyond this are refused when decoding, so
    // no arithmetic on a bound can overflow.
    static constexpr int kDecodeBound = 1'000'000'000;

    IntervalSet() = default;

    static const IntervalSet& empty();
    // Normalises any list: drops reversed ranges, sorts, merges overlapping and touching ones.
    static IntervalSet of(QList<IdRange> ranges);
    static IntervalSet of(std::initializer_list<IdRange> ranges) { return of(QList<IdRange>(ranges)); }
    static IntervalSet ofPoints(const QList<int>& points);
    static IntervalSet range(int from, int to);
    // Reads the stored form back. Never fails: an empty text, a text that is not JSON or not an
    // array gives the empty set; an element that is not a pair of integers is skipped.
    static IntervalSet decode(QStringView text);

    const QList<IdRange>& ranges() const { return ranges_; }
    bool isEmpty() const { return ranges_.isEmpty(); }
    bool isNotEmpty() const { return !ranges_.isEmpty(); }

    IntervalSet unionWith(const IntervalSet& other) const;
    IntervalSet intersect(const IntervalSet& other) const;
    IntervalSet minus(const IntervalSet& other) const;
    // Whether every id of from..to is in the set; an empty range (to < from) always is.
    bool covers(int from, int to) const;
    bool contains(int id) const { return covers(id, id); }
    // The index of the range that holds `id`, or -1 (a bisection).
    qsizetype indexOfRangeHolding(int id) const;

    // The sum of `weightOf(from, to)` over the ranges in order, from 0.0.
    template <typename F>
    double weight(F&& weightOf) const {
        double total = 0.0;
        for (const IdRange& r : ranges_) total += weightOf(r.from, r.to);
        return total;
    }

    QString toJson() const;
    QString toString() const;

    bool operator==(const IntervalSet& other) const { return ranges_ == other.ranges_; }
    friend size_t qHash(const IntervalSet& set, size_t seed = 0) noexcept {
        return qHashRange(set.ranges_.begin(), set.ranges_.end(), seed);
    }

private:
    explicit IntervalSet(QList<IdRange> normalised) : ranges_(std::move(normalised)) {}
    QList<IdRange> ranges_;
};

}  // namespace norvex
