#pragma once

// The Hafs row of one verse, for whoever needs a single verse's texts (the word-study check of
// the narration editions compares its words).

#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QFuture>

namespace norvex {

inline const Family<QFuture<AyahRow>, VerseKey> verseRowProvider{
    "verseRowProvider",
    [](Ref& ref, const VerseKey& verse) { return ref.watch(mushafRepositoryProvider).ayah(verse.surah, verse.ayah); }};

}  // namespace norvex
