/*
 * Checks the page frame data (surah banners, basmala lines, quarter marks, juz and hizb,
 * catchword) that hafsFrameInfo, riwayaFrameInfo and shamarlyFrameInfo work out from rows built by
 * hand. The helpers build a page with its surah list and basmala, and each test then adds verses,
 * line positions and the start of the next page. Lines in the results count from 0. Much of what
 * is tested depends on the neighbouring page: a banner can stand at the foot of the page before
 * its surah, and the catchword comes from the next page's first verse.
 */
#include "features/mushaf/data/frame_info.h"

#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/riwaya_pack.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

using testing::fixtureAyah;
using testing::fixtureSurah;

const QString kBasmala = QStringLiteral(u"بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ");

// Surah s sits at index s - 1, so the tests read surahRows()[3] for surah 4. The full 114 rows are
// needed because the tests use surahs up to 9 and check that 0 and 115 fall outside the list.
QList<SurahRow> surahRows() {
    QList<SurahRow> rows;
    for (qint64 s = 1; s <= 114; ++s) rows.append(fixtureSurah(s, 10));
    return rows;
}

// The id is unique while verse numbers stay below 1000: 4:1 becomes 4001 and 3:200 becomes 3200.
// An empty text leaves the fixture's own display text in place.
AyahRow verseFrameInfo(qint64 surah, qint64 number, QString text = {}) {
    AyahRow row = fixtureAyah(surah * 1000 + number, surah, number, 1);
    // The juz is set apart from the quarter: with eight quarters to a juz, quarter 9 would fall in
    // juz 2. An expected juz of 3 therefore shows that the row's own field is used.
    row.juz = 3;
    // Four quarters make a hizb, so (9 - 1) / 4 + 1 = 3.
    row.hizbQuarter = 9;  // hizb 3
    if (!text.isEmpty()) row.displayText = text;
    return row;
}

// The outline of one line of the madina1441 grid.
AyahPolygonRow outline(qint64 page, qint64 surah, qint64 number, int line) {
    const double top = 8.3 + line * 35.75;
    // Each arg call fills both places of its marker, which gives the four corners of a rectangle:
    // the top edge first, then the bottom edge backwards.
    return AyahPolygonRow{page,         surah,
                          number,       QStringLiteral("100,%1 900,%1 900,%2 100,%2").arg(top).arg(top + 30),
                          std::nullopt, std::nullopt};
}

// The edition keeps its default here, and no verses are set. A test must add verses before it
// dereferences the result, since a page without verses yields nullopt.
HafsFrameInputs hafsPage(qint64 page) {
    HafsFrameInputs in;
    in.page = page;
    in.basmala = kBasmala;
    in.surahs = surahRows();
    return in;
}

TEST(FrameInfoTest, HafsBannersQuarterMarksAndCatchwords) {
    // A surah opened mid-page: bannered two lines above its verse 1, basmala on the line below.
    HafsFrameInputs mid = hafsPage(50);
    mid.verses = {verseFrameInfo(3, 199), verseFrameInfo(3, 200), verseFrameInfo(4, 1), verseFrameInfo(4, 2)};
    mid.polygons = {outline(50, 3, 199, 0), outline(50, 3, 200, 2), outline(50, 4, 1, 7), outline(50, 4, 2, 8)};
    mid.quarterStarts = {verseFrameInfo(4, 1)};
    mid.nextVerses = {verseFrameInfo(4, 3, QStringLiteral(u"۞ يَٰٓأَيُّهَا ٱلنَّاسُ ٣"))};
    const FrameInfo info = *hafsFrameInfo(mid);
    ASSERT_EQ(info.banners.size(), 1);
    EXPECT_EQ(info.banners[0].line, 5);
    EXPECT_EQ(info.banners[0].surah, 4);
    EXPECT_EQ(info.banners[0].nameAr, surahRows()[3].nameAr);
    EXPECT_EQ(info.banners[0].revealedAfter, surahRows()[2].nameAr);
    EXPECT_EQ(info.basmalaLines, QSet<qint64>{6});
    // The mark holds the quarter, then the surah and verse that open it.
    EXPECT_EQ(info.quarterMarks, (QList<QuarterMark>{{9, 4, 1}}));
    EXPECT_EQ(info.juz, 3);
    EXPECT_EQ(info.hizb, 3);
    EXPECT_EQ(info.quarter, 9);
    EXPECT_EQ(info.catchword, QStringLiteral(u"يَٰٓأَيُّهَا"));  // the sign U+06DE is skipped

    // Surah 9 gets its banner one line above verse 1 and no basmala line.
    HafsFrameInputs nine = hafsPage(187);
    nine.verses = {verseFrameInfo(8, 75), verseFrameInfo(9, 1)};
    // With no basmala to make room for, the banner moves down by one: 7 - 1 = 6.
    nine.polygons = {outline(187, 8, 75, 0), outline(187, 9, 1, 7)};
    EXPECT_EQ(hafsFrameInfo(nine)->banners[0].line, 6);
    EXPECT_TRUE(hafsFrameInfo(nine)->basmalaLines.isEmpty());

    // A surah at the top with verse 1 on line 1: no banner here (the previous page has it).
    HafsFrameInputs top = hafsPage(51);
    top.verses = {verseFrameInfo(5, 1)};
    top.polygons = {outline(51, 5, 1, 1)};
    EXPECT_TRUE(hafsFrameInfo(top)->banners.isEmpty());
}

TEST(FrameInfoTest, BannerAtTheFootForTheNextPage) {
    struct Case {
        const char* what;
        qint64 surah;
        int nextLine;
        std::optional<qint64> bannerLine;
        QSet<qint64> basmalaLines;
    };
    for (const Case& c : std::vector<Case>{
             {"verse 1 on line 0 of the next page", 5, 0, 13, {14}},
             {"verse 1 on line 1: line 14 and a basmala line 15", 5, 1, 14, {15}},
             {"verse 1 on line 2: the next page has the banner", 5, 2, std::nullopt, {}},
             {"surah 9 on line 0", 9, 0, 14, {}},
             {"surah 9 on line 1", 9, 1, std::nullopt, {}},
         }) {
        SCOPED_TRACE(c.what);
        HafsFrameInputs in = hafsPage(100);
        in.verses = {verseFrameInfo(c.surah - 1, 20)};
        // The page's own verse is not a verse 1, so a banner found here can only come from the
        // next page's rows.
        in.polygons = {outline(100, c.surah - 1, 20, 0)};
        in.nextVerses = {verseFrameInfo(c.surah, 1)};
        in.nextPolygons = {outline(101, c.surah, 1, c.nextLine)};
        const FrameInfo info = *hafsFrameInfo(in);
        if (c.bannerLine) {
            // This must be an ASSERT, as the next lines index the list.
            ASSERT_EQ(info.banners.size(), 1);
            EXPECT_EQ(info.banners[0].line, *c.bannerLine);
            EXPECT_EQ(info.banners[0].surah, c.surah);
        } else {
            EXPECT_TRUE(info.banners.isEmpty());
        }
        EXPECT_EQ(info.basmalaLines, c.basmalaLines);
    }
}

// No outlines are given in these cases, so the catchword has to come from the verse rows, the
// basmala and the page number alone.
TEST(FrameInfoTest, HafsCatchwords) {
    struct Case {
        const char* what;
        // The page 604 case still has a next verse, so its missing catchword follows from the page
        // number and not from a lack of rows.
        qint64 page;
        QList<AyahRow> next;
        // The optional keeps "no catchword" apart from an empty one.
        std::optional<QString> catchword;
    };
    const AyahRow opening = verseFrameInfo(9, 1, QStringLiteral(u"بَرَآءَةٌ مِّنَ ٱللَّهِ ١"));
    for (const Case& c : std::vector<Case>{
             {"two basmala words before a surah", 100, {verseFrameInfo(5, 1)}, QStringLiteral(u"بِسْمِ ٱللَّهِ")},
             {"the first word before surah 9", 100, {opening}, QStringLiteral(u"بَرَآءَةٌ")},
             {"a verse that is not verse 1",
              100,
              {verseFrameInfo(5, 7)},
              fixtureAyah(5007, 5, 7, 1).displayWords().first()},
             {"none on page 604", 604, {verseFrameInfo(5, 1)}, std::nullopt},
             {"none without a next page", 100, {}, std::nullopt},
         }) {
        SCOPED_TRACE(c.what);
        HafsFrameInputs in = hafsPage(c.page);
        in.verses = {verseFrameInfo(4, 20)};
        in.nextVerses = c.next;
        EXPECT_EQ(hafsFrameInfo(in)->catchword, c.catchword);
    }
}

TEST(FrameInfoTest, OpeningPagesHaveNoBannersOrMarks) {
    for (qint64 page : {1, 2}) {
        SCOPED_TRACE(page);
        HafsFrameInputs in = hafsPage(page);
        in.verses = {verseFrameInfo(page, 1), verseFrameInfo(page, 2)};
        in.polygons = {outline(page, page, 1, 7), outline(page, page, 2, 9)};
        in.quarterStarts = {verseFrameInfo(page, 1)};
        in.nextVerses = {verseFrameInfo(2, page == 1 ? 1 : 6)};
        in.nextPolygons = {outline(page + 1, 2, 1, 0)};
        const FrameInfo info = *hafsFrameInfo(in);
        EXPECT_TRUE(info.banners.isEmpty());
        EXPECT_TRUE(info.quarterMarks.isEmpty());
        // Page 1 holds surah 1 and page 2 holds surah 2 here, so the page number doubles as the
        // surah number.
        EXPECT_EQ(info.surahName, surahRows()[page - 1].nameAr);
        EXPECT_EQ(info.juz, 3);
        EXPECT_TRUE(info.catchword.has_value());
    }
    EXPECT_EQ(hafsFrameInfo(hafsPage(5)), std::nullopt);  // a page without verses
}

TEST(FrameInfoTest, The1405EditionTakesLinesFromGlyphs) {
    HafsFrameInputs in = hafsPage(60);
    in.edition = MushafEdition::madina1405;
    in.verses = {verseFrameInfo(3, 200), verseFrameInfo(4, 1)};
    in.glyphs = {GlyphRow{1, 60, 9, 4, 1, 1, 0, 50, 0, 10}, GlyphRow{2, 60, 8, 4, 1, 2, 0, 50, 0, 10}};
    in.quarterStarts = {verseFrameInfo(4, 1), verseFrameInfo(3, 200)};
    const FrameInfo info = *hafsFrameInfo(in);
    ASSERT_EQ(info.banners.size(), 1);
    EXPECT_EQ(info.banners[0].line, 5);      // smallest line 8, counted from 0: 7, minus 2
    EXPECT_EQ(info.quarterMarks.size(), 1);  // 3:200 has no line: no glyphs
    in.glyphs.clear();                       // no glyph database: no banners, no marks, the rest stays
    const FrameInfo bare = *hafsFrameInfo(in);
    EXPECT_TRUE(bare.banners.isEmpty());
    EXPECT_TRUE(bare.quarterMarks.isEmpty());
    EXPECT_EQ(bare.hizb, 3);
}

TEST(FrameInfoTest, BadOutlinesAndSurahsFail) {
    HafsFrameInputs in = hafsPage(50);
    in.verses = {verseFrameInfo(4, 1)};
    // The outline text has a path letter but no coordinates, so no line can be read from it and
    // the call must throw instead of leaving the banner out.
    in.polygons = {AyahPolygonRow{50, 4, 1, "Z", std::nullopt, std::nullopt}};
    EXPECT_THROW(hafsFrameInfo(in), FormatError);
    EXPECT_THROW(surahBanner(surahRows(), 115, 0, 1), RangeError);
    EXPECT_THROW(surahBanner(surahRows(), 0, 0, 1), RangeError);
}

TEST(FrameInfoTest, RiwayaPages) {
    testing::RiwayaPackFixture pack;
    RiwayaData data = RiwayaData::fromDocuments(dumpJson(pack.riwaya, false), std::nullopt);
    // Page 3 holds the outline of 3:1 on line 4, but verse 3:2 stands on page 4: no banner.
    FrameInfo page3 = *riwayaFrameInfo(data, 3, surahRows());
    EXPECT_TRUE(page3.banners.isEmpty());
    EXPECT_EQ(page3.hizb, std::nullopt);
    EXPECT_EQ(page3.quarter, std::nullopt);
    EXPECT_EQ(page3.catchword, QStringLiteral(u"ٱللَّهُ"));  // the next page begins with 3:2
    // With 3:2 on page 3 the banner stands two lines above 3:1, with the riwaya's own count.
    pack.riwaya["verses"][14][2] = 3;
    // The data was parsed from a dump of the JSON, so a change to the pack shows only after the
    // document is dumped and parsed again.
    data = RiwayaData::fromDocuments(dumpJson(pack.riwaya, false), std::nullopt);
    page3 = *riwayaFrameInfo(data, 3, surahRows());
    ASSERT_EQ(page3.banners.size(), 1);
    EXPECT_EQ(page3.banners[0].line, 2);
    EXPECT_EQ(page3.banners[0].ayahCount, 10);
    EXPECT_EQ(page3.basmalaLines, QSet<qint64>{3});

    // Next page opens a surah: no catchword in a riwaya edition; else its first word.
    EXPECT_EQ(riwayaFrameInfo(data, 1, surahRows())->catchword, std::nullopt);
    EXPECT_EQ(riwayaFrameInfo(data, 2, surahRows())->catchword, QStringLiteral(u"وَٱلَّذِينَ"));
    EXPECT_EQ(riwayaFrameInfo(data, 9, surahRows()), std::nullopt);
}

// A Shamarly page brings its header and basmala lines as rows of their own, where the Hafs pages
// derive them from the line of verse 1.
ShamarlyFrameInputs shamarlyPage(qint64 page) {
    ShamarlyFrameInputs in;
    in.page = page;
    in.basmala = kBasmala;
    in.surahs = surahRows();
    in.verses = {verseFrameInfo(2, 10)};
    in.lines = {ShamarlyLineRow{page, 0, "header", 3, 0, 10}, ShamarlyLineRow{page, 2, "basmala", 3, 20, 30}};
    in.verseBoxes = {ShamarlyVerseBoxRow{2, 10, 0, page, 5, 0, 0, 1, 1}};
    in.headers = {ShamarlyHeaderRow{3, page, 0, 0, 0, 1, 1}};
    // Verse 2:99 has no box on the page, so it must yield no mark; only 2:10 is expected below.
    in.quarterStarts = {verseFrameInfo(2, 10), verseFrameInfo(2, 99)};
    return in;
}

TEST(FrameInfoTest, ShamarlyPages) {
    ShamarlyFrameInputs in = shamarlyPage(30);
    AyahRow runsOn = verseFrameInfo(2, 11, QStringLiteral(u"و1 و2 و3 و4 و5 و6 و7 و8 و9 ١١"));
    // The verse starts on page 30 and ends on page 31, so its first word is not the catchword.
    runsOn.pageShamarly = 30;
    runsOn.pageShamarlyEnd = 31;
    in.nextVerses = {runsOn};
    in.nextLines = {ShamarlyLineRow{31, 0, "text", std::nullopt, 0, 10}};
    in.catchwordRow = ShamarlyCatchwordRow{30, 1, 2, 3, 4, 1, ""};
    // Pairs of word number and page. Words 1 to 5 stand on page 30 and word 6 is the first on page
    // 31, which makes it the catchword.
    in.nextWordPages = {{1, 30}, {2, 30}, {3, 30}, {4, 30}, {5, 30}, {6, 31}, {7, 31}, {8, 31}, {9, 31}};
    FrameInfo info = *shamarlyFrameInfo(in);
    EXPECT_EQ(info.catchword, QStringLiteral(u"و6"));
    EXPECT_TRUE(info.catchwordBox);
    ASSERT_EQ(info.banners.size(), 1);
    EXPECT_EQ(info.banners[0].lines, 2);
    EXPECT_EQ(info.quarterMarks, (QList<QuarterMark>{{9, 2, 10}}));
    EXPECT_EQ(info.basmalaLines, QSet<qint64>{2});

    // A next page that opens with a basmala line: two basmala words; surah 9: its first word.
    AyahRow opens = verseFrameInfo(3, 1, QStringLiteral(u"الٓمٓ ١"));
    opens.pageShamarly = 31;
    in.nextVerses = {opens};
    in.nextLines = {ShamarlyLineRow{31, 0, "header", 3, 0, 10}};
    info = *shamarlyFrameInfo(in);
    EXPECT_EQ(info.catchword, QStringLiteral(u"بِسْمِ ٱللَّهِ"));
    // The catchword row from the first part is still in the inputs, yet no box may be reported for
    // a catchword made of basmala words.
    EXPECT_FALSE(info.catchwordBox);
    // Only the verse row changes; the header line still names surah 3. The choice between basmala
    // and first word therefore follows the verse's surah.
    in.nextVerses[0].surah = 9;
    EXPECT_EQ(shamarlyFrameInfo(in)->catchword, QStringLiteral(u"الٓمٓ"));

    for (qint64 page : {1, 3}) {  // the opening pages: no banners or marks
        // The same helper page gives a banner and a mark as page 30, so their absence here is due
        // to the page number alone.
        const FrameInfo opening = *shamarlyFrameInfo(shamarlyPage(page));
        EXPECT_TRUE(opening.banners.isEmpty());
        EXPECT_TRUE(opening.quarterMarks.isEmpty());
    }
    ShamarlyFrameInputs last = shamarlyPage(522);
    // A next verse is supplied on purpose: page 522 must have no catchword even so.
    last.nextVerses = {opens};
    EXPECT_EQ(shamarlyFrameInfo(last)->catchword, std::nullopt);
}

}  // namespace
}  // namespace norvex
