#include "page_builder/page_layout.h"
#include "page_builder/page_geometry.h"

#include "core/errors/errors.h"
#include "features/mushaf/domain/verse_polygons.h"
#include "tools/page_builder/page_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvex::page_builder {
namespace {

using namespace layout;
using testing::pageBuilderFixture;

PageSetter setter() {
    return PageSetter(pageBuilderFixture().font, pageBuilderFixture().text.basmala);
}

// The geometry of a page as the build makes it.
PageGeometry geometryOf(PageLayout& page) {
    QList<double> cuts = valleyCuts(inkRows(page, pageBuilderFixture().font), 4.0);
    applyBands(page, cuts);
    return pageGeometry(page, pageBuilderFixture().font, cuts);
}

// The line of a verse as the frame information reads it from the verse's outline.
int lineOfVerse(const PageGeometry& geometry, qint64 surah, qint64 number) {
    for (const AyahPolygonRow& row : geometry.polygons)
        if (row.surah == surah && row.number == number) {
            const double top = polygonRects(row.path).first().top();
            return std::clamp(int(std::lround((top - 8.3) / kPitch)), 0, 14);
        }
    return -1;
}

TEST(PageLineBreaking, KeepsEveryPieceInOrderAndJustifiesEveryLine) {
    PageSetter s = setter();
    for (int p : {3, 50, 293, 446}) {
        SCOPED_TRACE(p);
        const QList<PageVerse>& verses = pageBuilderFixture().page(p);
        const PageLayout page = s.setPage(p, verses, true, std::nullopt);
        ASSERT_EQ(page.lines.size(), kLines);
        EXPECT_LE(page.size, kNominalSize);
        EXPECT_GE(page.size, kNominalSize * kSmallestSizeFactor);

        // Reading the lines right to left, top to bottom gives the verses' pieces and markers.
        QStringList expected, got;
        for (const PageVerse& v : verses) {
            for (const VersePiece& piece : v.pieces)
                expected.append(QStringLiteral("%1:%2:%3").arg(v.number).arg(piece.word).arg(piece.text));
            expected.append(QStringLiteral("%1:marker").arg(v.number));
        }
        for (const PageLine& line : page.lines) {
            if (line.kind != PageLine::text) continue;
            ASSERT_FALSE(line.items.isEmpty());
            EXPECT_NE(page.items[line.items.first()].kind, ItemKind::marker) << "a line opens with a marker";
            QRectF ink;
            for (int k : line.items) {
                const PlacedItem& item = page.items[k];
                ink |= item.ink;
                const PageVerse& v = page.verses[item.verse];
                if (item.kind == ItemKind::marker) {
                    got.append(QStringLiteral("%1:marker").arg(v.number));
                } else {
                    QString text;
                    for (const VersePiece& piece : v.pieces)
                        if (piece.word == item.word && (item.word != 0 || item.kind == ItemKind::sign))
                            text = piece.text;
                    got.append(QStringLiteral("%1:%2:%3").arg(v.number).arg(item.word).arg(text));
                }
            }
            EXPECT_NEAR(ink.left(), kColumnLeft, 0.5);
            EXPECT_NEAR(ink.right(), kColumnRight, 0.5);
        }
        EXPECT_EQ(got, expected);
    }
}

TEST(PageLineBreaking, AMarkerFitsItsCoverDisc) {
    PageSetter s = setter();
    PageLayout page = s.setPage(50, pageBuilderFixture().page(50), true, std::nullopt);
    const PageFont& font = pageBuilderFixture().font;
    for (const PlacedItem& item : page.items) {
        if (item.kind != ItemKind::marker) continue;
        const QPointF centre = item.ink.center();
        for (const PlacedGlyph& g : item.glyphs)
            for (const QList<QPointF>& polygon : placedPolygons(font.cachedOutline(g.id), g.origin, g.scale))
                for (const QPointF& p : polygon)
                    ASSERT_LE(std::hypot(p.x() - centre.x(), p.y() - centre.y()), kCoverFactor * kMarkerRadius);
    }
}

TEST(PageLineBreaking, APageThatCannotFitFailsNamingThePage) {
    PageSetter s = setter();
    QList<PageVerse> crowded =
        pageBuilderFixture().page(50) + pageBuilderFixture().page(51) + pageBuilderFixture().page(52);
    try {
        s.setPage(50, crowded, true, std::nullopt);
        FAIL() << "a page with three pages' text was set";
    } catch (const StateError& e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("page 50"))) << e.what();
    }
}

// Three fixture pages from the real text: 110:1 to 111:5 (a page that the next surah may close
// with its banner), 112:1 to 114:6 (a surah at the top, two more mid-page), and the end of
// surah 8 with the opening of surah 9, which has no basmala.
struct BannerCase {
    const char* name;
    QList<std::tuple<qint64, qint64, qint64>> ranges;  // surah, first verse, last verse
    bool headerAtTop;
    std::optional<qint64> foot;
    // Every line that is no text line: (slot, or -1 where the line breaks decide; kind; surah).
    QList<std::tuple<int, PageLine::Kind, qint64>> headers;
};

class PageBanners : public ::testing::TestWithParam<BannerCase> {};

TEST_P(PageBanners, StandWhereTheFrameLooksForThem) {
    const BannerCase& c = GetParam();
    QList<PageVerse> verses;
    for (const auto& [surah, from, to] : c.ranges) verses += pageBuilderFixture().verses(surah, from, to);
    PageSetter s = setter();
    PageLayout page = s.setPage(500, verses, c.headerAtTop, c.foot);
    const PageGeometry geometry = geometryOf(page);

    QList<std::tuple<int, PageLine::Kind, qint64>> headers;
    for (const PageLine& l : page.lines)
        if (l.kind != PageLine::text) headers.append({l.slot, l.kind, l.surah});
    ASSERT_EQ(headers.size(), c.headers.size());
    for (qsizetype i = 0; i < headers.size(); ++i) {
        const auto [slot, kind, surah] = c.headers[i];
        if (slot >= 0) {
            EXPECT_EQ(std::get<0>(headers[i]), slot) << i;
        }
        EXPECT_EQ(std::get<1>(headers[i]), kind) << i;
        EXPECT_EQ(std::get<2>(headers[i]), surah) << i;
    }

    for (const PageLine& l : page.lines) {
        // Banner lines hold no ink; a basmala line holds the basmala centred in the column,
        // right under its banner.
        if (l.kind == PageLine::banner) {
            EXPECT_TRUE(l.items.isEmpty());
        }
        if (l.kind == PageLine::basmala) {
            QRectF ink;
            for (int k : l.items) ink |= page.items[k].ink;
            EXPECT_NEAR(ink.center().x(), (kColumnLeft + kColumnRight) / 2.0, 0.5);
            EXPECT_EQ(page.lines[l.slot - 1].kind, PageLine::banner);
        }
        // The frame finds a banner two lines above verse 1 (one for surah 9) from the verse
        // outlines; the banner at the foot belongs to the next page's first verse.
        const bool atFoot = c.foot && l.surah == *c.foot;
        if (l.kind != PageLine::banner || atFoot) continue;
        EXPECT_EQ(l.slot, lineOfVerse(geometry, l.surah, 1) - (l.surah == 9 ? 1 : 2)) << "surah " << l.surah;
    }
    // A surah whose banner stands on the previous page opens this page on line 0.
    if (!c.headerAtTop) {
        EXPECT_EQ(lineOfVerse(geometry, verses.first().surah, 1), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Placements, PageBanners,
    ::testing::Values(BannerCase{"MidPageAndPageTop",
                                 {{112, 1, 4}, {113, 1, 5}, {114, 1, 6}},
                                 true,
                                 std::nullopt,
                                 {{0, PageLine::banner, 112},
                                  {1, PageLine::basmala, 112},
                                  {-1, PageLine::banner, 113},
                                  {-1, PageLine::basmala, 113},
                                  {-1, PageLine::banner, 114},
                                  {-1, PageLine::basmala, 114}}},
                      BannerCase{"OpeningLineZeroAfterAFootBanner",
                                 {{112, 1, 4}, {113, 1, 5}, {114, 1, 6}},
                                 false,
                                 std::nullopt,
                                 {{-1, PageLine::banner, 113},
                                  {-1, PageLine::basmala, 113},
                                  {-1, PageLine::banner, 114},
                                  {-1, PageLine::basmala, 114}}},
                      BannerCase{"FootOfThePreviousPage",
                                 {{110, 1, 3}, {111, 1, 5}},
                                 true,
                                 112,
                                 {{0, PageLine::banner, 110},
                                  {1, PageLine::basmala, 110},
                                  {-1, PageLine::banner, 111},
                                  {-1, PageLine::basmala, 111},
                                  {13, PageLine::banner, 112},
                                  {14, PageLine::basmala, 112}}},
                      BannerCase{
                          "Surah9MidPage", {{8, 73, 75}, {9, 1, 3}}, true, std::nullopt, {{-1, PageLine::banner, 9}}},
                      BannerCase{"Surah9AtTheFoot", {{8, 67, 75}}, true, 9, {{14, PageLine::banner, 9}}}),
    [](const ::testing::TestParamInfo<BannerCase>& param) { return std::string(param.param.name); });

TEST(PageGeometryRows, OutlinesTileTheLinesAndReadBack) {
    PageSetter s = setter();
    PageLayout page = s.setPage(50, pageBuilderFixture().page(50), true, std::nullopt);
    const PageGeometry geometry = geometryOf(page);
    ASSERT_EQ(geometry.polygons.size(), page.verses.size());

    // Per line, the verses' rectangles cover the column edge to edge without gaps or overlaps.
    QMap<double, QList<QRectF>> byTop;
    for (const AyahPolygonRow& row : geometry.polygons) {
        ASSERT_TRUE(row.markerX && row.markerY);
        const QList<QRectF> rects = polygonRects(row.path);
        ASSERT_FALSE(rects.isEmpty());
        for (const QRectF& r : rects) byTop[r.top()].append(r);
        EXPECT_FALSE(versePath(row.path).isEmpty());
        // The marker lies inside the verse's outline.
        EXPECT_TRUE(versePath(row.path).contains(QPointF(*row.markerX, *row.markerY))) << row.number;
    }
    EXPECT_EQ(byTop.size(), std::count_if(page.lines.begin(), page.lines.end(),
                                          [](const PageLine& l) { return l.kind == PageLine::text; }));
    for (auto it = byTop.begin(); it != byTop.end(); ++it) {
        QList<QRectF> rects = it.value();
        std::sort(rects.begin(), rects.end(), [](const QRectF& a, const QRectF& b) { return a.right() > b.right(); });
        EXPECT_NEAR(rects.first().right(), kColumnRight, 0.01);
        EXPECT_NEAR(rects.last().left(), kColumnLeft, 0.01);
        for (qsizetype i = 1; i < rects.size(); ++i) EXPECT_NEAR(rects[i].right(), rects[i - 1].left(), 0.01);
    }

    // Overflow pieces are point lists that hold the ink of their glyph beyond the band.
    ASSERT_FALSE(geometry.overflows.isEmpty());
    for (const LineOverflowRow& row : geometry.overflows) {
        const std::optional<QList<QPointF>> points = parsePoints(row.path);
        ASSERT_TRUE(points.has_value()) << row.path.toStdString();
        EXPECT_GE(points->size(), 3);
        const QRectF bounds = polygonRects(row.path).first();
        const PageLine& line = page.lines[row.line];
        EXPECT_TRUE(bounds.bottom() <= line.top + 0.05 || bounds.top() >= line.bottom - 0.05)
            << "an overflow piece reaches into its own band";
    }
    // Word boxes are the words' ink, in tenths.
    for (const WordBoxRow& row : geometry.wordBoxes) {
        EXPECT_LT(row.x0, row.x1);
        EXPECT_LT(row.y0, row.y1);
        EXPECT_EQ(row.exact, 1);
    }
}

TEST(PageLineCuts, LieAtTheInkValleyOrTheMidpoint) {
    QList<double> even(550 * 4, 1.0);
    const QList<double> midpoints = valleyCuts(even, 4.0);
    ASSERT_EQ(midpoints.size(), kLines - 1);
    for (int i = 0; i + 1 < kLines; ++i)
        EXPECT_DOUBLE_EQ(midpoints[i], std::round((centreOf(i) + centreOf(i + 1)) / 2.0 * 100) / 100);

    QList<double> dip = even;
    dip[int(30.0 * 4)] = 0.0;  // between the centres of lines 0 (26.2) and 1 (61.95)
    EXPECT_DOUBLE_EQ(valleyCuts(dip, 4.0).first(), 30.13);
}

}  // namespace
}  // namespace norvex::page_builder
