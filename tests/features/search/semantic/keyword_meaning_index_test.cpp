/*
 * Pins down word-based verse search from the bottom up: text is cut into folded words, Arabic
 * words are expanded into prefix-free forms, and small in-memory indexes built from literal
 * documents are queried for ranked hits. Whole hit lists are often compared with one another, so
 * two spellings of a query must agree in score and order and not just in the verses found. The
 * closing test feeds hand-made hits straight to the step that reduces them to one per verse.
 */
#include "features/search/semantic/keyword_meaning_index.h"

#include "features/search/semantic/best_per_verse.h"

#include <gtest/gtest.h>

#include <limits>

namespace norvex {
namespace {

using Documents = QList<MeaningDocument>;

// The arguments run source, surah, ayah, while the aggregate wants ayah, source, surah. All three
// are qint64, so a swapped pair would still compile.
MeaningDocument document(qint64 source, qint64 surah, qint64 ayah, const char* text) {
    return {ayah, source, surah, QString::fromUtf8(text)};
}

QList<std::pair<qint64, qint64>> versesOf(const QList<MeaningHit>& hits) {
    QList<std::pair<qint64, qint64>> verses;
    for (const MeaningHit& hit : hits) verses.append({hit.surah, hit.ayah});
    return verses;
}

// In the first case "The" and "of" drop out as stop words, "12" holds no letters, and the hyphen
// separates "of" from "God". Single letters are dropped too, which leaves "a b c x" with nothing.
TEST(KeywordMeaningIndexTest, TokensAreFoldedCutAtNonLettersAndFiltered) {
    struct Case {
        const char* text;
        QStringList expected;
    };
    const Case cases[] = {
        {"The Mercy, of-God; 12 times!", {"mercy", "god", "times"}},
        // Harakat go, ta marbuta reads as ha, and "على" / "إلى" are stop words once normalised.
        {"الرَّحْمَةُ على النَّاسِ إلى", {"الرحمه", "الناس"}},
        {"a b c x", {}},
        {"in the of", {}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(KeywordMeaningIndex::tokens(QString::fromUtf8(c.text)), c.expected) << c.text;
}

// Prefixes come off in a fixed order, conjunction, preposition, article, and the forms are listed
// from longest to shortest. "ولد" keeps its first letter because removing it would leave two
// letters, while "كتاب" may shrink to the three letters of "تاب".
TEST(KeywordMeaningIndexTest, VariantsStripOnePrefixOfEachGroupLeavingThreeLetters) {
    struct Case {
        const char* word;
        QStringList expected;
    };
    const Case cases[] = {
        // conjunction, preposition and article in front of a four-letter stem: four forms.
        {"وبالكتاب", {"وبالكتاب", "بالكتاب", "الكتاب", "كتاب"}},
        {"فالناس", {"فالناس", "الناس", "ناس"}},
        {"والد", {"والد", "الد"}},  // the article would leave two letters
        {"كتاب", {"كتاب", "تاب"}},  // the preposition ك
        {"ولد", {"ولد"}},
        {"mercy", {"mercy"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeywordMeaningIndex::variants(QString::fromUtf8(c.word)), c.expected) << c.word;
}

TEST(KeywordMeaningIndexTest, QueriesWithoutKeptWordsOrAnIndexWithoutDocumentsFindNothing) {
    // The documents themselves contain "the", "of" and "في", so these queries would match if stop
    // words were kept on either side.
    const KeywordMeaningIndex index({document(1, 1, 1, "the mercy of god"), document(1, 1, 2, "في الرحمة")});
    for (const char* query : {"", "   ", "the of and", "في من على", "a b c", "و ب"})
        EXPECT_TRUE(index.hits(QString::fromUtf8(query), 50).isEmpty()) << query;
    const KeywordMeaningIndex empty({});
    EXPECT_TRUE(empty.hits(u"mercy", 50).isEmpty());
    EXPECT_EQ(empty.documentCount(), 0);
}

TEST(KeywordMeaningIndexTest, CapitalsAndTheArticleGiveTheHitsOfTheBareWord) {
    const KeywordMeaningIndex index(
        {document(1, 1, 1, "mercy and patience"), document(1, 1, 2, "the mercy"), document(1, 2, 1, "light")});
    const QList<MeaningHit> bare = index.hits(u"mercy", 50);
    ASSERT_EQ(bare.size(), 2);
    // Comparing complete hits also covers the scores: the dropped "The" must add no weight to the
    // query.
    EXPECT_EQ(index.hits(u"The Mercy", 50), bare);
    EXPECT_EQ(index.hits(u"MERCY", 50), bare);
}

TEST(KeywordMeaningIndexTest, AWordWithTheArticleFindsTheBareStemAndItsOtherPrefixedForms) {
    const KeywordMeaningIndex index({
        document(1, 1, 1, "رحمة واسعة"), document(1, 1, 2, "نزلت بالرحمة"), document(1, 1, 3, "والرحمة للعالمين"),
        document(1, 1, 4, "كتاب مبين"), document(1, 1, 5, "رحمتي وسعت"),  // "رحمتي" does not begin with the stem "رحمه"
    });
    const QList<MeaningHit> hits = index.hits(QStringLiteral("الرحمة"), 50);
    QList<std::pair<qint64, qint64>> verses = versesOf(hits);
    // Hits arrive in score order, which is not the point here, so the verses are sorted before
    // comparing.
    std::sort(verses.begin(), verses.end());
    EXPECT_EQ(verses, (QList<std::pair<qint64, qint64>>{{1, 1}, {1, 2}, {1, 3}}));
    // Another conjunction and a final ha instead of ta marbuta reduce to the same stem. The scores
    // must match as well, so the extra form of the query word adds nothing.
    EXPECT_EQ(index.hits(QStringLiteral("والرحمه"), 50), hits);
}

TEST(KeywordMeaningIndexTest, ScoresAreBm25AndARepeatedWordCountsOnce) {
    const KeywordMeaningIndex index({document(1, 1, 1, "mercy patience"),
                                     document(1, 1, 2, "mercy mercy forgiveness guidance"),
                                     document(1, 1, 3, "light")});
    const QList<MeaningHit> hits = index.hits(u"mercy", 50);
    ASSERT_EQ(hits.size(), 2);
    // N 3, two documents hold the word, average length 7 / 3.
    EXPECT_EQ(hits[0], (MeaningHit{1, 2, 1, hits[0].score}));
    // The word weighs ln(1 + (3 - 2 + 0.5) / (2 + 0.5)) = 0.470. With k1 1.2 and b 0.75, two
    // occurrences in four words give 2 * 2.2 / (2 + 1.843) = 1.145, and the product is 0.538. One
    // occurrence in two words gives 1.062, hence 0.499 below.
    EXPECT_NEAR(hits[0].score, 0.5381454193594297, 1e-14);
    EXPECT_EQ(hits[1], (MeaningHit{1, 1, 1, hits[1].score}));
    EXPECT_NEAR(hits[1].score, 0.4991762683023676, 1e-14);
    EXPECT_EQ(index.hits(u"mercy mercy Mercy", 50), hits);
    // Two query words add up.
    const QList<MeaningHit> both = index.hits(u"patience mercy", 50);
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].ayah, 1);
    // Verse 1 holds both words and reaches about 1.54, since "patience" is in one document and so
    // weighs more than "mercy".
    EXPECT_GT(both[0].score, hits[1].score);
}

TEST(KeywordMeaningIndexTest, AVerseMatchingInTwoEditionsGivesOneHitWithTheBetterEdition) {
    KeywordMeaningIndex index({
        document(10, 2, 5, "patience in hardship is rewarded in the end of days"),
        document(20, 2, 5, "patience"),
        document(10, 2, 6, "patience and prayer and much else besides"),
    });
    const QList<MeaningHit> hits = index.hits(u"patience", 50);
    ASSERT_EQ(hits.size(), 2);
    EXPECT_EQ(hits[0].surah, 2);
    EXPECT_EQ(hits[0].ayah, 5);
    EXPECT_EQ(hits[0].sourceId, 20);  // the short text scores higher
    EXPECT_EQ(hits[1].ayah, 6);
    // The future-based entry point must deliver the same list as the direct call.
    EXPECT_EQ(index.search(QStringLiteral("patience"), 50).result(), hits);
}

TEST(KeywordMeaningIndexTest, TheLimitCutsTheList) {
    Documents documents;
    for (int ayah = 1; ayah <= 60; ++ayah) documents.append(document(1, 3, ayah, "guidance"));
    // The word is in all 60 documents, yet its weight ln(1 + 0.5 / 60.5) stays above zero, so they
    // still count as matches.
    const KeywordMeaningIndex index(documents);
    const QList<MeaningHit> hits = index.hits(u"guidance", 50);
    ASSERT_EQ(hits.size(), 50);
    // Equal scores keep the order of the documents.
    EXPECT_EQ(hits.first().ayah, 1);
    EXPECT_EQ(hits.last().ayah, 50);
    EXPECT_EQ(index.hits(u"guidance", 7).size(), 7);
}

TEST(BestPerVerseTest, KeepsTheBestOfEachVerseInAStableOrderWithBrokenScoresLast) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const QList<MeaningHit> hits = {
        {1, 1, 7, 0.5}, {1, 2, 7, nan}, {1, 3, 7, 0.9},  {1, 1, 8, 0.5},  // equal: the first stays
        {1, 2, 8, 0.2},                                                   // replaces the NaN
        {1, 4, 7, 0.9}, {1, 5, 7, inf}, {1, 3, 9, 0.95},
    };
    // Verse 1:3 keeps its later 0.95 over 0.9. Infinity ranks as broken, not as best, but 1:5 has
    // no other hit and therefore stays at the end.
    const QList<MeaningHit> best = bestPerVerse(hits, 10);
    const QList<MeaningHit> expected = {
        {1, 3, 9, 0.95}, {1, 4, 7, 0.9}, {1, 1, 7, 0.5}, {1, 2, 8, 0.2}, {1, 5, 7, inf},
    };
    EXPECT_EQ(best, expected);
    // The limit applies after grouping and sorting: the winner for 1:3 is the last input row and
    // still comes first.
    EXPECT_EQ(bestPerVerse(hits, 2), expected.mid(0, 2));
    EXPECT_TRUE(bestPerVerse(hits, 0).isEmpty());
    EXPECT_TRUE(bestPerVerse({}, 50).isEmpty());
}

}  // namespace
}  // namespace norvex
