/*
 * Checks how tajweed records become pieces to paint: first the box helpers on small contours, then
 * tajweedPieces on bundled page 42 with its cache, and last the provider that gives a page's text.
 * tajweedPieces returns a future, and settle waits for it and passes on its value or its error, so
 * a test can look at the cache before and after the work ends. The cache is shared between tests,
 * so the fixture empties it around each one.
 */
#include "features/mushaf/data/tajweed/tajweed_pieces.h"

#include "features/mushaf/data/tajweed/tajweed_providers.h"
#include "features/mushaf/data/tajweed/tajweed_test_support.h"
#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/mushaf_container.h"
#include "fixtures/mushaf/settle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using TajweedPiecesR = TajweedRule;
using tajweed_testing::PiecesKey;
using testing::settle;

ContourGeometry piecesGeometry(QList<quint8> kinds, QList<double> coords) {
    return {std::move(kinds), std::move(coords)};
}

// The slab is the upright strip from x0 to x1, and expected is the box of the part of the contour
// inside it, or nullopt when no part is.
struct SlabCase {
    const char* name;
    ContourGeometry contour;
    double x0, x1;
    std::optional<QRectF> expected;
};

TEST(TajweedPieces, SlabBoxes) {
    // Takes two corners, unlike QRectF's own four-number form, which takes a width and a height.
    const auto box = [](double l, double t, double r, double b) { return QRectF(QPointF(l, t), QPointF(r, b)); };
    // The quadratic's control is at y 10, but its middle is at 0.5 * 10 = 5, so the bottom is 5.
    // In the closed contour the top line gives y 0, and the closing line from (10, 10) to (0, 0)
    // gives y 4 at x 4 and y 6 at x 6; without the close the box would be flat. The cubic passes x
    // 7.5 near t = 0.85, where y is 24 * 0.85 * 0.15, about 3.1.
    const QList<SlabCase> cases = {
        {"a segment crossing both edges gives both crossings", piecesGeometry({0, 1}, {0, 0, 10, 10}), 2, 4,
         box(2, 2, 4, 4)},
        {"a contour beside the range gives nothing", piecesGeometry({0, 1}, {0, 0, 1, 1}), 5, 6, std::nullopt},
        {"a curve is followed, its control point is not taken", piecesGeometry({0, 2}, {0, 0, 5, 10, 10, 0}), 0, 10,
         box(0, 0, 10, 5)},
        {"the close steps back to the start", piecesGeometry({0, 1, 1, 4}, {0, 0, 10, 0, 10, 10}), 4, 6,
         box(4, 0, 6, 6)},
        {"a point a hair outside an edge counts", piecesGeometry({0}, {2 - 1e-10, 3}), 2, 4,
         box(2 - 1e-10, 3, 2 - 1e-10, 3)},
        {"a cubic cut at an edge", piecesGeometry({0, 3}, {0, 0, 0, 8, 8, 8, 8, 0}), 7.5, 9, box(7.5, 0, 8, 3.1)},
    };
    for (const SlabCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QRectF> got = slabBox(c.contour, c.x0, c.x1);
        // Stops the test on a mismatch, so got and expected are opened below only when both hold a
        // box.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (!got) continue;
        EXPECT_NEAR(got->left(), c.expected->left(), 1e-6);
        EXPECT_NEAR(got->top(), c.expected->top(), 0.1);  // sampled curves land near, not on, extremes
        EXPECT_NEAR(got->right(), c.expected->right(), 1e-6);
        EXPECT_NEAR(got->bottom(), c.expected->bottom(), 0.1);
    }
    // Unlike slabBox, contourBox takes in control points: the same quadratic reaches down to 10
    // here and to 5 in the table.
    EXPECT_EQ(contourBox(ContourGeometry{}), QRectF(0, 0, 0, 0));
    EXPECT_EQ(contourBox(piecesGeometry({0, 2}, {0, 0, 5, 10, 10, 0})), box(0, 0, 10, 10));  // control included
}

// The drawing is loaded and contour 12 measured once for all tests of the fixture. Tests take
// their ranges from box12, so they do not depend on fixed coordinates of the page.
class TajweedPiecesOfAPage : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        drawing = new QString(testing::bundledPageDrawing(42));
        // A missing contour 12 would give an empty box here, which the width check in the first
        // test catches.
        box12 = contourBox(readContours(*drawing, {12}).value(12));
    }
    static void TearDownTestSuite() { delete drawing; }
    void SetUp() override { tajweed_testing::resetPiecesCache(); }
    void TearDown() override { tajweed_testing::resetPiecesCache(); }

    // Seventeen significant digits bring a double back unchanged when the text is parsed, so the
    // clip can be compared with the x0 and x1 it was made from.
    static QString range(double x0, double x1) {
        return QStringLiteral("%1,%2").arg(x0, 0, 'g', 17).arg(x1, 0, 'g', 17);
    }

    static QString* drawing;
    static QRectF box12;
};
QString* TajweedPiecesOfAPage::drawing = nullptr;
QRectF TajweedPiecesOfAPage::box12;

TEST_F(TajweedPiecesOfAPage, EachRecordGivesItsPiece) {
    ASSERT_GT(box12.width(), 0);
    // A box from 100 to 140 would give the range 110 to 120, well inside the contour on both
    // sides.
    const double x0 = box12.left() + box12.width() / 4, x1 = box12.left() + box12.width() / 2;
    // Six records: a whole contour, a whole one with a lone third field, a range, a reversed
    // range, a contour number the page lacks, and a range 5 units to the right of the contour.
    const QString text = QStringLiteral("8,12;8,12,5.5;3,12,") + range(x0, x1) +
                         QStringLiteral(";8,12,9,5.5;0,999999;9,12,") + range(box12.right() + 5, box12.right() + 10);
    const QList<TajweedPiece> pieces = settle(tajweedPieces(42, *drawing, text));
    ASSERT_EQ(pieces.size(), 4);  // the reversed range and the missing contour give nothing
    const QPainterPath path = contourPath(readContours(*drawing, {12}).value(12));

    // Whole: the contour's box, no clip.
    EXPECT_EQ(pieces[0], (TajweedPiece{TajweedPiecesR::ghunnah, path, std::nullopt, box12}));
    EXPECT_EQ(pieces[1], pieces[0]);

    // A range: clipped to it, one unit above and below the contour; bounds inside the range.
    const TajweedPiece& part = pieces[2];
    EXPECT_EQ(part.rule, TajweedPiecesR::madd2);
    EXPECT_EQ(part.path, path);
    ASSERT_TRUE(part.clip);
    EXPECT_EQ(*part.clip, QRectF(QPointF(x0, box12.top() - 1), QPointF(x1, box12.bottom() + 1)));
    EXPECT_GE(part.bounds.left(), x0 - 1e-9);
    EXPECT_LE(part.bounds.right(), x1 + 1e-9);
    EXPECT_GT(part.bounds.height(), 0);
    // Holds because box12 includes the control points, and a curve stays within the hull of its
    // own.
    EXPECT_TRUE(box12.contains(part.bounds));

    // A range beside the contour: still a piece, without area, at the contour's height.
    const TajweedPiece& beside = pieces[3];
    EXPECT_EQ(beside.rule, TajweedPiecesR::ikhfa);
    EXPECT_LE(beside.bounds.width(), 0);
    EXPECT_EQ(beside.bounds.top(), box12.top());
    EXPECT_EQ(beside.bounds.bottom(), box12.bottom());
}

TEST_F(TajweedPiecesOfAPage, TheCacheKeepsTheSixKeysUsedLast) {
    // The key holds the page, the drawing's length and the text, so one added character makes
    // another key while the contours stay the same.
    const QString longer = *drawing + QLatin1Char('\n');  // another edition's drawing of the page
    settle(tajweedPieces(42, *drawing, "8,12"));
    settle(tajweedPieces(42, longer, "8,12"));
    EXPECT_EQ(tajweed_testing::cachedPieceKeys(),
              (QList<PiecesKey>{{42, drawing->size(), "8,12"}, {42, longer.size(), "8,12"}}));

    // The cache now holds six keys: 12, the longer drawing's 12, 1, 2, 3, 4. Using 12 again moves
    // it to the end, which leaves the longer drawing's key oldest, and "8,5" then pushes that one
    // out.
    for (int i = 1; i <= 4; ++i) tajweedPieces(42, *drawing, QStringLiteral("8,%1").arg(i));
    tajweedPieces(42, *drawing, "8,12");  // used again: now the newest
    EXPECT_EQ(settle(tajweedPieces(42, *drawing, "8,12")).size(), 1);
    tajweedPieces(42, *drawing, "8,5");  // the seventh key
    const QList<PiecesKey> keys = tajweed_testing::cachedPieceKeys();
    ASSERT_EQ(keys.size(), 6);
    EXPECT_EQ(keys.first(), (PiecesKey{42, drawing->size(), "8,1"}));  // the longer drawing's went
    EXPECT_EQ(keys[4], (PiecesKey{42, drawing->size(), "8,12"}));
    EXPECT_EQ(keys.last(), (PiecesKey{42, drawing->size(), "8,5"}));
    // Waits for the requests dropped above, so their work is done before the test ends.
    for (const PiecesKey& k : keys) settle(tajweedPieces(k.page, *drawing, k.text));
}

TEST_F(TajweedPiecesOfAPage, FailuresLeaveNothingCached) {
    // A malformed text fails at once.
    const QFuture<QList<TajweedPiece>> malformed = tajweedPieces(42, *drawing, "8,x");
    EXPECT_TRUE(malformed.isFinished());
    EXPECT_THROW(settle(malformed), FormatError);
    EXPECT_TRUE(tajweed_testing::cachedPieceKeys().isEmpty());

    // A drawing whose named path cannot be read fails the future, which then leaves the cache.
    QString broken = *drawing;
    const qsizetype content = broken.indexOf(QLatin1String("<g id=\"content\">"));
    const qsizetype data = broken.indexOf(QLatin1String(" d=\""), content);
    // Also fails when neither text is found, since both positions are then -1.
    ASSERT_GT(data, content);
    // The searched text is four characters long, so this inserts right after the opening quote.
    // The L then stands where the move's second number is due.
    broken.insert(data + 4, QLatin1String("M 1 L "));
    const QFuture<QList<TajweedPiece>> failing = tajweedPieces(42, broken, "8,0");
    EXPECT_EQ(tajweed_testing::cachedPieceKeys().size(), 1);
    EXPECT_THROW(settle(failing), PathDataError);
    // The error can reach the caller before the key is gone, so the removal is given time to run.
    testing::spinFor(20);
    EXPECT_TRUE(tajweed_testing::cachedPieceKeys().isEmpty());
    // The next request tries again.
    tajweedPieces(42, broken, "8,0");
    EXPECT_EQ(tajweed_testing::cachedPieceKeys().size(), 1);
    EXPECT_THROW(settle(tajweedPieces(42, broken, "8,0")), PathDataError);
}

TEST(TajweedPageProvider, GivesThePageTextOfTheCurrentEdition) {
    // Declared first so that it is destroyed last, after the fixture and the container that use
    // files in it.
    QTemporaryDir dir;
    testing::ContentFixture f(dir.filePath("content.db"));
    f.addSurahWithVerses(1, 7, 1, 1);
    f.add(TajweedPageRow{"madina1441", 42, "8,12"}).add(TajweedPageRow{"madina1405", 42, "3,1,2,3,4"});
    const auto container = testing::mushafContainer(f.open(), dir.filePath("packs"));
    EXPECT_EQ(settle(container->read(tajweedPageProvider(42))), "8,12");
    // A page without a row gives an empty text, not an error.
    EXPECT_EQ(settle(container->read(tajweedPageProvider(43))), "");
    // The same container must give the other text afterwards, so the provider has to follow the
    // edition and not keep its first answer.
    container->read(testing::testEditionProvider).set(MushafEdition::madina1405);
    EXPECT_EQ(settle(container->read(tajweedPageProvider(42))), "3,1,2,3,4");
}

}  // namespace
}  // namespace norvex
