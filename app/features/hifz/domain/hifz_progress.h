#pragma once

// The progress report of memorisation, computed from verse strengths, the latest recitation
// results and the accuracies of recent sessions; and the two small summaries the home screen
// and the juz ladder show.

#include "features/hifz/domain/mastery.h"
#include "features/hifz/domain/strength.h"
#include "features/hifz/domain/verse_cells.h"
#include "features/khatma/domain/quran_index.h"

#include <QHash>
#include <QList>

#include <optional>

namespace norvex {

enum class VerseState { none, memorized, mastered, needsReview };
constexpr auto enumNames(VerseState) {
    return std::to_array<EnumName<VerseState>>({{VerseState::none, "none"},
                                                {VerseState::memorized, "memorized"},
                                                {VerseState::mastered, "mastered"},
                                                {VerseState::needsReview, "needsReview"}});
}

// The counts of one part of the mushaf: 0 for the whole, else a surah or juz number.
struct ProgressPart {
    qint64 number = 0;
    qint64 verses = 0;
    qint64 memorized = 0;  // verses whose state is not none
    qint64 mastered = 0;
    qint64 needsReview = 0;
    std::optional<QDateTime> latest;
    double accuracySum = 0.0;
    qint64 accuracyCount = 0;

    void add(VerseState state, const VerseLatest* latestResult);
    bool operator==(const ProgressPart&) const = default;
};

struct HifzProgress {
    QHash<qint64, VerseState> states;  // only states other than none
    ProgressPart total;
    QList<ProgressPart> surahs;  // 114, in surah order
    QList<ProgressPart> juzs;    // 30, in juz order
    qint64 fullPages = 0;
    qint64 fullJuz = 0;
    std::optional<double> recentAccuracy;
    qint64 unrecited = 0;  // verses memorised but never scored
    bool operator==(const HifzProgress&) const = default;
};

// The latest recitation decides over the stored strength.
VerseState verseStateOf(const VerseLatest* latest, std::optional<qint64> strength);

HifzProgress hifzProgressOf(const QuranIndex& index, const VerseStrengthMap& strengths, const VerseLatestMap& latest,
                            const QList<double>& recentAccuracies);

// Per juz the share of its verses that are mastered and the share with a stored strength.
struct JuzLadder {
    QList<double> mastered = QList<double>(30, 0.0);
    QList<double> memorized = QList<double>(30, 0.0);
    bool operator==(const JuzLadder&) const = default;
};

struct Journey {
    qint64 mastered = 0;
    qint64 memorized = 0;
    bool operator==(const Journey&) const = default;
};

JuzLadder juzLadderOf(const VerseStrengthMap& strengths, const VerseLatestMap& latest,
                      const QList<VerseJuzEntry>& verseJuz);
Journey journeyOf(const VerseStrengthMap& strengths, const VerseLatestMap& latest);

}  // namespace norvex
