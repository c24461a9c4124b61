#include "features/mushaf/data/riwaya_data.h"

#include "core/archive/test_archive_writer.h"
#include "features/khatma/domain/interval_set.h"
#include "features/khatma/domain/quran_index.h"
#include "fixtures/mushaf/riwaya_pack.h"
#include "fixtures/mushaf/settle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace norvex {
namespace {

using testing::RiwayaPackFixture;

RiwayaData loadFixture(const RiwayaPackFixture& pack) {
    QTemporaryDir dir;
    pack.writeTo(dir.path());
    return *testing::settle(RiwayaData::load(dir.path()));
}

TEST(RiwayaDataTest, LoadsDocumentsAndIndexes) {
    const RiwayaData d = loadFixture(RiwayaPackFixture());
    EXPECT_EQ(d.id, "warsh-test");
    EXPECT_EQ(d.pages, 4);
    EXPECT_DOUBLE_EQ(d.firstCentre, 20.0);
    EXPECT_DOUBLE_EQ(d.pitch, 40.0);
    EXPECT_EQ(d.surahAyahCounts.size(), 114);
    EXPECT_EQ(d.surahAyahCounts[0], 7);
    EXPECT_EQ(d.verses.size(), 15);

    // The opening entries: page 2 uses entry 1, every other page entry 0.
    EXPECT_EQ(d.openingFrameOf(2), QRectF(QPointF(10, 20), QPointF(30, 40)));
    EXPECT_EQ(d.openingTextOf(2), QRectF(QPointF(50, 60), QPointF(70, 80)));
    EXPECT_EQ(d.openingFrameOf(3), QRectF(QPointF(1, 2), QPointF(3, 4)));
    EXPECT_EQ(d.openingFrameOf(1), QRectF(QPointF(1, 2), QPointF(3, 4)));

    // Lines: cuts as reals with the overflow entries of the same page; a page only in
    // "overflow" gets no lines.
    EXPECT_EQ(d.linesOfPage(1), (RiwayaPageLines{{40.0, 80.5}, {{2, "M 1 2 L 3 4 Z"}}}));
    EXPECT_EQ(d.linesOfPage(2), RiwayaPageLines());
    EXPECT_EQ(d.linesOfPage(3).cuts, QList<double>{1.0});

    const QList<AyahPolygonRow> page3 = d.polygonsOfPage(3);
    ASSERT_EQ(page3.size(), 3);
    EXPECT_EQ(page3[2].surah, 3);
    EXPECT_EQ(page3[0].markerX, 50.5);
    EXPECT_EQ(page3[0].markerY, std::nullopt);
    EXPECT_TRUE(d.polygonsOfPage(9).isEmpty());
    EXPECT_TRUE(d.riwayaVersesOfPage(9).isEmpty());
}

TEST(RiwayaDataTest, HafsCorrespondence) {
    const RiwayaData d = loadFixture(RiwayaPackFixture());
    // A verse without a Hafs counterpart.
    EXPECT_TRUE(d.hafsVersesOf(2, 4).isEmpty());
    EXPECT_EQ(d.hafsVersesOf(3, 2), (QList<VerseKey>{{3, 2}, {3, 3}}));
    EXPECT_TRUE(d.hafsVersesOf(99, 1).isEmpty());
    // Two riwaya verses on one Hafs verse: the first is kept, both are counted.
    EXPECT_EQ(d.hafsCoverCount({1, 7}), 2);
    EXPECT_EQ(d.pageOfVerse(1, 7), (VerseKey{1, 6}));

    struct Case {
        const char* what;
        VerseKey hafs;
        VerseKey riwaya;
    };
    for (const Case& c : std::vector<Case>{
             {"covered", {1, 3}, {1, 2}},
             {"uncovered: the next covered Hafs verse", {1, 1}, {1, 1}},
             {"range start", {3, 2}, {3, 2}},
             {"range end", {3, 3}, {3, 2}},
             {"nothing within three: verse 1 of the surah", {2, 40}, {2, 1}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(d.pageOfVerse(c.hafs.surah, c.hafs.ayah), c.riwaya);
    }
    EXPECT_EQ(d.pageOf(1, 3), 1);
    EXPECT_EQ(d.pageOf(3, 2), 4);
    EXPECT_EQ(d.pageOf(50, 1), 1);  // not in the data

    EXPECT_TRUE(d.isVerseOnPage(1, 1, 1));
    EXPECT_TRUE(d.isVerseOnPage(3, 1, 3));
    EXPECT_FALSE(d.isVerseOnPage(3, 2, 3));
    EXPECT_TRUE(d.isVerseOnPage(3, 3, 4));
    EXPECT_EQ(d.versesOnPage(3), (QSet<VerseKey>{{2, 5}, {2, 6}, {3, 1}}));
}

TEST(RiwayaDataTest, RowsOfAPageCarryRiwayaNumbersAndListPositions) {
    const RiwayaData d = loadFixture(RiwayaPackFixture());
    const QList<AyahRow> rows = d.ayahRowsOfPage(2);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0].id, 8);
    EXPECT_EQ(rows[3].id, 11);
    EXPECT_EQ(rows[3].number, 4);
    EXPECT_EQ(rows[3].displayText, d.verses[10].text);
    EXPECT_EQ(rows[3].page, 2);
    EXPECT_EQ(rows[3].hizbQuarter, 0);
    EXPECT_EQ(rows[3].sajda, std::nullopt);
}

TEST(RiwayaDataTest, WordsOfAVerseText) {
    struct Case {
        const char* what;
        QString text;
        QStringList words;
    };
    for (const Case& c : std::vector<Case>{
             {"verse number glyph as its own piece",
              QStringLiteral(u"بِسْمِ ٱللَّهِ ﰀ"),
              {QStringLiteral(u"بِسْمِ"), QStringLiteral(u"ٱللَّهِ")}},
             {"glyphs glued to the last word",
              QStringLiteral(u"كلمة أخرىﰀﰁ"),
              {QStringLiteral(u"كلمة"), QStringLiteral(u"أخرى")}},
             {"sign U+06DE dropped", QStringLiteral(u"۞ كلمة ﰀ"), {QStringLiteral(u"كلمة")}},
             {"Arabic-Indic digits as the number", QStringLiteral(u"كلمة ١٢"), {QStringLiteral(u"كلمة")}},
             {"no-break spaces and runs of them",
              QStringLiteral(u"أ\u00A0\u00A0ب ج"),
              {QStringLiteral(u"أ"), QStringLiteral(u"ب"), QStringLiteral(u"ج")}},
             {"only spaces", QStringLiteral(u" \u00A0 "), {}},
             {"empty", QString(), {}},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RiwayaData::wordsOf(c.text), c.words);
    }
}

TEST(RiwayaDataTest, WordBoxesFromTheWordsDocument) {
    const RiwayaData d = loadFixture(RiwayaPackFixture());
    const WordBoxes page1 = d.wordBoxesOfPage(1);
    EXPECT_EQ(page1.size(), 13);  // 4 + 2 + 3 + 4; 1:5 is off by one and gets none
    EXPECT_FALSE(page1.contains({1, 5, 1}));
    ASSERT_TRUE(page1.find({1, 1, 2}));
    EXPECT_EQ(*page1.find({1, 1, 2}), QList<QRectF>{QRectF(QPointF(700, 10), QPointF(790, 18))});
    EXPECT_EQ(d.wordBoxesOfPage(2).size(), 7);
    EXPECT_TRUE(d.wordBoxesOfPage(4).isEmpty());

    RiwayaPackFixture noWords;
    noWords.words.reset();
    EXPECT_TRUE(loadFixture(noWords).wordBoxesByPage.isEmpty());
    RiwayaPackFixture otherFormat;
    (*otherFormat.words)["format"] = 2;
    EXPECT_TRUE(loadFixture(otherFormat).wordBoxesByPage.isEmpty());
}

TEST(RiwayaDataTest, HafsWordOfARiwayaWord) {
    const RiwayaData d = loadFixture(RiwayaPackFixture());
    const QStringList hafs12 = {QStringLiteral(u"ٱلْحَمْدُ"), QStringLiteral(u"لله"), QStringLiteral(u"رَبِّ"),
                                QStringLiteral(u"ٱلْعَٰلَمِينَ")};
    EXPECT_EQ(d.hafsWordOf(1, 1, 2, hafs12), (WordKey{1, 2, 2}));  // letters agree, marks differ
    EXPECT_EQ(d.hafsWordOf(1, 1, 0, hafs12), std::nullopt);
    EXPECT_EQ(d.hafsWordOf(1, 1, 5, hafs12), std::nullopt);
    EXPECT_EQ(
        d.hafsWordOf(1, 1, 3, {QStringLiteral(u"أ"), QStringLiteral(u"ب"), QStringLiteral(u"ج"), QStringLiteral(u"د")}),
        std::nullopt);                                                 // other letters
    EXPECT_EQ(d.hafsWordOf(1, 1, 1, hafs12.mid(0, 3)), std::nullopt);  // counts differ
    const QStringList words17 = RiwayaData::wordsOf(d.verse(1, 7)->text);
    EXPECT_EQ(d.hafsWordOf(1, 7, 1, words17), std::nullopt);                    // Hafs 1:7 is shared by 1:6 and 1:7
    EXPECT_EQ(d.hafsWordOf(3, 2, 1, {QStringLiteral(u"ٱللَّهُ")}), std::nullopt);  // two Hafs verses
    EXPECT_EQ(d.hafsWordOf(2, 4, 1, {QStringLiteral(u"وَيُقِيمُونَ"), QStringLiteral(u"ٱلصَّلَوٰةَ")}),
              std::nullopt);  // no counterpart
}

TEST(RiwayaDataTest, MalformedDocumentsFailTheLoad) {
    struct Case {
        const char* what;
        std::function<void(RiwayaPackFixture&)> damage;
    };
    const std::vector<Case> cases = {
        {"a surah given as a real", [](auto& p) { p.riwaya["verses"][0][0] = 1.0; }},
        {"a whole real as the page count", [](auto& p) { p.riwaya["pages"] = 4.0; }},
        {"a non-integer key in cuts", [](auto& p) { p.riwaya["cuts"]["1.5"] = Json::array({1}); }},
        {"a word as a key in cuts", [](auto& p) { p.riwaya["cuts"]["x"] = Json::array({1}); }},
        {"a cut that is not a number", [](auto& p) { p.riwaya["cuts"]["1"][0] = "1"; }},
        {"missing id", [](auto& p) { p.riwaya.erase("id"); }},
        {"surahs without 114 entries", [](auto& p) { p.riwaya["surahs"].erase(113); }},
        {"a verse without its text", [](auto& p) { p.riwaya["verses"][2].erase(6); }},
        {"a Hafs range beyond any surah", [](auto& p) { p.riwaya["verses"][0][5] = 100000000; }},
        {"a marker that is a text", [](auto& p) { p.riwaya["polygons"][0][4] = "1"; }},
        {"an overflow line that is a real", [](auto& p) { p.riwaya["overflow"]["1"][0][0] = 2.5; }},
        {"a box that is not a list", [](auto& p) { (*p.words)["verses"][0][4][0] = 5; }},
        {"boxes that are not a list", [](auto& p) { (*p.words)["verses"][0][4] = 5; }},
        {"a box coordinate that is not a number", [](auto& p) { (*p.words)["verses"][1][4][0][1] = "x"; }},
        {"a words surah that is a real", [](auto& p) { (*p.words)["verses"][1][0] = 1.5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RiwayaPackFixture pack;
        c.damage(pack);
        EXPECT_THROW(loadFixture(pack), FormatError);
    }

    QTemporaryDir dir;
    EXPECT_THROW(RiwayaData::readFolder(dir.path()), NorvexError);  // no riwaya document
    RiwayaPackFixture().writeTo(dir.path());
    QFile words(QDir(dir.path()).filePath("words.json.xz"));
    ASSERT_TRUE(words.open(QIODevice::WriteOnly));
    words.write(testing::compressStream("not json"));
    words.close();
    EXPECT_THROW(RiwayaData::readFolder(dir.path()), FormatError);
    ASSERT_TRUE(words.open(QIODevice::WriteOnly));
    words.write("not xz at all");
    words.close();
    EXPECT_THROW(RiwayaData::readFolder(dir.path()), NorvexError);
}

TEST(RiwayaDataTest, EditionsAndFontFamilies) {
    EXPECT_FALSE(isNonHafsEdition(MushafEdition::madina1441));
    EXPECT_FALSE(isNonHafsEdition(MushafEdition::shamarly));
    EXPECT_TRUE(isNonHafsEdition(MushafEdition::qalun));
    EXPECT_EQ(riwayaOf(MushafEdition::shubah), Riwaya::shubah);
    EXPECT_EQ(editionFontFamily(Riwaya::warsh), "KFGQPC_warsh");
}

}  // namespace
}  // namespace norvex

namespace norvex {
namespace {

// Surah 1 of 7 verses (ids 1..7) and surah 2 of 10 (ids 8..17).
QuranIndex smallIndexRiwayaData() {
    QList<AyahFacts> facts;
    int id = 0;
    for (int surah : {1, 2})
        for (int ayah = 1; ayah <= (surah == 1 ? 7 : 10); ++ayah)
            facts.append(AyahFacts{.id = ++id, .surah = surah, .ayah = ayah});
    return QuranIndex::fromFacts(facts);
}

TEST(RiwayaCoverageTest, UncoveredHafsVersesGoToTheNearestCoveredOne) {
    testing::RiwayaPackFixture pack;
    // Surah 2 in the riwaya: 2:1 = Hafs 1, 2:2 = Hafs 2, 2:3 = Hafs 7, 2:4 = Hafs 8..9, 2:5 = Hafs 10.
    Json verses = Json::array();
    for (const Json& v : pack.riwaya["verses"])
        if (v[0] != 2) verses.push_back(v);
    const int hafs[5][2] = {{1, 1}, {2, 2}, {7, 7}, {8, 9}, {10, 10}};
    for (int a = 1; a <= 5; ++a) verses.push_back(Json::array({2, a, 2, 1, hafs[a - 1][0], hafs[a - 1][1], "كلمة ﰀ"}));
    pack.riwaya["verses"] = verses;
    pack.riwaya["surahs"][1][0] = 5;
    const RiwayaData d = RiwayaData::fromDocuments(dumpJson(pack.riwaya, false), std::nullopt);
    const QuranIndex index = smallIndexRiwayaData();
    // Hafs 4..6 find Hafs 7 within three; Hafs 3 (four before it) is credited to nobody.
    EXPECT_EQ(d.coverageOf(index, 2, 3), IntervalSet::range(11, 14));
    EXPECT_EQ(d.coverageOf(index, 2, 4), IntervalSet::range(15, 16));
    EXPECT_EQ(d.coverageOf(index, 2, 1), IntervalSet::range(8, 8));
    EXPECT_TRUE(d.coverageOf(index, 2, 9).isEmpty());  // not in the data
    // Surah 1: riwaya 1:1 is Hafs 2, and Hafs 1 (uncovered) finds it.
    EXPECT_EQ(d.coverageOf(index, 1, 1), IntervalSet::range(1, 2));
    EXPECT_EQ(d.coverageOf(index, 1, 7), IntervalSet::range(7, 7));
}

}  // namespace
}  // namespace norvex
