#pragma once

// What a recitation check covers: a span of verses, a span of pages, part of a hizb, a juz or a
// surah. Pages, juz and hizb quarters are those of the 604-page Madina mushaf whatever edition
// the reader uses. A range is checked with validate() and selects verses of the verse index
// with contains() and versesIn().

#include "core/errors/errors.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <functional>
#include <variant>

namespace norvex {

// A range whose fields are out of bounds, that ends before it starts, or that names a verse the
// mushaf does not have. Kept apart from other failures: the setup sheet treats it as a range
// without words.
class TasmeeRangeError : public NorvexError {
public:
    explicit TasmeeRangeError(const QString& message, QString field = {}, qint64 min = 0, qint64 max = 0)
        : NorvexError(message), field_(std::move(field)), min_(min), max_(max) {}
    // For a field out of bounds: its name and inclusive bounds; empty field otherwise.
    const QString& field() const { return field_; }
    qint64 min() const { return min_; }
    qint64 max() const { return max_; }

private:
    QString field_;
    qint64 min_;
    qint64 max_;
};

// One verse of the content database, as the range logic needs it.
struct VerseIndexEntry {
    qint64 id = 0;  // position 1..6236 in mushaf order
    qint64 surah = 0;
    qint64 number = 0;  // verse number in its surah
    qint64 juz = 0;
    qint64 hizbQuarter = 0;  // 1..240
    qint64 page = 0;         // Madina page of the verse's start
    bool operator==(const VerseIndexEntry&) const = default;
};

struct VerseRange {
    qint64 fromSurah = 1;
    qint64 fromAyah = 1;
    qint64 toSurah = 1;
    qint64 toAyah = 1;
    bool operator==(const VerseRange&) const = default;
};

struct PageRange {
    qint64 from = 1;
    qint64 to = 1;
    bool operator==(const PageRange&) const = default;
};

struct HizbPartRange {
    qint64 hizb = 1;
    qint64 fromQuarter = 1;
    qint64 toQuarter = 4;
    // Quarters 3..4 when `half` is 2, else 1..2.
    static HizbPartRange half(qint64 hizb, qint64 half);
    // Quarter n (1..240) of the whole mushaf.
    static HizbPartRange quarter(qint64 n);
    bool operator==(const HizbPartRange&) const = default;
};

struct JuzRange {
    qint64 juz = 1;
    bool operator==(const JuzRange&) const = default;
};

struct SurahRange {
    qint64 surah = 1;
    bool operator==(const SurahRange&) const = default;
};

// One of the five kinds. Two ranges are equal when they are of the same kind with the same
// fields; the hash mixes the kind with the fields.
class RecitationRange {
public:
    using Kind = std::variant<VerseRange, PageRange, HizbPartRange, JuzRange, SurahRange>;

    RecitationRange(VerseRange r) : kind_(r) {}
    RecitationRange(PageRange r) : kind_(r) {}
    RecitationRange(HizbPartRange r) : kind_(r) {}
    RecitationRange(JuzRange r) : kind_(r) {}
    RecitationRange(SurahRange r) : kind_(r) {}

    const Kind& kind() const { return kind_; }
    template <typename T>
    const T* as() const {
        return std::get_if<T>(&kind_);
    }

    // Nothing when every field is within its bounds; otherwise TasmeeRangeError naming the
    // first field out of bounds (in the order of the fields' checks) with its inclusive bounds,
    // or "The range ends before it starts" for a verse range whose end lies before its start.
    void validate() const;
    bool contains(const VerseIndexEntry& entry) const;
    // validate(), then the entries the range contains, in index order. A verse range must find
    // both its first and its last verse, else "No such verse: " and the range's text form.
    QList<VerseIndexEntry> versesIn(const QList<VerseIndexEntry>& index) const;

    // "VerseRange(2:1..2:5)", "PageRange(3..4)", "HizbPartRange(7, 3..4)", "JuzRange(30)",
    // "SurahRange(18)".
    QString text() const;
    std::size_t hash() const;

    bool operator==(const RecitationRange&) const = default;

private:
    Kind kind_;
};

inline std::size_t qHash(const RecitationRange& range, std::size_t seed = 0) {
    return range.hash() ^ (seed + 0x9e3779b97f4a7c15ULL + (range.hash() << 6) + (range.hash() >> 2));
}

}  // namespace norvex

template <>
struct std::hash<norvex::RecitationRange> {
    std::size_t operator()(const norvex::RecitationRange& range) const { return range.hash(); }
};
