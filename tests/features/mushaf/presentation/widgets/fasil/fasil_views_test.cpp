/*
 * Checks the measurements and painted colours of the ribbon, its label and the tab as plain
 * values; a single test paints, into an image in memory. Sizes come from the height or width given
 * plus the look, and the expected numbers sit on both sides of each threshold. The folded ribbon
 * is checked against an unfolded one painted the same way, so the test needs no fixed pixel
 * colours.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_label.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_ribbon.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_tab.h"

#include "core/ui/contrast.h"
#include "core/ui/theme.h"

#include <QImage>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// Tassel and label are both switched on, which leaves height and folding as the only things that
// can hide them.
FasilRibbon ribbonOf(double height, bool folded = false) {
    return {.mark = {.id = 1, .name = QStringLiteral("Review"), .color = rgb(0x2F5E9E)},
            .look = {.style = FasilStyle::ribbon, .tassel = true},
            .height = height,
            .width = 24,
            .folded = folded,
            .showLabel = true};
}

TEST(FasilRibbon, LabelAboveNinetyTasselAboveEighty) {
    struct Case {
        double height;
        bool label, tassel;
        double strip;
    };
    // Both limits are strict: 80 has no tassel and 81 has one, 90 has no label and 91 has one. The
    // label strip is the height less 50, so 120 gives 70, but it is capped: 300 gives 150 and not
    // 250.
    for (const Case& c : {Case{80, false, false, 30}, Case{81, false, true, 31}, Case{90, false, true, 40},
                          Case{91, true, true, 41}, Case{120, true, true, 70}, Case{300, true, true, 150}}) {
        const FasilRibbon r = ribbonOf(c.height);
        EXPECT_EQ(r.labelShown(), c.label) << c.height;
        EXPECT_EQ(r.hasTassel(), c.tassel) << c.height;
        EXPECT_DOUBLE_EQ(r.labelStrip().height(), c.strip);
        EXPECT_DOUBLE_EQ(r.labelStrip().top(), 30);
        // A tassel adds 26 to the height, so a ribbon of 81 measures 107 while one of 80 stays at
        // 80.
        EXPECT_EQ(r.size(), QSizeF(24, c.height + (c.tassel ? 26 : 0)));
    }
    FasilRibbon noTassel = ribbonOf(200);
    noTassel.look.tassel = false;
    EXPECT_FALSE(noTassel.hasTassel());
    // The tassel hangs from the notch's apex: min(0.7·24, 0.3·200) = 16.8 above the bottom, less 2.
    EXPECT_EQ(ribbonOf(200).tasselRect(), QRectF(5, 200 - 16.8 - 2, 14, 28));
}

TEST(FasilRibbon, FoldedRibbonsHaveNoLabelNoTasselAndAreSepiaAtSixtyPercent) {
    const FasilRibbon folded = ribbonOf(200, true);
    EXPECT_FALSE(folded.labelShown());
    EXPECT_FALSE(folded.hasTassel());
    const auto draw = [](const FasilRibbon& r) {
        // The image leaves a margin round the ribbon: 24 by 226 with its tassel, shifted by 18 and
        // 10, ends at 42 and 236.
        QImage image(60, 260, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.translate(18, 10);
        r.paint(p, Theme::material(false));
        p.end();
        return image.pixelColor(18 + 12, 10 + 25);  // above the name, below the top shadow
    };
    const QColor plain = draw(ribbonOf(200));
    const QColor sepia = draw(folded);
    EXPECT_EQ(plain.alpha(), 255);
    // 60 percent of 255 is 153. The colour read back is no longer multiplied by alpha, so it
    // compares directly with the opaque ribbon; the tolerance of 2 absorbs rounding in the
    // premultiplied image.
    EXPECT_NEAR(sepia.alpha(), 153, 1);
    EXPECT_NEAR(sepia.red(), 0.69 * plain.red() + 0.29 * plain.green() + 0.03 * plain.blue(), 2);
    EXPECT_NEAR(sepia.green(), 0.09 * plain.red() + 0.89 * plain.green() + 0.03 * plain.blue(), 2);
    EXPECT_NEAR(sepia.blue(), 0.09 * plain.red() + 0.29 * plain.green() + 0.63 * plain.blue(), 2);
}

TEST(FasilLabel, DarkBrownOnLightClothWhiteOnDark) {
    EXPECT_EQ(fasilLabelColour(Qt::white), QColor::fromRgba(0xFF4A3418));
    EXPECT_EQ(fasilLabelColour(rgb(0xEFE3C6)), QColor::fromRgba(0xFF4A3418));
    EXPECT_EQ(fasilLabelColour(rgb(0x1D2F55)), QColor(Qt::white));
}

TEST(FasilTab, SizeFromItsWidthOrTheLayout) {
    FasilTab tab{.mark = {.color = rgb(0x1D2F55)}};
    EXPECT_EQ(tab.size(), QSizeF(62, 1.6 * 62));
    EXPECT_DOUBLE_EQ(tab.size().height(), 99.2);
    tab.look.elderly = true;
    EXPECT_EQ(tab.size(), QSizeF(80, 128));
    EXPECT_DOUBLE_EQ(tab.labelSize(), 24);
    // A width that is set wins over the layout: the look is still elderly, yet the tab is 40 wide
    // and not 80. The height stays 1.6 times the width, here 64.
    tab.width = 40;
    EXPECT_EQ(tab.size(), QSizeF(40, 64));
    // The ornament: 0.72 w square, 0.14 w from the left, its bottom 0.16 w above the tab's.
    EXPECT_EQ(tab.ornamentRect(), QRectF(5.6, 64 - 6.4 - 28.8, 28.8, 28.8));
    EXPECT_NEAR(tab.ornamentColour().alphaF(), 0.55, 0.003);
    tab.look.dark = true;
    EXPECT_NEAR(tab.ornamentColour().alphaF(), 0.4, 0.003);
    tab.mark.color = rgb(0xEFE3C6);
    // With the look still dark, a light cloth takes a brown ornament at alpha 0x80, about 0.5, in
    // place of the 0.4 expected for the dark cloth.
    EXPECT_EQ(tab.ornamentColour(), QColor::fromRgba(0x804F3714));
}

}  // namespace
}  // namespace norvex
