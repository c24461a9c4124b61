/*
 * Runs the word study queries against a small content database built afresh for each test. The
 * fixture writes word roots and phrase explanations, opens the database and hands it to a provider
 * container in place of the real one. Tests then ask either the repository or the providers keyed
 * by word, verse or root, and wait for the futures. The expected verses follow from the fixture's
 * numbering: surah 1 holds rows 1 to 3 and surah 2 holds rows 4 and 5.
 */
#include "features/word_study/data/word_study_repository.h"

#include "features/mushaf/data/verse_row_provider.h"
#include "fixtures/db/content_fixture.h"
#include "support/await_future.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::ContentFixture;
using testing::fixtureAyah;

// Varies only the place and the root; the other two columns are the same in each row, so a
// difference found by a test comes from the key or the root.
WordRootRow rootRowWordStudyRepository(qint64 surah, qint64 ayah, qint64 word, std::optional<QString> root) {
    return WordRootRow{surah, ayah, word, std::move(root), QStringLiteral(u"لمة"), QStringLiteral("N")};
}

// The ord is a parameter of its own so that rows can be inserted out of order.
GharibRow gharibRow(qint64 surah, qint64 ayah, qint64 ord, QString phrase) {
    return GharibRow{surah, ayah, ord, 1, 2, std::move(phrase), QStringLiteral(u"شرح")};
}

// Two surahs of three and two verses; generated morphology on some of their words.
class WordStudyRepositoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        content.addSurahWithVerses(1, 3, 1, 1).addSurahWithVerses(2, 2, 4, 2);
        // The root under test sits on words 1 and 3 of verse 1:2 and on word 2 of verse 2:1. The
        // other rows are there to be left out: one has a null root, one a different root.
        content.add(QList<WordRootRow>{rootRowWordStudyRepository(1, 2, 1, QStringLiteral(u"ر ح م")),
                                       rootRowWordStudyRepository(1, 2, 3, QStringLiteral(u"ر ح م")),
                                       rootRowWordStudyRepository(1, 1, 2, std::nullopt),
                                       rootRowWordStudyRepository(2, 1, 2, QStringLiteral(u"ر ح م")),
                                       rootRowWordStudyRepository(1, 3, 1, QStringLiteral(u"ك ت ب"))});
        // Inserted with ord 2 before ord 1, so a query that returned insertion order would fail
        // VerseGharibByOrd.
        content.add(QList<GharibRow>{gharibRow(1, 2, 2, QStringLiteral(u"ثانية")),
                                     gharibRow(1, 2, 1, QStringLiteral(u"أولى"))});
        // Comes last: the database is opened only after its rows are written.
        container = std::make_unique<ProviderContainer>(
            std::vector<ProviderOverride>{overrideValue(contentDatabaseProvider, content.open())});
    }
    const WordStudyRepository& repository() { return container->read(wordStudyRepositoryProvider); }

    // Declared before the content, whose file lies in this folder. Members are destroyed in
    // reverse, so the container and the database go before the folder is removed.
    QTemporaryDir dir;
    ContentFixture content{dir.filePath(QStringLiteral("content.db"))};
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(WordStudyRepositoryTest, RootOccurrencesGroupWordsByVerse) {
    const RootOccurrences mercy = awaitFuture(repository().rootOccurrences(QStringLiteral(u"ر ح م")));
    // Two verses but a count of 3, since the count is of words: two in 1:2 and one in 2:1. Verses
    // come in the order of the text, with their word numbers ascending.
    EXPECT_EQ(mercy,
              (RootOccurrences{
                  {RootOccurrence{fixtureAyah(2, 1, 2, 1), {1, 3}}, RootOccurrence{fixtureAyah(4, 2, 1, 2), {2}}}, 3}));
    struct Case {
        const char* what;
        QString root;
    };
    for (const Case& c : {Case{"a root no word carries", QStringLiteral(u"ق ل م")},
                          Case{"matched exactly: joined letters are another text", QStringLiteral(u"رحم")},
                          Case{"an empty text", QString()}}) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(awaitFuture(repository().rootOccurrences(c.root)), RootOccurrences{});
    }
}

TEST_F(WordStudyRepositoryTest, WordRootRows) {
    EXPECT_EQ(awaitFuture(repository().wordRoot(1, 2, 3)),
              rootRowWordStudyRepository(1, 2, 3, QStringLiteral(u"ر ح م")));
    // A word with a row but no root differs from a word with no row: the first gives a row whose
    // root is null, the second gives no value at all.
    EXPECT_EQ(awaitFuture(repository().wordRoot(1, 1, 2)),
              rootRowWordStudyRepository(1, 1, 2, std::nullopt));          // null root kept
    EXPECT_EQ(awaitFuture(repository().wordRoot(1, 2, 2)), std::nullopt);  // no row
}

TEST_F(WordStudyRepositoryTest, VerseGharibByOrd) {
    const QList<GharibRow> rows = awaitFuture(repository().verseGharib(1, 2));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].phrase, QStringLiteral(u"أولى"));
    EXPECT_EQ(rows[1].phrase, QStringLiteral(u"ثانية"));
    EXPECT_TRUE(awaitFuture(repository().verseGharib(1, 3)).isEmpty());
}

TEST_F(WordStudyRepositoryTest, ProvidersAnswerPerKey) {
    EXPECT_EQ(awaitFuture(container->read(wordRootProvider(WordKey{2, 1, 2})))->root, QStringLiteral(u"ر ح م"));
    EXPECT_EQ(awaitFuture(container->read(verseGharibProvider(VerseKey{1, 2}))).size(), 2);
    EXPECT_EQ(awaitFuture(container->read(rootOccurrencesProvider(QStringLiteral(u"ك ت ب")))).wordCount, 1);
    // Verse 2:2 is the fifth row: three verses of surah 1, then the second of surah 2.
    EXPECT_EQ(awaitFuture(container->read(verseRowProvider(VerseKey{2, 2}))), fixtureAyah(5, 2, 2, 2));
    // Surah 3 is not in the fixture. A missing verse row is an error of the future, unlike a
    // missing word root, which is an empty value.
    EXPECT_ANY_THROW(awaitFuture(container->read(verseRowProvider(VerseKey{3, 1}))));
}

}  // namespace
}  // namespace norvex
