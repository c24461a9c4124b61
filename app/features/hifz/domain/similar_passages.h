#pragma once

// Passages similar to a verse, from the prepared pairs of the content database: each pair a
// source passage and a similar passage (ranges of verse positions) and whether the likeness runs
// into the verse after the passage. A verse inside both ranges of a pair counts as in the source.

#include "core/db/content/content_tables.h"

#include <QList>

#include <optional>

namespace norvex {

inline constexpr qint64 kLastVersePosition = 6236;

struct PassageRange {
    qint64 first = 0;
    qint64 last = 0;
    bool operator==(const PassageRange&) const = default;
};

// One own passage of the verse and the passages similar to it, each with its "and the verse
// after" flag; others in mushaf order.
struct SimilarRanges {
    PassageRange own;
    bool ownWithNext = false;
    QList<std::pair<PassageRange, bool>> others;
    bool operator==(const SimilarRanges&) const = default;
};

// The number of distinct (own, other) pairs among the rows holding `verse`.
qint64 similarCountOf(const QList<MutashabihRow>& rows, qint64 verse);
// The verse's own passages, shortest first, each with its similar ones.
QList<SimilarRanges> similarRangesOf(const QList<MutashabihRow>& rows, qint64 verse);

struct SimilarPassage {
    QList<AyahRow> verses;
    std::optional<AyahRow> next{};
    bool operator==(const SimilarPassage&) const = default;
};

struct SimilarGroup {
    SimilarPassage own;
    QList<SimilarPassage> others;
    bool operator==(const SimilarGroup&) const = default;
};

}  // namespace norvex
