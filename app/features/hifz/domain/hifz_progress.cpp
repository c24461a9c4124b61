/*
 * Turns stored strengths and latest results into verse states and adds them up by surah, juz and
 * page. hifzProgressOf walks the index once: verseStateOf settles each verse's state, then
 * ProgressPart::add counts it in the total, its surah and its juz. Results are looked up by verse
 * position, strengths by the "surah:ayah" text of joinRef. juzLadderOf and journeyOf bypass the
 * states and count the maps directly, so there a stored strength counts as memorized whatever its
 * value.
 */
#include "features/hifz/domain/hifz_progress.h"

#include "features/hifz/domain/hifz_unit.h"

#include <QSet>

namespace norvex {

// mastered and needsReview are subsets of memorized, not separate from it. A result without
// accuracy still moves the latest date but stays out of the sum and count, so their quotient is a
// mean over scored verses.
void ProgressPart::add(VerseState state, const VerseLatest* latestResult) {
    if (state != VerseState::none) ++memorized;
    if (state == VerseState::mastered) ++mastered;
    if (state == VerseState::needsReview) ++needsReview;
    if (!latestResult) return;
    if (latestResult->accuracy) {
        accuracySum += *latestResult->accuracy;
        ++accuracyCount;
    }
    if (!latest || latestResult->at > *latest) latest = latestResult->at;
}

// An accuracy settles the state and the strength is then ignored: 0.95 with strength 1 gives
// mastered, 0.6 with strength 4 gives needsReview. Without an accuracy, strength 1 gives
// needsReview and 2 or more gives memorized.
VerseState verseStateOf(const VerseLatest* latest, std::optional<qint64> strength) {
    if (latest && latest->accuracy)
        return isMastered(latest->accuracy) ? VerseState::mastered : VerseState::needsReview;
    if (!strength || *strength < 1) return VerseState::none;
    if (*strength == 1) return VerseState::needsReview;
    return VerseState::memorized;
}

HifzProgress hifzProgressOf(const QuranIndex& index, const VerseStrengthMap& strengths, const VerseLatestMap& latest,
                            const QList<double>& recentAccuracies) {
    HifzProgress progress;
    const int count = index.count();
    progress.total.verses = count;
    for (int surah = 1; surah <= index.surahCount(); ++surah) {
        ProgressPart part;
        part.number = surah;
        part.verses = index.ayahCount(surah);
        progress.surahs.append(part);
    }
    for (int juz = 1; juz <= 30; ++juz) {
        ProgressPart part;
        part.number = juz;
        progress.juzs.append(part);
    }
    for (const AyahFacts& facts : index.verses())
        if (facts.juz >= 1 && facts.juz <= 30) ++progress.juzs[facts.juz - 1].verses;

    QHash<int, bool> pageFull;
    pageFull.reserve(700);
    progress.states.reserve(strengths.size() + latest.size());
    for (const AyahFacts& facts : index.verses()) {
        const auto latestIt = latest.constFind(facts.id);
        const VerseLatest* latestResult = latestIt == latest.constEnd() ? nullptr : &*latestIt;
        std::optional<qint64> strength;
        if (!strengths.isEmpty()) {
            const auto found = strengths.constFind(joinRef(facts.surah, facts.ayah));
            if (found != strengths.constEnd()) strength = *found;
        }
        const VerseState state = verseStateOf(latestResult, strength);
        if (state != VerseState::none) progress.states.insert(facts.id, state);
        progress.total.add(state, latestResult);
        if (facts.surah >= 1 && facts.surah <= progress.surahs.size())
            progress.surahs[facts.surah - 1].add(state, latestResult);
        if (facts.juz >= 1 && facts.juz <= 30) progress.juzs[facts.juz - 1].add(state, latestResult);
        // The first verse of a page sets its flag and later ones can only clear it, so a single
        // verse in state none keeps the page out of fullPages.
        auto page = pageFull.find(facts.page);
        if (page == pageFull.end())
            pageFull.insert(facts.page, state != VerseState::none);
        else
            *page = *page && state != VerseState::none;
        // verseStateOf returns memorized only when there is no latest accuracy, so the state alone
        // identifies these verses.
        if (state == VerseState::memorized) ++progress.unrecited;
    }
    for (const bool full : std::as_const(pageFull))
        if (full) ++progress.fullPages;
    // A juz without verses would pass as 0 == 0; the second test keeps it out.
    for (const ProgressPart& juz : std::as_const(progress.juzs))
        if (juz.memorized == juz.verses && juz.memorized > 0) ++progress.fullJuz;
    if (!recentAccuracies.isEmpty()) {
        double sum = 0.0;
        for (const double accuracy : recentAccuracies) sum += accuracy;
        progress.recentAccuracy = sum / static_cast<double>(recentAccuracies.size());
    }
    return progress;
}

JuzLadder juzLadderOf(const VerseStrengthMap& strengths, const VerseLatestMap& latest,
                      const QList<VerseJuzEntry>& verseJuz) {
    JuzLadder ladder;
    if (strengths.isEmpty() && latest.isEmpty()) return ladder;
    std::array<qint64, 30> verses{};
    std::array<qint64, 30> stored{};
    std::array<qint64, 30> mastered{};
    for (const VerseJuzEntry& entry : verseJuz) {
        // Juz 1..30 become slots 0..29; other values are dropped before they could index outside
        // the arrays.
        const qint64 slot = entry.juz - 1;
        if (slot < 0 || slot > 29) continue;
        const auto s = static_cast<std::size_t>(slot);
        ++verses[s];
        if (strengths.contains(entry.key)) ++stored[s];
        const auto found = latest.constFind(entry.id);
        if (found != latest.constEnd() && isMastered(found->accuracy)) ++mastered[s];
    }
    for (std::size_t s = 0; s < 30; ++s) {
        // Avoids 0 / 0; the share keeps its initial 0.0.
        if (verses[s] == 0) continue;
        ladder.memorized[qsizetype(s)] = double(stored[s]) / double(verses[s]);
        ladder.mastered[qsizetype(s)] = double(mastered[s]) / double(verses[s]);
    }
    return ladder;
}

Journey journeyOf(const VerseStrengthMap& strengths, const VerseLatestMap& latest) {
    Journey journey;
    journey.memorized = strengths.size();
    for (const VerseLatest& result : latest)
        if (isMastered(result.accuracy)) ++journey.mastered;
    return journey;
}

}  // namespace norvex
