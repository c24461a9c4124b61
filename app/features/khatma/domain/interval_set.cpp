/*
 * Does set algebra on sorted lists of inclusive ranges. Lists of unknown shape, such as decoded
 * pairs, points or two joined sets, pass through `of`, which normalises them. intersect and minus
 * rely on both operands being normalised and produce their pieces already in that form, so they
 * skip that step. decode first tries a quick reader for the text toJson writes and falls back to
 * the JSON parser.
 */
#include "features/khatma/domain/interval_set.h"

#include "core/json/json.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace norvex {

const IntervalSet& IntervalSet::empty() {
    static const IntervalSet none;
    return none;
}

IntervalSet IntervalSet::of(QList<IdRange> ranges) {
    // Reversed ranges have to go first, because the merge below takes from <= to for granted.
    ranges.removeIf([](const IdRange& r) { return r.to < r.from; });
    if (ranges.isEmpty()) return {};
    std::stable_sort(ranges.begin(), ranges.end(), [](const IdRange& a, const IdRange& b) { return a.from < b.from; });
    QList<IdRange> merged;
    merged.reserve(ranges.size());
    for (const IdRange& next : ranges) {
        // In 64 bits so that a range ending at the largest int does not wrap.
        if (!merged.isEmpty() && qint64(merged.last().to) + 1 >= next.from) {
            // The larger end wins, so [1,9] followed by [2,3] stays [1,9]; [1,3] followed by [4,6]
            // touches and becomes [1,6].
            merged.last().to = std::max(merged.last().to, next.to);
        } else {
            merged.append(next);
        }
    }
    return IntervalSet(std::move(merged));
}

IntervalSet IntervalSet::ofPoints(const QList<int>& points) {
    QList<IdRange> ranges;
    ranges.reserve(points.size());
    for (int p : points) ranges.append({p, p});
    return of(std::move(ranges));
}

IntervalSet IntervalSet::range(int from, int to) {
    if (to < from) return {};
    // A single range with from <= to is already normalised, so `of` is not needed.
    return IntervalSet(QList<IdRange>{{from, to}});
}

namespace {

// The form toJson writes ("[[1,7],[9,9]]": brackets, commas and integers within the bound, no
// spaces), read without the JSON parser, which costs several times the rest of a credit's read.
// Anything else (spaces, leading zeros, reals, numbers beyond the bound, other shapes) gives none
// and goes through the parser, so the result never differs from the parser's.
std::optional<QList<IdRange>> writtenForm(QStringView text, int bound) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Moves on only when the character matches, so a failed try leaves the position for the next
    // alternative.
    const auto take = [&](char16_t c) {
        if (i >= n || text[i] != c) return false;
        ++i;
        return true;
    };
    const auto digitAt = [&](qsizetype at) { return at < n && text[at] >= u'0' && text[at] <= u'9'; };
    const auto number = [&](int& out) {
        const bool negative = take(u'-');
        // A lone 0 passes, but 07 does not, as JSON forbids leading zeros.
        if (!digitAt(i) || (text[i] == u'0' && digitAt(i + 1))) return false;
        qint64 value = 0;
        for (int digits = 0; digitAt(i); ++i) {
            // Stopping after ten digits keeps the value at 9,999,999,999 or less, so it cannot
            // overflow 64 bits before the bound is checked.
            if (++digits > 10) return false;
            value = value * 10 + (text[i].unicode() - u'0');
        }
        if (negative) value = -value;
        if (value < -bound || value > bound) return false;
        out = int(value);
        return true;
    };
    QList<IdRange> ranges;
    if (!take(u'[')) return std::nullopt;
    // The empty list is settled here, since the loop below demands at least one pair.
    if (take(u']')) return i == n ? std::optional(ranges) : std::nullopt;
    do {
        IdRange r{};
        if (!take(u'[') || !number(r.from) || !take(u',') || !number(r.to) || !take(u']')) return std::nullopt;
        ranges.append(r);
    } while (take(u','));
    // Text left over after the closing bracket also sends the whole input to the parser.
    if (!take(u']') || i != n) return std::nullopt;
    return ranges;
}

}  // namespace

IntervalSet IntervalSet::decode(QStringView text) {
    if (text.isEmpty()) return {};
    // The quick reader checks the shape but not the order, so its pairs still need `of`:
    // [[5,7],[1,4]] becomes {1-7}.
    if (std::optional<QList<IdRange>> ranges = writtenForm(text, kDecodeBound)) return of(std::move(*ranges));
    // With exceptions off, bad text comes back as a discarded value, which the next line turns
    // into the empty set.
    const Json value = Json::parse(text.toUtf8().toStdString(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded() || !value.is_array()) return {};
    // Only integer tokens count: 7.0 and 1e3 parse as reals and are skipped, like out-of-bound
    // numbers, so a set written elsewhere can never hold a value the arithmetic cannot take.
    const auto bounded = [](const Json& v) {
        // Large unsigned numbers are compared as unsigned: read as signed, 2^64 - 5 would turn
        // into -5 and pass the bound.
        if (v.is_number_unsigned()) return v.get<std::uint64_t>() <= std::uint64_t(kDecodeBound);
        if (!v.is_number_integer()) return false;
        const std::int64_t n = v.get<std::int64_t>();
        return n >= -kDecodeBound && n <= kDecodeBound;
    };
    QList<IdRange> ranges;
    for (const Json& element : value) {
        if (!element.is_array() || element.size() != 2) continue;
        if (!bounded(element[0]) || !bounded(element[1])) continue;
        ranges.append({int(element[0].get<std::int64_t>()), int(element[1].get<std::int64_t>())});
    }
    return of(std::move(ranges));
}

IntervalSet IntervalSet::unionWith(const IntervalSet& other) const {
    // When one side is empty the other is returned as it is, sharing its list instead of
    // rebuilding it.
    if (other.isEmpty()) return *this;
    if (isEmpty()) return other;
    QList<IdRange> all = ranges_;
    all.append(other.ranges_);
    return of(std::move(all));
}

IntervalSet IntervalSet::intersect(const IntervalSet& other) const {
    QList<IdRange> result;
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < ranges_.size() && j < other.ranges_.size()) {
        const IdRange& a = ranges_[i];
        const IdRange& b = other.ranges_[j];
        const int lo = std::max(a.from, b.from);
        const int hi = std::min(a.to, b.to);
        if (lo <= hi) result.append({lo, hi});
        // The range that ends first can meet nothing further in the other set, so it is the one to
        // leave behind. {1-5, 8-10} with {4-9} gives {4-5, 8-9}.
        if (a.to < b.to) {
            ++i;
        } else {
            ++j;
        }
    }
    return IntervalSet(std::move(result));
}

IntervalSet IntervalSet::minus(const IntervalSet& other) const {
    if (isEmpty() || other.isEmpty()) return *this;
    QList<IdRange> result;
    qsizetype k = 0;
    const auto& others = other.ranges_;
    for (const IdRange& r : ranges_) {
        // `cur` is the first id of r not yet dealt with. It is 64 bits wide because one past a
        // range's end may exceed the largest int.
        qint64 cur = r.from;
        while (k < others.size() && others[k].to < cur) ++k;
        // m runs ahead without moving k, because one range of `other` can reach into the next
        // range of this set. {1-10} minus {3-4, 8-12} gives {1-2, 5-7}.
        for (qsizetype m = k; m < others.size() && others[m].from <= r.to; ++m) {
            const IdRange& o = others[m];
            if (cur < o.from) result.append({int(cur), o.from - 1});
            cur = std::max(cur, qint64(o.to) + 1);
            if (cur > r.to) break;
        }
        if (cur <= r.to) result.append({int(cur), r.to});
    }
    return IntervalSet(std::move(result));
}

qsizetype IntervalSet::indexOfRangeHolding(int id) const {
    qsizetype lo = 0;
    qsizetype hi = ranges_.size();
    // The ranges are sorted and disjoint, so each miss rules out one half; a range holding the id
    // can only be at lo..hi-1.
    while (lo < hi) {
        const qsizetype mid = (lo + hi) / 2;
        if (id < ranges_[mid].from) {
            hi = mid;
        } else if (ranges_[mid].to >= id) {
            return mid;
        } else {
            lo = mid + 1;
        }
    }
    return -1;
}

bool IntervalSet::covers(int from, int to) const {
    if (to < from) return true;
    const qsizetype found = indexOfRangeHolding(from);
    // One range has to hold the whole stretch: ranges never touch, so a stretch reaching from one
    // into the next would include a gap.
    return found >= 0 && ranges_[found].to >= to;
}

QString IntervalSet::toJson() const {
    Json array = Json::array();
    // Dumped without spaces, the form the quick reader in decode accepts; the empty set gives [].
    for (const IdRange& r : ranges_) array.push_back(Json::array({r.from, r.to}));
    return QString::fromStdString(array.dump());
}

QString IntervalSet::toString() const {
    QString text = QStringLiteral("{");
    for (qsizetype i = 0; i < ranges_.size(); ++i) {
        if (i > 0) text += QStringLiteral(", ");
        const IdRange& r = ranges_[i];
        text += r.from == r.to ? QString::number(r.from) : QStringLiteral("%1-%2").arg(r.from).arg(r.to);
    }
    return text + u'}';
}

}  // namespace norvex
