/*
 * Draws the left page of a spread rolling over onto the right one and compares the result with a
 * second calculation done point by point. Four half pictures feed both sides: the turning leaf's
 * front and back, and the two pages that lie still. The curl is checked at several stages and
 * device ratios, then at both ends of the turn, where plain pictures must come out. The rest
 * covers which samplers the shader accepts and when the painter must decline to draw.
 */
#include "features/mushaf/presentation/widgets/page_turn/page_curl_spread_program.h"

#include "core/assets/asset_bundle.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_program.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_pictures.h"
#include "features/mushaf/presentation/widgets/page_turn/spread_turn_painters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include "norvex_test_paths.h"

namespace norvex {
namespace {

// Each half is 160 wide, the number the checks at the ends of the turn use for the spine.
constexpr QSizeF kCurlSpread(320, 200);

// A spread with print: stripes over a gradient in a colour of its own, so a wrong sample shows.
QImage printedHalf(QSize size, QRgb ink, int tone) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const bool stripe = (x / 5 + y / 9) % 3 == 0;
            image.setPixel(x, y, stripe ? ink : qRgb(tone, 240 - y % 60, 250 - x % 50));
        }
    return image;
}

QRgb spreadShade(QRgb c, double k) {
    const auto ch = [k](int v) { return std::clamp(int(std::lround(v * k)), 0, 255); };
    return qRgba(ch(qRed(c)), ch(qGreen(c)), ch(qBlue(c)), qAlpha(c));
}

// The order is the one SpreadCurlPainter takes. topLeft is the front of the leaf and underRight
// its back; underLeft comes to light where the leaf has left, and topRight stays until the leaf
// covers it.
struct Halves {
    QImage topLeft, underRight, underLeft, topRight;
};

// The contract, point by point. The leaf point at arc length s beyond the axis lies, from the
// top down: flat with its back up (s past half a turn), on the cylinder's far side, on its near
// side, or flat (s < 0). The highest layer that is a point of the leaf (the left page) shows;
// its back shows the beneath right page where the leaf will land. Elsewhere, the beneath left
// page on the left and the upper right page on the right.
QRgb spreadReference(QPointF p, const SpreadCurl& g, const Halves& h, double ratio) {
    const double half = g.size.width() / 2, height = g.size.height(), r = g.radius;
    const auto at = [&](const QImage& image, double x, double y) {
        return image.pixel(std::clamp(int(x * ratio), 0, image.width() - 1),
                           std::clamp(int(y * ratio), 0, image.height() - 1));
    };
    const double d = p.x() * g.normal.x() + p.y() * g.normal.y() - g.axis;
    struct Layer {
        double s;
        bool back;
        double shade;
    };
    // Filled from the top layer down, since the loop below returns the first one that hits the
    // leaf. Beyond r it stays empty and the still pages show.
    std::vector<Layer> layers;
    if (d < 0) {
        layers.push_back({M_PI * r - d, true, 1.0});
        // Here the arc length equals d, so the point found on the leaf is p itself.
        layers.push_back({d, false, 1.0});
    } else if (d <= r && r > 0) {
        // The condition above asks for r > 0, as a roll without radius would divide by zero at d =
        // 0.
        const double theta = std::asin(d / r);
        layers.push_back({r * (M_PI - theta), true, curlBackShade(d, r)});
        layers.push_back({r * theta, false, curlFrontShade(d, r)});
    }
    for (const Layer& layer : layers) {
        // Unrolls the layer: the leaf point that would lie at arc length s if the leaf were flat.
        const QPointF q = p + g.normal * (layer.s - d);
        if (q.x() < 0 || q.x() >= half || q.y() < 0 || q.y() >= height) continue;
        // The back is mirrored, because the leaf's outer edge lands on the outer edge of the right
        // page. With half = 160, a point at 150, near the spine, reads x = 10 of underRight.
        return layer.back ? spreadShade(at(h.underRight, half - q.x(), q.y()), layer.shade)
                          : spreadShade(at(h.topLeft, q.x(), q.y()), layer.shade);
    }
    return p.x() < half ? at(h.underLeft, p.x(), p.y()) : at(h.topRight, p.x() - half, p.y());
}

QImage curled(double t, double ratio, const Halves& h) {
    const QSize pixels = (kCurlSpread * ratio).toSize();
    QImage out(pixels, QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    QPainter painter(&out);
    const bool drawn = SpreadCurlPainter{
        std::make_shared<PageCurlSpreadProgram>(),
        SpreadCurl(kCurlSpread, t),
        {h.topLeft, h.underRight, h.underLeft,
         h.topRight}}.paint(painter, kCurlSpread);
    // A null image stands for a refused draw, so callers assert on it before comparing pixels.
    return drawn ? out : QImage();
}

Halves halvesAt(double ratio) {
    const QSize pixels = (kCurlSpread * ratio).toSize();
    // Ink and tone both differ between the upper and the beneath spread, so a picture bound to the
    // wrong sampler shows up.
    const QImage top = printedHalf(pixels, qRgb(20, 30, 40), 250);
    const QImage under = printedHalf(pixels, qRgb(200, 20, 20), 120);
    return {halfOf(top, true), halfOf(under, false), halfOf(under, true), halfOf(top, false)};
}

// Alpha counts too: a pixel left transparent differs by 255 from an opaque page, so gaps are
// caught.
int channelDiff(QRgb a, QRgb b) {
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

struct SpreadCurlCase {
    double t;
    double ratio;
};

class PageCurlSpreadAgainstReference : public ::testing::TestWithParam<SpreadCurlCase> {};

TEST_P(PageCurlSpreadAgainstReference, DiffersByAtMostEightOnNinetyNinePercentOfPixels) {
    const SpreadCurlCase c = GetParam();
    const Halves h = halvesAt(c.ratio);
    const QImage out = curled(c.t, c.ratio, h);
    ASSERT_FALSE(out.isNull());
    const SpreadCurl g(kCurlSpread, c.t);
    int off = 0;
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QPointF p((x + 0.5) / c.ratio, (y + 0.5) / c.ratio);
            if (channelDiff(spreadReference(p, g, h, c.ratio), out.pixel(x, y)) > 8) ++off;
        }
    EXPECT_LE(off, out.width() * out.height() / 100);
}

INSTANTIATE_TEST_SUITE_P(Table, PageCurlSpreadAgainstReference,
                         ::testing::Values(SpreadCurlCase{0.05, 1}, SpreadCurlCase{0.3, 1}, SpreadCurlCase{0.5, 2},
                                           SpreadCurlCase{0.7, 1}, SpreadCurlCase{0.95, 2}));

TEST(PageCurlSpreadProgram, AtRestTheUpperSpreadShowsAndAtTheEndTheSpreadBeneath) {
    const Halves h = halvesAt(1);
    // At t = 1 the right side must match underRight unmirrored: the leaf's mirrored back has
    // landed the right way round. The references point into h, which outlives them.
    const struct {
        double t;
        const QImage& left;
        const QImage& right;
    } ends[] = {{0, h.topLeft, h.topRight}, {1, h.underLeft, h.underRight}};
    for (const auto& end : ends) {
        SCOPED_TRACE(end.t);
        const QImage out = curled(end.t, 1, h);
        ASSERT_FALSE(out.isNull());
        int off = 0;
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x) {
                const QRgb want = x < 160 ? end.left.pixel(x, y) : end.right.pixel(x - 160, y);
                if (channelDiff(want, out.pixel(x, y)) > 8) ++off;
            }
        EXPECT_LE(off, out.width() * out.height() / 100);
    }
}

TEST(PageCurlSpreadProgram, TakesFourSamplersAndCannotDrawWithoutThemOrWithoutArea) {
    const PageCurlSpreadProgram program;
    auto shader = program.makeShader();
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(Qt::white);
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(shader->setImageSampler(i, one)) << i;
    EXPECT_FALSE(shader->setImageSampler(4, one));
    EXPECT_FALSE(shader->setImageSampler(-1, one));

    const Halves h = halvesAt(1);
    // Only the return value matters here. The three refusals are a missing half picture, a size
    // without width and no program at all.
    QImage target(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&target);
    const auto program_ = std::make_shared<PageCurlSpreadProgram>();
    const SpreadCurl g(kCurlSpread, 0.4);
    EXPECT_FALSE(
        (SpreadCurlPainter{program_, g, {h.topLeft, h.underRight, QImage(), h.topRight}}.paint(painter, kCurlSpread)));
    EXPECT_FALSE((SpreadCurlPainter{program_, g, {h.topLeft, h.underRight, h.underLeft, h.topRight}}.paint(
        painter, QSizeF(0, 200))));
    EXPECT_FALSE((
        SpreadCurlPainter{nullptr, g, {h.topLeft, h.underRight, h.underLeft, h.topRight}}.paint(painter, kCurlSpread)));

    // The shipped asset names the program.
    const auto loaded = loadFragmentProgram(AssetBundle(QStringLiteral(NORVEX_SOURCE_DIR)),
                                            QStringLiteral("assets/shaders/page_curl_spread.frag"));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->name(), QStringLiteral("page-curl-spread"));
}

}  // namespace
}  // namespace norvex
