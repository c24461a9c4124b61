#include "features/mushaf/data/pages/svg_page_geometry.h"

#include "fixtures/db/content_fixture.h"
#include "fixtures/mushaf/mushaf_container.h"
#include "fixtures/mushaf/riwaya_pack.h"
#include "fixtures/mushaf/settle.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::settle;

AyahPolygonRow outlineSvgPageGeometry(qint64 page, qint64 surah, qint64 number) {
    return {page, surah, number, QStringLiteral("10,20 30,20 30,40 10,40"), 12.5, 30.0};
}

class SvgPageGeometryTest : public ::testing::Test {
protected:
    SvgPageGeometryTest() {
        testing::ContentFixture f(dir.filePath("content.db"));
        f.addSurahWithVerses(1, 7, 1, 1).addSurahWithVerses(2, 5, 8, 2);
        f.add(QList<AyahPolygonRow>{outlineSvgPageGeometry(2, 2, 1), outlineSvgPageGeometry(2, 2, 2),
                                    outlineSvgPageGeometry(3, 2, 3)});
        // Stored out of order, and a cut of another edition on the same page.
        f.add(QList<LineCutRow>{{"madina1441", 2, 2, 80.5}, {"madina1441", 2, 1, 40.25}, {"madina1405", 2, 1, 999}});
        f.add(QList<LineOverflowRow>{{2, 4, "0,0 1,0 1,1"}, {3, 1, "5,5 6,5 6,6"}});
        db = f.open();
        packs = dir.filePath("packs");
        container = testing::mushafContainer(db, packs);
    }

    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> db;
    QString packs;
    std::unique_ptr<ProviderContainer> container;
};

TEST_F(SvgPageGeometryTest, AHafsPageComesFromTheDatabaseAndTheEditionConstants) {
    const SvgPageGeometry g = settle(container->read(svgPageGeometryProvider(2)));
    EXPECT_EQ(g.polygons, (QList<AyahPolygonRow>{outlineSvgPageGeometry(2, 2, 1), outlineSvgPageGeometry(2, 2, 2)}));
    EXPECT_EQ(g.cuts, (QList<double>{40.25, 80.5}));  // by gap
    EXPECT_EQ(g.overflows, (QList<LineOverflowShape>{{4, "0,0 1,0 1,1"}}));
    EXPECT_EQ(g.firstCentre, 26.2);
    EXPECT_EQ(g.pitch, 35.75);
    EXPECT_EQ(g.openingFrame, QRectF(5, -68, 227, 304));
    EXPECT_EQ(g.openingText, QRectF(10, 15, 218, 202));
    EXPECT_TRUE(settle(container->read(svgPageGeometryProvider(9))).polygons.isEmpty());
}

TEST_F(SvgPageGeometryTest, ARiwayaPageComesFromItsRiwayaData) {
    testing::RiwayaPackFixture pack;
    pack.writeTo(QDir(packs).filePath(toName(MushafEdition::warsh)));
    testing::markInstalled(packs, MushafEdition::warsh);
    container->read(packInstallsProvider).bump();
    container->read(testing::testEditionProvider).set(MushafEdition::warsh);

    const SvgPageGeometry first = settle(container->read(svgPageGeometryProvider(1)));
    EXPECT_EQ(first.cuts, (QList<double>{40.0, 80.5}));
    EXPECT_EQ(first.overflows, (QList<LineOverflowShape>{{2, "M 1 2 L 3 4 Z"}}));
    EXPECT_EQ(first.firstCentre, 20.0);
    EXPECT_EQ(first.pitch, 40.0);
    // Opening rectangles: entry 0 for page 1, entry 1 for page 2, entry 0 for every other page.
    EXPECT_EQ(first.openingFrame, QRectF(QPointF(1, 2), QPointF(3, 4)));
    EXPECT_EQ(first.openingText, QRectF(QPointF(5, 6), QPointF(7, 8)));
    const SvgPageGeometry second = settle(container->read(svgPageGeometryProvider(2)));
    EXPECT_EQ(second.openingFrame, QRectF(QPointF(10, 20), QPointF(30, 40)));
    EXPECT_EQ(second.openingText, QRectF(QPointF(50, 60), QPointF(70, 80)));
    const SvgPageGeometry third = settle(container->read(svgPageGeometryProvider(3)));
    EXPECT_EQ(third.openingFrame, QRectF(QPointF(1, 2), QPointF(3, 4)));
    EXPECT_EQ(third.openingText, QRectF(QPointF(5, 6), QPointF(7, 8)));
    EXPECT_EQ(third.cuts, QList<double>{1});
    ASSERT_EQ(third.polygons.size(), 3);  // 2:5, 2:6 and the outline of 3:1
    EXPECT_EQ(third.polygons.last().surah, 3);
    EXPECT_TRUE(settle(container->read(svgPageGeometryProvider(4))).overflows.isEmpty());
}

}  // namespace
}  // namespace norvex
