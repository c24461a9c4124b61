/*
 * Answers the questions of the search screen from plain values, without keeping state or touching
 * widgets or the store. Stored values may have any type, so a wrong one yields a default instead
 * of an error. The history is cleaned when read and rebuilt when a text is remembered.
 */
#include "features/search/presentation/search_rules.h"

#include <algorithm>
#include <cmath>

namespace norvex {

SearchMode storedSearchMode(const std::optional<PrefValue>& stored) {
    if (!stored || !std::holds_alternative<QString>(*stored)) return SearchMode::words;
    return fromName(std::get<QString>(*stored), SearchMode::words);
}

QStringList soundHistory(const std::optional<PrefValue>& stored) {
    if (!stored || !std::holds_alternative<QStringList>(*stored)) return {};
    QStringList sound;
    for (const QString& entry : std::get<QStringList>(*stored)) {
        const QString text = trimmedQuery(entry).toString();
        // Repeats are compared after trimming, so "nur " after "nur" is dropped and the earlier,
        // newer entry keeps its place.
        if (text.size() < kShortestQuery || sound.contains(text)) continue;
        sound.append(text);
        if (sound.size() == kHistoryLimit) break;
    }
    return sound;
}

std::optional<QStringList> historyAfter(const QStringList& history, QStringView text) {
    const QString trimmed = trimmedQuery(text).toString();
    if (trimmed.size() < kShortestQuery) return std::nullopt;
    QStringList next{trimmed};
    for (const QString& entry : history) {
        // The new text takes one of the 20 places, so a full history that lacks it loses its
        // oldest entry.
        if (next.size() == kHistoryLimit) break;
        if (entry != trimmed) next.append(entry);
    }
    return next;
}

CardWords cardWords(const AyahRow& row, const SearchHit& hit) {
    CardWords card{row.displayWords(), {}};
    bool trusted = hit.exactWords;
    if (!trusted) {
        // Without exact positions, highlights need equal word counts: 4 search pieces against 5
        // displayed words give none. Empty pieces count too, so a doubled space also matters. The
        // clamp keeps the cut inside the text.
        const qsizetype cut = std::clamp<qsizetype>(row.searchBasmalaPrefix, 0, row.textSearch.size());
        const qsizetype pieces = QStringView(row.textSearch).mid(cut).split(u' ').size();
        trusted = pieces == card.words.size();
    }
    if (!trusted) return card;
    for (const qint64 word : hit.words)
        if (word >= 0 && word < card.words.size()) card.highlighted.insert(word);
    return card;
}

qint64 placeVerse(const VersePlace& place, qint64 ayahCount) {
    // std::clamp needs an upper bound no lower than the lower one; an ayahCount of 0 therefore
    // gives verse 1.
    return std::clamp<qint64>(place.verse.value_or(1), 1, std::max<qint64>(1, ayahCount));
}

qint64 matchTotal(const QList<SearchHit>& hits) {
    qint64 total = 0;
    for (const SearchHit& hit : hits) total += hit.count;
    return total;
}

SummaryKind summaryKind(qsizetype hitCount, bool placeShown, SearchMode mode, bool rootSettled) {
    if (hitCount > 0) return SummaryKind::counts;
    // An unsettled root lookup stays silent, so "no results" does not flash up while it runs.
    if (placeShown || (mode == SearchMode::root && !rootSettled)) return SummaryKind::empty;
    return SummaryKind::noResults;
}

double packDownloadFraction(const PackProgress& progress) {
    if (progress.total <= 0) return 0;
    return std::clamp(double(progress.bytes) / double(progress.total), 0.0, 1.0);
}

qint64 packDownloadPercent(const PackProgress& progress) {
    // Rounded to the nearest whole: 2 of 3 bytes give 67.
    return qint64(std::lround(packDownloadFraction(progress) * 100));
}

bool holdsCommentary(const QList<CommentaryEditionRow>& editions) {
    return std::any_of(editions.begin(), editions.end(),
                       [](const CommentaryEditionRow& e) { return e.kind == QLatin1String("tafsir"); });
}

}  // namespace norvex
