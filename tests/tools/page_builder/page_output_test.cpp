/*
 * Exercises the page build from both ends: the drawing, cutting, compression and geometry helpers
 * on small inputs, then the finished pages and content database on disk. The plain tests need at
 * most the font of the shared fixture. The tests on the fixture class open the built database
 * read-only and hand it to the verifier together with page data. Where a test needs a damaged
 * page, it unpacks a built one, alters one coordinate in memory and packs it again, so the files
 * on disk stay as built.
 */
#include "page_builder/page_pack.h"
#include "page_builder/page_svg.h"
#include "page_builder/page_verify.h"
#include "page_builder/xz_codec.h"

#include "core/errors/errors.h"
#include "fixtures/db/real_content.h"
#include "tools/page_builder/page_fixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace norvex::page_builder {
namespace {

using testing::pageBuilderFixture;

// Draws every glyph of the run at two unrelated origins with one scale, compares the two texts
// past their opening move, then parses one of them and compares its box with the outline's.
TEST(PageDrawing, GlyphDataIsRelativeAndReadsBackToTheOutline) {
    PageFont& font = pageBuilderFixture().font;
    const ShapedRun& run = font.shape(QString::fromUtf8("\u0671\u0644\u06e1\u062d\u064e\u0645\u06e1\u062f\u064f"));
    for (const ShapedGlyph& g : run.glyphs) {
        const GlyphOutline& outline = font.cachedOutline(g.id);
        // A glyph without outline elements has no shape to draw, so the checks on its path text
        // would have nothing to hold on to.
        if (outline.elements.isEmpty()) continue;
        const QByteArray a = glyphPathData(outline, QPointF(100.123, 200.456), 0.018);
        const QByteArray b = glyphPathData(outline, QPointF(37.5, 410.25), 0.018);
        // One absolute move, then relative commands only: the same glyph elsewhere on the page
        // differs in its first move alone.
        EXPECT_TRUE(a.startsWith('M'));
        // In SVG path data an upper-case letter is an absolute command. The opening M is cut off
        // first, so one more capital means the glyph depends on its place on the page.
        EXPECT_FALSE(QString::fromLatin1(a.mid(1)).contains(QRegularExpression(QStringLiteral("[A-Z]"))));
        // Drops the opening move with its coordinates: "M1 2l3 4" gives "l3 4". The result is
        // empty when no letter follows the M.
        auto afterMove = [](const QByteArray& d) {
            for (qsizetype i = 1; i < d.size(); ++i)
                if (std::isalpha(static_cast<unsigned char>(d[i]))) return d.mid(i);
            return QByteArray();
        };
        EXPECT_EQ(afterMove(a), afterMove(b));
        // Bounds are scaled first and shifted afterwards: an outline x of 1000 lands at 100.123 +
        // 18 = 118.123. The y axis keeps its sign, so outline and page must run in the same
        // direction.
        const QRectF expected(QPointF(100.123, 200.456) + 0.018 * outline.bounds.topLeft(),
                              QPointF(100.123, 200.456) + 0.018 * outline.bounds.bottomRight());
        const QRectF got = readGlyphPath(a).boundingRect();
        // 0.02 page units is slightly more than one outline unit at this scale, which leaves room
        // for coordinates rounded when written as text.
        EXPECT_NEAR(got.left(), expected.left(), 0.02);
        EXPECT_NEAR(got.top(), expected.top(), 0.02);
        EXPECT_NEAR(got.right(), expected.right(), 0.02);
        EXPECT_NEAR(got.bottom(), expected.bottom(), 0.02);
    }
}

TEST(PageDrawing, ViewBoxAndCuts) {
    struct Case {
        const char* svg;
        QRectF box;
    };
    // In the second case the first viewBox holds no numbers, so the reader must go on to the next
    // one, and the double space inside that one must not upset it. Without any viewBox the 345 by
    // 550 page is assumed.
    const Case cases[] = {
        {"<svg viewBox=\"0 0 345 550\">", QRectF(0, 0, 345, 550)},
        {"<svg viewBox=\"a b c d\"><g viewBox=\"10 -20  30 40\">", QRectF(10, -20, 30, 40)},
        {"<svg width=\"5\">", QRectF(0, 0, 345, 550)},
    };
    for (const Case& c : cases) EXPECT_EQ(readViewBox(QString::fromLatin1(c.svg)), c.box) << c.svg;

    // The two cuts complement each other: one drops the marker group with its tags, the other
    // keeps nothing but that group, and both keep the surrounding svg element.
    const QString svg = QStringLiteral(
        "<svg><g id=\"ayah_markers\"><path d=\"M1 1l1 0l0 1z\"/></g><g id=\"content\"><path d=\"M5 5l1 0l0 "
        "1z\"/></g></svg>");
    EXPECT_EQ(withoutMarkers(svg), QStringLiteral("<svg><g id=\"content\"><path d=\"M5 5l1 0l0 1z\"/></g></svg>"));
    EXPECT_EQ(markersOnly(svg), QStringLiteral("<svg><g id=\"ayah_markers\"><path d=\"M1 1l1 0l0 1z\"/></g></svg>"));
    EXPECT_EQ(withoutMarkers(QStringLiteral("<svg></svg>")), QStringLiteral("<svg></svg>"));
}

TEST(PageDrawing, XzIsDeterministicAndRejectsDamage) {
    const QByteArray text = QByteArray("<svg viewBox=\"0 0 345 550\">").repeated(200);
    const QByteArray packed = xzCompress(text);
    EXPECT_EQ(packed, xzCompress(text));
    EXPECT_EQ(xzDecompress(packed), text);
    // Half a stream still begins with a valid header, so the decoder must notice the missing end
    // instead of returning what it has read so far. The second input already fails at its first
    // bytes.
    EXPECT_THROW(xzDecompress(packed.left(packed.size() / 2)), FormatError);
    EXPECT_THROW(xzDecompress(QByteArray("not xz")), FormatError);
}

TEST(PageDrawing, CachedGeometryReadsBackUnchanged) {
    PackGeometry geometry;
    PageGeometry page;
    // One polygon carries its last two values and the other does not. A missing value must come
    // back missing, not as zero.
    page.polygons = {{3, 2, 6, QStringLiteral("M 1 2 L 3 2 L 3 4 L 1 4 Z"), 12.34, 56.78},
                     {3, 2, 7, QStringLiteral("M 1 2 L 3 2 L 3 4 L 1 4 Z"), std::nullopt, std::nullopt}};
    page.wordBoxes = {{2, 6, 1, 3, 10, 20, 30, 40, 1}};
    page.cuts = {{QStringLiteral("madina1441"), 3, 0, 44.07}};
    page.overflows = {{3, 4, QStringLiteral("1,2 3,4 5,0.5")}};
    // The second page is empty on purpose: it has to survive as an entry, or the pages after such
    // a gap would move down by one index.
    geometry.pages = {page, PageGeometry{}};
    const PackGeometry back = geometryFromJson(geometryJson(geometry));
    ASSERT_EQ(back.pages.size(), 2);
    EXPECT_EQ(back.pages[0], page);
    EXPECT_EQ(back.pages[1], PageGeometry{});
}

// The built edition, checked the way its readers will take it.
class BuiltPages : public ::testing::Test {
protected:
    // Runs before each test, so every test has its own connection; read-only mode keeps one test
    // from changing what another checks.
    void SetUp() override {
        db_ =
            sql::SqliteConnection::open(norvex::testing::builtContentDatabasePath(), {sql::OpenMode::readOnly, false});
    }
    // The page number is padded to three digits, so page 50 is read from 050.svg.xz. A file that
    // cannot be opened gives an empty array rather than a failure at this point.
    QByteArray pageFile(int page) const {
        QFile file(QDir(norvex::testing::builtPagesDir())
                       .filePath(QStringLiteral("%1.svg.xz").arg(page, 3, 10, QLatin1Char('0'))));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::unique_ptr<sql::SqliteConnection> db_;
};

TEST_F(BuiltPages, VerifyEveryPage) {
    const QStringList problems = verifyPack(norvex::testing::builtPagesDir(), *db_);
    // Only the first 20 problems are printed, which keeps the output readable when a fault repeats
    // on many pages.
    EXPECT_TRUE(problems.isEmpty()) << problems.mid(0, 20).join(QLatin1Char('\n')).toStdString();
}

TEST_F(BuiltPages, VerifyCatchesAMovedMarkerAndStrayInk) {
    const QString svg = QString::fromUtf8(xzDecompress(pageFile(50)));
    ASSERT_FALSE(svg.isEmpty());
    // The page must pass after repacking and before any change; otherwise the complaints expected
    // below could come from the page itself.
    ASSERT_TRUE(verifyPage(50, xzCompress(svg.toUtf8()), *db_).isEmpty());

    // The first path of the first marker moved 3 units to the right.
    QString moved = svg;
    // The second group is the x of the opening move. With relative commands after it, changing
    // this one number shifts the whole path: 10.5 becomes 13.5.
    static const QRegularExpression firstMarkerPath(
        QStringLiteral("(<g id=\"marker-[^\"]+\">\\n<path d=\"M)([-0-9.]+)"));
    const QRegularExpressionMatch m = firstMarkerPath.match(moved);
    ASSERT_TRUE(m.hasMatch());
    moved.replace(m.capturedStart(2), m.capturedLength(2), QString::number(m.captured(2).toDouble() + 3.0));
    EXPECT_TRUE(
        verifyPage(50, xzCompress(moved.toUtf8()), *db_).join(QLatin1Char(' ')).contains(QLatin1String("marker")));

    // A glyph of line 3 drawn 20 units lower, in line 4's band.
    QString stray = svg;
    // Here the first group also takes in the x, which leaves the y in the second. SVG y grows
    // downwards, so adding 20 lowers the glyph.
    static const QRegularExpression lineThreePath(
        QStringLiteral("(<g id=\"line-3\">\\n<path d=\"M[-0-9.]+ )([-0-9.]+)"));
    const QRegularExpressionMatch n = lineThreePath.match(stray);
    ASSERT_TRUE(n.hasMatch());
    stray.replace(n.capturedStart(2), n.capturedLength(2), QString::number(n.captured(2).toDouble() + 20.0));
    EXPECT_TRUE(verifyPage(50, xzCompress(stray.toUtf8()), *db_)
                    .join(QLatin1Char(' '))
                    .contains(QLatin1String("outside line 3")));
}

TEST_F(BuiltPages, TheDatabaseHoldsTheGeometryAndCreditsTheLayout) {
    // SQL cannot bind a table name as a parameter, so it is joined into the text; the callers
    // below pass literals only.
    auto count = [&](const char* table) {
        return db_->select(QStringLiteral("SELECT COUNT(*) AS n FROM ") + QString::fromLatin1(table))
            .first()
            .integer(u"n");
    };
    EXPECT_EQ(count("ayah_polygon"), 6236);
    EXPECT_EQ(count("line_cut"), 14 * 602);
    EXPECT_GT(count("line_overflow"), 0);
    // Adds one for each piece with a word number above 0, not the number itself. Pieces numbered 0
    // are no words and must have no box.
    qint64 words = 0;
    for (const QList<PageVerse>& page : pageBuilderFixture().text.pages)
        for (const PageVerse& v : page)
            for (const VersePiece& p : v.pieces) words += p.word > 0;
    EXPECT_EQ(count("word_box"), words);
    // Tables the app reads with plain SQL exist, empty in this edition.
    EXPECT_EQ(count("tajweed_page"), 0);
    EXPECT_EQ(count("review_note"), 0);
    const sql::ResultRows source =
        db_->select(QStringLiteral("SELECT license, notice FROM source WHERE key = 'norvex-pages-hafs-1441'"));
    ASSERT_EQ(source.size(), 1);
    EXPECT_EQ(source.first().text(u"license"), QStringLiteral("OFL-1.1"));
    EXPECT_TRUE(source.first().text(u"notice").contains(QLatin1String("no tajweed")));
}

}  // namespace
}  // namespace norvex::page_builder
