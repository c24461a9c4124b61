/*
 * Derives a record's verse span and overall accuracy from its verse results.
 */
#include "features/hifz/domain/recitation_record.h"

#include "core/errors/errors.h"

#include <algorithm>

namespace norvex {
namespace {

// Guards first(), which must not be called on an empty list.
void requireVerses(const RecitationRecord& record) {
    if (record.verses.isEmpty()) throw StateError(QStringLiteral("RecitationRecord: no verse results"));
}

}  // namespace

qint64 RecitationRecord::fromVerse() const {
    requireVerses(*this);
    qint64 from = verses.first().verse;
    // Verses are in the order recited, so the ends of the list need not be the smallest and
    // largest.
    for (const VerseResultRecord& v : verses) from = std::min(from, v.verse);
    return from;
}

qint64 RecitationRecord::toVerse() const {
    requireVerses(*this);
    qint64 to = verses.first().verse;
    for (const VerseResultRecord& v : verses) to = std::max(to, v.verse);
    return to;
}

std::optional<double> RecitationRecord::accuracy() const {
    double weighted = 0.0;
    double weights = 0.0;
    double plain = 0.0;
    int scored = 0;
    for (const VerseResultRecord& v : verses) {
        if (!v.accuracy) continue;
        // With 10 words, 2 doubtful, at 0.5 and 2 words at 1.0, the weights are 8 and 2: (4 + 2) /
        // 10 = 0.6.
        const double weight = static_cast<double>(std::max<qint64>(v.words - v.doubtful, 0));
        weighted += *v.accuracy * weight;
        weights += weight;
        plain += *v.accuracy;
        ++scored;
    }
    if (scored == 0) return std::nullopt;
    // Touch and test records hold zero counts, so the weighted mean would be 0 / 0.
    if (weights == 0.0) return plain / scored;
    return weighted / weights;
}

}  // namespace norvex
