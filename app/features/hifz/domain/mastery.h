#pragma once

// When a verse counts as mastered, which grade a set of results suggests, and what a saved
// recitation changed. Every count, query and summary of memorisation uses the one bound below.

#include "features/hifz/domain/fsrs.h"
#include "features/hifz/domain/recitation_record.h"

#include <QHash>
#include <QList>

#include <optional>

namespace norvex {

class AppLocalizations;

// Mastered from this accuracy on (deliberately just under 0.9); the queries bind the same value.
inline constexpr double kMasteredAccuracy = 0.899999999;
// A mean accuracy from which a not fully mastered set is still graded hard.
inline constexpr double kHardMeanAccuracy = 0.75;
// More than this share of missed marks grades again.
inline constexpr double kAgainMissedShare = 0.25;

bool isMastered(std::optional<double> accuracy);

// The mark of one verse while memorising or in a test on the page.
enum class VerseResult { remembered, missed };
constexpr auto enumNames(VerseResult) {
    return std::to_array<EnumName<VerseResult>>(
        {{VerseResult::remembered, "remembered"}, {VerseResult::missed, "missed"}});
}

// None when no accuracy is present; never easy.
std::optional<Grade> gradeFromAccuracies(const QList<std::optional<double>>& accuracies);
Grade gradeFromVerseResults(const QList<VerseResult>& results);

// The latest scored result of a verse.
struct VerseLatest {
    std::optional<double> accuracy;
    QDateTime at;
    bool operator==(const VerseLatest&) const = default;
};
using VerseLatestMap = QHash<qint64, VerseLatest>;  // verse position -> latest result

struct MasteryChange {
    bool saved = false;
    qint64 mastered = 0;
    qint64 newlyMastered = 0;
    qint64 toReview = 0;
    bool operator==(const MasteryChange&) const = default;
};

// `scored`: the verse results with an accuracy; `before`: the latest results before the save.
MasteryChange masteryChangeOf(const QList<VerseResultRecord>& scored, const VerseLatestMap& before);

// The one-line result shown after a save, parts joined by " · ", digits of the language.
QString masteryChangeSummary(const MasteryChange& change, const AppLocalizations& l10n);

}  // namespace norvex
