/*
 * Checks the searcher that answers meaning queries from a worker thread through futures. Each test
 * writes a small pack, spawns an E5Searcher on it and waits for futures, with a directly loaded
 * SemanticPackData supplying the expected hits. Failures are followed through the whole life of a
 * searcher: while the pack loads, during a query, and after dispose. The fixture's destructor then
 * requires that no worker thread is left.
 */
#include "features/search/semantic/e5_searcher.h"

#include "core/errors/errors.h"
#include "features/search/semantic/meaning_worker.h"
#include "features/search/semantic/semantic_pack_data.h"
#include "features/search/semantic/semantic_test_data.h"
#include "support/await_future.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::SemanticPackOptions;

// Gives the text of a StateError, or an empty string when the search succeeds, so an unexpected
// success fails the callers' comparisons.
QString failureOfE5Searcher(QFuture<QList<MeaningHit>> future) {
    try {
        awaitFuture(future);
    } catch (const StateError& e) {
        return e.message();
    }
    return {};
}

class E5SearcherTest : public ::testing::Test {
protected:
    // Searchers are locals of the test body and are already gone here. The count belongs to the
    // class and not to one searcher, so a thread left by any of them shows. The members, and with
    // them the pack's directory, are destroyed after this body.
    ~E5SearcherTest() override {
        // Every worker thread ends by itself once its searcher is gone.
        EXPECT_TRUE(testing::spinUntil([] { return MeaningWorker::alive() == 0; }));
    }
    QString write(const SemanticPackOptions& options = {}) {
        return testing::writeSemanticPack(dir.filePath(QStringLiteral("pack")), verses, sources, options).directory;
    }
    QTemporaryDir dir;
    const QList<VerseKey> verses = testing::versesOf({{1, 7}, {2, 9}});
    const QList<qint64> sources = {4, 5, 6};
};

TEST_F(E5SearcherTest, AnswersEachSearchWithItsOwnHitsWhateverTheOrderOfWaiting) {
    const QString pack = write();
    const SemanticPackData reference = SemanticPackData::load(pack, verses);
    const std::shared_ptr<E5Searcher> searcher = awaitFuture(E5Searcher::spawn(pack, verses));
    // All three are submitted before the first wait and then awaited in reverse, so answers handed
    // out in order of waiting would reach the wrong futures.
    QFuture<QList<MeaningHit>> first = searcher->search(QStringLiteral("the heart"), 50);
    QFuture<QList<MeaningHit>> second = searcher->search(QStringLiteral("بسم الله"), 3);
    QFuture<QList<MeaningHit>> third = searcher->search(QStringLiteral("a"), 50);
    EXPECT_EQ(awaitFuture(third), reference.search(QStringLiteral("a"), 50));
    EXPECT_EQ(awaitFuture(second), reference.search(QStringLiteral("بسم الله"), 3));
    EXPECT_EQ(awaitFuture(first), reference.search(QStringLiteral("the heart"), 50));
    // A finished future can be read again. The 7 + 9 = 16 verses lie below the limit of 50, so
    // each verse has its hit.
    EXPECT_EQ(awaitFuture(first).size(), verses.size());
}

TEST_F(E5SearcherTest, ABlankQueryIsAnsweredAtOnceWithNothing) {
    const std::shared_ptr<E5Searcher> searcher = awaitFuture(E5Searcher::spawn(write(), verses));
    for (const char* query : {"", "   ", "\t\n"}) {
        const QFuture<QList<MeaningHit>> hits = searcher->search(QString::fromLatin1(query), 50);
        // Checked before result(), which would otherwise wait and hide an answer that was not
        // immediate.
        ASSERT_TRUE(hits.isFinished());
        EXPECT_TRUE(hits.result().isEmpty());
    }
}

TEST_F(E5SearcherTest, ALoadingFailureFailsTheStartWithItsText) {
    SemanticPackOptions rows;
    rows.rowsOffset = 2;
    QString message;
    try {
        // The load fails away from the caller, yet its message arrives unchanged in the StateError
        // of the spawn future.
        awaitFuture(E5Searcher::spawn(write(rows), verses));
    } catch (const StateError& e) {
        message = e.message();
    }
    EXPECT_EQ(message, QStringLiteral("The pack does not match the verses"));
    EXPECT_ANY_THROW(awaitFuture(E5Searcher::spawn(dir.filePath(QStringLiteral("nowhere")), verses)));
}

TEST_F(E5SearcherTest, DisposingFailsTheWaitingSearchesAndEveryLaterOne) {
    const std::shared_ptr<E5Searcher> searcher = awaitFuture(E5Searcher::spawn(write(), verses));
    QFuture<QList<MeaningHit>> waiting = searcher->search(QStringLiteral("the heart"), 50);
    searcher->dispose();
    ASSERT_TRUE(waiting.isFinished());  // without waiting for the worker
    // The waiting search and one made after dispose fail with the same text, so callers need not
    // tell them apart.
    EXPECT_EQ(failureOfE5Searcher(waiting), QStringLiteral("The meaning search was stopped"));
    EXPECT_EQ(failureOfE5Searcher(searcher->search(QStringLiteral("the heart"), 50)),
              QStringLiteral("The meaning search was stopped"));
    EXPECT_TRUE(searcher->isDisposed());
}

TEST_F(E5SearcherTest, AWorkerThatFailsFailsItsWaitingAndLaterSearches) {
    SemanticPackOptions far;
    // The pack still loads, because word rows are read only when a query needs them. Spawning
    // therefore succeeds and the first search fails.
    far.wordTableOutsideFile = true;
    const std::shared_ptr<E5Searcher> searcher = awaitFuture(E5Searcher::spawn(write(far), verses));
    QFuture<QList<MeaningHit>> a = searcher->search(QStringLiteral("the heart"), 50);
    QFuture<QList<MeaningHit>> b = searcher->search(QStringLiteral("the"), 50);
    EXPECT_EQ(failureOfE5Searcher(a), QStringLiteral("Truncated file"));
    EXPECT_EQ(failureOfE5Searcher(b), QStringLiteral("Truncated file"));
    // The failure is final: a search made after it gets the same text instead of a new attempt.
    EXPECT_EQ(failureOfE5Searcher(searcher->search(QStringLiteral("heart"), 50)), QStringLiteral("Truncated file"));
}

// The inner block destroys the only future as soon as spawn returns, so nobody ever receives the
// searcher.
TEST_F(E5SearcherTest, ASearcherDroppedWhileItsWorkerLoadsEndsTheWorker) {
    { QFuture<std::shared_ptr<E5Searcher>> dropped = E5Searcher::spawn(write(), verses); }
    // The fixture's destructor checks that the worker ends.
}

}  // namespace
}  // namespace norvex
