#pragma once

// The verse index of words search and the verse rows that result cards show. Both are read once
// from the content database when first watched and kept for the life of the container, whether
// or not a screen still watches them.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/search/domain/text_search.h"

#include <QFuture>
#include <QHash>
#include <QList>

namespace norvex {

// Every verse in mushaf order, normalised off the UI thread.
QFuture<QList<SearchVerse>> searchVersesOf(Ref& ref);
inline const FutureProvider<QList<SearchVerse>> searchVersesProvider{"searchVersesProvider", &searchVersesOf};

// (surah, ayah) -> the verse's content row, from a second read of every row.
QFuture<QHash<VerseKey, AyahRow>> allAyahsOf(Ref& ref);
inline const FutureProvider<QHash<VerseKey, AyahRow>> allAyahsProvider{"allAyahsProvider", &allAyahsOf};

// The words hits of the query over the index when the index has loaded; none while it loads or
// after it failed, and none for an empty query.
QList<SearchHit> wordHits(const QFuture<QList<SearchVerse>>& index, QStringView query, const SearchScope& scope);

}  // namespace norvex
