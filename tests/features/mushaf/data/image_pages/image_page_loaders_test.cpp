// The image page loaders: the pure assembly of both editions, the ink table, and the Shamarly
// load end to end over a fixture database and pack folder.

#include "features/mushaf/data/image_pages/image_page_loaders.h"

#include "core/async/future_utils.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_test_support.h"
#include "features/mushaf/presentation/widgets/image_page/image_page_fixture.h"
#include "fixtures/db/content_fixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::fixtureBox;

GlyphRow glyph(qint64 id, qint64 line, qint64 ayah, qint64 position, qint64 x0) {
    return GlyphRow{id, 3, line, 2, ayah, position, x0, x0 + 30, 100 * line, 100 * line + 60};
}

// The CRC-32 that PNG chunks carry, worked out bit by bit: it starts from all ones and is inverted
// at the end. The cast to quint8 keeps a negative char from spreading its sign bits into the upper
// bytes.
quint32 crc32(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= quint8(c);
        // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the
        // polynomial is applied only for a set bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A real PNG whose header claims width × height, with a valid header checksum.
QByteArray pngClaiming(quint32 width, quint32 height) {
    // One real pixel keeps the file tiny, whatever size the header goes on to claim.
    QImage small(1, 1, QImage::Format_ARGB32);
    small.fill(Qt::black);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    small.save(&buffer, "PNG");
    // PNG stores numbers with the high byte first: 40000 is written as 00 00 9C 40.
    const auto put = [&bytes](int at, quint32 v) {
        for (int i = 0; i < 4; ++i) bytes[at + i] = char((v >> (24 - 8 * i)) & 0xFF);
    };
    put(16, width);  // IHDR data starts after the 8-byte signature, length and type
    put(20, height);
    // The checksum covers the chunk type and its 13 data bytes, 17 in all from offset 12, and is
    // stored right after them at 29. It has to be computed after both sizes are written.
    put(29, crc32(bytes.mid(12, 17)));
    return bytes;
}

TEST(OldPageInk, MalformedEntriesAreSkippedAndABadKeyEmptiesTheTable) {
    struct Case {
        const char* json;
        QList<int> pages;
    };
    // A bad value costs only its own entry: page 4 has three numbers and page 5 has a string,
    // while 1.5 is accepted for page 6. A key that is not a whole number, a top level that is not
    // an object, or broken JSON empties the whole table, even where page 3 is well formed.
    const Case cases[] = {
        {R"({"3": [10, 20, 900, 1500], "4": [1, 2, 3], "5": [1, "2", 3, 4], "6": [1.5, 2, 3, 4]})", {3, 6}},
        {R"({"3": [10, 20, 900, 1500], "x4": [1, 2, 3, 4]})", {}},
        {R"({"3": [10, 20, 900, 1500], "4.0": [1, 2, 3, 4]})", {}},
        {R"([[1, 2, 3, 4]])", {}},
        {R"({"3": [10, 20)", {}},
        {"{}", {}},
    };
    for (const Case& c : cases) {
        const QHash<int, QRectF> table = parseOldPageInk(c.json);
        QList<int> pages = table.keys();
        // QHash returns its keys in no fixed order, so they are sorted before the comparison.
        std::sort(pages.begin(), pages.end());
        EXPECT_EQ(pages, c.pages) << c.json;
    }
    // The four numbers are two corners, not a corner and a size: this box is 890 wide and 1480
    // high.
    EXPECT_EQ(parseOldPageInk(R"({"3": [10, 20, 900, 1500]})").value(3), QRectF(QPointF(10, 20), QPointF(900, 1500)));
}

TEST(OldPageData, OpeningPagesIgnoreTheirInkAndMarkersComeFromTheLastGlyph) {
    // Pages 1 and 2 have entries in the table, so a missing ink box below means the entry was
    // ignored.
    const QHash<int, QRectF> ink{
        {1, QRectF(0, 0, 500, 500)}, {2, QRectF(0, 0, 500, 500)}, {3, QRectF(30, 40, 900, 1500)}};
    for (const int page : {1, 2}) {
        const ImagePageData data = oldPageData(page, {}, {}, {}, {}, ink);
        EXPECT_TRUE(data.geometry.opening) << page;
        EXPECT_FALSE(data.geometry.inkBox) << page;
    }
    // Glyphs out of id order; verse 2:5 has no end-marker glyph of its own: its last glyph serves.
    const QList<GlyphRow> glyphs{glyph(4, 2, 6, 1, 700), glyph(1, 1, 5, 1, 900), glyph(3, 1, 5, 3, 500),
                                 glyph(2, 1, 5, 2, 700)};
    // Ids run 1 to 4 in reading order, but the rows arrive as 4, 1, 3, 2. The last row to arrive
    // for 2:5 is at position 2 with left edge 700, so the expected 500 is reached only if position
    // decides and not arrival.
    const ImagePageData data = oldPageData(3, {}, glyphs, {}, {}, ink);
    EXPECT_EQ(data.geometry.inkBox, ink.value(3));
    ASSERT_EQ(data.boxes.size(), 4);
    EXPECT_EQ(data.boxes[0].second.left(), 900);  // glyph 1 first
    EXPECT_EQ(data.boxLines, (QList<int>{1, 1, 1, 2}));
    ASSERT_EQ(data.markers.size(), 2);
    EXPECT_EQ(data.markers[0].first, (VerseKey{2, 5}));
    EXPECT_EQ(data.markers[0].second.left(), 500);  // position 3
    EXPECT_EQ(data.markers[1].first, (VerseKey{2, 6}));
    EXPECT_TRUE(data.plain);
    EXPECT_EQ(data.tolerance, 6);
    EXPECT_EQ(data.rowExtension, 0);
}

TEST(ShamarlyPageData, NeedsItsPageRowAndIsPlainOnlyForText) {
    try {
        // The third argument is the page row; without it the call must throw. The try block is
        // used because the message is checked as well as the type.
        shamarlyPageData(12, {}, std::nullopt, {}, {}, {}, {}, {});
        FAIL() << "no error";
    } catch (const StateError& e) {
        EXPECT_STREQ(e.what(), "No Shamarly page 12");
    }
    EXPECT_TRUE(testing::fixturePage(true).plain);
    EXPECT_FALSE(testing::fixturePage(false).plain);
    // A later marker row of the same verse replaces the earlier one in its place.
    const QList<ShamarlyMarkerRow> markers{
        {1, 1, 7, 0, 1, 1, 2, 2}, {1, 2, 7, 0, 5, 5, 6, 6}, {1, 1, 7, 0, 9, 9, 10, 10}};
    const ImagePageData data = shamarlyPageData(7, {}, testing::fixturePageRow(), {}, {}, {}, {}, markers);
    ASSERT_EQ(data.markers.size(), 2);
    EXPECT_EQ(data.markers[0].second.left(), 9);
}

TEST(PagePictureNames, AreZeroPaddedToThreeDigits) {
    EXPECT_EQ(shamarlyPictureName(1), QStringLiteral("001.png"));
    EXPECT_EQ(oldPictureName(1), QStringLiteral("p001.png"));
    EXPECT_EQ(shamarlyPictureName(522), QStringLiteral("522.png"));
}

// Serves page 7 from a real database file and a pack folder under the temporary root. The rows are
// taken from the shared fixture page, so a load can be compared with it, while each test supplies
// the picture file itself.
class ShamarlyLoadTest : public testing::PackRootFixture {
protected:
    std::vector<ProviderOverride> overrides() override {
        testing::ContentFixture fixture(QDir(root.path()).filePath(QStringLiteral("content.db")));
        fixture.add(testing::fixturePageRow());
        fixture.add(testing::fixtureLines());
        const ImagePageData page = testing::fixturePage();
        // Counts across the whole page, so two boxes of the same verse get different part numbers.
        qint64 part = 0;
        for (qsizetype i = 0; i < page.boxes.size(); ++i) {
            const QRectF r = page.boxes[i].second;
            fixture.add(ShamarlyVerseBoxRow{page.boxes[i].first.surah, page.boxes[i].first.ayah, ++part, 7,
                                            page.boxLines[i], qint64(r.left()), qint64(r.top()), qint64(r.right()),
                                            qint64(r.bottom())});
        }
        fixture.add(ShamarlyOverflowRow{7, 0, 600, 20, 640, 50});
        auto all = PackRootFixture::overrides();
        all.push_back(overrideValue(contentDatabaseProvider, fixture.open()));
        return all;
    }
    // The base set-up runs first because the later steps use the container. The installer's folder
    // is read last, once Shamarly is installed and chosen.
    void SetUp() override {
        PackRootFixture::SetUp();
        markInstalled(MushafEdition::shamarly);
        chooseEdition(MushafEdition::shamarly);
        folder = container->read(pageInstallerProvider).directory();
    }
    // Opening for writing empties an existing file, so repeated calls replace the same picture.
    // The file is closed when it goes out of scope.
    void write(const QString& name, const QByteArray& bytes) {
        QFile file(QDir(folder).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    ImagePageData load(int page) {
        QFuture<ImagePageData> f = loadShamarlyPage(*container, page);
        waitFor(f);
        // result() rethrows an exception held by the future, which is how EXPECT_THROW around load
        // sees a failed page.
        return f.result();
    }
    QString folder;
};

TEST_F(ShamarlyLoadTest, GathersThePictureAndTheRows) {
    ASSERT_TRUE(testing::fixturePicture().save(QDir(folder).filePath(QStringLiteral("007.png"))));
    const ImagePageData data = load(7);
    EXPECT_EQ(data.picture.size(), QSize(886, 1377));
    EXPECT_EQ(data.boxes.size(), 5);
    EXPECT_EQ(data.boxLines, (QList<int>{0, 0, 1, 1, 2}));
    EXPECT_TRUE(data.plain);
    EXPECT_EQ(data.geometry.lineCount(), 15);
    ASSERT_EQ(data.geometry.overflows.size(), 1);
    EXPECT_EQ(data.geometry.overflows[0].rects, (QList<QRectF>{QRectF(QPointF(600, 20), QPointF(640, 50))}));
}

TEST_F(ShamarlyLoadTest, AMissingRowOrABadPictureFailsThePage) {
    // Page 8 gets a readable picture, so its failure can only come from the missing row.
    ASSERT_TRUE(testing::fixturePicture(false, {20, 20}).save(QDir(folder).filePath(QStringLiteral("008.png"))));
    EXPECT_THROW(load(8), StateError);  // no page row
    write(QStringLiteral("007.png"), QByteArray("not a picture at all"));
    EXPECT_THROW(load(7), FormatError);
    // The header checksum is valid, so what has to be refused is the claimed size of 1.6 billion
    // pixels.
    write(QStringLiteral("007.png"), pngClaiming(40000, 40000));
    EXPECT_THROW(load(7), FormatError);
    QFile::remove(QDir(folder).filePath(QStringLiteral("007.png")));
    EXPECT_THROW(load(7), FormatError);
}

}  // namespace
}  // namespace norvex
