#include "core/ui/painters/soft_shadow.h"

#include "core/ui/contrast.h"

#include <QImage>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <vector>

namespace norvex {

namespace {

// Separable Gaussian blur of an Alpha8 image in place, with the exact kernel (small sigmas).
void gaussianBlurAlpha(QImage& image, double sigma) {
    const int radius = int(std::ceil(3 * sigma));
    std::vector<double> kernel(std::size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double v = std::exp(-(i * i) / (2 * sigma * sigma));
        kernel[std::size_t(i + radius)] = v;
        sum += v;
    }
    for (double& v : kernel) v /= sum;

    const int w = image.width();
    const int h = image.height();
    std::vector<double> line(std::size_t(std::max(w, h)));
    for (int y = 0; y < h; ++y) {
        uchar* row = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            double acc = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sx = x + k;
                if (sx >= 0 && sx < w) acc += kernel[std::size_t(k + radius)] * row[sx];
            }
            line[std::size_t(x)] = acc;
        }
        for (int x = 0; x < w; ++x) row[x] = uchar(std::clamp(std::lround(line[std::size_t(x)]), 0L, 255L));
    }
    for (int x = 0; x < w; ++x) {
        for (int y = 0; y < h; ++y) {
            double acc = 0;
            for (int k = -radius; k <= radius; ++k) {
                const int sy = y + k;
                if (sy >= 0 && sy < h) acc += kernel[std::size_t(k + radius)] * image.constScanLine(sy)[x];
            }
            line[std::size_t(y)] = acc;
        }
        for (int y = 0; y < h; ++y)
            image.scanLine(y)[x] = uchar(std::clamp(std::lround(line[std::size_t(y)]), 0L, 255L));
    }
}

// One centred box of `size` (odd) over `count` samples `stride` apart, as running sums; samples
// outside the image count as transparent, as they do for the exact kernel.
void boxPass(uchar* data, int count, qsizetype stride, int size, std::vector<int>& scratch) {
    const int half = size / 2;
    for (int i = 0; i < count; ++i) scratch[std::size_t(i)] = data[i * stride];
    int sum = 0;
    for (int i = 0; i < std::min(half, count); ++i) sum += scratch[std::size_t(i)];
    for (int i = 0; i < count; ++i) {
        const int in = i + half;
        const int out = i - half - 1;
        if (in < count) sum += scratch[std::size_t(in)];
        if (out >= 0) sum -= scratch[std::size_t(out)];
        data[i * stride] = uchar((sum + size / 2) / size);
    }
}

// Gaussian blur of an Alpha8 image in place. From a sigma of 2 on it is three box blurs in
// each direction whose variances add up to the Gaussian's (the classic approximation, also the
// one SVG filter effects use for such sigmas): linear in the area whatever the sigma, where the
// exact kernel costs 6 sigma samples a pixel and pass (a page-sized shadow of sigma 10 took
// hundreds of milliseconds).
void blurAlpha(QImage& image, double sigma) {
    if (sigma <= 0) return;
    if (sigma < 2) {
        gaussianBlurAlpha(image, sigma);
        return;
    }
    // Three odd box sizes whose variances add up to the Gaussian's: boxes of the lower odd width
    // first, the next odd width for the rest.
    const double ideal = std::sqrt(12 * sigma * sigma / 3 + 1);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0) --lower;
    const int upper = lower + 2;
    const int lowerCount =
        int(std::lround((12 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4)));
    int sizes[3];
    for (int pass = 0; pass < 3; ++pass) sizes[pass] = pass < lowerCount ? lower : upper;
    const int w = image.width();
    const int h = image.height();
    std::vector<int> scratch(std::size_t(std::max(w, h)));
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < h; ++y)
        for (const int size : sizes) boxPass(image.scanLine(y), w, 1, size, scratch);
    uchar* bits = image.bits();
    for (int x = 0; x < w; ++x)
        for (const int size : sizes) boxPass(bits + x, h, stride, size, scratch);
}

}  // namespace

void fillBlurredPath(QPainter& painter, const QPainterPath& path, const QColor& colour, double sigma) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (sigma <= 0) {
        painter.fillPath(path, colour);
        painter.restore();
        return;
    }
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const double margin = std::ceil(3 * sigma);
    const QRectF area = path.boundingRect().adjusted(-margin, -margin, margin, margin);
    QImage mask((area.size() * scale).toSize().expandedTo(QSize(1, 1)), QImage::Format_Alpha8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(-area.topLeft());
        p.fillPath(path, QColor(0, 0, 0, 255));
    }
    blurAlpha(mask, sigma * scale);

    QImage tinted(mask.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.fill(colour);
    {
        QPainter p(&tinted);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
    }
    tinted.setDevicePixelRatio(scale);
    painter.drawImage(area.topLeft(), tinted);
    painter.restore();
}

void paintElevationShadow(QPainter& painter, const QPainterPath& path, const QColor& colour, double elevation) {
    if (elevation <= 0) return;
    fillBlurredPath(painter, path, withOpacity(colour, 0.12), 0.5 * elevation);
    fillBlurredPath(painter, path.translated(0, 0.5 * elevation), withOpacity(colour, 0.24), 0.6 * elevation);
}

void paintRoundedBoxShadow(QPainter& p, const QRectF& box, double radius, const QColor& colour, QPointF offset,
                           double blur) {
    p.save();
    p.setPen(Qt::NoPen);
    const int steps = 4;
    for (int i = steps; i >= 1; --i) {
        const double grow = blur * i / steps / 2;
        p.setBrush(withOpacity(colour, colour.alphaF() / (2 * steps)));
        p.drawRoundedRect(box.translated(offset).adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
    p.restore();
}

}  // namespace norvex
