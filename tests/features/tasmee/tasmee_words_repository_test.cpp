/*
 * Tests how the repository turns a range into expected words, first on small generated databases
 * and then on the built one if it is there. The repository draws on three sources: an index of the
 * verses, the verse texts and the page of each word box. The tests pin what is read, how often,
 * and which error comes out when the sources disagree or the range is invalid.
 */
#include "features/tasmee/data/tasmee_words_repository.h"

#include "core/db/content/content_queries.h"
#include "features/tasmee/tasmee_test_content.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"

#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>

namespace norvex {
namespace {

using namespace Qt::StringLiterals;
using testing::await;
using testing::TasmeeContent;

// Counts the statements the database runs from now on.
std::shared_ptr<std::atomic<int>> countStatements(const ContentDatabase& db) {
    // SQLite is given only the raw address of the counter, so the caller has to keep the returned
    // pointer for as long as the database may run statements.
    auto counter = std::make_shared<std::atomic<int>>(0);
    await(db.run([counter](sql::SqliteConnection& connection) {
        sqlite3_trace_v2(
            connection.handle(), SQLITE_TRACE_STMT,
            [](unsigned, void* context, void*, void*) {
                ++*static_cast<std::atomic<int>*>(context);
                // SQLite ignores the result of a trace callback for now, and 0 is the value its
                // documentation asks for.
                return 0;
            },
            counter.get());
        return 0;
    }));
    // Reset once the trace is in place, so that nothing from the set-up is counted.
    counter->store(0);
    return counter;
}

QStringList keysOfTasmeeWordsRepository(const QList<ExpectedWord>& words) {
    QStringList out;
    for (const ExpectedWord& w : words) out.append(u"%1:%2:%3"_s.arg(w.surah).arg(w.ayah).arg(w.wordNumber));
    return out;
}

TEST(TasmeeWordsRepositoryTest, ReadsTheWordsOfARange) {
    QTemporaryDir dir;
    auto db = TasmeeContent::make(dir, {{1, 1, 7}, {2, 1, 20}});
    const TasmeeWordsRepository repository(db);

    const QList<ExpectedWord> words = await(repository.wordsFor(VerseRange{1, 7, 2, 2}));
    // 9 words of 1:7, 1 of 2:1 and 7 of 2:2 make 17. The word at place 9 is therefore the only one
    // of 2:1, and the last index is 16.
    ASSERT_EQ(words.size(), 17);
    EXPECT_EQ(words.first().toText(), u"ExpectedWord(1:7:1 صِرَٰطَ)"_s);
    EXPECT_EQ(words.at(9).verseId, 8);
    EXPECT_EQ(words.at(9).page, 2);
    EXPECT_TRUE(words.at(9).basmalaBefore);
    EXPECT_EQ(words.last().toText(),
              u"ExpectedWord(2:2:7 "_s +
                  splitExpectedWords(QString::fromUtf16(testing::tasmeeVerse(2, 2).displayText)).last() + u")"_s);
    EXPECT_EQ(words.last().index, 16);

    const QList<VerseIndexEntry> index = await(repository.verseIndex());
    // The index covers the whole database, 7 + 20 verses, and not just the range read before. 2:1
    // follows the seven verses of surah 1, so it is at place 7.
    ASSERT_EQ(index.size(), 27);
    EXPECT_EQ(index.at(7), (VerseIndexEntry{8, 2, 1, 1, 1, 2}));
}

TEST(TasmeeWordsRepositoryTest, APageRangeKeepsTheWordsOnItsPages) {
    QTemporaryDir dir;
    // 2:5 begins on page 2 and ends on page 3; 2:16 begins on page 3 and ends on page 4.
    testing::WordPages moved;
    // Only these words leave their verse's page: words 1 to 3 of 2:5 stay on page 2 and words 1 to
    // 4 of 2:16 on page 3. A page range must therefore filter by word and not by verse.
    for (qint64 w = 4; w <= 8; ++w) moved.insert({2, 5, w}, 3);
    for (qint64 w = 5; w <= 13; ++w) moved.insert({2, 16, w}, 4);
    auto db = TasmeeContent::make(dir, {{2, 1, 20}}, moved);
    const TasmeeWordsRepository repository(db);

    const QList<ExpectedWord> words = await(repository.wordsFor(PageRange{3, 3}));
    const QStringList keys = keysOfTasmeeWordsRepository(words);
    ASSERT_FALSE(keys.isEmpty());
    EXPECT_EQ(keys.first(), u"2:5:4"_s);
    EXPECT_EQ(keys.last(), u"2:16:4"_s);
    EXPECT_FALSE(keys.contains(u"2:5:3"_s));
    EXPECT_FALSE(keys.contains(u"2:16:5"_s));
    EXPECT_FALSE(keys.contains(u"2:17:1"_s));
    for (const ExpectedWord& w : words) EXPECT_EQ(w.page, 3) << w.toText().toStdString();
    // The range opens with words 4 to 8 of 2:5, so 2:5:8 is at place 4. The flag is about the end
    // of the verse, not of the range, which is why the last word returned does not have it.
    EXPECT_TRUE(words.at(4).lastInVerse);    // 2:5:8
    EXPECT_FALSE(words.last().lastInVerse);  // 2:16 ends on page 4
}

TEST(TasmeeWordsRepositoryTest, ReadsOnlyWhatTheRangeNeeds) {
    QTemporaryDir dir;
    auto db = TasmeeContent::make(dir, {{1, 1, 7}, {2, 1, 20}});
    const TasmeeWordsRepository repository(db);
    const auto statements = countStatements(*db);

    EXPECT_EQ(await(repository.verseIndex()).size(), 27);
    // One statement loads the index, and the next range adds two, for the texts and the word
    // pages: 3. The empty ranges add none, and the index read of the second repository makes 4.
    EXPECT_EQ(statements->load(), 1);
    // The index is kept: a range reads its texts and word pages only.
    EXPECT_EQ(await(repository.wordsFor(SurahRange{1})).size(), 29);
    EXPECT_EQ(statements->load(), 3);
    // A range without a verse of the index reads neither texts nor word boxes.
    EXPECT_TRUE(await(repository.wordsFor(HizbPartRange{1, 2, 4})).isEmpty());
    EXPECT_TRUE(await(repository.wordsFor(SurahRange{5})).isEmpty());
    EXPECT_EQ(statements->load(), 3);

    // Another repository reads the index again.
    const TasmeeWordsRepository other(db);
    EXPECT_TRUE(await(other.wordsFor(SurahRange{5})).isEmpty());
    EXPECT_EQ(statements->load(), 4);
}

TEST(TasmeeWordsRepositoryTest, FailuresKeepTheirKinds) {
    QTemporaryDir dir;
    // The verses are there but have no boxes, so the 4 words of 1:1 meet 0 pages. That is a fault
    // in the data and must come out as a StateError, not as a range error.
    auto db = TasmeeContent::make(dir, {{1, 1, 7}}, {}, /*withWordBoxes=*/false);
    const TasmeeWordsRepository repository(db);
    try {
        await(repository.wordsFor(SurahRange{1}));
        ADD_FAILURE() << "no failure";
    } catch (const StateError& e) {
        EXPECT_EQ(e.message(), u"1:1 has 4 words and 0 word pages"_s);
    }
    try {
        // A verse range that names a missing verse throws, unlike a surah range without verses in
        // the index, which gives an empty list.
        await(repository.wordsFor(VerseRange{1, 8, 1, 8}));
        ADD_FAILURE() << "no failure";
    } catch (const TasmeeRangeError& e) {
        EXPECT_EQ(e.message(), u"No such verse: VerseRange(1:8..1:8)"_s);
    }
    EXPECT_THROW(await(repository.wordsFor(JuzRange{0})), TasmeeRangeError);
}

TEST(TasmeeWordsRepositoryTest, TheBuiltDatabaseSplitsEveryVerseAsItsWordBoxesDo) {
    if (!QFileInfo::exists(testing::builtContentDatabasePath())) GTEST_SKIP() << "the content database is not built";
    auto db = testing::openBuiltContentDatabase();
    // Word boxes are written one per display word (split at U+0020 and U+00A0); the expected
    // words split at every white space. They must agree on every verse, or a range fails.
    const QList<AyahRow> verses = await(content::allVerses(*db));
    // An ASSERT, because with an empty list the loop below would pass without comparing anything.
    ASSERT_EQ(verses.size(), 6236);
    for (const AyahRow& v : verses)
        EXPECT_EQ(splitExpectedWords(v.displayText).size(), v.displayWords().size()) << v.surah << ":" << v.number;
}

TEST(TasmeeWordsRepositoryTest, WordsForSucceedsForAll114SurahsOfTheRealDatabase) {
    if (!QFileInfo::exists(testing::builtContentDatabasePath())) GTEST_SKIP() << "the content database is not built";
    auto db = testing::openBuiltContentDatabase();
    // The file can exist before its word boxes are filled in. Each surah would then fail, so the
    // test is skipped instead.
    const sql::ResultRows rows = await(db->customSelect(u"SELECT count(*) AS n FROM word_box"_s));
    if (rows.isEmpty() || rows.first().integer(u"n") == 0)
        GTEST_SKIP() << "the built content database holds no word_box rows yet";
    const TasmeeWordsRepository repository(db);
    qint64 total = 0;
    for (qint64 surah = 1; surah <= 114; ++surah) {
        // Caught for each surah, so that one failure is reported with its number and the others
        // are still tried.
        try {
            total += await(repository.wordsFor(SurahRange{surah})).size();
        } catch (const NorvexError& e) {
            ADD_FAILURE() << "surah " << surah << ": " << e.what();
        }
    }
    // A lower bound and not an exact count; it catches surahs that come back empty or short
    // without throwing.
    EXPECT_GT(total, 77000);
}

}  // namespace
}  // namespace norvex
