/*
 * Checks the text search from stored verse to hit: indexVerses and searchVerseOf turn rows into
 * normalised text, matchVerses looks for the normalised query in it, and searchText does so within
 * a scope. A hit carries the positions of the words touched and a count of occurrences, and the
 * two can differ. Verses are given either as ready-made normalised text or as vowelled rows that
 * the index has to normalise, since matching works only when both sides end in the same form.
 */
#include "features/search/domain/text_search.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

// Nothing is normalised here, so callers must pass text in the form the index would store, without
// vowel marks.
SearchVerse verseTextSearch(qint64 surah, qint64 ayah, qint64 juz, const QString& text) {
    return SearchVerse{surah, ayah, juz, text};
}

// Word positions start at 0, and the count is of occurrences, not words. The last field is false
// in every hit these tests expect.
SearchHit hit(qint64 surah, qint64 ayah, QList<qint64> words, qint64 count) {
    return SearchHit{surah, ayah, std::move(words), count, false};
}

TEST(TextSearchTest, MatchesNormalisedSubstrings) {
    // Plain Arabic words, as the index stores them after normalising.
    const QList<SearchVerse> one{verseTextSearch(1, 1, 1, QStringLiteral(u"كتب الكتاب في كتابه"))};
    struct Case {
        const char* what;
        QString query;
        QList<SearchHit> hits;
    };
    // The words are numbered 0 to 3. "كت" starts word 0 and also lies inside words 1 and 3, giving
    // three occurrences, while "ب الك" is one occurrence that touches words 0 and 1. The
    // two-letter minimum applies after marks are removed, so a letter with its marks does not
    // reach it.
    const std::vector<Case> cases{
        {"one letter never searches", QStringLiteral(u"ك"), {}},
        {"one letter with marks is still one letter", QStringLiteral(u"كَّ"), {}},
        {"two letters already search", QStringLiteral(u"كت"), {hit(1, 1, {0, 1, 3}, 3)}},
        {"marks on the query side", QStringLiteral(u"الْكِتَابِ"), {hit(1, 1, {1}, 1)}},
        {"inside a word marks that word", QStringLiteral(u"تاب"), {hit(1, 1, {1, 3}, 2)}},
        {"across a word boundary marks both words", QStringLiteral(u"ب الك"), {hit(1, 1, {0, 1}, 1)}},
        {"ending at a word's end does not mark the next word", QStringLiteral(u"كتب"), {hit(1, 1, {0}, 1)}},
        {"white space of the query collapses", QStringLiteral(u"  في\u00A0\u00A0كتابه "), {hit(1, 1, {2, 3}, 1)}},
        {"nothing found", QStringLiteral(u"قلم"), {}},
        {"empty", QString(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(matchVerses(one, c.query), c.hits);
    }
}

TEST(TextSearchTest, VowelledTextMeetsPlainQuery) {
    // The index side: vowelled text as stored, normalised by the index.
    AyahRow row;
    row.surah = 3;
    row.number = 4;
    row.juz = 2;
    row.textSearch = QStringLiteral(u"ذَهَبَ الوَلَدُ إِلَى المَدْرَسَةِ");
    const QList<SearchVerse> index = indexVerses({row});
    EXPECT_EQ(matchVerses(index, u"الى المدرسة"), QList<SearchHit>{hit(3, 4, {2, 3}, 1)});
    // Vowelled and plain queries must give the same hits, so the query goes through the same
    // letter folding as the index.
    EXPECT_EQ(matchVerses(index, u"إِلَى المَدْرَسَةِ"), matchVerses(index, u"الى المدرسة"));
}

TEST(TextSearchTest, CountsNonOverlappingOccurrences) {
    // The scan resumes after the end of a match: in four alefs the pair is found at 0 and 2, in
    // three alefs only at 0. A word with two occurrences is still listed once.
    const QList<SearchVerse> verses{verseTextSearch(1, 1, 1, QStringLiteral(u"ااا ب")),   // "اا" fits once
                                    verseTextSearch(1, 2, 1, QStringLiteral(u"اااا ب")),  // twice, not three times
                                    verseTextSearch(1, 3, 1, QStringLiteral(u"اا ب اا ب اا"))};  // three occurrences
    EXPECT_EQ(matchVerses(verses, u"اا"),
              (QList<SearchHit>{hit(1, 1, {0}, 1), hit(1, 2, {0}, 2), hit(1, 3, {0, 2, 4}, 3)}));
}

TEST(TextSearchTest, ScopesRestrictTheVerses) {
    // Surah 2 has verses in juz 1 and juz 2, so a surah scope that looked at the juz would lose
    // one. The last verse lies in juz 30 but holds a different word, so being in scope is not
    // enough for a hit.
    const QList<SearchVerse> verses{
        verseTextSearch(1, 7, 1, QStringLiteral(u"نور")), verseTextSearch(2, 3, 1, QStringLiteral(u"نور")),
        verseTextSearch(2, 150, 2, QStringLiteral(u"نور")), verseTextSearch(78, 1, 30, QStringLiteral(u"نور")),
        verseTextSearch(114, 6, 30, QStringLiteral(u"نار"))};
    struct Case {
        const char* what;
        SearchScope scope;
        QList<SearchHit> hits;
    };
    const std::vector<Case> cases{
        {"whole mushaf, in mushaf order",
         WholeMushaf{},
         {hit(1, 7, {0}, 1), hit(2, 3, {0}, 1), hit(2, 150, {0}, 1), hit(78, 1, {0}, 1)}},
        {"juz 30 only", InJuz{30}, {hit(78, 1, {0}, 1)}},
        {"surah 2 only", InSurah{2}, {hit(2, 3, {0}, 1), hit(2, 150, {0}, 1)}},
        {"a surah without the word", InSurah{114}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(searchText(verses, u"نور", c.scope), c.hits);
    }
}

TEST(TextSearchTest, ScopeEquality) {
    EXPECT_EQ(SearchScope(WholeMushaf{}), SearchScope(WholeMushaf{}));
    EXPECT_EQ(SearchScope(InJuz{3}), SearchScope(InJuz{3}));
    EXPECT_NE(SearchScope(InJuz{3}), SearchScope(InJuz{4}));
    // The same number in a different kind of scope must not compare equal.
    EXPECT_NE(SearchScope(InJuz{3}), SearchScope(InSurah{3}));
    EXPECT_NE(SearchScope(WholeMushaf{}), SearchScope(InSurah{1}));
}

TEST(TextSearchTest, ThePrefixCountIsClampedToTheText) {
    AyahRow row;
    row.surah = 2;
    row.number = 1;
    row.juz = 1;
    // The count is in UTF-16 units of the stored, vowelled text, so the cut has to come before
    // normalising. Applied to the shorter normalised text, the same count would remove part of the
    // last word too.
    const QString prefix = QStringLiteral(u"كَلِمَةٌ أُولَى ");
    row.textSearch = prefix + QStringLiteral(u"نهاية");
    struct Case {
        const char* what;
        qint64 prefix;
        QString text;
    };
    const std::vector<Case> cases{
        {"the stored prefix", prefix.size(), QStringLiteral(u"نهايه")},
        {"no prefix", 0, QStringLiteral(u"كلمه اولي نهايه")},
        {"a negative count cuts nothing", -4, QStringLiteral(u"كلمه اولي نهايه")},
        {"a count past the end leaves an empty text", 500, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        row.searchBasmalaPrefix = c.prefix;
        EXPECT_EQ(searchVerseOf(row).text, c.text);
    }
}

}  // namespace
}  // namespace norvex
