/*
 * Checks the painters of ribbons, tabs and their cloth at three levels: pure geometry and colour
 * functions compared with worked numbers, recorded pictures compared by pointer, and finished
 * pixels or strokes read back after painting. Pixel tests draw through renderRibbonPainters onto a
 * transparent image. Recorded ribbons live in a cache shared by the whole process, so tests that
 * depend on its content use a fixture that empties it before and after.
 */
#include "features/mushaf/presentation/widgets/fasil/ribbon_painters.h"

#include "core/ui/contrast.h"

#include <QImage>

#include "../../../../../core/ui/ui_test_support.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Paints onto a transparent image with the origin moved to at, which leaves room on the left and
// top for shadows that fall outside the shape. Painting is ended before the image is returned,
// since a QImage should not be handed on while a painter is still active on it.
QImage renderRibbonPainters(QSizeF canvas, QPointF at, const std::function<void(QPainter&)>& paint) {
    QImage image(canvas.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.translate(at);
    paint(p);
    p.end();
    return image;
}

TEST(RibbonOutline, NotchIsTheSmallerOfSevenTenthsOfTheWidthAndThreeTenthsOfTheHeight) {
    EXPECT_DOUBLE_EQ(ribbonNotchDepth(QSizeF(60, 40)), 12);  // wide and short: 0.3 h
    EXPECT_DOUBLE_EQ(ribbonNotchDepth(QSizeF(10, 300)), 7);  // narrow and long: 0.7 w
    // The notch is min(0.7 × 20, 0.3 × 100) = 14 deep, which puts its apex at 100 - 14 = 86 on the
    // centre line.
    const QPainterPath outline = ribbonOutline(QSizeF(20, 100));
    EXPECT_TRUE(outline.contains(QPointF(10, 85)));   // above the apex at 86
    EXPECT_FALSE(outline.contains(QPointF(10, 90)));  // inside the notch
    EXPECT_TRUE(outline.contains(QPointF(1, 95)));    // one tail
    EXPECT_TRUE(outline.contains(QPointF(19, 95)));   // the other
}

TEST(RibbonShading, TopShadowBandIsFourteenHighOrAQuarterOfAShortRibbon) {
    EXPECT_DOUBLE_EQ(ribbonTopShadeStop(140), 0.1);
    // Just above the height where both rules meet: 14 / 57 is about 0.246, still under the limit
    // of a quarter.
    EXPECT_DOUBLE_EQ(ribbonTopShadeStop(57), 14.0 / 57);
    EXPECT_DOUBLE_EQ(ribbonTopShadeStop(56), 0.25);
    // 14 / 30 would be about 0.47, so the limit applies and the band is 7.5 high.
    EXPECT_DOUBLE_EQ(ribbonTopShadeStop(30), 0.25);
}

TEST(RibbonStitches, OnlyOnSilkAndLinenRibbonsTallerThanForty) {
    struct Case {
        QSizeF size;
        FasilMaterial material;
        bool faded;
        bool stitched;
    };
    // Heights 40 and 41 pin the limit as strictly greater than 40. The last two cases are tall
    // enough and fail for one reason each: the velvet, and the faded flag.
    for (const Case& c :
         {Case{{24, 40}, FasilMaterial::silk, false, false}, Case{{24, 41}, FasilMaterial::silk, false, true},
          Case{{24, 200}, FasilMaterial::linen, false, true}, Case{{24, 200}, FasilMaterial::velvet, false, false},
          Case{{24, 200}, FasilMaterial::silk, true, false}})
        EXPECT_EQ(!ribbonStitches(c.size, c.material, c.faded).isEmpty(), c.stitched) << c.size.height();
}

TEST(RibbonStitches, DashesOfThreeEverySixFromFourBelowTheTopToSixAboveTheApex) {
    // h = 100, notch 0.3 h = 30 (0.7 w = 28 is smaller: notch 28), so E = 100 - 28 - 6 = 66.
    const QList<QLineF> dashes = ribbonStitches(QSizeF(40, 100), FasilMaterial::silk, false);
    ASSERT_FALSE(dashes.isEmpty());
    EXPECT_EQ(dashes.front(), QLineF(3, 4, 3, 7));
    QList<double> columns;
    for (const QLineF& d : dashes) {
        EXPECT_LE(d.y2(), 66);
        // At most 3, not exactly 3, because the dash that reaches E is shortened.
        EXPECT_LE(d.y2() - d.y1(), 3);
        // Collects the distinct x positions in order of appearance, which also shows that the left
        // column is listed first.
        if (!columns.contains(d.x1())) columns << d.x1();
    }
    // Both seams lie 3 inside an edge: 3 and 40 - 3 = 37.
    EXPECT_EQ(columns, (QList<double>{3, 37}));
    // Starts run from 4 to 64 in steps of 6, so a column has (64 - 4) / 6 + 1 = 11 dashes, and
    // index 10 is the last one of the left column.
    EXPECT_EQ(dashes.size(), 2 * 11);             // y = 4, 10, …, 64
    EXPECT_EQ(dashes[10], QLineF(3, 64, 3, 66));  // the last one is cut at E
}

// The picture cache outlives a single test, so it is emptied on both sides; otherwise the counts
// and pointer comparisons would depend on which tests ran before.
class RibbonPictures : public ::testing::Test {
protected:
    void SetUp() override { clearRibbonPictures(); }
    void TearDown() override { clearRibbonPictures(); }
};

TEST_F(RibbonPictures, EqualRibbonsShareOnePictureAndTheFortyNinthEvictsTheLeastRecentlyUsed) {
    // The shared pointers are compared by address, so equality means the very same recording.
    // Holding first also keeps its address from being reused by a later picture.
    const auto first = ribbonPicture(QSizeF(24, 120), rgb(0x2F5E9E), FasilMaterial::silk, false, false);
    EXPECT_EQ(ribbonPicture(QSizeF(24, 120), rgb(0x2F5E9E), FasilMaterial::silk, false, false), first);
    // Any of the five values makes another picture.
    EXPECT_NE(ribbonPicture(QSizeF(24, 120), rgb(0x2F5E9E), FasilMaterial::silk, true, false), first);
    EXPECT_NE(ribbonPicture(QSizeF(24, 120), rgb(0x2F5E9E), FasilMaterial::silk, false, true), first);
    EXPECT_NE(ribbonPicture(QSizeF(24, 120), rgb(0x2F5E9E), FasilMaterial::linen, false, false), first);
    EXPECT_NE(ribbonPicture(QSizeF(24, 121), rgb(0x2F5E9E), FasilMaterial::silk, false, false), first);
    // The colour differs by a single step of blue, so near colours must not share a picture.
    EXPECT_NE(ribbonPicture(QSizeF(24, 120), rgb(0x2F5E9F), FasilMaterial::silk, false, false), first);
    clearRibbonPictures();

    // Keeps pictures alive after the cache has dropped them. Without this an evicted address could
    // be reused by the new recording, and kept[1] could not be drawn for the comparison below.
    std::vector<std::shared_ptr<const QPicture>> kept;
    // Heights 60 to 107 give 48 different keys, which fill the cache exactly; index i belongs to
    // height 60 + i.
    for (int i = 0; i < 48; ++i)
        kept.push_back(ribbonPicture(QSizeF(20, 60 + i), rgb(0x884422), FasilMaterial::linen, false, false));
    EXPECT_EQ(ribbonPictureCount(), 48);
    // Using the first again makes the second the least recently used one.
    EXPECT_EQ(ribbonPicture(QSizeF(20, 60), rgb(0x884422), FasilMaterial::linen, false, false), kept[0]);
    (void)ribbonPicture(QSizeF(20, 200), rgb(0x884422), FasilMaterial::linen, false, false);  // the 49th
    EXPECT_EQ(ribbonPictureCount(), 48);
    // The first picture is the oldest recording, so it survives only because it was used again
    // just before the 49th arrived.
    EXPECT_EQ(ribbonPicture(QSizeF(20, 60), rgb(0x884422), FasilMaterial::linen, false, false), kept[0]);
    // Height 61 is index 1, the entry that was evicted.
    const auto again = ribbonPicture(QSizeF(20, 61), rgb(0x884422), FasilMaterial::linen, false, false);
    EXPECT_NE(again, kept[1]);  // recorded anew…
    // Turns a recording into pixels, because two recordings of the same ribbon are different
    // objects and only their drawn result can be compared.
    const auto draw = [](const QPicture& picture) {
        return renderRibbonPainters(QSizeF(80, 120), QPointF(30, 10),
                                    [&](QPainter& p) { p.drawPicture(0, 0, picture); });
    };
    EXPECT_EQ(draw(*again), draw(*kept[1]));  // …and it looks the same
}

// A pixel beside the ribbon: a light ribbon casts a dark shadow there, a dark one glows.
TEST_F(RibbonPictures, LightModesCastShadowsDarkModesGlow) {
    const QColor cloth = rgb(0x2F5E9E);
    const auto beside = [&](bool dark) {
        const QImage image = renderRibbonPainters(QSizeF(90, 160), QPointF(30, 10), [&](QPainter& p) {
            RibbonPainter{cloth, FasilMaterial::silk, dark, false}.paint(p, QSizeF(24, 120));
        });
        // The ribbon covers x 30 to 54 and y 10 to 130, so the pixel at (57, 80) is clear of the
        // cloth and well away from its top and bottom.
        return image.pixelColor(30 + 24 + 3, 80);  // 3 right of the ribbon's right edge
    };
    const QColor shadow = beside(false);
    const QColor glow = beside(true);
    // A fully transparent pixel also reads as black, so the alpha check is what proves that a
    // shadow was drawn.
    EXPECT_GT(shadow.alpha(), 0);
    // A small sum is allowed instead of 0, since a faint premultiplied pixel loses precision when
    // its colour is read back.
    EXPECT_LT(shadow.red() + shadow.green() + shadow.blue(), 30);  // black
    EXPECT_GT(glow.alpha(), 0);
    // The glow is the cloth mixed toward white: blue dominates and it is far from black.
    EXPECT_GT(glow.blue(), glow.red());
    // The cloth has a blue of 158 and a red of 47; mixing with white raises both and keeps blue
    // ahead.
    EXPECT_GT(glow.blue(), 120);
}

TEST_F(RibbonPictures, DarkModesHalveTheSheen) {
    // The brightest column of the sheen (at 0.38 of the width) over a black cloth.
    const auto sheen = [](bool dark) {
        const QImage image = renderRibbonPainters(QSizeF(100, 200), QPointF(0, 0), [&](QPainter& p) {
            paintRibbon(p, QSizeF(100, 200), Qt::black, false, FasilMaterial::velvet, dark);
        });
        // On black cloth, red comes from what is painted over it. The point lies below the top
        // shadow, 14 high, and above the notch, which is min(70, 60) = 60 deep and starts at 140.
        return image.pixelColor(38, 120).red();
    };
    // Asks only for a brighter sheen in light mode, not for an exact ratio.
    EXPECT_GT(sheen(false), sheen(true));
}

TEST(WeaveImage, EachClothHasItsTileAndLinenItsSlub) {
    EXPECT_EQ(weaveImage(FasilMaterial::silk).size(), QSize(2, 2));
    EXPECT_EQ(weaveImage(FasilMaterial::linen).size(), QSize(3, 3));
    EXPECT_EQ(weaveImage(FasilMaterial::velvet).size(), QSize(4, 4));
    // Comparing addresses shows that the tile is kept and returned by reference, not built again
    // for the second call.
    EXPECT_EQ(&weaveImage(FasilMaterial::linen), &weaveImage(FasilMaterial::linen));  // made once
    const QImage& linen = weaveImage(FasilMaterial::linen);
    EXPECT_EQ(linen.pixelColor(0, 2).alpha(), 46);  // the warp line
    EXPECT_EQ(linen.pixelColor(2, 0).alpha(), 36);  // the weft line
    EXPECT_EQ(linen.pixelColor(1, 2).alpha(), 46);  // the slub
    // Between the threads the tile is fully transparent, so the cloth colour shows through there.
    EXPECT_EQ(linen.pixelColor(1, 1).alpha(), 0);
}

TEST(TabOutline, OpenEndAlongTheTopArchAtTheBottom) {
    const QSizeF size(100, 160);
    // boundingRect follows the curve itself and not its control points, so the numbers below are
    // true edges of the shape.
    const QRectF bounds = tabOutline(size).boundingRect();
    EXPECT_DOUBLE_EQ(bounds.top(), 0);
    EXPECT_DOUBLE_EQ(bounds.bottom(), 156);  // the arch's crown, 4 above the bottom
    EXPECT_DOUBLE_EQ(bounds.left(), 4);
    EXPECT_DOUBLE_EQ(bounds.right(), 96);
    const QPainterPath arch = tabInnerArch(size);
    EXPECT_DOUBLE_EQ(arch.elementAt(0).y, 0);  // starts at the top edge
    // The inner arch ends 10 above the outer crown: 156 - 10 = 146.
    EXPECT_DOUBLE_EQ(arch.boundingRect().bottom(), 146);
}

TEST(TabPainter, ArchIsDarkBrownOnLightTabsAndDimmerWhiteInDarkModes) {
    EXPECT_EQ(tabArchColour(rgb(0xEFE3C6), false), QColor::fromRgba(0x804F3714));  // cream
    EXPECT_EQ(tabArchColour(rgb(0xEFE3C6), true), QColor::fromRgba(0x804F3714));
    // Exact comparison works here because 0.6 and 0.4 fall on whole steps of the stored alpha: 0.6
    // × 65535 = 39321 and 0.4 × 65535 = 26214.
    EXPECT_EQ(tabArchColour(rgb(0x1D2F55), false).alphaF(), 0.6f);
    EXPECT_EQ(tabArchColour(rgb(0x1D2F55), true).alphaF(), 0.4f);
    EXPECT_EQ(tabArchColour(rgb(0x1D2F55), true).rgb(), QColor(Qt::white).rgb());

    // What the painter strokes: the arch in that colour, the gilt rim only when asked.
    for (const bool gilt : {false, true}) {
        // Records drawing calls instead of pixels, so pen colours can be compared exactly, without
        // blending or smoothing.
        test::RecordingPaintDevice device;
        QPainter p(&device);
        TabPainter{rgb(0xEFE3C6), false, gilt}.paint(p, QSizeF(62, 99.2));
        p.end();
        QList<QColor> strokes;
        for (const auto& d : device.drawn())
            if (d.stroked()) strokes << d.pen.color();
        EXPECT_TRUE(strokes.contains(QColor::fromRgba(0x804F3714)));
        // Compared with the flag itself, so the rim must be absent when gilt is false as well as
        // present when it is true.
        EXPECT_EQ(strokes.contains(QColor::fromRgba(0xFFC9A23A)), gilt);
    }
}

TEST(Painters, RepaintOnlyWhenTheirOwnFieldsDiffer) {
    const RibbonPainter ribbon{rgb(0x123456), FasilMaterial::silk, false, false};
    // Fields are compared by value, so a painter with equal fields asks for no repaint; the
    // following lines each change one field.
    EXPECT_FALSE(ribbon.shouldRepaint(ribbon));
    EXPECT_TRUE(ribbon.shouldRepaint({rgb(0x123456), FasilMaterial::velvet, false, false}));
    EXPECT_TRUE(ribbon.shouldRepaint({rgb(0x123456), FasilMaterial::silk, false, true}));
    const TabPainter tab{rgb(1), false, false};
    EXPECT_TRUE(tab.shouldRepaint(TabPainter{rgb(1), false, true}));
    EXPECT_FALSE(TabShadePainter{true}.shouldRepaint(TabShadePainter{true}));
    EXPECT_TRUE(TasselPainter{rgb(1)}.shouldRepaint(TasselPainter{rgb(2)}));
}

}  // namespace
}  // namespace norvex
