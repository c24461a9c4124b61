/*
 * Recognises a typed query as a known root and turns the root's occurrences into search hits.
 * rootSearchOf waits for the list of roots, lets matchRoot pick the stored form, reads its
 * occurrences and has lookupOf build the result. filterRootHits then narrows a finished lookup to
 * a scope without another read, using the juz kept beside the hits.
 */
#include "features/search/data/root_search.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/db/content/content_queries.h"
#include "core/providers/provider_scope.h"
#include "features/search/data/search_failures.h"
#include "features/search/domain/arabic_normalizer.h"
#include "features/word_study/data/word_study_repository.h"

namespace norvex {

namespace {

// normalizeArabic reduces white space to U+0020, so removing that one character makes "ك ت ب" and
// "كتب" equal.
QString rootLetters(QStringView text) {
    return normalizeArabic(text).remove(QChar(u' '));
}

// True for an empty text too; matchRoot checks the length first.
bool onlyArabicLetters(QStringView text) {
    for (const QChar c : text)
        if (c.unicode() < 0x0621 || c.unicode() > 0x064A) return false;
    return true;
}

RootLookup lookupOf(const QString& root, const RootOccurrences& occurrences) {
    RootLookup lookup{root, {}, {}};
    lookup.hits.reserve(occurrences.verses.size());
    for (const RootOccurrence& occurrence : occurrences.verses) {
        SearchHit hit{occurrence.verse.surah, occurrence.verse.number, {}, occurrence.words.size(), true};
        hit.words.reserve(occurrence.words.size());
        // Occurrence positions are lowered by one for the hit: position 3 becomes word 2.
        for (const qint64 position : occurrence.words) hit.words.append(position - 1);
        lookup.hits.append(std::move(hit));
        lookup.juzOf.insert(VerseKey{occurrence.verse.surah, occurrence.verse.number}, occurrence.verse.juz);
    }
    return lookup;
}

}  // namespace

QFuture<QStringList> searchRootsOf(Ref& ref) {
    return loggingFailure(content::distinctRoots(ref.watch(wordStudyRepositoryProvider).database()),
                          QStringLiteral("roots"));
}

std::optional<QString> matchRoot(QStringView query, const QStringList& roots) {
    const QString k = rootLetters(query);
    // The length is checked after normalising, so vowel marks and spaces in the query do not count
    // towards it.
    if (k.size() < 2 || k.size() > 4 || !onlyArabicLetters(k)) return std::nullopt;
    for (const QString& root : roots)
        if (rootLetters(root) == k) return root;
    return std::nullopt;
}

// The callbacks may run after this function has returned, so they capture copies of the query and
// the repository instead of `ref`.
QFuture<RootLookup> rootSearchOf(Ref& ref, const QString& trimmedQuery) {
    const QFuture<QStringList> roots = ref.watch(searchRootsProvider);
    const WordStudyRepository repository = ref.watch(wordStudyRepositoryProvider);
    QObject* scope = providerScope(ref);
    // A failure of the known roots is logged by their provider; only this lookup's own read is
    // logged here.
    return whenReady(roots, scope, [trimmedQuery, repository, scope](const QStringList& known) {
        const std::optional<QString> root = matchRoot(trimmedQuery, known);
        // Letters that match no root are an ordinary empty result, not a failure, and nothing is
        // logged or read for them.
        if (!root) return readyFuture(RootLookup{});
        // The stored spelling goes to the repository, not the typed one, since the two may differ
        // in marks or spaces.
        return whenReady(loggingFailure(repository.rootOccurrences(*root), QStringLiteral("root occurrences")), scope,
                         [root = *root](const RootOccurrences& occurrences) { return lookupOf(root, occurrences); });
    });
}

QList<SearchHit> filterRootHits(const RootLookup& lookup, const SearchScope& scope) {
    if (std::holds_alternative<WholeMushaf>(scope)) return lookup.hits;
    QList<SearchHit> kept;
    for (const SearchHit& hit : lookup.hits) {
        // The else branch takes every scope that is neither the whole mushaf nor a surah as a juz.
        // std::get throws for another alternative, so a new kind of scope needs its own branch
        // before it.
        if (const auto* surah = std::get_if<InSurah>(&scope)) {
            if (hit.surah == surah->surah) kept.append(hit);
        } else if (lookup.juzOf.value(VerseKey{hit.surah, hit.ayah}, 0) == std::get<InJuz>(scope).juz) {
            kept.append(hit);
        }
    }
    return kept;
}

}  // namespace norvex
