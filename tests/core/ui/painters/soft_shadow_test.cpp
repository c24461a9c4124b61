#include "core/ui/painters/soft_shadow.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>

namespace norvex {
namespace {

// The Gaussian blur of a filled rectangle has a closed form: per axis, the difference of two
// error functions at the edges (the pixel's centre sampled).
double blurredRectAlpha(const QRectF& rect, double sigma, int x, int y) {
    const auto axis = [sigma](double at, double from, double to) {
        const double s = sigma * std::sqrt(2.0);
        return 0.5 * (std::erf((at - from) / s) - std::erf((at - to) / s));
    };
    return 255.0 * axis(x + 0.5, rect.left(), rect.right()) * axis(y + 0.5, rect.top(), rect.bottom());
}

// Small sigmas take the exact kernel, larger ones the three-box approximation, wide ones at a
// reduced resolution enlarged again; all stay close to the true Gaussian everywhere, edges and
// corners included, also on a screen of two device pixels a point.
TEST(SoftShadow, ABlurredFillStaysCloseToTheTrueGaussian) {
    const struct {
        double sigma;
        double ratio;
        int tolerance;  // in alpha steps of 255
    } cases[] = {{1.5, 1, 3}, {4, 1, 8}, {10, 1, 8}, {24, 1, 8}, {7, 2, 8}};
    for (const auto& c : cases) {
        const QRectF rect(120, 100, 260, 180);
        QImage image((QSizeF(500, 380) * c.ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(c.ratio);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            QPainterPath path;
            path.addRect(rect);
            fillBlurredPath(p, path, Qt::black, c.sigma);
        }
        const QRectF deviceRect(rect.topLeft() * c.ratio, rect.size() * c.ratio);
        int worst = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const int got = qAlpha(image.pixel(x, y));
                const int want = int(std::lround(blurredRectAlpha(deviceRect, c.sigma * c.ratio, x, y)));
                worst = std::max(worst, std::abs(got - want));
            }
        EXPECT_LE(worst, c.tolerance) << "sigma " << c.sigma << " ratio " << c.ratio;
    }
}

// A shadow painted again comes out the same, and one of another colour, blur or place is
// blurred anew, not taken from the fills kept from before.
TEST(SoftShadow, AShadowPaintedAgainIsTheSameAndAChangedOneIsNew) {
    QPainterPath path;
    path.addRoundedRect(QRectF(40, 30, 60, 40), 8, 8);
    const auto paint = [](const QPainterPath& shape, const QColor& colour, double sigma) {
        QImage image(180, 140, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter p(&image);
        fillBlurredPath(p, shape, colour, sigma);
        return image;
    };
    const QImage first = paint(path, QColor(200, 0, 0), 6);
    EXPECT_EQ(paint(path, QColor(200, 0, 0), 6), first);
    const QImage blue = paint(path, QColor(0, 0, 200), 6);
    EXPECT_GT(qBlue(blue.pixel(70, 50)), qRed(blue.pixel(70, 50)));
    EXPECT_NE(paint(path, QColor(200, 0, 0), 3), first);
    const QImage moved = paint(path.translated(30, 0), QColor(200, 0, 0), 6);
    EXPECT_EQ(moved.pixel(100, 50), first.pixel(70, 50));
    EXPECT_NE(moved.pixel(60, 50), first.pixel(60, 50));
}

// Figures of straight lines that are not convex keep their shape under a light blur: the notch
// of an L and the hollow centre of a star drawn in one line (even-odd) stay clear, their arms full.
TEST(SoftShadow, ABlurredFigureThatIsNotConvexKeepsItsShape) {
    QPolygonF star;
    for (int i = 0; i < 5; ++i) {
        const double a = -M_PI / 2 + i * 4 * M_PI / 5;
        star << QPointF(150 + 120 * std::cos(a), 150 + 120 * std::sin(a));
    }
    const struct {
        const char* name;
        QPolygonF figure;
        QPoint clear, full;
    } cases[] = {
        {"L", QPolygonF({{40, 40}, {100, 40}, {100, 200}, {260, 200}, {260, 260}, {40, 260}}), {200, 100}, {70, 150}},
        {"star in one line", star, {150, 150}, {150, 85}},
    };
    for (const auto& c : cases) {
        QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            QPainterPath path;
            path.addPolygon(c.figure);
            path.closeSubpath();
            fillBlurredPath(p, path, Qt::black, 1.5);
        }
        EXPECT_EQ(qAlpha(image.pixel(c.clear)), 0) << c.name;
        EXPECT_EQ(qAlpha(image.pixel(c.full)), 255) << c.name;
    }
}

// The blurred fill's colour goes through its mask in a pass of our own; it gives exactly the
// pixels of the colour filled and blended destination-in with the mask, for every coverage value
// and colours opaque, translucent and with odd channel values.
TEST(SoftShadow, TheColourThroughAMaskIsTheDestinationInBlendOfIt) {
    QImage mask(64, 130, QImage::Format_Alpha8);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x) mask.scanLine(y)[x] = uchar((x * 4 + y * 7) % 256);
    for (const QColor& colour : {QColor(0, 0, 0), QColor(255, 255, 255), QColor(17, 200, 93, 31),
                                 QColor(250, 3, 128, 255), QColor(1, 254, 77, 200)}) {
        QImage expected(mask.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(colour);
        {
            QPainter p(&expected);
            p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
            p.drawImage(0, 0, mask);
        }
        EXPECT_EQ(colourThroughMask(mask, colour), expected) << colour.name(QColor::HexArgb).toStdString();
    }
}

}  // namespace
}  // namespace norvex
