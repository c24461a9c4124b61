/*
 * Feeds small SVG texts to readPathContours, parseTransform, readContours and contourPath and
 * compares the results with geometry worked out by hand, then checks a whole bundled page by its
 * pixels. The tables climb from the data of one path, through transforms, to drawings in which
 * both act together, so a failure in a later table is best read after those in the earlier ones.
 * Each row states in its Fails value whether the call must return or which error it must throw,
 * and expectFailure turns that into the matching assertion.
 */
#include "features/mushaf/data/tajweed/svg_contours.h"

#include "features/mushaf/data/tajweed/tajweed_test_support.h"
#include "features/mushaf/domain/verse_polygons.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using svg_contours::Matrix;
using Contours = QList<std::pair<qsizetype, ContourGeometry>>;

enum class Fails { no, pathData, invalidDouble, format };

// EXPECT_THROW needs its error type at compile time, so the switch maps the row's value to a type.
// The call runs once on each branch. Under Fails::no nothing here catches an error, so one thrown
// there leaves the test's loop and the rows after it do not run.
template <typename F>
void expectFailure(Fails expected, F&& call) {
    switch (expected) {
        case Fails::no:
            call();
            return;
        case Fails::pathData:
            EXPECT_THROW(call(), PathDataError);
            return;
        case Fails::invalidDouble:
            EXPECT_THROW(call(), InvalidDoubleError);
            return;
        case Fails::format:
            EXPECT_THROW(call(), FormatError);
            return;
    }
}

// The kinds are 0 move, 1 line, 2 quadratic, 3 cubic and 4 close, and they take 2, 2, 4, 6 and 0
// numbers from the flat coordinate list. So {0, 1, 4} goes with four numbers: two for the move,
// two for the line, none for the close.
ContourGeometry geometry(QList<quint8> kinds, QList<double> coords) {
    return {std::move(kinds), std::move(coords)};
}

// Each expected entry pairs a sub-path's number in the data with its geometry. The number is not
// the position in the list: asking for {1} alone gives one entry, still numbered 1.
struct PathCase {
    const char* name;
    const char* data;
    QList<qsizetype> wanted;  // empty: every sub-path
    Contours expected;
    Fails fails = Fails::no;
};

// Reflection is worked as twice the current point less the last control. After C 1 2 3 4 5 5 the
// mirrored control is (10-3, 10-4) = (7, 6), and the relative s 3 3 5 0 adds (5, 5) to reach (8,
// 8) and (10, 5). After Q 5 10 10 0, the first T gets (20-5, 0-10) = (15, -10), and the second
// mirrors that one about (20, 0) to get (25, 10).
TEST(SvgContours, PathDataIsReadAsTheDrawingDrawsIt) {
    // A close puts the pen back at the sub-path's start, so in "m 1 1 l 1 0 z m 1 1" the second
    // move lands on (2, 2), not on (3, 2). Only a move opens a new sub-path: a line after a close
    // stays in the same one, as kinds {0, 4, 1}. A number after a close is passed over, but data
    // that begins with a number gives nothing at all, not even its later, well-formed commands.
    const QList<PathCase> cases = {
        {"numbers after M are lines", "M 0 0 10 10", {}, {{0, geometry({0, 1}, {0, 0, 10, 10})}}},
        {"numbers after m are relative lines", "m 1 1 2 2", {}, {{0, geometry({0, 1}, {1, 1, 3, 3})}}},
        {"two sub-paths, the first closed",
         "M0 0 L1 1 Z M5 5 L6 6",
         {},
         {{0, geometry({0, 1, 4}, {0, 0, 1, 1})}, {1, geometry({0, 1}, {5, 5, 6, 6})}}},
        {"a relative move after a close starts from the sub-path's start",
         "m 1 1 l 1 0 z m 1 1 l 1 1",
         {},
         {{0, geometry({0, 1, 4}, {1, 1, 2, 1})}, {1, geometry({0, 1}, {2, 2, 3, 3})}}},
        {"only the wanted sub-paths", "M0 0 L1 1 M2 2 L3 3 M4 4", {1}, {{1, geometry({0, 1}, {2, 2, 3, 3})}}},
        {"H and V, absolute and relative",
         "M1 1 h 2 v 3 H 0 V 0",
         {},
         {{0, geometry({0, 1, 1, 1, 1}, {1, 1, 3, 1, 3, 4, 0, 4, 0, 0})}}},
        {"S after a line takes the current point as its first control",
         "M0 0 L10 0 S 20 10 30 0",
         {},
         {{0, geometry({0, 1, 3}, {0, 0, 10, 0, 10, 0, 20, 10, 30, 0})}}},
        {"S after C reflects the second control",
         "M0 0 C 1 2 3 4 5 5 s 3 3 5 0",
         {},
         {{0, geometry({0, 3, 3}, {0, 0, 1, 2, 3, 4, 5, 5, 7, 6, 8, 8, 10, 5})}}},
        {"T after Q reflects Q's control, and a second T the first T's",
         "M0 0 Q 5 10 10 0 T 20 0 t 10 0",
         {},
         {{0, geometry({0, 2, 2, 2}, {0, 0, 5, 10, 10, 0, 15, -10, 20, 0, 25, 10, 30, 0})}}},
        {"T after a line takes the current point as its control",
         "M0 0 L 5 5 T 10 0",
         {},
         {{0, geometry({0, 1, 2}, {0, 0, 5, 5, 5, 5, 10, 0})}}},
        {"a sign starts a number and a second point starts another",
         "M10-5 L1.5.5",
         {},
         {{0, geometry({0, 1}, {10, -5, 1.5, 0.5})}}},
        {"exponents, and an 'e' without digits left out",
         "M 1e2 1E-1 L 2e 3",
         {},
         {{0, geometry({0, 1}, {100, 0.1, 2, 3})}}},
        {"a number after a close is skipped", "M 1 1 Z 5 L 2 2", {}, {{0, geometry({0, 4, 1}, {1, 1, 2, 2})}}},
        {"numbers before any command give nothing", "10 10 M 1 1 L 2 2", {}, {}},
        {"a command where a number is expected", "M 1 L 2 2", {}, {}, Fails::pathData},
        {"data ending inside a command", "M 1 1 L 2", {}, {}, Fails::pathData},
        {"a number beyond a double", "M 1e999 0", {}, {}, Fails::invalidDouble},
    };
    for (const PathCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto wanted = [&c](qsizetype i) { return c.wanted.isEmpty() || c.wanted.contains(i); };
        expectFailure(c.fails, [&] {
            const Contours read = readPathContours(QString::fromUtf8(c.data), wanted);
            // A failing row has an empty expected list. Comparing it would add a second,
            // misleading report when the call returns instead of throwing.
            if (c.fails == Fails::no) {
                EXPECT_EQ(read, c.expected);
            }
        });
    }
}

// EXPECT_THROW cannot look inside the error, hence the try block. The data must be the complete
// path data, not just the rest from where reading stopped. Without ADD_FAILURE a call that returns
// would pass unnoticed.
TEST(SvgContours, APathDataErrorCarriesTheData) {
    try {
        readPathContours(u"M 1 L 2 2", [](qsizetype) { return true; });
        ADD_FAILURE() << "no failure";
    } catch (const PathDataError& e) {
        EXPECT_EQ(e.message(), "a number expected in path data");
        EXPECT_EQ(e.data(), "M 1 L 2 2");
    }
}

// A value of nullopt stands for an element without a transform. The default Matrix expected for it
// leaves points where they are, and so do transforms that are ignored.
struct TransformCase {
    const char* name;
    std::optional<QString> value;
    Matrix expected;
    Fails fails = Fails::no;
};

TEST(SvgContours, TransformsAreMatricesAppliedInOrder) {
    // The six numbers map x to ax + cy + e and y to bx + dy + f. In "translate(10 20) scale(2)"
    // the scale reaches the point first: (1, 1) becomes (2, 2) and then (12, 22). The other order
    // would double the shift to (20, 40).
    const QList<TransformCase> cases = {
        {"none", std::nullopt, {}},
        {"translate then scale", QStringLiteral("translate(10 20) scale(2)"), {2, 0, 0, 2, 10, 20}},
        {"translate by one number", QStringLiteral("translate(5)"), {1, 0, 0, 1, 5, 0}},
        {"scale by two numbers, signs and exponents", QStringLiteral("scale(-1, .5e1)"), {-1, 0, 0, 5, 0, 0}},
        {"rotate is ignored", QStringLiteral("rotate(30) translate(1,2)"), {1, 0, 0, 1, 1, 2}},
        {"skews are ignored", QStringLiteral("skewX(10)"), {}},
        {"a matrix", QStringLiteral("matrix(1 2 3 4 5 6)"), {1, 2, 3, 4, 5, 6}},
        {"a matrix of five numbers", QStringLiteral("matrix(1 0 0 1 5)"), {}, Fails::format},
        {"a number beyond a double", QStringLiteral("translate(1e999)"), {}, Fails::invalidDouble},
    };
    for (const TransformCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectFailure(c.fails, [&] {
            const Matrix m = parseTransform(c.value);
            if (c.fails == Fails::no) {
                EXPECT_EQ(m, c.expected);
            }
        });
    }
}

// Wanted holds contour numbers. One the drawing does not have is simply absent from the result:
// {1, 2, 99} gives entries for 1 and 2 only.
struct DrawingCase {
    const char* name;
    const char* svg;
    QSet<qint64> wanted;
    QMap<qint64, ContourGeometry> expected;
    Fails fails = Fails::no;
};

// Tajweed records name a contour by its number alone, so one path counted too many or too few
// would move the colours of all later contours to other shapes.
TEST(SvgContours, OnlyTheVerseTextIsNumbered) {
    // Transforms of nested groups apply from the inside out: with scale(2) around translate(1 0),
    // the point (1, 1) goes to (2, 1) and then (4, 2). An element's transform ends with it, so
    // after a self-closing group shifted by 5 the next path still starts at (1, 1), not (6, 1).
    // The unwanted "M 1 L" takes number 0 for its one move without an error, though the same data
    // throws as soon as contour 0 is asked for.
    const QList<DrawingCase> cases = {
        {"group transforms inside the content group",
         R"svg(<svg><g id="content"><g transform="translate(10 20) scale(2)"><path d="M1 1 L2 2"/></g></g></svg>)svg",
         {0},
         {{0, geometry({0, 1}, {12, 22, 14, 24})}}},
        {"nested groups compose their transforms",
         R"svg(<g id="content" transform="scale(2)"><g transform="translate(1 0)"><path d="M1 1"/></g></g>)svg",
         {0},
         {{0, geometry({0}, {4, 2})}}},
        {"verse polygons do not advance the numbering",
         R"svg(<g id="content"><path class="ayahPolygon" d="M0 0 L1 1"/><path d="M5 5 L6 6"/></g>)svg",
         {0},
         {{0, geometry({0, 1}, {5, 5, 6, 6})}}},
        {"paths outside the content group are not numbered",
         R"svg(<path d="M9 9"/><g id="ayah_markers"><path d="M8 8"/></g><g id="content"><path d="M5 5"/></g>)svg",
         {0},
         {{0, geometry({0}, {5, 5})}}},
        {"an id needs white space before it", R"svg(<g data-id="content"><path d="M1 1"/></g>)svg", {0}, {}},
        {"a path without data is not numbered",
         R"svg(<g id="content"><path id="x"/><path d="M2 2"/></g>)svg",
         {0},
         {{0, geometry({0}, {2, 2})}}},
        {"sub-paths are numbered across paths",
         R"svg(<g id="content"><path d="M0 0 L1 1 Z M5 5 L6 6"/><path d="M7 7"/></g>)svg",
         {1, 2, 99},
         {{1, geometry({0, 1}, {5, 5, 6, 6})}, {2, geometry({0}, {7, 7})}}},
        {"a stray closing tag keeps the root",
         R"svg(</g></g><g id="content"><path d="M1 1"/></g>)svg",
         {0},
         {{0, geometry({0}, {1, 1})}}},
        {"a path closed by its own tag keeps its transform to itself",
         R"svg(<g id="content"><path transform="translate(100 0)" d="M0 0"></path><path d="M1 1"/></g>)svg",
         {0, 1},
         {{0, geometry({0}, {100, 0})}, {1, geometry({0}, {1, 1})}}},
        {"a self-closing group changes nothing after it",
         R"svg(<g id="content"><g transform="translate(5 0)"/><path class="ayahPolygon" d="M0 0"/><path d="M1 1"/></g>)svg",
         {0},
         {{0, geometry({0}, {1, 1})}}},
        {"an unwanted path is only counted, never read",
         R"svg(<g id="content"><path d="M 1 L"/><path d="M3 3"/></g>)svg",
         {1},
         {{1, geometry({0}, {3, 3})}}},
        {"a wanted path that cannot be read",
         R"svg(<g id="content"><path d="M 1 L"/></g>)svg",
         {0},
         {},
         Fails::pathData},
        {"a transform of five numbers",
         R"svg(<g id="content"><g transform="matrix(1 0 0 1 5)"><path d="M1 1"/></g></g>)svg",
         {0},
         {},
         Fails::format},
        {"a drawing without a content group", R"svg(<svg><path d="M1 1"/></svg>)svg", {0}, {}},
    };
    for (const DrawingCase& c : cases) {
        SCOPED_TRACE(c.name);
        expectFailure(c.fails, [&] {
            const auto read = readContours(QString::fromUtf8(c.svg), c.wanted);
            if (c.fails == Fails::no) {
                EXPECT_EQ(read, c.expected);
            }
        });
    }
}

// The first unit is a high surrogate with no low one after it, and the last a low one with no high
// one before it. QRegularExpression by default finds no match in such a text, so a scan resting on
// that default would come back empty.
TEST(SvgContours, ATextThatIsNotValidUtf16IsStillScanned) {
    const QString odd =
        QString(QChar(0xD800)) + QStringLiteral(R"svg(<g id="content"><path d="M1 1"/></g>)svg") + QChar(0xDC00);
    // value(0) gives an empty geometry when the contour is missing, so the comparison fails
    // cleanly instead of reading past the map.
    EXPECT_EQ(readContours(odd, {0}).value(0), geometry({0}, {1, 1}));
}

TEST(SvgContours, ContourPathDrawsEveryCommand) {
    // The five kinds use 2 + 2 + 4 + 6 + 0 = 14 numbers, just the length of the list, so a command
    // taking too few or too many would shift the points after it.
    const QPainterPath path = contourPath(geometry({0, 1, 2, 3, 4}, {0, 0, 10, 0, 10, 5, 10, 10, 5, 12, 0, 12, 0, 10}));
    EXPECT_EQ(path.fillRule(), Qt::WindingFill);
    QPainterPath expected;
    expected.moveTo(0, 0);
    expected.lineTo(10, 0);
    expected.quadTo(10, 5, 10, 10);
    expected.cubicTo(5, 12, 0, 12, 0, 10);
    expected.closeSubpath();
    // A new QPainterPath fills by the odd-even rule, and its equality looks at the fill rule too,
    // so the comparison below fails without this.
    expected.setFillRule(Qt::WindingFill);
    EXPECT_EQ(path, expected);
}

// The contours of a real page, each filled on its own, cover the page's text as the SVG renderer
// draws it: misread numbers, transforms or relative commands would move ink elsewhere. Filling
// sub-paths one by one also fills the counters of letters, so the contours may hold more ink.
TEST(SvgContours, TheContoursOfARealPageCoverItsText) {
    const QString svg = testing::bundledPageDrawing(42);
    ASSERT_FALSE(svg.isEmpty());
    // Every sub-path of the page: numbers up to the count of moves in the drawing (a bound, since
    // the markers' paths are not numbered).
    const qint64 moves = svg.count(QLatin1Char('M')) + svg.count(QLatin1Char('m'));
    QSet<qint64> all;
    for (qint64 i = 0; i < moves; ++i) all.insert(i);
    const QMap<qint64, ContourGeometry> contours = readContours(svg, all);
    // This must stop the test when it fails, since lastKey may not be called on an empty map.
    ASSERT_GT(contours.size(), 1000);
    // The keys are distinct and start no lower than 0, so a last key of one less than their count
    // leaves no room for a gap.
    EXPECT_EQ(contours.lastKey(), contours.size() - 1);  // numbered without gaps

    const double scale = 2;
    // Both images are 690 by 1100 pixels. The renderer stretches the drawing's view box over the
    // whole image while the second painter scales by 2, so the two line up only for a view box of
    // 345 by 550 units.
    const QSize size(qRound(345 * scale), qRound(550 * scale));
    QImage rendered(size, QImage::Format_ARGB32_Premultiplied);
    rendered.fill(Qt::white);
    {
        QSvgRenderer renderer(testing::contentLayerOf(svg).toUtf8());
        ASSERT_TRUE(renderer.isValid());
        // The enclosing braces end the painter, and with it the drawing, before the pixels are
        // read below.
        QPainter painter(&rendered);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QImage drawn(size, QImage::Format_ARGB32_Premultiplied);
    drawn.fill(Qt::white);
    {
        QPainter painter(&drawn);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        for (const ContourGeometry& c : contours) painter.fillPath(contourPath(c), Qt::black);
    }
    qint64 ink = 0, missing = 0, extra = 0;
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // The limits lie apart so that differences in edge smoothing do not count. A pixel
            // rendered at 90 and drawn at 150 is ink and not missing; one rendered at 200 and
            // drawn at 100 is neither ink nor extra.
            const bool r = qGray(rendered.pixel(x, y)) < 96;
            const bool d = qGray(drawn.pixel(x, y)) < 160;
            ink += r;
            missing += r && !d;
            extra += d && qGray(rendered.pixel(x, y)) > 224;
        }
    }
    // A floor on the ink keeps the shares below meaningful: with 20001 dark pixels, up to 99 may
    // be missing and up to 4999 extra.
    ASSERT_GT(ink, 20000);
    EXPECT_LT(missing, ink / 200);
    EXPECT_LT(extra, ink / 4);
}

}  // namespace
}  // namespace norvex
