/*
 * Builds the searcher behind search by meaning, preferring the encoder over the installed pack and
 * falling back to a keyword index. meaningSearcherOf() hands out one future up front, and the two
 * paths share the promise behind it: a working encoder fulfils it, while a missing pack or a
 * failure on the encoder path passes it on to fallBack(). Only a failure of the keyword index
 * itself reaches the caller as an exception.
 */
#include "features/search/semantic/meaning_providers.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/search/data/search_failures.h"
#include "features/search/semantic/e5_searcher.h"

#include <QPromise>

namespace norvex {

namespace {

using SearcherPromise = std::shared_ptr<QPromise<std::shared_ptr<MeaningSearcher>>>;

std::shared_ptr<KeywordMeaningIndex> keywordIndexOf(const QList<CommentaryRow>& rows) {
    QList<MeaningDocument> documents;
    documents.reserve(rows.size());
    // The first three fields of MeaningDocument are all qint64, so this order must follow the
    // struct: ayah, source, surah. Swapped values would still compile.
    for (const CommentaryRow& row : rows) documents.append({row.ayah, row.sourceId, row.surah, row.body});
    return std::make_shared<KeywordMeaningIndex>(documents);
}

void fulfil(const SearcherPromise& promise, std::shared_ptr<MeaningSearcher> searcher) {
    promise->addResult(std::move(searcher));
    promise->finish();
}

void meaningFail(const SearcherPromise& promise, const std::exception_ptr& error) {
    promise->setException(error);
    promise->finish();
}

// Builds the keyword index into `promise`; a failure is logged and kept in the promise.
void fallBack(const MushafRepository& repository, QObject* context, const SearcherPromise& promise) {
    buildKeywordMeaningIndex(repository, context) |
        thenOn(context, [promise](const std::shared_ptr<KeywordMeaningIndex>& index) { fulfil(promise, index); }) |
        onFailedOn(context, [promise] {
            logSearchFailure(QStringLiteral("meaning keyword index"), std::current_exception());
            meaningFail(promise, std::current_exception());
        });
}

}  // namespace

QFuture<std::shared_ptr<KeywordMeaningIndex>> buildKeywordMeaningIndex(const MushafRepository& repository,
                                                                       QObject* context) {
    // The lambda takes its own copy of the repository because it runs after this function has
    // returned, when the reference may be gone. Each unwrap() flattens a step that itself returns
    // a future.
    return (repository.commentaryEditions() | thenOn(context,
                                                     [repository](const QList<CommentaryEditionRow>& editions) {
                                                         QList<qint64> sources;
                                                         for (const CommentaryEditionRow& edition : editions)
                                                             sources.append(edition.sourceId);
                                                         // Without editions the row query is skipped and the
                                                         // index is built over no documents, so the result is
                                                         // an empty index and not a failure.
                                                         if (sources.isEmpty())
                                                             return readyFuture(QList<CommentaryRow>());
                                                         return repository.sourceCommentaries(sources);
                                                     }))
        .unwrap()
        .then(
            [](const QList<CommentaryRow>& rows) { return runAsync(nullptr, [rows] { return keywordIndexOf(rows); }); })
        .unwrap();
}

QFuture<std::shared_ptr<MeaningSearcher>> meaningSearcherOf(Ref& ref) {
    const MushafRepository repository = ref.watch(mushafRepositoryProvider);
    const bool installed = ref.watch(semanticInstalledProvider);
    const QString packDirectory = ref.watch(semanticPackDirProvider);
    // Every continuation of this build runs on the context's thread and dies with the build.
    auto* context = new QObject;
    ref.onDispose([context] { delete context; });
    const auto promise = std::make_shared<QPromise<std::shared_ptr<MeaningSearcher>>>();
    promise->start();
    QFuture<std::shared_ptr<MeaningSearcher>> searcher = promise->future();
    if (!installed) {
        fallBack(repository, context, promise);
        return searcher;
    }

    // The dispose callback is registered before any worker exists, so it shares a box that the
    // later continuation fills. The box holds a weak pointer so that the callback does not keep
    // the worker alive; if no worker has arrived yet, lock() gives null and nothing is stopped.
    const auto spawned = std::make_shared<std::weak_ptr<E5Searcher>>();
    ref.onDispose([spawned] {
        if (const std::shared_ptr<E5Searcher> worker = spawned->lock()) worker->dispose();
    });
    (repository.allVerses() |
     thenOn(
         context,
         [packDirectory](const QList<AyahRow>& rows) {
             QList<VerseKey> verses;
             verses.reserve(rows.size());
             for (const AyahRow& row : rows) verses.append({row.surah, row.number});
             return E5Searcher::spawn(packDirectory, verses);
         })).unwrap() |
        thenOn(context,
               [promise, spawned](const std::shared_ptr<E5Searcher>& worker) {
                   *spawned = worker;
                   fulfil(promise, worker);
               }) |
        onFailedOn(context, [repository, context, promise] {
            logSearchFailure(QStringLiteral("meaning pack"), std::current_exception());
            // The promise is still unfulfilled here, because the encoder's error is handled in
            // this continuation and never stored in it. That lets the keyword index answer through
            // the future already handed out.
            fallBack(repository, context, promise);
        });
    return searcher;
}

}  // namespace norvex
