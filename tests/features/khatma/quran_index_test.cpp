/*
 * Checks how verse facts become an index of ids, weights and section ends, and how page maps are
 * derived from it for the Hafs editions and for a riwaya. The first tests read the built content
 * database, the loader tests write a small fixture database and load it back, and the rest build
 * their facts in memory. Verses are addressed by running ids from 1, so 2:1 is id 8 after the
 * seven verses of surah 1. Weights share one unit per page among its verses by letter count, which
 * is why many expected sums equal a number of pages.
 */
#include "features/khatma/domain/quran_index.h"

#include "core/db/content/content_database.h"
#include "core/errors/value_errors.h"
#include "features/khatma/domain/quran_index_loader.h"
#include "features/khatma/domain/riwaya_page_facts.h"
#include "features/khatma/khatma_test_support.h"
#include "fixtures/db/content_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;
using testing::await;

// The index of the built content database, loaded once for the suite.
const QuranIndex& realIndex() {
    // Handed out by reference, so the tests on real content share one index and must not depend on
    // changing it.
    return testing::builtQuranIndex();
}

// Hands back the caught error so that the caller can check its name and bounds. If the call
// returns normally, the test is marked failed and a placeholder named "none" is returned, so the
// remaining checks still run. Other exception types pass through.
template <typename F>
RangeError rangeErrorOf(F call) {
    try {
        call();
    } catch (const RangeError& e) {
        return e;
    }
    ADD_FAILURE() << "no range error";
    return RangeError(u"none"_s, 0, 0, 0);
}

// Puts the verse on the same page in all editions and lets it start and end there, so a test only
// states the values it is about.
AyahFacts fact(int id, int surah, int ayah, int page, int letters, int juz = 1, int quarter = 1) {
    return AyahFacts{.id = id,
                     .surah = surah,
                     .ayah = ayah,
                     .page = page,
                     .page1405 = page,
                     .pageShamarly = page,
                     .pageShamarlyEnd = page,
                     .juz = juz,
                     .hizbQuarter = quarter,
                     .letters = letters};
}

TEST(QuranIndexRealTest, VerseIdsOfTheStandardTable) {
    const QuranIndex& index = realIndex();
    ASSERT_EQ(index.count(), 6236);
    EXPECT_EQ(index.surahCount(), 114);
    EXPECT_EQ(index.verseId(1, 7), 7);
    EXPECT_EQ(index.verseId(2, 1), 8);
    EXPECT_EQ(index.verseId(114, 6), 6236);
    EXPECT_EQ(index.ayahCount(2), 286);
    EXPECT_EQ(index.surahAyah(8), std::make_pair(2, 1));

    struct Bad {
        int surah;
        int ayah;
        const char* name;
        int max;
    };
    // The upper bound for a verse number is that of its own surah, so 1:8 reports 7, while an
    // unknown surah is reported as such even with a valid verse number.
    for (const Bad& b :
         {Bad{1, 8, "ayah", 7}, Bad{1, 0, "ayah", 7}, Bad{115, 1, "surah", 114}, Bad{0, 1, "surah", 114}}) {
        const RangeError e = rangeErrorOf([&] { index.verseId(b.surah, b.ayah); });
        EXPECT_EQ(e.name(), QString::fromLatin1(b.name));
        EXPECT_EQ(e.minimum(), 1);
        EXPECT_EQ(e.maximum(), b.max);
        // The same bad pairs give an empty result here instead of an exception.
        EXPECT_FALSE(index.verseIdOrNull(b.surah, b.ayah));
    }
    // The ids just outside 1..6236 on both sides.
    for (int id : {0, 6237}) EXPECT_EQ(rangeErrorOf([&] { index.checkId(id); }).name(), u"id"_s);
}

TEST(QuranIndexRealTest, WeightsAndBoundaries) {
    const QuranIndex& index = realIndex();
    // A range whose end lies before its start is empty and weighs nothing, without an error.
    EXPECT_EQ(index.weightOf(5, 4), 0.0);
    // With 604 pages of weight 1, the whole text weighs 604. The tolerance absorbs rounding from
    // adding thousands of fractions.
    EXPECT_NEAR(index.weightOf(1, 6236), 604.0, 1e-9);
    // Every page's verses weigh 1 together.
    const EditionPageMap& map = index.madina1441();
    ASSERT_EQ(map.pagesWithText().size(), 604);
    for (int page : map.pagesWithText()) {
        const auto span = map.pageVerseSpan(page);
        ASSERT_TRUE(span);
        EXPECT_NEAR(index.weightOf(span->from, span->to), 1.0, 1e-9) << page;
    }
    EXPECT_EQ(index.surahEnds().size(), 114);
    EXPECT_EQ(index.surahEnds().first(), 7);
    EXPECT_EQ(index.juzEnds().size(), 30);
    EXPECT_EQ(index.juzEnds().last(), 6236);
    EXPECT_EQ(index.hizbEnds().size(), 60);
    EXPECT_EQ(index.quarterEnds().size(), 240);
    EXPECT_EQ(map.pageEnds().size(), 604);
    // 2:255 lies on page 42 of madina1441.
    EXPECT_EQ(map.startPageOf(index.verseId(2, 255)), 42);
}

TEST(QuranIndexRealTest, EditionsWithoutPagesInTheDatabaseHaveNoMap) {
    const QuranIndex& index = realIndex();
    ASSERT_TRUE(indexPageMapOf(index, u"madina1441"));
    EXPECT_EQ(*indexPageMapOf(index, u"madina1441"), index.madina1441());
    // The bundled content holds no madina1405 or shamarly pages (all 0).
    EXPECT_FALSE(indexPageMapOf(index, u"madina1405"));
    EXPECT_FALSE(indexPageMapOf(index, u"shamarly"));
    EXPECT_FALSE(indexPageMapOf(index, u"warsh"));
}

TEST(QuranIndexLoaderTest, ReadsTheVerseTableOfAFixture) {
    QTemporaryDir dir;
    testing::ContentFixture fixture(dir.filePath(u"content.db"_s));
    fixture.add(testing::fixtureSurah(1, 2)).add(testing::fixtureSurah(2, 2));
    QList<AyahRow> rows;
    for (int id = 1; id <= 4; ++id) {
        // Ids 1 and 2 become 1:1 and 1:2 on page 1, ids 3 and 4 become 2:1 and 2:2 on page 2.
        AyahRow row = testing::fixtureAyah(id, id <= 2 ? 1 : 2, id <= 2 ? id : id - 2, id <= 2 ? 1 : 2);
        row.page1405 = 10 + id;  // a generated second Hafs edition
        // Integer division gives starts 20, 20, 21, 21 and, on the next line, ends 20, 21, 21, 22.
        // Verse 2 therefore runs from page 20 to 21, which the shamarly checks below use.
        row.pageShamarly = 20 + (id - 1) / 2;
        row.pageShamarlyEnd = 20 + id / 2;
        row.juz = 1;
        row.hizbQuarter = id;
        rows.append(row);
    }
    rows[2].textSearch = u"بسم الله abc d"_s;
    rows[2].searchBasmalaPrefix = 9;  // "بسم الله " is dropped
    fixture.add(rows);
    auto db = fixture.open();
    const QuranIndex index = await(loadQuranIndex(*db));
    // The index is read only after the database is closed, so it has to hold its own facts.
    await(db->close());

    ASSERT_EQ(index.count(), 4);
    // After the prefix, "abc d" is left: four letters, as the space does not count.
    EXPECT_EQ(index.verse(3).letters, 4);
    EXPECT_EQ(index.verse(3).surah, 2);
    EXPECT_EQ(index.verse(3).ayah, 1);
    EXPECT_EQ(index.verse(4).hizbQuarter, 4);
    const auto map1405 = indexPageMapOf(index, u"madina1405");
    ASSERT_TRUE(map1405);
    EXPECT_EQ(map1405->startPageOf(4), 14);
    const auto shamarly = indexPageMapOf(index, u"shamarly");
    ASSERT_TRUE(shamarly);
    EXPECT_EQ(shamarly->endPageOf(2), 21);
    EXPECT_EQ(shamarly->pagesOf(1, 2), (QList<int>{20, 21}));
    // The four verses fill pages 1 and 2 completely, so they weigh 2 together.
    EXPECT_NEAR(index.weightOf(1, 4), 2.0, 1e-12);
}

TEST(QuranIndexLoaderTest, AHafsColumnWithAnEmptyPageGivesNoMap) {
    QTemporaryDir dir;
    testing::ContentFixture fixture(dir.filePath(u"content.db"_s));
    fixture.add(testing::fixtureSurah(1, 3));
    QList<AyahRow> rows;
    for (int id = 1; id <= 3; ++id) rows.append(testing::fixtureAyah(id, 1, id, 1));
    // One verse without a page is enough to lose the whole madina1405 map; the shamarly column is
    // untouched and still gives one.
    rows[1].page1405 = 0;
    fixture.add(rows);
    auto db = fixture.open();
    const QuranIndex index = await(loadQuranIndex(*db));
    await(db->close());
    EXPECT_FALSE(indexPageMapOf(index, u"madina1405"));
    EXPECT_TRUE(indexPageMapOf(index, u"shamarly"));
}

TEST(QuranIndexTest, LettersOfAVerse) {
    struct Case {
        QString text;
        qint64 prefix;
        int letters;
    };
    // A prefix of 3 drops "ab " and leaves 2 letters, and 5 drops the whole text. A prefix of 6
    // exceeds the length of 5 and is ignored, so all 4 letters count. Thin space, tab and newline
    // are left out like a plain space.
    for (const Case& c : {Case{u"ab cd"_s, 0, 4}, Case{u"ab cd"_s, 3, 2}, Case{u"ab cd"_s, 5, 0},
                          Case{u"ab cd"_s, 6, 4}, Case{u"ab\u2009c\td\n"_s, 0, 4}, Case{u""_s, 0, 0}}) {
        EXPECT_EQ(verseLetters(c.text, c.prefix), c.letters) << c.text.toStdString() << " " << c.prefix;
    }
}

TEST(QuranIndexTest, BuildingFromFacts) {
    // Two pages; page 2's verses have no letters and share it equally.
    const QuranIndex index =
        QuranIndex::fromFacts({fact(3, 2, 1, 2, 0, 2, 5), fact(1, 1, 1, 1, 30), fact(2, 1, 2, 1, 10),
                               fact(4, 2, 2, 2, 0, 2, 6), fact(5, 2, 3, 2, 0, 2, 9)});
    EXPECT_EQ(index.verse(1).letters, 30);  // sorted by id
    EXPECT_DOUBLE_EQ(index.weightOf(1, 1), 0.75);
    EXPECT_DOUBLE_EQ(index.weightOf(2, 2), 0.25);
    for (int id = 3; id <= 5; ++id) EXPECT_DOUBLE_EQ(index.weightOf(id, id), 1.0 / 3.0);
    EXPECT_EQ(index.surahEnds(), (QList<int>{2, 5}));
    EXPECT_EQ(index.juzEnds(), (QList<int>{2, 5}));
    // Verses 1 and 2 share quarter 1 and end it at id 2; quarters 5, 6 and 9 hold one verse each.
    // Quarters without verses add no end.
    EXPECT_EQ(index.quarterEnds(), (QList<int>{2, 3, 4, 5}));
    EXPECT_EQ(index.hizbEnds(), (QList<int>{2, 4, 5}));  // quarters 1..4 are hizb 0, 5..8 hizb 1, 9 hizb 2
    EXPECT_EQ(index.ayahCount(2), 3);

    // A gap at 3, a list that does not start at 1, and a duplicate are all refused with the same
    // message.
    for (const QList<int>& ids : {QList<int>{1, 2, 4}, QList<int>{2, 3}, QList<int>{1, 1}}) {
        QList<AyahFacts> facts;
        for (int id : ids) facts.append(fact(id, 1, id, 1, 1));
        try {
            QuranIndex::fromFacts(facts);
            ADD_FAILURE() << "built";
        } catch (const ArgumentError& e) {
            EXPECT_EQ(e.message(), u"verse ids must run 1..n without gaps"_s);
        }
    }
    // No facts at all are valid and give an index without verses.
    EXPECT_EQ(QuranIndex::fromFacts({}).count(), 0);
}

TEST(EditionPageMapTest, VersesRunningOverPages) {
    // The first list holds start pages and the second end pages: verse 2 starts on page 1 and ends
    // on page 2.
    const EditionPageMap map({1, 1, 2}, QList<int>{1, 2, 2});
    EXPECT_EQ(map.pagesWithText(), (QList<int>{1, 2}));
    // A verse counts for the page it ends on, so page 1 ends with verse 1 although verse 2 starts
    // there too.
    EXPECT_EQ(map.pageEnds(), (QList<int>{1, 3}));
    EXPECT_EQ(map.pagesOf(2, 2), (QList<int>{1, 2}));
    // A reversed range has no pages.
    EXPECT_EQ(map.pagesOf(3, 2), QList<int>{});
    EXPECT_EQ(map.pageVerseSpan(2), (IdRange{2, 3}));
    EXPECT_EQ(map.pageEndSpan(2), (IdRange{2, 3}));
    EXPECT_EQ(map.pageEndSpan(1), (IdRange{1, 1}));
    EXPECT_FALSE(map.pageVerseSpan(3));
    // Pages without text between two verses are not listed.
    EXPECT_EQ(EditionPageMap({1, 4}).pagesOf(1, 2), (QList<int>{1, 4}));
    try {
        EditionPageMap({1, 2}, QList<int>{1});
        ADD_FAILURE() << "built";
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.message(), u"start and end pages differ in length"_s);
    }
}

// A small Hafs table: surah 1 with 7 verses, surah 2 with 10.
QuranIndex smallIndexQuranIndex() {
    QList<AyahFacts> facts;
    for (int a = 1; a <= 7; ++a) facts.append(fact(a, 1, a, 1, 10));
    // Surah 2 gets ids 8 to 17. Its pages follow 2 + a / 4 in whole numbers: verses 1 to 3 on page
    // 2, 4 to 7 on page 3, 8 to 10 on page 4.
    for (int a = 1; a <= 10; ++a) facts.append(fact(7 + a, 2, a, 2 + a / 4, 10));
    return QuranIndex::fromFacts(facts);
}

TEST(RiwayaPageMapTest, PagesFollowTheRiwayaVerses) {
    const QuranIndex index = smallIndexQuranIndex();
    RiwayaFactList facts;
    // Surah 1: the riwaya joins Hafs 1:1-2 into its verse 1 (page 1) and the rest one to one on 2.
    facts.verses.append({1, 1, 1, 1, 2});
    // The values are surah, riwaya verse, page, and first and last Hafs verse. For a = 3 this is
    // riwaya verse 1:2 on page 2, covering Hafs 1:3.
    for (int a = 3; a <= 7; ++a) facts.verses.append({1, a - 1, 2, a, a});
    // Surah 2: verse 1 covers Hafs 2:1; riwaya verse 2 (page 5) covers nothing; verse 3 covers
    // 2:4-10 and its outline runs from page 4 to page 6. Hafs 2:2-3 are covered by none.
    facts.verses.append({2, 1, 3, 1, 1});
    facts.verses.append({2, 2, 5, 0, 0});
    facts.verses.append({2, 3, 4, 4, 10});
    // Page 6 is listed before page 4, so the expected span 4..6 does not depend on the order of
    // the outlines.
    facts.pageOutlines = {{6, 2, 3}, {4, 2, 3}, {9, 3, 1}};  // the last key is unknown: ignored
    facts.hafsToRiwaya = {{{2, 4}, {2, 3}}};

    const EditionPageMap map = riwayaPageMap(facts, index);
    ASSERT_EQ(map.count(), 17);
    EXPECT_EQ(map.startPageOf(1), 1);
    EXPECT_EQ(map.startPageOf(2), 1);
    EXPECT_EQ(map.startPageOf(3), 2);
    EXPECT_EQ(map.startPageOf(8), 3);
    // 2:2 and 2:3 find 2:4 within the next three verses and take riwaya verse 3's pages 4..6.
    EXPECT_EQ(map.startPageOf(9), 4);
    EXPECT_EQ(map.endPageOf(9), 6);
    // Id 17 is 2:10, the last verse covered by riwaya verse 3, and gets the same pages as the rest
    // of it.
    EXPECT_EQ(map.startPageOf(17), 4);
    EXPECT_EQ(map.endPageOf(17), 6);
    EXPECT_EQ(map.pageEnds().last(), 17);
}

TEST(RiwayaPageMapTest, GapsAreNeverPlacedBeforeThePreviousVerse) {
    const QuranIndex index = smallIndexQuranIndex();
    RiwayaFactList facts;
    for (int a = 1; a <= 7; ++a) facts.verses.append({1, a, 1, a, a});
    // Surah 2: only Hafs 2:1 (page 8) and 2:9-10 (page 10) are covered; 2:2..2:8 are not, and
    // nothing near them is, so they fall back to riwaya verse 2:1 on page 8 (not before it).
    facts.verses.append({2, 1, 8, 1, 1});
    facts.verses.append({2, 2, 10, 9, 10});
    // A covered verse whose page lies before its predecessor's is moved up as well.
    facts.verses.append({2, 3, 2, 8, 8});
    const EditionPageMap map = riwayaPageMap(facts, index);
    int previous = 0;
    // Start pages must not go down from one id to the next, and a verse must not end before it
    // starts.
    for (int id = 1; id <= index.count(); ++id) {
        EXPECT_GE(map.startPageOf(id), previous) << id;
        EXPECT_GE(map.endPageOf(id), map.startPageOf(id)) << id;
        previous = map.startPageOf(id);
    }
    EXPECT_EQ(map.startPageOf(9), 8);
    // Id 15 is 2:8. Its own fact says page 2, but the verse before it is already on page 8, so it
    // is raised to 8. Id 16 is 2:9 and keeps its page 10.
    EXPECT_EQ(map.startPageOf(15), 8);
    EXPECT_EQ(map.startPageOf(16), 10);

    // Verses the riwaya data says nothing about take the running page.
    const EditionPageMap none = riwayaPageMap(RiwayaFactList{}, index);
    for (int id = 1; id <= index.count(); ++id) EXPECT_EQ(none.startPageOf(id), 1);
}

}  // namespace
}  // namespace norvex
