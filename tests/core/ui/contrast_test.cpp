/*
 * Checks the colour arithmetic: WCAG luminance and contrast, mixing and blending, and the searches
 * that move a colour until it can be read. The search tests judge their results with contrastRatio
 * and relativeLuminance, so they mean something only while the first two tests hold. Several
 * samples sit right beside a threshold, where a small change in a formula shows up first.
 */
#include "core/ui/contrast.h"

#include <gtest/gtest.h>

#include <cmath>

namespace norvex {
namespace {

const QColor kBlack(Qt::black);
const QColor kWhite(Qt::white);

struct LuminanceCase {
    unsigned colour;
    double luminance;
};

TEST(ContrastTest, RelativeLuminanceFollowsWcag) {
    const double dark10 = (10 / 255.0) / 12.92;                         // 0.0392 is still on the linear part
    const double dark11 = std::pow((11 / 255.0 + 0.055) / 1.055, 2.4);  // 0.0431 is past it
    const LuminanceCase cases[] = {{0xFFFFFF, 1.0},    {0x000000, 0.0},    {0xFF0000, 0.2126}, {0x00FF00, 0.7152},
                                   {0x0000FF, 0.0722}, {0x0A0A0A, dark10}, {0x0B0B0B, dark11}};
    for (const auto& c : cases)
        EXPECT_NEAR(relativeLuminance(rgb(c.colour)), c.luminance, 1e-6) << std::hex << c.colour;
}

TEST(ContrastTest, ContrastRatioBoundsAndSymmetry) {
    // White has luminance 1 and black 0, so the ratio is 1.05 / 0.05 = 21, whichever comes first.
    EXPECT_DOUBLE_EQ(contrastRatio(kBlack, kWhite), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(kWhite, kBlack), 21.0);
    EXPECT_DOUBLE_EQ(contrastRatio(rgb(0x5E5A52), rgb(0x5E5A52)), 1.0);
    EXPECT_NEAR(contrastRatio(rgb(0x767676), kWhite), 4.54, 0.01);  // the usual grey on white
    // Alpha takes no part.
    EXPECT_DOUBLE_EQ(contrastRatio(QColor(0, 0, 0, 0), kWhite), 21.0);
}

TEST(ContrastTest, ReadableOnPicksTheStrongerOfBlackAndWhite) {
    // The switch lies between two neighbouring greys: #767676 has about 4.62:1 with black and
    // 4.54:1 with white, and one step darker white wins.
    const struct {
        unsigned colour;
        QColor expected;
    } cases[] = {{0xFFFFFF, kBlack}, {0x000000, kWhite}, {0x767676, kBlack},
                 {0x757575, kWhite}, {0x0F6660, kWhite}, {0xF0CF83, kBlack}};
    for (const auto& c : cases) EXPECT_EQ(readableOn(rgb(c.colour)), c.expected) << std::hex << c.colour;
}

TEST(ContrastTest, MixesAreLinearInEveryChannelIncludingAlpha) {
    const QColor mixed = mixColours(QColor(0, 100, 200, 0), QColor(200, 100, 0, 255), 0.25);
    EXPECT_NEAR(mixed.redF() * 255, 50, 1e-3);
    EXPECT_NEAR(mixed.greenF() * 255, 100, 1e-3);
    EXPECT_NEAR(mixed.blueF() * 255, 150, 1e-3);
    // 0.25 * 255 is 63.75, which falls between two of QColor's 16-bit steps, hence the wider
    // tolerance.
    EXPECT_NEAR(mixed.alphaF() * 255, 63.75, 1e-2);
    EXPECT_EQ(mixColours(rgb(0x123456), kWhite, 0), rgb(0x123456));
    EXPECT_EQ(mixColours(rgb(0x123456), kWhite, 1), kWhite);
}

TEST(ContrastTest, EnsureContrastStopsAtTheFirstTwentiethThatQualifies) {
    // White moved toward black until it reads 4.5:1 on white: 10/20 is not enough, 11/20 is.
    const QColor result = ensureContrast(kWhite, kBlack, {kWhite}, 4.5);
    // At 10/20 the grey has about 3.98:1 with white and at 11/20 about 4.76:1, so the step before
    // the answer must fail.
    EXPECT_EQ(result, mixColours(kWhite, kBlack, 11 / 20.0));
    EXPECT_LT(contrastRatio(mixColours(kWhite, kBlack, 10 / 20.0), kWhite), 4.5);
    EXPECT_GE(contrastRatio(result, kWhite), 4.5);
}

TEST(ContrastTest, EnsureContrastKeepsAColourThatAlreadyQualifies) {
    // Both surfaces already give 7:1, so the colour comes back untouched and not as a first mixing
    // step.
    EXPECT_EQ(ensureContrast(rgb(0x1E1915), kBlack, {rgb(0xF6F1E8), rgb(0xFFFCF6)}, 7), rgb(0x1E1915));
}

TEST(ContrastTest, EnsureContrastMustQualifyAgainstEveryColour) {
    // Against white alone 11/20 suffices; a darker second surface asks for more.
    const QColor one = ensureContrast(kWhite, kBlack, {kWhite}, 4.5);
    const QColor two = ensureContrast(kWhite, kBlack, {kWhite, rgb(0xE0E0E0)}, 4.5);
    // On white a luminance of up to about 0.183 will do. On #E0E0E0, itself near 0.745, it has to
    // stay below about 0.127, so the search goes further toward black.
    EXPECT_LT(relativeLuminance(two), relativeLuminance(one));
    EXPECT_GE(contrastRatio(two, rgb(0xE0E0E0)), 4.5);
}

TEST(ContrastTest, EnsureContrastFallsBackToTheTarget) {
    // Nothing reaches 21:1 against mid grey, not even the target itself.
    const QColor toward = rgb(0x101010);
    // The target is returned although it has only about 4.2:1 itself, so a caller cannot take the
    // result as proof that the ratio was met.
    EXPECT_EQ(ensureContrast(rgb(0x808080), toward, {rgb(0x777777)}, 21), toward);
}

TEST(ContrastTest, ReadablePairKeepsTheFillWhenTheContentCanBeMadeReadable) {
    const ColourPair pair = readablePair(rgb(0x0F6660), rgb(0xFFFCF6), 4.5);
    EXPECT_EQ(pair.fill, rgb(0x0F6660));
    EXPECT_EQ(pair.content, rgb(0xFFFCF6));

    // Pale gold content on a pale fill is pushed to black.
    const ColourPair moved = readablePair(rgb(0xFFFCF6), rgb(0xE6C47A), 4.5);
    EXPECT_EQ(moved.fill, rgb(0xFFFCF6));
    EXPECT_GE(contrastRatio(moved.content, moved.fill), 4.5);
}

TEST(ContrastTest, ReadablePairMovesTheFillWhenTheContentCannotGetThere) {
    // On mid grey even black reads below 7:1, so the fill is lightened away from it.
    const ColourPair pair = readablePair(rgb(0x777777), rgb(0x333333), 7);
    EXPECT_EQ(pair.content, kBlack);
    // Black reads about 4.7:1 on #777777. For 7:1 the fill needs a luminance of 7 * 0.05 - 0.05 =
    // 0.30, up from about 0.18.
    EXPECT_GT(relativeLuminance(pair.fill), relativeLuminance(rgb(0x777777)));
    EXPECT_GE(contrastRatio(pair.fill, pair.content), 7);
}

TEST(ContrastTest, AlphaBlendAndOpacity) {
    // 0x29 is 41, so white keeps 255 - 41 = 214, which is 0xD6.
    EXPECT_EQ(alphaBlend(QColor(0, 0, 0, 0x29), kWhite).name(), QStringLiteral("#d6d6d6"));
    EXPECT_EQ(alphaBlend(QColor(0, 0, 0, 0), rgb(0x123456)), rgb(0x123456));
    EXPECT_EQ(alphaBlend(rgb(0xABCDEF), rgb(0x123456)), rgb(0xABCDEF));
    EXPECT_NEAR(withOpacity(rgb(0x123456), 0.3).alphaF(), 0.3, 1e-4);
    // rgb() leaves alpha out, so this compares the three colour channels alone.
    EXPECT_EQ(withOpacity(rgb(0x123456), 0.3).rgb(), rgb(0x123456).rgb());
}

TEST(ContrastTest, LightOrDarkEstimate) {
    EXPECT_TRUE(isLightColour(kWhite));
    EXPECT_FALSE(isLightColour(kBlack));
    EXPECT_FALSE(isLightColour(rgb(0x4A2B15)));
    EXPECT_TRUE(isLightColour(rgb(0xF0CF83)));
    // (L + 0.05)² = 0.15 at L ≈ 0.337: #9E9E9E (0.342) is light, #9C9C9C (0.332) dark.
    EXPECT_TRUE(isLightColour(rgb(0x9E9E9E)));
    EXPECT_FALSE(isLightColour(rgb(0x9C9C9C)));
}

}  // namespace
}  // namespace norvex
