#pragma once

// The passages similar to a verse: their number, which the reader reads for the one selected
// verse (kept once read), and the passages themselves for the sheet (dropped when it closes). A
// verse that does not exist makes both fail; the reader then counts none.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "features/hifz/data/hifz_providers.h"

#include <QFuture>

namespace norvex {

inline const Family<QFuture<qint64>, VerseKey> similarCountProvider{
    "similarCountProvider",
    [](Ref& ref, const VerseKey& key) { return ref.watch(hifzRepositoryProvider).similarCount(key.surah, key.ayah); }};

inline const Family<QFuture<QList<SimilarGroup>>, VerseKey> similarGroupsProvider{
    "similarGroupsProvider",
    [](Ref& ref, const VerseKey& key) { return ref.watch(hifzRepositoryProvider).similarGroups(key.surah, key.ayah); },
    Lifetime::autoDispose};

}  // namespace norvex
