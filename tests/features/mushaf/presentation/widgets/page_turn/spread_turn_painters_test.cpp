#include "features/mushaf/presentation/widgets/page_turn/spread_turn_painters.h"

#include "core/ui/painters/device_layer.h"
#include "core/ui/painters/polygon_mask.h"
#include "core/ui/painters/soft_shadow.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_bands.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_shapes.h"
#include "features/mushaf/presentation/widgets/page_turn/printed_page.h"
#include "support/image_difference.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace norvex {
namespace {

constexpr QSizeF kPainterSpread(400, 300);

QImage canvasSpreadTurnPainters(QColor colour) {
    QImage image(kPainterSpread.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// A spread whose right page has four coloured quarters, to tell mirroring and placement apart.
QImage quartered() {
    QImage image = canvasSpreadTurnPainters(Qt::black);
    QPainter p(&image);
    p.fillRect(QRectF(200, 0, 100, 150), Qt::red);
    p.fillRect(QRectF(300, 0, 100, 150), Qt::blue);
    p.fillRect(QRectF(200, 150, 100, 150), Qt::yellow);
    p.fillRect(QRectF(300, 150, 100, 150), Qt::magenta);
    return image;
}

TEST(SpreadTurnPainters, TheShadeStartsAtTheSpineAndFadesAcrossTheStillHalf) {
    for (const bool leftHalf : {true, false}) {
        SCOPED_TRACE(leftHalf ? "left half" : "right half");
        const QRectF still = leftHalf ? QRectF(0, 0, 200, 300) : QRectF(200, 0, 200, 300);
        QImage image = canvasSpreadTurnPainters(Qt::white);
        {
            QPainter p(&image);
            SpreadShade{still, 0, 200}.paint(p);
        }
        EXPECT_EQ(image.pixelColor(leftHalf ? 198 : 202, 150), QColor(Qt::white));
        {
            QPainter p(&image);
            SpreadShade{still, 1, 200}.paint(p);
        }
        // Darkest by the spine (alpha 0.28), clear beyond 40 % of the half at full strength.
        EXPECT_NEAR(image.pixelColor(leftHalf ? 199 : 200, 150).red(), 255 * 0.72, 4);
        EXPECT_EQ(image.pixelColor(leftHalf ? 110 : 290, 150), QColor(Qt::white));
        // Only the still half is shaded.
        EXPECT_EQ(image.pixelColor(leftHalf ? 201 : 198, 150), QColor(Qt::white));
    }
}

TEST(SpreadTurnPainters, ALeafWithoutAPictureIsPaperWithTheSameGradient) {
    QImage paper = canvasSpreadTurnPainters(QColor::fromRgba(kSpreadPaper));
    for (const bool flat : {false, true})
        for (const double x : {-0.2, 0.3}) {
            SCOPED_TRACE(QStringLiteral("flat %1 x %2").arg(flat).arg(x).toStdString());
            const SpreadFlip flip(kPainterSpread, x, flat);
            QImage without = canvasSpreadTurnPainters(Qt::darkGreen);
            QImage with = canvasSpreadTurnPainters(Qt::darkGreen);
            {
                QPainter a(&without);
                paintSpreadLeaf(a, kPainterSpread, flip, QImage());
                QPainter b(&with);
                paintSpreadLeaf(b, kPainterSpread, flip, paper);
            }
            // The same picture, up to the smoothing along the leaf's edges.
            int off = 0;
            for (int py = 0; py < with.height(); ++py)
                for (int px = 0; px < with.width(); ++px) {
                    const QRgb a = with.pixel(px, py), b = without.pixel(px, py);
                    const int diff = std::max(
                        {std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
                    if (diff > 8) ++off;
                }
            EXPECT_LE(off, with.width() * with.height() / 200);
            // The leaf lands where the flip puts it: its middle is covered, shaded unless flat.
            const QPointF middle = flip.matrix.map(flip.leaf.center());
            const QColor c = without.pixelColor(middle.toPoint());
            EXPECT_NEAR(c.red(), qRed(kSpreadPaper), flat ? 1 : 40);
            EXPECT_NE(c, QColor(Qt::darkGreen));
            if (flat) {
                // Strength 0: the gradient is invisible everywhere on the leaf.
                const QPointF nearSpine = flip.matrix.map(QPointF(flip.first ? 198 : 202, 150));
                EXPECT_EQ(without.pixelColor(nearSpine.toPoint()), QColor::fromRgba(kSpreadPaper));
            }
        }
}

TEST(SpreadTurnPainters, AtTheEndOfAFoldTheFlapCoversTheRightHalfWithTheBeneathRightPage) {
    const Fold end(QSizeF(200, 300), true, 1);
    QImage image = canvasSpreadTurnPainters(Qt::green);
    {
        QPainter p(&image);
        SpreadFlapPainter{end, quartered(), 200}.paint(p, kPainterSpread);
    }
    // Each quarter in its own place, unmirrored (the crease only darkens or lightens a little).
    const struct {
        QPoint at;
        QColor colour;
    } quarters[] = {{{250, 75}, Qt::red}, {{350, 75}, Qt::blue}, {{250, 225}, Qt::yellow}, {{350, 225}, Qt::magenta}};
    for (const auto& q : quarters) {
        const QColor c = image.pixelColor(q.at);
        SCOPED_TRACE(q.at.x());
        EXPECT_NEAR(c.red(), q.colour.red(), 70);
        EXPECT_NEAR(c.green(), q.colour.green(), 70);
        EXPECT_NEAR(c.blue(), q.colour.blue(), 70);
    }
    // Over the whole right half nothing of the canvas shows; the left half is untouched.
    for (int y = 2; y < 300; y += 9)
        for (int x = 0; x < 400; x += 7) {
            const QColor c = image.pixelColor(x, y);
            if (x < 198) {
                ASSERT_EQ(c, QColor(Qt::green)) << x << "," << y;
            } else if (x > 202) {
                ASSERT_FALSE(c.green() > 200 && c.red() < 60 && c.blue() < 60) << x << "," << y;
            }
        }

    // Without a picture the flap is paper with the crease gradient (clear at 45 % of its reach).
    const Fold mid(QSizeF(200, 300), true, 0.5);
    QImage bare = canvasSpreadTurnPainters(Qt::green);
    {
        QPainter p(&bare);
        SpreadFlapPainter{mid, QImage(), 200}.paint(p, kPainterSpread);
    }
    const QPointF clear = mid.middle() + mid.spineward() * (0.45 * 0.5 * 200);
    ASSERT_TRUE(mid.flap().containsPoint(clear, Qt::OddEvenFill));
    const QColor c = bare.pixelColor(clear.toPoint());
    EXPECT_NEAR(c.red(), qRed(kSpreadPaper), 3);
    EXPECT_NEAR(c.green(), qGreen(kSpreadPaper), 3);
    EXPECT_NEAR(c.blue(), qBlue(kSpreadPaper), 3);
}

// The flap of a single page (`half` 0) or of a spread as it was painted before its shadow was kept
// to the shape's reach: the shadow's blurred picture blended over all of its bounds.
void paintFlapAsBefore(QPainter& painter, QSizeF size, const Fold& fold, const QImage& image, double half) {
    const QPolygonF flap = fold.flap();
    const double t = fold.progress;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    {
        QPainterPath covered = closedPolygonPath(flap);
        if (half > 0) covered = covered.united(spreadFoldRegion(fold));
        QPainterPath outside;
        outside.addRect(turnItemRect(size));
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setClipPath(outside.subtracted(covered));
        const QPainterPath shadow = closedPolygonPath(flap).translated(fold.spineward() * 10);
        const QRectF bounds = shadow.boundingRect();
        const QRectF area = QRectF(0, bounds.top() - 40, size.width(), bounds.height() + 80) & turnItemRect(size);
        drawInClipBands(painter, painter.worldTransform().mapRect(area),
                        [&] { fillBlurredPath(painter, shadow, QColor::fromRgba(0x40000000), 10); });
        painter.restore();
    }
    const double dpr = painter.device()->devicePixelRatioF();
    const QRectF rect = onDevicePixels(flap.boundingRect() & turnItemRect(size), dpr);
    QImage layer((rect.size() * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(dpr);
    layer.fill(half == 0 ? FlapPainter::kPaper : image.isNull() ? kSpreadPaper : 0u);
    {
        QPainter p(&layer);
        p.setRenderHints(painter.renderHints());
        p.translate(-rect.topLeft());
        if (!image.isNull()) {
            p.save();
            QTransform print = fold.reflection();
            if (half > 0) {
                p.setRenderHint(QPainter::SmoothPixmapTransform);
                print = QTransform(-1, 0, 0, 1, 2 * half, 0) * print;
            } else {
                p.setOpacity(0x24 / 255.0);
                p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            }
            drawImageInBands(p, print, turnItemRect(size), image, keptOfFlapLayer(flap));
            p.restore();
        }
        if (half > 0)
            Crease(size, fold, keptOfFlapLayer(flap), t * half, 0x40000000, 0x1AFFFFFF).paint(p);
        else
            Crease(size, fold, keptOfFlapLayer(flap), t * size.width(), 0x33000000, 0x22FFFFFF).paint(p);
    }
    QPolygonF cut;
    for (const QPointF& point : flap) cut << (point - rect.topLeft()) * dpr;
    maskToPolygon(layer, cut);
    drawUnscaledInBands(painter, rect, layer);
    painter.restore();
}

// `page` in the night look: every channel turned over, so the paper is dark and the print light.
QImage nightOf(const QImage& page) {
    QImage night = page.copy();
    night.invertPixels();
    return night;
}

// The flap of a page and of a spread, with a light page, a night page and no picture, at one and
// two device pixels a point, across the turn, against the flap as it was painted on one thread
// before its shadow's bands were narrowed to the shape's reach: every pixel as it was, but for the
// rounding of the odd sample where the flap's rows are drawn in bands on several threads (the
// shadow or a band left out would differ by tens of levels).
TEST(PageTurnFlap, TheFlapLooksAsItDidWithItsShadowDrawnOnlyWhereItReaches) {
    for (const double ratio : {1.0, 2.0})
        for (const bool spread : {false, true})
            for (const char* look : {"light", "night", "no picture"})
                for (const double t : {0.1, 0.35, 0.5, 0.7, 0.9, 1.0}) {
                    SCOPED_TRACE(::testing::Message()
                                 << (spread ? "spread" : "page") << ", " << look << ", t " << t << ", ratio " << ratio);
                    const QSizeF size = spread ? kPainterSpread : QSizeF(200, 300);
                    const double half = spread ? size.width() / 2 : 0;
                    const Fold fold(spread ? QSizeF(half, size.height()) : size, true, t);
                    const QImage light = printedPage(size, ratio);
                    const QImage picture = look == std::string("light")   ? light
                                           : look == std::string("night") ? nightOf(light)
                                                                          : QImage();
                    QImage frames[2];
                    for (int i = 0; i < 2; ++i) {
                        frames[i] = QImage((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
                        frames[i].setDevicePixelRatio(ratio);
                        frames[i].fill(look == std::string("night") ? QColor(0x20, 0x22, 0x26)
                                                                    : QColor(0xFB, 0xF6, 0xEC));
                        QPainter p(&frames[i]);
                        if (i == 1)
                            paintFlapAsBefore(p, size, fold, picture, half);
                        else if (spread)
                            SpreadFlapPainter{fold, picture, half}.paint(p, size);
                        else
                            FlapPainter{fold, picture}.paint(p, size);
                    }
                    EXPECT_LE(testing::largestChannelDifference(frames[0], frames[1]), 2);
                }
}

TEST(SpreadTurnPainters, TheFadeBringsTheLeftHalfInFirstAndTheRightHalfFromTheMiddleOn) {
    const struct {
        double x;
        double left, right;
    } cases[] = {{0.9, 0.2, 0}, {0.75, 0.5, 0}, {0.5, 1, 0}, {0.25, 1, 0.5}, {0.05, 1, 0.9}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        const auto [left, right] = spreadFadeOpacities(c.x);
        EXPECT_NEAR(left, c.left, 1e-12);
        EXPECT_NEAR(right, c.right, 1e-12);
        QImage image = canvasSpreadTurnPainters(Qt::black);
        {
            QPainter p(&image);
            paintSpreadFade(p, kPainterSpread, canvasSpreadTurnPainters(Qt::white), c.x);
        }
        EXPECT_NEAR(image.pixelColor(100, 150).red(), 255 * c.left, 2);
        EXPECT_NEAR(image.pixelColor(300, 150).red(), 255 * c.right, 2);
    }
}

}  // namespace
}  // namespace norvex
