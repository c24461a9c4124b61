#pragma once

// The decisions of the search screen, apart from its widgets: the stored mode, the sound form of
// the recent searches, what a result card highlights, where a place card leads, which summary the
// list shows and how far the meaning pack's download has come. Pure functions.

#include "core/db/content/content_tables.h"
#include "core/prefs/preference_store.h"
#include "core/util/enum_names.h"
#include "features/mushaf/packs/pack_progress.h"
#include "features/search/domain/query_forms.h"
#include "features/search/domain/text_search.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace norvex {

enum class SearchMode { words, root, meaning };
constexpr auto enumNames(SearchMode) {
    return std::to_array<EnumName<SearchMode>>(
        {{SearchMode::words, "words"}, {SearchMode::root, "root"}, {SearchMode::meaning, "meaning"}});
}

inline const QString kSearchModeKey = QStringLiteral("search.mode");
inline const QString kSearchHistoryKey = QStringLiteral("search.history");
inline constexpr int kHistoryLimit = 20;
inline constexpr int kShownHits = 300;
inline constexpr int kDebounceMs = 250;
// Queries shorter than this (in UTF-16 code units, after trimming) are never remembered and
// never asked of the meaning searcher.
inline constexpr int kShortestQuery = 2;

// The stored mode; words when the key is missing, not a text or not a mode's name.
SearchMode storedSearchMode(const std::optional<PrefValue>& stored);

// The recent searches a stored value holds: only a list of texts counts; entries that are too
// short once trimmed, and repeats of an earlier entry, are left out; at most 20 remain.
QStringList soundHistory(const std::optional<PrefValue>& stored);

// The history after remembering `text`: the trimmed text first, then the earlier entries without
// it, cut to 20. None when the trimmed text is too short to remember.
std::optional<QStringList> historyAfter(const QStringList& history, QStringView text);

// What a card draws of a verse: its displayed words and the indexes among them to highlight
// (none when the hit's word positions cannot be trusted for this verse).
struct CardWords {
    QStringList words;
    QSet<qint64> highlighted;
    bool operator==(const CardWords&) const = default;
};
CardWords cardWords(const AyahRow& row, const SearchHit& hit);

// The verse a place card opens: the one named, clamped to the surah's verses; 1 when none was named.
qint64 placeVerse(const VersePlace& place, qint64 ayahCount);

// The sum of the hits' match counts.
qint64 matchTotal(const QList<SearchHit>& hits);

// What the summary line says.
enum class SummaryKind { counts, empty, noResults };
SummaryKind summaryKind(qsizetype hitCount, bool placeShown, SearchMode mode, bool rootSettled);

// Whole percent and fraction of a download; both 0 while the total is unknown.
qint64 packDownloadPercent(const PackProgress& progress);
double packDownloadFraction(const PackProgress& progress);

// Whether the editions hold a commentary (an edition of kind "tafsir").
bool holdsCommentary(const QList<CommentaryEditionRow>& editions);

}  // namespace norvex
