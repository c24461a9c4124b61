/*
 * Checks how a 1200 by 1457 picture is fitted to a box. One table drives fit() through scale, band
 * copies, stretch and top edge, and a second test walks the slices cut from that result. The
 * picture is a head, a repeatable middle band and a foot, so a taller box gets more or stretched
 * band. mapX, mapY and mapRect must agree with where the slices land.
 */
#include "features/mushaf/presentation/widgets/art/opening_art_geometry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace norvex {
namespace {

using G = OpeningArtGeometry;

struct FitCase {
    const char* name;
    double width, height;
    double scale;
    int extraBands;
    double stretch;
    double top;  // artRect.top
};

TEST(OpeningArtGeometry, FitsThePictureToTheBox) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Scale is the smaller of width / 820 and height / 1055. For d = 100 the band reaches 257 *
    // 1.08 = 277.56, which adds 20.56 and leaves 79.44 to split above and below.
    const QList<FitCase> cases = {
        {"the design size at scale 1", 820, 1457, 1, 0, 1, 0},
        {"a short wide box scales by its height", 820, 800, 800.0 / 1055, 0, 1, (800 - 1457 * 800.0 / 1055) / 2},
        {"d = 10 fills the box with one band stretched", 820, 1467, 1, 0, 267.0 / 257, 0},
        {"d = 100 keeps one band at 1.08 with 79.44 spare", 820, 1557, 1, 0, 1.08, 79.44 / 2},
        {"d = 300 adds one band at 1.08", 820, 1757, 1, 1, 1.08, (300 - (514 * 1.08 - 257)) / 2},
        {"twice as wide, twice the scale", 1640, 2914, 2, 0, 1, 0},
        {"no width", 0, 100, 0, 0, 1, 0},
        {"a negative height", 100, -1, 0, 0, 1, 0},
        {"not a number", nan, 100, 0, 0, 1, 0},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        const G g = G::fit(c.width, c.height);
        EXPECT_NEAR(g.scale, c.scale, 1e-12);
        EXPECT_EQ(g.extraBands, c.extraBands);
        EXPECT_NEAR(g.stretch, c.stretch, 1e-12);
        // An empty fit has no art to measure, so the top value in those rows is never compared.
        if (g.isEmpty()) {
            EXPECT_TRUE(g.slices().isEmpty());
            EXPECT_TRUE(g.artRect.isEmpty());
            continue;
        }
        EXPECT_NEAR(g.artRect.top(), c.top, 1e-9);
        EXPECT_NEAR(g.artRect.width(), 1200 * g.scale, 1e-9);
        EXPECT_NEAR(g.artRect.center().x(), c.width / 2, 1e-9);
        EXPECT_NEAR(g.artRect.height(), (1457 + g.inserted()) * g.scale, 1e-9);
    }
    // At scale 1 the picture runs from -190 to 1010 across.
    EXPECT_EQ(G::fit(820, 1457).artRect, QRectF(-190, 0, 1200, 1457));
    // A short box shows the design rows 201 to 1256.
    const G shortBox = G::fit(820, 800);
    // Dividing by the scale turns the hidden part back into design rows: (1457 - 1055) / 2 = 201.
    EXPECT_NEAR(-shortBox.artRect.top() / shortBox.scale, 201, 1e-9);
}

TEST(OpeningArtGeometry, SlicesFollowOneAnotherAndDesignPlacesMoveWithTheBands) {
    for (const double height : {1457.0, 1757.0, 2600.0, 900.0}) {
        SCOPED_TRACE(height);
        const G g = G::fit(820, height);
        const QList<G::Slice> slices = g.slices();
        // Head, foot and the band itself make three; the extra bands come on top.
        ASSERT_EQ(slices.size(), g.extraBands + 3);
        EXPECT_EQ(slices.first().source, QRectF(0, 0, 1200, 493));
        EXPECT_EQ(slices.last().source, QRectF(0, 750, 1200, 707));
        EXPECT_DOUBLE_EQ(slices.first().dest.top(), g.artRect.top());
        for (qsizetype i = 1; i < slices.size(); ++i) {
            EXPECT_NEAR(slices[i].dest.top(), slices[i - 1].dest.bottom(), 1e-9);
            EXPECT_EQ(slices[i].dest.left(), g.artRect.left());
            EXPECT_EQ(slices[i].dest.right(), g.artRect.right());
        }
        for (qsizetype i = 1; i + 1 < slices.size(); ++i) {
            EXPECT_EQ(slices[i].source, QRectF(0, 493, 1200, 257));
            EXPECT_NEAR(slices[i].dest.height(), 257 * g.stretch * g.scale, 1e-9);
        }
        EXPECT_NEAR(slices.last().dest.bottom(), g.artRect.bottom(), 1e-9);
        EXPECT_NEAR(slices.last().dest.top(), g.mapY(750), 1e-9);
        // Row 749 is still in the band but maps without stretch or copies; the whole inserted
        // height appears as a jump at row 750.
        EXPECT_NEAR(g.mapY(749), g.artRect.top() + 749 * g.scale, 1e-9);
    }
    const G tall = G::fit(820, 1757);
    // Two bands at 1.08 take 555.12 in place of 257, so neighbouring rows end up 299.12 apart.
    EXPECT_NEAR(tall.mapY(750) - tall.mapY(749), (1 + 514 * 1.08 - 257) * tall.scale, 1e-9);
    EXPECT_EQ(tall.mapRect(kOpeningTopCartouche),
              QRectF(QPointF(tall.mapX(455), tall.mapY(225)), QPointF(tall.mapX(745), tall.mapY(380))));
}

}  // namespace
}  // namespace norvex
