/*
 * Checks how content rows become a search index and a table of verses by key, and how word
 * matching behaves before, after and without that index. The database tests override
 * contentDatabaseProvider with a small fixture, an unreadable file or the bundled content, then
 * read a provider from a ProviderContainer and wait for its future. Matching is tested on the
 * finished list through matchVerses, or on the future itself through wordHits, which must answer
 * even while that future is pending or failed.
 */
#include "features/search/data/search_providers.h"

#include "core/async/shared_future.h"
#include "core/db/content/content_queries.h"
#include "features/search/domain/arabic_normalizer.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"
#include "support/await_future.h"
#include "support/logged_lines.h"
#include "support/test_files.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::ContentFixture;

// The directory is declared first because the database path is built from it. Members are
// destroyed in reverse, so the content goes before the directory that holds its file.
struct Fixture {
    QTemporaryDir dir;
    ContentFixture content{dir.filePath(QStringLiteral("content.db"))};
};

TEST(SearchProvidersTest, TheIndexServesTwoReadersAndStaysWithoutThem) {
    Fixture f;
    // Three verses and two verses give the five entries expected below. The third argument goes on
    // from 1 to 4, and 4 comes back as the first argument of fixtureAyah for the opening verse of
    // surah 2.
    f.content.addSurahWithVerses(1, 3, 1, 1).addSurahWithVerses(2, 2, 4, 2);
    ProviderContainer container({overrideValue(contentDatabaseProvider, f.content.open())});
    QObject context;
    // Two screens follow the one shared future, each through its own watcher.
    int notified = 0;
    auto first = container.listen(searchVersesProvider, &context, [&] { ++notified; });
    QFuture<qsizetype> a = whenReady(container.read(searchVersesProvider), &context,
                                     [](const QList<SearchVerse>& index) { return index.size(); });
    QFuture<qsizetype> b = whenReady(container.read(searchVersesProvider), &context,
                                     [](const QList<SearchVerse>& index) { return index.size(); });
    EXPECT_EQ(awaitFuture(a), 5);
    EXPECT_EQ(awaitFuture(b), 5);
    const QList<SearchVerse> index = awaitFuture(container.read(searchVersesProvider));
    ASSERT_EQ(index.size(), 5);
    // Entries follow surah order: indexes 0 to 2 are surah 1, so index 3 is verse 1 of surah 2.
    // Its text is the normalized search text, not the stored one.
    EXPECT_EQ(index[3], (SearchVerse{2, 1, 1, normalizeArabic(testing::fixtureAyah(4, 2, 1, 2).textSearch)}));
    EXPECT_EQ(notified, 0);  // loading is no change of value
    // Kept when nobody watches: the next visit searches at once.
    first.cancel();
    EXPECT_TRUE(container.exists(searchVersesProvider));
}

TEST(SearchProvidersTest, VerseRowsByPlace) {
    Fixture f;
    f.content.addSurahWithVerses(1, 2, 1, 1).addSurahWithVerses(2, 2, 3, 2);
    ProviderContainer container({overrideValue(contentDatabaseProvider, f.content.open())});
    const QHash<VerseKey, AyahRow> rows = awaitFuture(container.read(allAyahsProvider));
    EXPECT_EQ(rows.size(), 4);
    // QHash::value gives a default row for an absent key, so equality with a filled fixture row
    // also proves that the key is present.
    EXPECT_EQ(rows.value(VerseKey{2, 1}), testing::fixtureAyah(3, 2, 1, 2));
    EXPECT_FALSE(rows.contains(VerseKey{3, 1}));
}

TEST(SearchProvidersTest, AnUnreadableDatabaseLeavesNoIndexAndNoHits) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("content.db"));
    // The file exists but holds no database, so the failure comes from its content and not from a
    // missing path.
    testing::writeFileBytes(path, QByteArray(4096, 'x'));
    // In place before the first read, so that it is there when the warnings are logged.
    testing::LoggedLines warnings;
    ProviderContainer container({overrideValue(contentDatabaseProvider, ContentDatabase::forFile(path))});
    const QFuture<QList<SearchVerse>> index = container.read(searchVersesProvider);
    EXPECT_ANY_THROW(awaitFuture(index));
    // The screen asks while the index is failed: no hits and no exception.
    EXPECT_TRUE(wordHits(index, u"كلمة", WholeMushaf{}).isEmpty());
    EXPECT_ANY_THROW(awaitFuture(container.read(allAyahsProvider)));
    const QStringList lines = warnings.taken();
    // One line for each failed provider, although the index future was also handed to wordHits
    // after it failed.
    EXPECT_EQ(lines.filter(QStringLiteral("search: verse index failed (")).size(), 1)
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("search: verse rows failed (")).size(), 1) << lines.join(u'\n').toStdString();
}

TEST(SearchProvidersTest, WordHitsWaitForTheIndex) {
    QPromise<QList<SearchVerse>> loading;
    loading.start();
    // The promise is finished further down on this same thread, so a wordHits that blocked on the
    // future would hang the test here.
    EXPECT_TRUE(wordHits(loading.future(), u"كلمة", WholeMushaf{}).isEmpty());
    // The stored word ends in ه and the query in ة, so the single hit needs the query to be
    // normalized in the same way as the index.
    loading.addResult(QList<SearchVerse>{SearchVerse{1, 1, 1, QStringLiteral(u"كلمه")}});
    loading.finish();
    EXPECT_EQ(wordHits(loading.future(), u"كلمة", WholeMushaf{}).size(), 1);
    EXPECT_TRUE(wordHits(loading.future(), u"", WholeMushaf{}).isEmpty());
}

// A fixture verse whose search text carries the opening verse of the first surah as its leading
// basmala, both texts taken from the bundled content.
TEST(SearchProvidersTest, ALeadingBasmalaIsNeitherMatchedNorCounted) {
    const auto real = testing::openBuiltContentDatabase();
    const AyahRow opening = awaitFuture(content::ayah(*real, 1, 1)).value();
    const AyahRow verse = awaitFuture(content::ayah(*real, 2, 2)).value();
    Fixture f;
    f.content.add(testing::fixtureSurah(2, 1));
    AyahRow carried = testing::fixtureAyah(1, 2, 1, 2);
    carried.textSearch = opening.textSearch + u' ' + verse.textSearch;
    // The added 1 covers the joining space: with "ab" + " " + "cd" the prefix is 3, and what
    // remains starts exactly at "cd".
    carried.searchBasmalaPrefix = opening.textSearch.size() + 1;
    f.content.add(carried);
    ProviderContainer container({overrideValue(contentDatabaseProvider, f.content.open())});
    const QList<SearchVerse> index = awaitFuture(container.read(searchVersesProvider));
    ASSERT_EQ(index.size(), 1);
    EXPECT_EQ(index[0].text, normalizeArabic(verse.textSearch));
    EXPECT_TRUE(matchVerses(index, opening.textSearch).isEmpty());
    const QString firstTwo = normalizeArabic(verse.textSearch).section(u' ', 0, 1);
    // The hit reports word positions 0 and 1, counted from the start of the verse proper.
    // Positions that still counted the basmala would begin after its words.
    EXPECT_EQ(matchVerses(index, firstTwo), (QList<SearchHit>{SearchHit{2, 1, {0, 1}, 1, false}}));
    real->close().waitForFinished();
}

TEST(SearchProvidersTest, WholeQuranIndex) {
    ProviderContainer container({overrideValue(contentDatabaseProvider, testing::openBuiltContentDatabase())});
    // The whole content is read here instead of a handful of fixture rows, so the wait gets an
    // explicit limit.
    const QList<SearchVerse> index = awaitFuture(container.read(searchVersesProvider), 60000);
    ASSERT_EQ(index.size(), 6236);
    EXPECT_EQ(index.first().surah, 1);
    EXPECT_EQ(index.last().surah, 114);
    const QHash<VerseKey, AyahRow> rows = awaitFuture(container.read(allAyahsProvider), 60000);
    EXPECT_EQ(rows.size(), 6236);
}

}  // namespace
}  // namespace norvex
