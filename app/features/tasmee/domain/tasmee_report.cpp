/*
 * Derives the figures of a recitation check from the counts held per verse. The totals and the
 * overall accuracy go through sum(), so nothing is cached and a changed verse list shows at once.
 */
#include "features/tasmee/domain/tasmee_report.h"

namespace norvex {

// With 10 reached, 2 doubtful and 6 correct words the result is 6 / 8 = 0.75. No score is not the
// same as a score of 0.
std::optional<double> VerseReport::accuracy() const {
    const qint64 scored = reached - doubtful;
    if (scored <= 0) return std::nullopt;
    return double(correct) / double(scored);
}

qint64 TasmeeReport::sum(const std::function<qint64(const VerseReport&)>& field) const {
    qint64 total = 0;
    for (const VerseReport& v : verses) total += field(v);
    return total;
}

// Words are pooled, not verse scores averaged: 1 of 2 and 8 of 8 give 9 / 10 = 0.9, where the mean
// would be 0.75.
std::optional<double> TasmeeReport::accuracy() const {
    const qint64 scored = sum([](const VerseReport& v) { return v.reached - v.doubtful; });
    if (scored <= 0) return std::nullopt;
    return double(totalCorrect()) / double(scored);
}

qint64 TasmeeReport::totalCorrect() const {
    return sum([](const VerseReport& v) { return v.correct; });
}
qint64 TasmeeReport::totalWrong() const {
    return sum([](const VerseReport& v) { return v.wrong; });
}
qint64 TasmeeReport::totalSkipped() const {
    return sum([](const VerseReport& v) { return v.skipped; });
}
qint64 TasmeeReport::totalCorrected() const {
    return sum([](const VerseReport& v) { return v.corrected; });
}
qint64 TasmeeReport::totalDoubtful() const {
    return sum([](const VerseReport& v) { return v.doubtful; });
}
qint64 TasmeeReport::totalHinted() const {
    return sum([](const VerseReport& v) { return v.hinted; });
}

// Doubtful words alone do not list a verse.
QList<VerseReport> TasmeeReport::needingReview() const {
    QList<VerseReport> out;
    for (const VerseReport& v : verses)
        if (v.wrong + v.skipped + v.corrected + v.hinted > 0 || v.reached < v.words) out.append(v);
    return out;
}

std::optional<VerseReport> TasmeeReport::forVerse(qint64 verseId) const {
    for (const VerseReport& v : verses)
        if (v.verseId == verseId) return v;
    return std::nullopt;
}

}  // namespace norvex
