/*
 * Checks how the words of a page get their rectangles and which of those rectangles cover a divine
 * name. The first test feeds glyph rows straight into wordBoxesFromGlyphs. The provider tests set
 * up a container over a small content database and a packs folder, then switch the edition to see
 * each kind of source answer through the same pageWordBoxesProvider. The last tests recognise
 * names by their letters and pick their boxes out of a page.
 */
#include "features/mushaf/data/page_word_boxes.h"

#include "features/mushaf/data/divine_name_boxes.h"
#include "features/mushaf/domain/divine_names.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/mushaf_container.h"
#include "fixtures/mushaf/riwaya_pack.h"
#include "fixtures/mushaf/settle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

using testing::settle;

// The arguments are edges, not a width and height, so expected values can be read straight off a
// glyph's minimum and maximum.
QRectF ltrb(double l, double t, double r, double b) {
    return QRectF(QPointF(l, t), QPointF(r, b));
}

// The vertical range is fixed at 100 to 140, which is where the top and bottom of the expected
// rectangles come from. The verse is 2:5 unless another is passed.
GlyphRow boxGlyph(qint64 position, qint64 minX, qint64 maxX, qint64 surah = 2, qint64 ayah = 5) {
    return GlyphRow{position * 10 + minX, 7, 3, surah, ayah, position, minX, maxX, 100, 140};
}

// pageVerseWords runs inside a provider body; this family gives it one.
const Family<QFuture<VerseWords>, qint64> verseWordsOfPage{
    "verseWordsOfPage", [](Ref& ref, const qint64& page) { return pageVerseWords(ref, page); }};

// Gives "w1", "w2" and so on; what matters to the tests is how many words a verse has.
QStringList wordsOfCount(int n) {
    QStringList w;
    for (int i = 0; i < n; ++i) w.append(QStringLiteral("w%1").arg(i + 1));
    return w;
}

TEST(PageWordBoxesTest, GlyphPositionsBecomeWords) {
    // Positions 1..9; position 4 is narrow (two glyphs of 8 and 9 pixels), 9 is the end marker.
    QList<GlyphRow> glyphs;
    for (qint64 p = 1; p <= 9; ++p) {
        if (p == 4) {
            // Together the two glyphs span 0 to 19, yet the position still counts as narrow and
            // takes no word.
            glyphs.append(boxGlyph(4, 0, 8));
            glyphs.append(boxGlyph(4, 10, 19));
        } else {
            glyphs.append(boxGlyph(p, 0, 30));
        }
    }
    glyphs.append(boxGlyph(2, 40, 45));  // a second glyph of word 2
    // Nine positions less the narrow one and the end marker leave seven, exactly the number of
    // display words, so the verse can be matched.
    const WordBoxes boxes = wordBoxesFromGlyphs(glyphs, {{{2, 5}, wordsOfCount(7)}});
    EXPECT_EQ(boxes.size(), 7);
    // Both glyphs of position 2 are kept as separate rectangles, not joined into one from 0 to 45.
    EXPECT_EQ(*boxes.find({2, 5, 2}), (QList<QRectF>{ltrb(0, 100, 30, 140), ltrb(40, 100, 45, 140)}));
    // Word 4 is position 5, word 7 position 8.
    EXPECT_EQ(boxes.keys()[3], (WordKey{2, 5, 4}));
    // The end marker must not turn up as an eighth word.
    EXPECT_FALSE(boxes.contains({2, 5, 8}));

    // Seven display words but only six wide positions: the verse gets no boxes; others keep theirs.
    QList<GlyphRow> short6 = glyphs;
    // Without position 8 the words can use 1, 2, 3, 5, 6 and 7, one too few for seven.
    short6.removeIf([](const GlyphRow& g) { return g.position == 8; });
    // Verse 2:6 gets three positions for two words, the third being its end marker, so it matches
    // and supplies the two boxes counted below.
    for (qint64 p = 1; p <= 3; ++p) short6.append(boxGlyph(p, 0, 30, 2, 6));
    const WordBoxes some = wordBoxesFromGlyphs(short6, {{{2, 5}, wordsOfCount(7)}, {{2, 6}, wordsOfCount(2)}});
    EXPECT_FALSE(some.contains({2, 5, 1}));
    EXPECT_EQ(some.size(), 2);
    // A verse without display words is skipped.
    EXPECT_TRUE(wordBoxesFromGlyphs(glyphs, {}).isEmpty());
}

class PageWordBoxesProviderTest : public ::testing::Test {
protected:
    // The members are already constructed when this body runs, so dir can give paths although it
    // is declared further down.
    PageWordBoxesProviderTest() {
        testing::ContentFixture f(dir.filePath("content.db"));
        f.addSurahWithVerses(1, 7, 1, 1);
        f.add(WordBoxRow{1, 1, 1, 1, 123, 456, 789, 1011, 1});
        // Word 1 has 2 as its last value and word 2 has 1; the shamarly step expects a box for
        // word 1 alone.
        f.add(QList<ShamarlyWordBoxRow>{{1, 2, 1, 1, 0, 1, 2, 3, 4, 2}, {1, 2, 2, 1, 0, 5, 6, 7, 8, 1}});
        db = f.open();
        packs = dir.filePath("packs");
        container = testing::mushafContainer(db, packs);
    }
    // Changes the edition inside the living container, so a later read of the same provider and
    // page must give the boxes of the new edition.
    void useEdition(MushafEdition e) { container->read(testing::testEditionProvider).set(e); }

    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> db;
    QString packs;
    std::unique_ptr<ProviderContainer> container;
};

// One container goes through the editions in turn. The glyph database is expected to be null after
// each switch, as these editions take their boxes from elsewhere or, for madina1405, have no pack
// yet.
TEST_F(PageWordBoxesProviderTest, EveryKindOfEdition) {
    // madina1441 stores tenths of a drawing unit.
    const WordBoxes vector = settle(container->read(pageWordBoxesProvider(1)));
    ASSERT_EQ(vector.size(), 1);
    const QRectF r = vector.find({1, 1, 1})->first();
    EXPECT_DOUBLE_EQ(r.left(), 12.3);
    EXPECT_DOUBLE_EQ(r.top(), 45.6);
    EXPECT_DOUBLE_EQ(r.right(), 78.9);
    EXPECT_DOUBLE_EQ(r.bottom(), 101.1);
    EXPECT_EQ(container->read(ayahInfoDatabaseProvider), nullptr);

    // shamarly: a word with rows of level 1 only has no box.
    useEdition(MushafEdition::shamarly);
    const WordBoxes image = settle(container->read(pageWordBoxesProvider(1)));
    EXPECT_EQ(image.keys(), QList<WordKey>{(WordKey{1, 2, 1})});
    EXPECT_EQ(container->read(ayahInfoDatabaseProvider), nullptr);

    // A riwaya page without an entry in the words document.
    useEdition(MushafEdition::shubah);
    // The files and the install mark are in place before bump announces the change, so whatever is
    // read again finds the whole pack.
    testing::RiwayaPackFixture().writeTo(QDir(packs).filePath("shubah"));
    testing::markInstalled(packs, MushafEdition::shubah);
    container->read(packInstallsProvider).bump();
    EXPECT_TRUE(settle(container->read(pageWordBoxesProvider(4))).isEmpty());
    EXPECT_EQ(settle(container->read(pageWordBoxesProvider(1))).size(), 13);
    EXPECT_EQ(container->read(ayahInfoDatabaseProvider), nullptr);
    const VerseWords words = settle(container->read(verseWordsOfPage(1)));
    // Four words show that the text comes from the riwaya pack, because verse 1:1 of the content
    // fixture has three.
    EXPECT_EQ(words.value({1, 1}).size(), 4);

    // madina1405: nothing before its pack is installed.
    useEdition(MushafEdition::madina1405);
    EXPECT_EQ(container->read(ayahInfoDatabaseProvider), nullptr);
    EXPECT_TRUE(settle(container->read(pageWordBoxesProvider(1))).isEmpty());
}

TEST_F(PageWordBoxesProviderTest, The1405GlyphDatabase) {
    const QString folder = QDir(packs).filePath("madina1405");
    // SQLite creates a missing file but not a missing folder.
    QDir().mkpath(folder);
    {
        // The connection is local to this block, so it is gone before the provider opens the same
        // file.
        auto glyphs =
            sql::SqliteConnection::open(QDir(folder).filePath("ayahinfo.db"), {sql::OpenMode::readWriteCreate, false});
        glyphs->execute(
            "CREATE TABLE glyphs (glyph_id INTEGER PRIMARY KEY, page_number INTEGER NOT NULL, line_number INTEGER NOT "
            "NULL, sura_number INTEGER NOT NULL, ayah_number INTEGER NOT NULL, position INTEGER NOT NULL, min_x "
            "INTEGER NOT NULL, max_x INTEGER NOT NULL, min_y INTEGER NOT NULL, max_y INTEGER NOT NULL)");
        // Verse 1:1 of the fixture has three display words: positions 1..3 and the marker 4.
        for (int p = 1; p <= 4; ++p)
            glyphs->execute("INSERT INTO glyphs VALUES (?, 1, 2, 1, 1, ?, ?, ?, 10, 50)",
                            {p, p, 100 * p, 100 * p + 40});
    }
    // The mark is set before this test first reads ayahInfoDatabaseProvider, so no bump is needed.
    testing::markInstalled(packs, MushafEdition::madina1405);
    useEdition(MushafEdition::madina1405);
    ASSERT_NE(container->read(ayahInfoDatabaseProvider), nullptr);
    const WordBoxes boxes = settle(container->read(pageWordBoxesProvider(1)));
    EXPECT_EQ(boxes.size(), 3);
    // Position 3 was written with x from 100 * 3 to 100 * 3 + 40 and y from 10 to 50.
    EXPECT_EQ(*boxes.find({1, 1, 3}), QList<QRectF>{ltrb(300, 10, 340, 50)});
}

TEST(DivineNamesTest, NamesByTheirLetters) {
    // Covers prefixes, endings and vowel signs. The last two are the first word with a mark after
    // it and with a stretching sign inside, neither of which may hide the name.
    for (const char16_t* word : {u"ٱللَّهِ", u"لِلَّهِ", u"بِٱللَّهِ", u"وَٱللَّهُ", u"فَلِلَّهِ", u"تَٱللَّهِ", u"ٱللَّهُمَّ", u"رَبِّ", u"رَبَّنَا",
                                 u"وَرَبَّنَا", u"ٱللَّهِۚ", u"ٱللَّـهِ"}) {
        SCOPED_TRACE(QString::fromUtf16(word).toStdString());
        EXPECT_TRUE(isDivineName(QString::fromUtf16(word)));
    }
    // Near misses: the stem with another ending, or a word that shares some of its letters.
    for (const char16_t* word : {u"رَبُّكَ", u"رَبِّهِۦ", u"رِبًا", u"ٱلْإِلَٰهُ", u"", u"كتاب"}) {
        SCOPED_TRACE(QString::fromUtf16(word).toStdString());
        EXPECT_FALSE(isDivineName(QString::fromUtf16(word)));
    }
}

TEST(DivineNamesTest, RectanglesOfTheBoxedNames) {
    WordBoxes boxes;
    boxes.set({1, 1, 2}, {ltrb(1, 1, 2, 2), ltrb(3, 3, 4, 4)});
    boxes.set({1, 1, 1}, {ltrb(5, 5, 6, 6)});
    boxes.set({1, 1, 9}, {ltrb(7, 7, 8, 8)});    // beyond the verse's words
    boxes.set({1, 2, 1}, {ltrb(9, 9, 10, 10)});  // a verse without words
    const VerseWords words{{{1, 1}, {QStringLiteral(u"بِسْمِ"), QStringLiteral(u"ٱللَّهِ")}}};
    // Word numbers count from 1, so key 2 means the second word, which is the name. Both of its
    // rectangles are returned; word 1 is no name, and the boxes without a matching word are passed
    // over without failing.
    EXPECT_EQ(divineNameRects(boxes, words), (QList<QRectF>{ltrb(1, 1, 2, 2), ltrb(3, 3, 4, 4)}));
    EXPECT_TRUE(divineNameRects({}, words).isEmpty());
}

}  // namespace
}  // namespace norvex
