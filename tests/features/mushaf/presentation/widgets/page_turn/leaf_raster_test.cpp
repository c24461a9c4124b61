#include "features/mushaf/presentation/widgets/page_turn/leaf_raster.h"

#include "features/mushaf/presentation/widgets/page_turn/page_turn_geometry.h"
#include "features/mushaf/presentation/widgets/page_turn/printed_page.h"
#include "features/mushaf/presentation/widgets/page_turn/spread_turn_geometry.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace norvex {
namespace {

QImage canvasLeafRaster(QSizeF size, double ratio) {
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

// What QPainter itself draws: the picture under the matrix, smoothly, cut to the leaf, with
// the gradient over the leaf.
void paintedByQt(QPainter& p, QSizeF size, const QImage& picture, const QRectF& leaf, const QTransform& m,
                 const LeafShade& shade) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(m);
    p.setClipRect(leaf);
    p.drawImage(QRectF(QPointF(0, 0), size), picture);
    QLinearGradient g(QPointF(shade.from, 0), QPointF(shade.to, 0));
    g.setStops(shade.stops);
    p.fillRect(leaf, g);
}

// The raster leaf against QPainter's projective draw for single pages in both directions and
// for both halves of a spread flip, at one and two device pixels a point: a channel differs by
// more than 8 on at most 1 % of the pixels (edges and filtering differ a little).
TEST(LeafRaster, MatchesThePaintersProjectiveDrawOfTheShadedLeaf) {
    const QGradientStops stops{
        {0, QColor(0, 0, 0, 56)}, {0.35, QColor(Qt::transparent)}, {1, QColor(255, 255, 255, 46)}};
    const QSizeF page(320, 410);
    const QSizeF spread(480, 300);
    struct Case {
        const char* name;
        QSizeF size;
        QRectF leaf;
        QTransform matrix;
        LeafShade shade;
    };
    const Case cases[] = {
        {"page rtl 0.3", page, QRectF(QPointF(0, 0), page), leafMatrix(page, true, -0.3), {320, 0, stops}},
        {"page ltr 0.65", page, QRectF(QPointF(0, 0), page), leafMatrix(page, false, -0.65), {0, 320, stops}},
        {"spread first half", spread, QRectF(0, 0, 240, 300), SpreadFlip(spread, -0.3, false).matrix, {240, 0, stops}},
        {"spread second half",
         spread,
         QRectF(240, 0, 240, 300),
         SpreadFlip(spread, 0.3, false).matrix,
         {240, 480, stops}},
    };
    for (const double ratio : {1.0, 2.0}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " ratio " << ratio);
            const QImage picture = printedPage(c.size, ratio);
            QImage ours = canvasLeafRaster(c.size, ratio);
            QImage qt = canvasLeafRaster(c.size, ratio);
            {
                QPainter p(&ours);
                ASSERT_TRUE(drawLeafRaster(p, c.size, picture, c.leaf, c.matrix, c.shade));
            }
            {
                QPainter p(&qt);
                paintedByQt(p, c.size, picture, c.leaf, c.matrix, c.shade);
            }
            int off = 0;
            for (int y = 0; y < ours.height(); ++y)
                for (int x = 0; x < ours.width(); ++x) {
                    const QRgb a = ours.pixel(x, y);
                    const QRgb b = qt.pixel(x, y);
                    const int d = std::max(
                        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                    if (d > 8) ++off;
                }
            EXPECT_LE(off, ours.width() * ours.height() / 100);
        }
    }
}

// Leaves it does not take: an affine (flat) flip, a painter with a world transform, a leaf
// seen edge-on; nothing is drawn then.
TEST(LeafRaster, LeavesFlatFlipsTransformedPaintersAndEdgeOnLeavesToThePainter) {
    const QSizeF page(200, 260);
    const QImage picture = printedPage(page, 1);
    const QRectF whole(QPointF(0, 0), page);
    const LeafShade shade{0, 200, {{0, QColor(Qt::black)}, {1, QColor(Qt::white)}}};
    QImage image = canvasLeafRaster(page, 1);
    const QImage blank = image;
    QPainter p(&image);
    EXPECT_FALSE(drawLeafRaster(p, page, picture, whole, spreadFlipMatrix(page, true, 0.5), shade));
    // A divisor falling to 0 at x = 100, within the page.
    EXPECT_FALSE(drawLeafRaster(p, page, picture, whole, QTransform(1, 0, -0.01, 0, 1, 0, 0, 0, 1), shade));
    p.translate(3, 0);
    EXPECT_FALSE(drawLeafRaster(p, page, picture, whole, leafMatrix(page, false, -0.4), shade));
    p.end();
    EXPECT_EQ(image, blank);
}

}  // namespace
}  // namespace norvex
