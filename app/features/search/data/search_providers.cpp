/*
 * Prepares the verse data that words search works on. Two separate reads of all verses feed a
 * normalised index and a hash of rows by verse, each with its own log label. wordHits then
 * searches the index synchronously, as far as it is there.
 */
#include "features/search/data/search_providers.h"

#include "core/async/future_utils.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/search/data/search_failures.h"

namespace norvex {

QFuture<QList<SearchVerse>> searchVersesOf(Ref& ref) {
    // The continuation itself returns a future, so then() yields a future within a future.
    // unwrap() flattens it, and a failure of the read or of the indexing reaches loggingFailure
    // below.
    QFuture<QList<SearchVerse>> index = ref.watch(mushafRepositoryProvider)
                                            .allVerses()
                                            .then([](const QList<AyahRow>& rows) {
                                                // Normalising every verse takes a while; the database's worker goes on
                                                // serving.
                                                return runAsync(nullptr, [rows] { return indexVerses(rows); });
                                            })
                                            .unwrap();
    return loggingFailure(std::move(index), QStringLiteral("verse index"));
}

QFuture<QHash<VerseKey, AyahRow>> allAyahsOf(Ref& ref) {
    QFuture<QHash<VerseKey, AyahRow>> rows =
        ref.watch(mushafRepositoryProvider).allVerses().then([](const QList<AyahRow>& list) {
            QHash<VerseKey, AyahRow> byVerse;
            byVerse.reserve(list.size());
            for (const AyahRow& row : list) byVerse.insert(VerseKey{row.surah, row.number}, row);
            return byVerse;
        });
    return loggingFailure(std::move(rows), QStringLiteral("verse rows"));
}

QList<SearchHit> wordHits(const QFuture<QList<SearchVerse>>& index, QStringView query, const SearchScope& scope) {
    // These checks must come before result(), which would block on an unfinished future and
    // rethrow the exception of a failed one.
    if (query.isEmpty() || !index.isFinished() || index.isCanceled() || index.resultCount() == 0) return {};
    return searchText(index.result(), query, scope);
}

}  // namespace norvex
