/*
 * Checks the pure text functions that decide whether a query names a place in the mushaf: folding
 * digits, reducing a surah name to a key, and parsing a whole query. A typed name and a listed
 * name match when their keys are equal, so the key cases explain many of the parser's results. The
 * tests are mostly tables of input and expected output, with no database or screen behind them.
 */
#include "features/search/domain/query_forms.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

// A few names in the shapes the content database stores them.
SurahNames someNames() {
    // Picked for their differing articles (al, ash, adh and a separate Arabic word) and for two
    // kinds of apostrophe, a straight one in surah 3 and a curly one in surah 26.
    return {{1, {QStringLiteral(u"الفاتحة"), QStringLiteral("Al-Fatihah")}},
            {2, {QStringLiteral(u"البقرة"), QStringLiteral("Al-Baqarah")}},
            {3, {QStringLiteral(u"آل عمران"), QStringLiteral("Ali 'Imran")}},
            {26, {QStringLiteral(u"الشعراء"), QStringLiteral(u"Ash-Shu’ara")}},
            {51, {QStringLiteral(u"الذاريات"), QStringLiteral("Adh-Dhariyat")}}};
}

// Returns an optional so that it compares directly with the parser's result. Leaving out the verse
// gives a place with a surah alone, which is not the same as no place.
std::optional<VersePlace> atQueryForms(qint64 surah, std::optional<qint64> verse = std::nullopt) {
    return VersePlace{surah, verse};
}

TEST(QueryFormsTest, AsciiDigitsFoldsBothArabicDigitSetsOnly) {
    EXPECT_EQ(asciiDigits(u"٢٥٥"), QStringLiteral("255"));
    EXPECT_EQ(asciiDigits(u"۲۵۵"), QStringLiteral("255"));
    // Covers the first and last digit of both sets, where a range check would go wrong by one.
    EXPECT_EQ(asciiDigits(u"٠٩۰۹"), QStringLiteral("0909"));
    EXPECT_EQ(asciiDigits(u"سورة ٢ : x٣"), QStringLiteral(u"سورة 2 : x3"));
    // An empty view gives an empty string; Qt's comparison treats null and empty strings as equal.
    EXPECT_EQ(asciiDigits(u""), QString());
}

TEST(QueryFormsTest, SurahNameKeys) {
    struct Case {
        const char* what;
        QString name;
        QString key;
    };
    // The word surah goes first, then the article, then spaces and marks: the second case loses
    // both words' worth of prefix and ends as the bare name with its last letter folded to ha. A
    // Latin article counts only before a space or hyphen, so "Albaqarah" stays whole and "Ali"
    // keeps its first two letters. In "Adh-Dhariyat" the shorter "ad" is followed by h, not a
    // separator, so "adh" is tried and removed.
    const std::vector<Case> cases{
        {"stored Arabic name", QStringLiteral(u"البقرة"), QStringLiteral(u"بقره")},
        {"with the word surah", QStringLiteral(u"سورة البقرة"), QStringLiteral(u"بقره")},
        {"surah word and several spaces", QStringLiteral(u"سورة   البقرة"), QStringLiteral(u"بقره")},
        {"surah word alone is a name", QStringLiteral(u"سورة"), QStringLiteral(u"سوره")},
        {"English article with hyphen", QStringLiteral("Al-Baqarah"), QStringLiteral("baqarah")},
        {"English article with space", QStringLiteral("al baqarah"), QStringLiteral("baqarah")},
        {"article without separator is kept", QStringLiteral("Albaqarah"), QStringLiteral("albaqarah")},
        {"two-letter alternative first fails, three-letter one taken", QStringLiteral("Adh-Dhariyat"),
         QStringLiteral("dhariyat")},
        {"ash and a right single quotation mark", QStringLiteral(u"Ash-Shu’ara"), QStringLiteral("shuara")},
        {"apostrophe and grave accent", QStringLiteral("Ali 'Imr`an"), QStringLiteral("aliimran")},
        {"leading al of the joined Arabic name", QStringLiteral(u"آل عمران"), QStringLiteral(u"عمران")},
        {"vowelled name", QStringLiteral(u"ٱلْبَقَرَة"), QStringLiteral(u"بقره")},
        {"empty", QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(surahNameKey(c.name), c.key);
    }
}

TEST(QueryFormsTest, ParsesVersePlaces) {
    struct Case {
        const char* what;
        QString query;
        // Empty when the query is no place at all; a surah name alone still gives a place, whose
        // verse is empty.
        std::optional<VersePlace> place;
    };
    // The surah must be 1 to 114, but a verse is checked only for its length of up to three
    // digits: 2:0 and 2:999 pass, because the parser is not given verse counts. A number pair
    // needs exactly one separator or a run of white space, so "2255" is not split. With a name,
    // the number may come before, after or joined to it. Names must match by their whole key: a
    // missing hamza or an extra letter finds nothing.
    const std::vector<Case> cases{
        {"colon", QStringLiteral("2:255"), atQueryForms(2, 255)},
        {"colon with spaces", QStringLiteral("2 : 255"), atQueryForms(2, 255)},
        {"slash", QStringLiteral("2/255"), atQueryForms(2, 255)},
        {"full stop", QStringLiteral("2.255"), atQueryForms(2, 255)},
        {"hyphen", QStringLiteral("2-255"), atQueryForms(2, 255)},
        {"one space", QStringLiteral("2 255"), atQueryForms(2, 255)},
        {"several spaces", QStringLiteral("2   255"), atQueryForms(2, 255)},
        {"a tab", QStringLiteral("2\t255"), atQueryForms(2, 255)},
        {"fullwidth colon", QStringLiteral(u"2：255"), atQueryForms(2, 255)},
        {"Arabic-Indic digits", QStringLiteral(u"٢:٢٥٥"), atQueryForms(2, 255)},
        {"extended Arabic-Indic digits", QStringLiteral(u"۲:۲۵۵"), atQueryForms(2, 255)},
        {"surrounding white space", QStringLiteral(u"\u00A0 2:255 \u3000"), atQueryForms(2, 255)},
        {"two separators", QStringLiteral("2::255"), std::nullopt},
        {"verse 0 kept for the screen to clamp", QStringLiteral("2:0"), atQueryForms(2, 0)},
        {"verse 999 kept for the screen to clamp", QStringLiteral("2:999"), atQueryForms(2, 999)},
        {"surah above 114", QStringLiteral("115:1"), std::nullopt},
        {"surah 0", QStringLiteral("0:7"), std::nullopt},
        {"four-digit surah", QStringLiteral("1000:1"), std::nullopt},
        {"four-digit verse", QStringLiteral("2:2555"), std::nullopt},
        {"a long digit run never overflows", QStringLiteral("99999999999999999999999:1"), std::nullopt},
        {"name then Arabic-Indic number", QStringLiteral(u"البقرة ٢٥٥"), atQueryForms(2, 255)},
        {"number then name", QStringLiteral(u"255 البقرة"), atQueryForms(2, 255)},
        {"surah word, name, number", QStringLiteral(u"سورة البقرة 255"), atQueryForms(2, 255)},
        {"name alone", QStringLiteral(u"البقرة"), atQueryForms(2)},
        {"name without article", QStringLiteral(u"بقرة"), atQueryForms(2)},
        {"English name and number", QStringLiteral("al-Baqarah 255"), atQueryForms(2, 255)},
        {"English name with space after the article", QStringLiteral("Al Baqarah"), atQueryForms(2)},
        {"name joined to its number", QStringLiteral(u"البقرة255"), atQueryForms(2, 255)},
        {"two-word Arabic name", QStringLiteral(u"آل عمران 7"), atQueryForms(3, 7)},
        {"typed without the hamza", QStringLiteral(u"الشعرا 1"), std::nullopt},
        {"Ash with right single quotation mark", QStringLiteral(u"Ash-Shu’ara 3"), atQueryForms(26, 3)},
        {"unknown name", QStringLiteral(u"الكهفف 2"), std::nullopt},
        {"a number alone", QStringLiteral("2"), std::nullopt},
        {"four digits", QStringLiteral("2255"), std::nullopt},
        {"an empty query", QString(), std::nullopt},
        {"only white space", QStringLiteral("   "), std::nullopt},
    };
    // Built once, since the parser only reads the list.
    const SurahNames names = someNames();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(parseVerseReference(c.query, names), c.place);
    }
}

TEST(QueryFormsTest, NamesNeedTheSurahList) {
    // A pair of numbers needs no names, so it parses even with an empty list, while a name then
    // has nothing to match.
    EXPECT_EQ(parseVerseReference(u"2:255", {}), atQueryForms(2, 255));
    EXPECT_EQ(parseVerseReference(u"البقرة 255", {}), std::nullopt);
}

TEST(QueryFormsTest, TheLowerSurahWinsASharedKey) {
    // Both names reduce to the same key; the English name of the first is not what matches.
    const SurahNames names{{7, {QStringLiteral(u"النور"), QStringLiteral("First")}},
                           {24, {QStringLiteral(u"نور"), QStringLiteral("Second")}}};
    // The first name loses its article and becomes the same key as the second, so the query fits
    // both 7 and 24, and 7 is returned.
    EXPECT_EQ(parseVerseReference(u"نور 3", names), atQueryForms(7, 3));
    // Surah 24 can still be reached by its English name, whose key it shares with no other.
    EXPECT_EQ(parseVerseReference(u"Second 3", names), atQueryForms(24, 3));
}

}  // namespace
}  // namespace norvex
