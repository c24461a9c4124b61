#pragma once

// The built-in commentaries and translations of the content database, and the one rule that
// decides whether one of them is shown: the verse page, the settings sheet and the under-verse
// texts all ask isBuiltInShown, so a choice made in one place holds in every other.

#include "core/providers/provider_container.h"
#include "core/quran/verse_key.h"
#include "core/settings/app_settings.h"
#include "features/mushaf/data/mushaf_providers.h"

#include <QFuture>
#include <QList>
#include <QMap>

namespace norvex {

// Every edition by sort_order, read once and kept.
inline const FutureProvider<QList<CommentaryEditionRow>> commentaryEditionsProvider{
    "commentaryEditionsProvider", [](Ref& ref) { return ref.watch(mushafRepositoryProvider).commentaryEditions(); }};

// Edition id -> the verse's row in it; one read per verse, kept after its page has gone. A verse
// without rows gives an empty map.
inline const Family<QFuture<QMap<qint64, CommentaryRow>>, VerseKey> verseCommentaryProvider{
    "verseCommentaryProvider", [](Ref& ref, const VerseKey& key) {
        return ref.watch(mushafRepositoryProvider).verseCommentaries(key.surah, key.ayah);
    }};

// The one reading of an edition's `direction` every view shares: only "ltr" is left to right, so
// an edition with any other value is set right to left.
inline bool isLeftToRightEdition(const CommentaryEditionRow& edition) {
    return edition.direction == QLatin1String("ltr");
}

// The user's choice when there is one (hidden first), else shown only for Arabic commentaries.
bool isBuiltInShown(const AppSettings& settings, const CommentaryEditionRow& edition);

}  // namespace norvex
