/*
 * Checks the two readers of verse outline text: polygonRects, which gives one bounding box per
 * closed or open piece, and versePath, which builds the full drawing path. The text is either a
 * list of "x,y" points or a string of M, L, Q, C and Z commands, and parsePoints tells the two
 * apart. The readers differ on curves: the boxes leave them out, the path draws them. Damaged text
 * raises FormatError instead of giving a partial result, except for the curve parts polygonRects
 * skips.
 */
#include "features/mushaf/domain/verse_polygons.h"

#include <gtest/gtest.h>

#include <vector>

namespace norvex {
namespace {

// Takes the four edges, since QRectF's own four-number constructor takes a width and a height: 10,
// 20, 30, 40 is 20 wide here, not 30.
QRectF ltrbVersePolygons(double l, double t, double r, double b) {
    return QRectF(QPointF(l, t), QPointF(r, b));
}

TEST(VersePolygonsTest, PolygonRectsOfWellFormedTexts) {
    struct Case {
        const char* what;
        QString text;
        QList<QRectF> expected;
    };
    // The boxes are sorted by top edge, and at equal tops the right one comes first, as Arabic is
    // read. In the exponent case the points are (-1.5, 20), (3, 0.5) and (10, -0.2), hence x from
    // -1.5 to 10 and y from -0.2 to 20. A single token without a comma makes the whole text count
    // as commands; "10,20 30,40 5" then holds no M and gives no box. A lone M point still gives a
    // box of zero size.
    const std::vector<Case> cases = {
        {"point list gives its bounds", "10,20 30,20 30,40 10,40", {ltrbVersePolygons(10, 20, 30, 40)}},
        {"point list with blanks around and between tokens",
         "  \t10,20\n 30,20   30,40 10,40 \n",
         {ltrbVersePolygons(10, 20, 30, 40)}},
        {"point list with signs, decimals and exponents",
         "-1.5,2e1 +3.,.5 1E+1,-2E-1",
         {ltrbVersePolygons(-1.5, -0.2, 10, 20)}},
        {"two closed subpaths in reading order",
         "M 10 20 L 30 20 L 30 40 Z M 50 60 L 70 60 L 70 80 Z",
         {ltrbVersePolygons(10, 20, 30, 40), ltrbVersePolygons(50, 60, 70, 80)}},
        {"same top: right one first",
         "M 10 20 L 30 20 L 30 40 Z M 50 20 L 70 20 L 70 35 Z",
         {ltrbVersePolygons(50, 20, 70, 35), ltrbVersePolygons(10, 20, 30, 40)}},
        {"lower subpath given first comes last",
         "M 0 100 L 5 110 Z M 0 10 L 5 20 Z",
         {ltrbVersePolygons(0, 10, 5, 20), ltrbVersePolygons(0, 100, 5, 110)}},
        {"a token of one part: commands, no rectangle", "10,20 30,40 5", {}},
        {"open subpath still gives its box", "M 1 2 L 3 4", {ltrbVersePolygons(1, 2, 3, 4)}},
        {"curve points are not part of the box", "M 10 20 Q 15 10 20 20 Z", {ltrbVersePolygons(10, 20, 10, 20)}},
        {"cubic numbers skipped one by one",
         "M 0 0 C 100 100 200 200 300 300 L 4 5 Z",
         {ltrbVersePolygons(0, 0, 4, 5)}},
        {"Z without points and unknown tokens are skipped", "Z foo M 1 1 x L 2 2 Z Z", {ltrbVersePolygons(1, 1, 2, 2)}},
        {"empty", "", {}},
        {"blank", " \n\t ", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(polygonRects(c.text), c.expected);
    }
}

TEST(VersePolygonsTest, ParsePointsTellsPointListsApart) {
    EXPECT_EQ(parsePoints("1,2 3,4"), (QList<QPointF>{{1, 2}, {3, 4}}));
    // nullopt is no error: it says the text is not a point list and is to be read as commands.
    EXPECT_EQ(parsePoints("1 2 3 4"), std::nullopt);    // no comma
    EXPECT_EQ(parsePoints("M 1,2 3,4"), std::nullopt);  // starts with M
    EXPECT_EQ(parsePoints("1,2 3,4,5"), std::nullopt);  // three parts
    EXPECT_EQ(parsePoints("1,2 3"), std::nullopt);      // one part
    EXPECT_EQ(parsePoints("   "), std::nullopt);
}

TEST(VersePolygonsTest, VersePathDrawsEveryCommand) {
    const QPainterPath square = versePath("10,20 30,20 30,40 10,40");
    EXPECT_EQ(square.boundingRect(), ltrbVersePolygons(10, 20, 30, 40));
    // Asserted because element 4 is read next.
    ASSERT_EQ(square.elementCount(), 5);  // move, three lines, closing line back to the start
    EXPECT_EQ(QPointF(square.elementAt(4)), QPointF(10, 20));
    EXPECT_TRUE(square.contains(QPointF(20, 30)));
    EXPECT_FALSE(square.contains(QPointF(5, 30)));

    // The quadratic curve bulges above the corner points; polygonRects ignores it, the path
    // does not.
    const QPainterPath curve = versePath("M 10 20 Q 15 10 20 20 Z");
    // Halfway along, the curve reaches y = 0.25 * 20 + 0.5 * 10 + 0.25 * 20 = 15, so the point
    // (15, 17) lies inside the bulge.
    EXPECT_LT(curve.boundingRect().top(), 20);
    EXPECT_DOUBLE_EQ(curve.boundingRect().right(), 20);
    EXPECT_TRUE(curve.contains(QPointF(15, 17)));

    const QPainterPath cubic = versePath("M 0 0 C 0 10 10 10 10 0 Z");
    EXPECT_EQ(cubic.elementCount(), 5);  // move, cubic (3 elements), close
    // At its middle the cubic is at (5, 7.5), and the closing line runs along y = 0, so (5, 5) is
    // enclosed.
    EXPECT_TRUE(cubic.contains(QPointF(5, 5)));

    // Two overlapping pieces of one verse both stay filled where they overlap.
    const QPainterPath overlap = versePath("M 0 0 L 10 0 L 10 10 L 0 10 Z M 5 0 L 15 0 L 15 10 L 5 10 Z");
    // QPainterPath fills odd-even by default, which would leave the shared strip from x = 5 to 10
    // as a hole. The path needs the winding fill for a tap there to hit the verse.
    EXPECT_TRUE(overlap.contains(QPointF(7, 5)));

    EXPECT_TRUE(versePath("").isEmpty());
    EXPECT_TRUE(versePath("  ").isEmpty());
}

TEST(VersePolygonsTest, DamagedTextsFailCleanly) {
    struct Case {
        const char* what;
        QString text;
        QString message;
        bool rects;  // polygonRects fails too (it walks curves one token at a time)
    };
    // The number syntax is narrower than that of C's strtod, which takes "nan", "inf" and "0x10".
    // In "10, 30,40" the first token is "10,", whose second part is empty, so the message ends
    // after the colon.
    const std::vector<Case> cases = {
        {"a letter where a number belongs", "M a 20", "Invalid double: a", true},
        {"point with a bad part", "10,20 x,40", "Invalid double: x", true},
        {"empty part of a point", "10, 30,40", "Invalid double: ", true},
        {"not-a-number words are not numbers", "M nan 1", "Invalid double: nan", true},
        {"infinity is not a number", "1,2 inf,3", "Invalid double: inf", true},
        {"overflow is not a number", "M 1e999 1", "Invalid double: 1e999", true},
        {"hex is not a number", "M 0x10 1", "Invalid double: 0x10", true},
        {"dangling exponent", "M 1e 1", "Invalid double: 1e", true},
        {"lone sign", "M - 1", "Invalid double: -", true},
        {"next command letter read as a number", "M 1 L 2 3", "Invalid double: L", true},
        {"text ends inside M", "M 1", "path data ends inside a command: M", true},
        {"text ends inside L", "M 1 2 L 3", "path data ends inside a command: L", true},
        {"text ends inside Q", "M 1 2 Q 3 4 5", "path data ends inside a command: Q", false},
        {"text ends inside C", "M 1 2 C 1 2 3 4 5", "path data ends inside a command: C", false},
        {"bad curve number", "M 1 2 Q 3 4 5 y", "Invalid double: y", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            versePath(c.text);
            // Reached only if nothing was thrown; without it a text that wrongly parses would pass
            // unnoticed. The message is compared too, which EXPECT_THROW alone cannot do.
            ADD_FAILURE() << "versePath did not fail";
        } catch (const FormatError& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        if (c.rects) {
            EXPECT_THROW(polygonRects(c.text), FormatError);
        } else {
            // A curve cut short goes unseen here, since its numbers are passed over one at a time;
            // the box comes from the M point before it.
            EXPECT_NO_THROW(polygonRects(c.text));
        }
    }
    try {
        parsePoints("1,2 3,b");
        ADD_FAILURE() << "parsePoints did not fail";
    } catch (const InvalidDoubleError& e) {
        // The error carries only the part that failed, not the whole token "3,b".
        EXPECT_EQ(e.source(), "b");
    }
}

}  // namespace
}  // namespace norvex
