/*
 * Applies the mastery bound to single accuracies, to the grade suggested for a set of results and
 * to the summary of a save. isMastered is the shared test; masteryChangeOf counts with it and
 * masteryChangeSummary words those counts.
 */
#include "features/hifz/domain/mastery.h"

#include "features/hifz/domain/hifz_texts.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QStringList>

namespace norvex {

bool isMastered(std::optional<double> accuracy) {
    return accuracy.has_value() && *accuracy >= kMasteredAccuracy;
}

// Absent accuracies are skipped, not taken as 0. For example 0.95 and 0.6 are not all mastered and
// average 0.775, so hard; 0.9 and 0.5 average 0.7, so again.
std::optional<Grade> gradeFromAccuracies(const QList<std::optional<double>>& accuracies) {
    double sum = 0.0;
    int count = 0;
    bool allMastered = true;
    for (const std::optional<double>& accuracy : accuracies) {
        if (!accuracy) continue;
        sum += *accuracy;
        ++count;
        allMastered = allMastered && isMastered(accuracy);
    }
    if (count == 0) return std::nullopt;
    if (allMastered) return Grade::good;
    return sum / count >= kHardMeanAccuracy ? Grade::hard : Grade::again;
}

Grade gradeFromVerseResults(const QList<VerseResult>& results) {
    if (results.isEmpty()) return Grade::good;
    const auto missed = results.count(VerseResult::missed);
    if (missed == 0) return Grade::good;
    // The bound itself is still hard: 1 missed of 4 is 0.25 and gives hard, 2 of 4 gives again.
    return static_cast<double>(missed) / static_cast<double>(results.size()) > kAgainMissedShare ? Grade::again
                                                                                                 : Grade::hard;
}

MasteryChange masteryChangeOf(const QList<VerseResultRecord>& scored, const VerseLatestMap& before) {
    MasteryChange change;
    change.saved = true;
    for (const VerseResultRecord& verse : scored) {
        if (!verse.accuracy) continue;
        if (isMastered(verse.accuracy)) {
            ++change.mastered;
            // `before` has to be read ahead of the save: with the new results in it, no verse
            // would count as newly mastered. An earlier result without accuracy counts as not
            // mastered.
            const auto earlier = before.constFind(verse.verse);
            if (earlier == before.constEnd() || !isMastered(earlier->accuracy)) ++change.newlyMastered;
        } else {
            ++change.toReview;
        }
    }
    return change;
}

QString masteryChangeSummary(const MasteryChange& change, const AppLocalizations& l10n) {
    const NumberFormatter numbers = l10n.numbers();
    QStringList parts{l10n.pick(hifz_texts::resultSaved)};
    // The total of mastered verses appears only when none is new, so the line never holds both
    // counts.
    if (change.newlyMastered >= 1)
        parts.append(l10n.pick(hifz_texts::newlyMastered) + numbers(change.newlyMastered));
    else if (change.mastered > 0)
        parts.append(l10n.pick(hifz_texts::masteredCount) + numbers(change.mastered));
    if (change.toReview > 0) parts.append(l10n.pick(hifz_texts::toReview) + numbers(change.toReview));
    return parts.join(l10n.pick(factSeparator));
}

}  // namespace norvex
