/*
 * Checks how typed text is read as a verse, a page number or a name key, and how the surah and juz
 * lists are filtered, divided and scrolled. Most tests run tables of literals through free
 * functions that keep no state. IndexQueryRealContent instead loads the bundled surahs and juz
 * starts once into static members that its test reads. The entries surahTabEntries returns point
 * into the list passed to it by position, so a result must be read against that same list.
 */
#include "features/mushaf/domain/index_query.h"

#include "features/mushaf/data/mushaf_repository.h"
#include "features/mushaf/data/riwaya_data.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/db/real_content.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// The two numbers may be split by a colon, a dot, a blank or the fullwidth colon U+FF1A, with
// blanks around them. Each number has at most three digits, so 1000:1 fails on its length. Whether
// the verse exists is not asked here: 2:300 parses although surah 2 ends at 286, so the caller has
// to check the range.
TEST(IndexQuery, VerseQueryForms) {
    struct Case {
        QString text;
        std::optional<VerseQuery> expected;
    };
    const Case cases[] = {
        {u"2:255"_s, VerseQuery{2, 255}},
        {u"٢:٢٥٥"_s, VerseQuery{2, 255}},
        {u" 2 . 255 "_s, VerseQuery{2, 255}},
        {u"2 255"_s, VerseQuery{2, 255}},
        {u"2\uFF1A255"_s, VerseQuery{2, 255}},
        {u"\t2:255\t"_s, VerseQuery{2, 255}},
        {u"115:1"_s, VerseQuery{115, 1}},  // parses; the screen shows no row for it
        {u"2:300"_s, VerseQuery{2, 300}},
        {u"1000:1"_s, std::nullopt},  // four digits
        {u"1:1000"_s, std::nullopt},
        {u"۲:۲۵۵"_s, std::nullopt},  // Persian digits are not converted
        {u"2:"_s, std::nullopt},
        {u"2-255"_s, std::nullopt},
        {u"2::255"_s, std::nullopt},
        {u"البقرة 255"_s, std::nullopt},
        {u""_s, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(parseVerseQuery(c.text), c.expected) << c.text.toStdString();
}

TEST(IndexQuery, PageNumberAndPageCounts) {
    // The count is also the highest page number of the edition; a cover at page 0 is not part of
    // it.
    EXPECT_EQ(editionPageCount(MushafEdition::shamarly), 522);
    for (const MushafEdition e : {MushafEdition::madina1441, MushafEdition::madina1405, MushafEdition::warsh})
        EXPECT_EQ(editionPageCount(e), 604);
    struct Case {
        QString text;
        std::optional<qint64> page;
    };
    // A value comes back for any text in this table that is one number, even 0 or 605, which no
    // edition here has as a countable page. nullopt is kept for text that is not one plain number,
    // such as "1 2" or "12a".
    const Case cases[] = {{u"604"_s, 604},
                          {u" 1 "_s, 1},
                          {u"٦٠٤"_s, 604},
                          {u"٢"_s, 2},
                          {u"605"_s, 605},
                          {u"0"_s, 0},
                          {u"2:255"_s, std::nullopt},
                          {u"12a"_s, std::nullopt},
                          {u""_s, std::nullopt},
                          {u"1 2"_s, std::nullopt},
                          {u"۶۰۴"_s, std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(indexPageNumber(c.text), c.page) << c.text.toStdString();
    // Both ends of both page schemes decide the row.
    const auto shown = [](const QString& text, MushafEdition e) {
        // Joins the parse with the edition's range, because indexPageNumber knows nothing of
        // editions. "523" parses, but 523 > 522 hides it for shamarly, while "604" passes for
        // madina1441.
        const auto n = indexPageNumber(text);
        return n && *n >= 1 && *n <= editionPageCount(e);
    };
    EXPECT_TRUE(shown(u"1"_s, MushafEdition::shamarly));
    EXPECT_TRUE(shown(u"522"_s, MushafEdition::shamarly));
    EXPECT_FALSE(shown(u"523"_s, MushafEdition::shamarly));
    EXPECT_TRUE(shown(u"604"_s, MushafEdition::madina1441));
    EXPECT_FALSE(shown(u"605"_s, MushafEdition::madina1441));
    EXPECT_FALSE(shown(u"0"_s, MushafEdition::madina1441));
}

TEST(IndexQuery, NameKeyFoldsSpellingAndCase) {
    // Blanks are cut at the ends only: the one inside the first name stays, as does the hyphen of
    // "Al-BAQARAH". Marks are removed and letter variants replaced, so a key can be shorter than
    // its text and positions in one do not fit the other.
    const std::pair<QString, QString> cases[] = {
        {u"  آل عمران "_s, u"ال عمران"_s},  // madda and blanks
        {u"الإسراء"_s, u"الاسراء"_s},       // hamza below
        {u"الأنعام"_s, u"الانعام"_s},       // hamza above
        {u"ٱلبقرة"_s, u"البقره"_s},         // wasla alif, ta marbuta
        {u"الضحى"_s, u"الضحي"_s},           // alif maqsura
        {u"الفَاتِحَة"_s, u"الفاتحه"_s},       // short vowels
        {u"الرَّحْمٰن"_s, u"الرحمن"_s},         // shadda, sukun, superscript alif
        {u"طـــه"_s, u"طه"_s},              // tatweel
        {u"Al-BAQARAH"_s, u"al-baqarah"_s},
        {u"   "_s, u""_s},
        {u"ً"_s, u""_s},  // only a mark: an empty key
    };
    for (const auto& [text, key] : cases) EXPECT_EQ(normalizeIndexQuery(text), key) << text.toStdString();
}

// Sets only the names the filter compares; the other fields stay as fixtureSurah leaves them.
SurahRow surahIndexQuery(qint64 id, const QString& ar, const QString& en) {
    SurahRow r = testing::fixtureSurah(id, 7);
    r.nameAr = ar;
    r.nameEn = en;
    return r;
}

TEST(IndexQuery, FilterByEitherNameOrNumber) {
    // The ids have gaps on purpose for these checks: surah 17 sits at position 2 and surah 93 at
    // position 4, so mixing up position and id gives a wrong result.
    const QList<SurahRow> surahs{
        surahIndexQuery(1, u"الفاتحة"_s, u"Al-Fatihah"_s), surahIndexQuery(2, u"البقرة"_s, u"Al-Baqarah"_s),
        surahIndexQuery(17, u"الإسراء"_s, u"Al-Isra"_s), surahIndexQuery(20, u"طه"_s, u"Ta-Ha"_s),
        surahIndexQuery(93, u"الضحى"_s, u"Ad-Duhaa"_s)};
    // Without juz starts the list holds no dividers, so the loop may use surahIndex of each entry
    // without asking isDivider first.
    const auto kept = [&](const QString& text) {
        QList<qint64> ids;
        for (const SurahTabEntry& e : surahTabEntries(surahs, text, std::nullopt, std::nullopt).entries)
            ids << surahs[e.surahIndex].id;
        return ids;
    };
    // The stored name ends in ta marbuta and the typed one in ha. They meet only because both
    // sides are folded to the same key before they are compared.
    EXPECT_EQ(kept(u"البقره"_s), QList<qint64>{2});
    EXPECT_EQ(kept(u"الاسراء"_s), QList<qint64>{17});
    EXPECT_EQ(kept(u"الضحي"_s), QList<qint64>{93});
    EXPECT_EQ(kept(u"البَقَرَة"_s), QList<qint64>{2});
    // The text may match inside a name: "baqa" is found in the middle of "al-baqarah".
    EXPECT_EQ(kept(u"baqa"_s), QList<qint64>{2});
    // Folded to "al-", this is found in the English names of 1, 2 and 17, but not in "ta-ha" or
    // "ad-duhaa".
    EXPECT_EQ(kept(u"AL-"_s), (QList<qint64>{1, 2, 17}));
    EXPECT_EQ(kept(u"2"_s), QList<qint64>{2});  // by number, not "20"
    EXPECT_EQ(kept(u"٢"_s), QList<qint64>{});   // the number test reads the unconverted text
    // Blanks fold to an empty key, which filters nothing out.
    EXPECT_EQ(kept(u"  "_s).size(), surahs.size());
}

// The real surahs and juz starts of the bundled content.
class IndexQueryRealContent : public ::testing::Test {
protected:
    // GoogleTest runs this once before the first test of the suite, so the results live in statics
    // and the tests must not change them. The repository is needed only while loading; the lists
    // outlast it.
    static void SetUpTestSuite() {
        db = testing::openBuiltContentDatabase();
        MushafRepository repo(*db, nullptr, nullptr);
        surahs = testing::await(repo.surahs());
        for (const JuzStart& s : testing::await(repo.juzStarts())) starts.append(s.ayah);
    }
    // Lets go of the database when the suite ends instead of leaving it to static destruction at
    // program exit.
    static void TearDownTestSuite() { db.reset(); }
    static inline std::shared_ptr<ContentDatabase> db;
    static inline QList<SurahRow> surahs;
    // The first verse of each juz, the same form riwayaJuzStarts returns.
    static inline QList<AyahRow> starts;
};

TEST_F(IndexQueryRealContent, JuzOfSurahsAndDividers) {
    // Asserted, not expected: the lookups below make sense only with the full lists.
    ASSERT_EQ(surahs.size(), 114);
    ASSERT_EQ(starts.size(), 30);
    // Juz 2 starts inside al-Baqarah; an-Nisa begins in juz 4 (4:1 lies before 4:24, where juz
    // 5 starts); an-Naba opens juz 30 at its first verse.
    EXPECT_EQ(juzOf(1, starts), 1);
    EXPECT_EQ(juzOf(2, starts), 1);
    // Juz 3 starts at 2:253 and juz 4 at 3:93, so surah 3 opens in juz 3. The surah's first verse
    // decides, not the juz its later verses run into.
    EXPECT_EQ(juzOf(3, starts), 3);
    EXPECT_EQ(juzOf(4, starts), 4);
    EXPECT_EQ(juzOf(78, starts), 30);
    EXPECT_EQ(juzOf(114, starts), 30);

    const SurahTabList list = surahTabEntries(surahs, u""_s, starts, 10);
    QList<qint64> dividers;
    qint64 lastJuz = 0;
    for (const SurahTabEntry& e : list.entries) {
        if (e.isDivider()) {
            dividers << e.juz;
            // Strictly greater, so the dividers ascend and no juz gets two. lastJuz begins at 0 to
            // let juz 1 pass.
            EXPECT_GT(e.juz, lastJuz);
            lastJuz = e.juz;
        }
    }
    EXPECT_EQ(dividers.first(), 1);
    // Juz 2 begins inside al-Baqarah, so no surah opens it: no divider for it.
    EXPECT_FALSE(dividers.contains(2));
    // What is not a divider is a surah row, so the division by juz loses and repeats none of the
    // 114.
    EXPECT_EQ(list.entries.size() - dividers.size(), 114);
    ASSERT_TRUE(list.current);
    // current counts entries, dividers included, so it is no index into surahs. With the juz 1
    // divider at entry 0, surah 1 is already entry 1; the way to the surah goes through the
    // entry's surahIndex.
    EXPECT_EQ(surahs[list.entries[*list.current].surahIndex].id, 10);

    // A name key: no dividers, no current entry.
    const SurahTabList searched = surahTabEntries(surahs, u"يونس"_s, starts, 10);
    EXPECT_FALSE(searched.current);
    for (const SurahTabEntry& e : searched.entries) EXPECT_FALSE(e.isDivider());
    // Blanks only behave like an empty text.
    EXPECT_EQ(surahTabEntries(surahs, u"   "_s, starts, 10).entries, list.entries);
    // Without juz starts there are no dividers yet.
    EXPECT_EQ(surahTabEntries(surahs, u""_s, std::nullopt, 10).entries.size(), 114);
}

TEST(IndexQuery, InitialOffsetAndRouteRanges) {
    // Even rows are 40 high and odd rows 76, so a wrong row in the sum shows. The offset adds the
    // heights of the rows before current - 2, which leaves two rows visible above the current one:
    // for 5 that is rows 0, 1 and 2, or 40 + 76 + 40 = 156. For 2 nothing is left to add.
    const auto h = [](int i) { return i % 2 == 0 ? 40.0 : 76.0; };
    EXPECT_EQ(initialListOffset(10, std::nullopt, h), 0);
    EXPECT_EQ(initialListOffset(10, 2, h), 0);
    EXPECT_EQ(initialListOffset(10, 3, h), 40);
    EXPECT_EQ(initialListOffset(10, 5, h), 40 + 76 + 40);
    // A current index past the list counts as none: nothing summed past its end.
    EXPECT_EQ(initialListOffset(10, 10, h), 0);
    EXPECT_EQ(initialListOffset(10, 1000, h), 0);
    EXPECT_EQ(initialListOffset(10, -4, h), 0);

    // The numbers run from 1 to the count, both included, so 114 of 114 is kept and 0 is not.
    EXPECT_EQ(currentWithin(10, 114), 10);
    EXPECT_EQ(currentWithin(114, 114), 114);
    for (const qint64 out : {0LL, -1LL, 115LL, 1LL << 40}) EXPECT_FALSE(currentWithin(out, 114)) << out;
    EXPECT_FALSE(currentWithin(std::nullopt, 30));

    // The 40 and 76 that the false case gives are the two heights used in h above.
    EXPECT_EQ(juzDividerHeight(true), 44);
    EXPECT_EQ(juzDividerHeight(false), 40);
    EXPECT_EQ(indexRowHeight(false), 76);
    EXPECT_EQ(indexRowHeight(true), 96);
}

TEST(IndexQuery, RiwayaJuzStartsTakeEachChangeOfJuz) {
    RiwayaData riwaya;
    const auto verse = [](qint64 s, qint64 a, qint64 page, qint64 juz) {
        return RiwayaVerse{.surah = s, .ayah = a, .page = page, .juz = juz, .text = u"ا ب"_s};
    };
    // The juz changes at 2:2 and 3:1. The step from surah 1 to surah 2 stays in juz 1 and adds no
    // start, so the six verses give 1:1, 2:2 and 3:1.
    riwaya.verses = {verse(1, 1, 1, 1),  verse(1, 2, 1, 1),  verse(2, 1, 2, 1),
                     verse(2, 2, 22, 2), verse(2, 3, 22, 2), verse(3, 1, 50, 3)};
    const QList<AyahRow> starts = riwayaJuzStarts(riwaya);
    ASSERT_EQ(starts.size(), 3);
    EXPECT_EQ(starts[0].surah, 1);
    EXPECT_EQ(starts[0].number, 1);
    EXPECT_EQ(starts[1].surah, 2);
    EXPECT_EQ(starts[1].number, 2);
    // Page and juz are taken from the verse that opens the juz.
    EXPECT_EQ(starts[1].page, 22);
    EXPECT_EQ(starts[1].juz, 2);
    EXPECT_EQ(starts[2].page, 50);
    EXPECT_TRUE(riwayaJuzStarts(RiwayaData{}).isEmpty());
}

}  // namespace
}  // namespace norvex
