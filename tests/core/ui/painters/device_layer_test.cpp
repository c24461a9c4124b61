#include "core/ui/painters/device_layer.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace norvex {
namespace {

// A translucent pattern with a different value in every pixel, so a shifted, resampled or
// mis-sized draw shows.
QImage patternImage(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int a = 60 + (x * 7 + y * 13) % 190;
            image.setPixel(x, y, qRgba((x * 5) % a, (y * 3) % a, (x + y) % a, a));
        }
    return image;
}

QImage canvasDeviceLayer(double ratio) {
    QImage image((QSizeF(120, 90) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(200, 180, 150));
    return image;
}

// Wherever the painter maps the target onto the image's own pixels (a whole-pixel place, at the
// screen's ratio) the image lands one pixel for one, exactly as the smooth draw puts it; anywhere
// else it is drawn scaled as before. Both give the smooth draw's pixels.
TEST(DrawImageOver, GivesTheSmoothDrawsPixelsOnAndOffThePixelGrid) {
    const struct {
        const char* name;
        double ratio;
        QRectF target;
        QSize image;
    } cases[] = {
        {"whole pixels, ratio 1", 1, QRectF(10, 12, 64, 40), QSize(64, 40)},
        {"whole pixels, ratio 2", 2, QRectF(10, 12, 32, 20), QSize(64, 40)},
        {"half a point at ratio 2 is a whole pixel", 2, QRectF(10.5, 12, 32, 20), QSize(64, 40)},
        {"a part-pixel place", 1, QRectF(10.25, 12, 64, 40), QSize(64, 40)},
        {"scaled", 1, QRectF(10, 12, 80, 50), QSize(64, 40)},
    };
    for (const auto& c : cases) {
        const QImage image = patternImage(c.image);
        QImage expected = canvasDeviceLayer(c.ratio);
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.drawImage(c.target, image);
        }
        QImage actual = canvasDeviceLayer(c.ratio);
        {
            QPainter p(&actual);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            drawImageOver(p, c.target, image);
            EXPECT_TRUE(p.testRenderHint(QPainter::SmoothPixmapTransform)) << c.name;
        }
        EXPECT_EQ(actual, expected) << c.name;
    }
}

}  // namespace
}  // namespace norvex
