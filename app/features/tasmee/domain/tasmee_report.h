#pragma once

// The per-verse summary of a recitation check, computed from the word states of the alignment
// engine and the set of words the reciter asked to see (hinted). A hinted word counts as
// reached but never as recited correctly.

#include <QList>

#include <functional>
#include <optional>

namespace norvex {

struct VerseReport {
    qint64 verseId = 0;
    qint64 surah = 0;  // of the verse's first expected word
    qint64 ayah = 0;
    qint64 words = 0;  // the verse's expected words in the range
    // The next five count words that are not hinted, by status.
    qint64 correct = 0;
    qint64 wrong = 0;
    qint64 skipped = 0;
    qint64 corrected = 0;  // settled correct after an error
    qint64 doubtful = 0;
    qint64 hinted = 0;
    qint64 reached = 0;  // settled or hinted
    // correct / (reached - doubtful); none when nothing but doubtful words was reached.
    std::optional<double> accuracy() const;
    bool operator==(const VerseReport&) const = default;
};

struct TasmeeReport {
    // Verse order; only verses with at least one reached word.
    QList<VerseReport> verses;

    // The sum of correct over the sum of (reached - doubtful); none when that sum is 0.
    std::optional<double> accuracy() const;
    qint64 totalCorrect() const;
    qint64 totalWrong() const;
    qint64 totalSkipped() const;
    qint64 totalCorrected() const;
    qint64 totalDoubtful() const;
    qint64 totalHinted() const;
    // Verses with a wrong, skipped, corrected or hinted word, or not reached to their end.
    QList<VerseReport> needingReview() const;
    std::optional<VerseReport> forVerse(qint64 verseId) const;
    bool operator==(const TasmeeReport&) const = default;

private:
    qint64 sum(const std::function<qint64(const VerseReport&)>& field) const;
};

}  // namespace norvex
