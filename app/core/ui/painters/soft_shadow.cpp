#include "core/ui/painters/soft_shadow.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/polygon_mask.h"

#include <QImage>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <list>
#include <optional>
#include <vector>

namespace norvex {

namespace {

// One line of `count` samples `stride` apart convolved in place with `kernel` (odd length,
// symmetric, centred, weights in 65536ths summing to 65536); samples outside the line count as
// transparent. The line is read once into `padded` between `radius` zeros on either side, so no
// tap tests its bounds, and only the stretch the kernel reaches from the line's coloured samples
// is worked out: the rest stays transparent. Where every tap reads one value (inside a filled
// shape) the weights' sum of exactly 65536 gives that value back, so such samples are skipped:
// the blur costs its taps only near the shape's edges.
void kernelLine(uchar* data, int count, qsizetype stride, const std::vector<int>& kernel, std::vector<uchar>& padded) {
    const int radius = int(kernel.size() / 2);
    uchar* line = padded.data() + radius;
    if (stride == 1)
        std::memcpy(line, data, std::size_t(count));
    else
        for (int i = 0; i < count; ++i) line[i] = data[i * stride];
    int first = 0;
    while (first < count && line[first] == 0) ++first;
    if (first == count) return;
    int last = count - 1;
    while (line[last] == 0) --last;
    const int lo = std::max(0, first - radius);
    const int hi = std::min(count - 1, last + radius);
    std::fill(padded.begin(), padded.begin() + radius, 0);
    std::fill(padded.begin() + radius + count, padded.begin() + 2 * radius + count, 0);
    const int taps = int(kernel.size());
    const int* weights = kernel.data();
    const uchar* in = padded.data();
    // The first index after `from` - 1 whose value differs from the one before it, or `end`.
    const int end = hi + taps;
    const auto changeFrom = [in, end](int from) {
        while (from < end && in[from] == in[from - 1]) ++from;
        return from;
    };
    int change = changeFrom(lo + 1);
    // Written back behind the reads: sample i only needs padded[i .. i + 2 radius]. At most
    // 255 * 65536 is summed, well inside an int.
    for (int i = lo; i <= hi;) {
        if (change <= i) change = changeFrom(i + 1);
        if (change >= i + taps) {
            i = change - taps + 1;  // the first window that reaches the change
            continue;
        }
        // The kernel is symmetric: each weight takes the two samples at its distance at once.
        const uchar* window = in + i;
        int acc = weights[radius] * window[radius];
        for (int k = 0; k < radius; ++k) acc += weights[k] * (window[k] + window[taps - 1 - k]);
        data[i * stride] = uchar(std::min(255, (acc + 32768) >> 16));
        ++i;
    }
}

// Separable Gaussian blur of an Alpha8 image in place, with the exact kernel (small sigmas), its
// weights rounded to 65536ths whose sum is kept at 65536 by the centre tap.
void gaussianBlurAlpha(QImage& image, double sigma) {
    const int radius = int(std::ceil(3 * sigma));
    std::vector<double> exact(std::size_t(2 * radius + 1));
    double sum = 0;
    for (int i = -radius; i <= radius; ++i) {
        const double v = std::exp(-(i * i) / (2 * sigma * sigma));
        exact[std::size_t(i + radius)] = v;
        sum += v;
    }
    std::vector<int> kernel(exact.size());
    int total = 0;
    for (std::size_t i = 0; i < exact.size(); ++i) {
        kernel[i] = int(std::lround(exact[i] / sum * 65536));
        total += kernel[i];
    }
    kernel[std::size_t(radius)] += 65536 - total;

    const int w = image.width();
    const int h = image.height();
    std::vector<uchar> padded(std::size_t(std::max(w, h) + 2 * radius));
    const qsizetype stride = image.bytesPerLine();
    uchar* bits = image.bits();
    for (int y = 0; y < h; ++y) kernelLine(bits + y * stride, w, 1, kernel, padded);
    for (int x = 0; x < w; ++x) kernelLine(bits + x, h, stride, kernel, padded);
}

// One centred box of `size` (odd) over `count` samples, as running sums; samples outside the
// line count as transparent, as they do for the exact kernel. Each sum is rounded to the nearest
// through `quotient` (sum + size / 2) / size, looked up rather than divided for every sample.
void boxPass(const int* in, int* out, int count, int size, const std::vector<int>& quotient) {
    const int half = size / 2;
    int sum = 0;
    for (int i = 0; i < std::min(half, count); ++i) sum += in[i];
    for (int i = 0; i < count; ++i) {
        const int enter = i + half;
        const int leave = i - half - 1;
        if (enter < count) sum += in[enter];
        if (leave >= 0) sum -= in[leave];
        out[i] = quotient[std::size_t(sum)];
    }
}

// The rounded quotients of every sum a box of `size` over 8-bit samples can reach.
std::vector<int> boxQuotients(int size) {
    std::vector<int> quotient(std::size_t(255 * size + 1));
    for (int sum = 0; sum <= 255 * size; ++sum) quotient[std::size_t(sum)] = (sum + size / 2) / size;
    return quotient;
}

// The three boxes over one line of `count` samples `stride` apart: the line is read once into
// `a`, goes back and forth between `a` and `b`, and is written back once. Only the stretch the
// boxes can reach from the line's coloured samples is worked out: beyond it every box sees
// transparent samples alone, so it stays transparent (a shape fills only part of its bounds).
void boxLine(uchar* data, int count, qsizetype stride, const int (&sizes)[3],
             const std::vector<int>* const (&quotients)[3], std::vector<int>& a, std::vector<int>& b) {
    int first = count;
    int last = -1;
    for (int i = 0; i < count; ++i) {
        const int v = data[i * stride];
        a[std::size_t(i)] = v;
        if (v != 0) {
            first = std::min(first, i);
            last = i;
        }
    }
    if (last < 0) return;
    const int reach = sizes[0] / 2 + sizes[1] / 2 + sizes[2] / 2;
    const int lo = std::max(0, first - reach);
    const int n = std::min(count - 1, last + reach) - lo + 1;
    boxPass(a.data() + lo, b.data() + lo, n, sizes[0], *quotients[0]);
    boxPass(b.data() + lo, a.data() + lo, n, sizes[1], *quotients[1]);
    boxPass(a.data() + lo, b.data() + lo, n, sizes[2], *quotients[2]);
    for (int i = lo; i < lo + n; ++i) data[i * stride] = uchar(b[std::size_t(i)]);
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
    const std::vector<int> lowerQuotients = boxQuotients(lower);
    const std::vector<int> upperQuotients = boxQuotients(upper);
    const std::vector<int>* const quotients[3] = {sizes[0] == lower ? &lowerQuotients : &upperQuotients,
                                                  sizes[1] == lower ? &lowerQuotients : &upperQuotients,
                                                  sizes[2] == lower ? &lowerQuotients : &upperQuotients};
    const int w = image.width();
    const int h = image.height();
    std::vector<int> a(std::size_t(std::max(w, h)));
    std::vector<int> b(a.size());
    const qsizetype stride = image.bytesPerLine();
    for (int y = 0; y < h; ++y) boxLine(image.scanLine(y), w, 1, sizes, quotients, a, b);
    uchar* bits = image.bits();
    for (int x = 0; x < w; ++x) boxLine(bits + x, h, stride, sizes, quotients, a, b);
}

// How many device pixels one pixel of the blurred mask stands for. A wide blur keeps only
// slow changes, so from a sigma of 6 device pixels on it is worked out at a reduced resolution,
// with about 2 mask pixels of sigma left, and drawn back enlarged with bilinear filtering: the
// enlarged shadow differs from the full-resolution one by about one step of alpha, while the
// mask has factor² fewer pixels to rasterise, blur and tint.
int reductionFor(double deviceSigma) {
    return deviceSigma >= 6 ? int(std::floor(deviceSigma / 2)) : 1;
}

// `path` as one convex polygon when it is one (a single figure of straight lines turning one
// way, once round), for which every fill rule gives the same shape; none otherwise.
std::optional<QPolygonF> convexPolygonOf(const QPainterPath& path) {
    QPolygonF figure;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isCurveTo() || (e.isMoveTo() && i > 0)) return std::nullopt;
        figure << QPointF(e.x, e.y);
    }
    const QPolygonF polygon = distinctCorners(figure);
    if (polygon.size() < 3) return std::nullopt;
    double sign = 0;
    double turned = 0;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF in = polygon[(i + 1) % polygon.size()] - polygon[i];
        const QPointF out = polygon[(i + 2) % polygon.size()] - polygon[(i + 1) % polygon.size()];
        const double cross = in.x() * out.y() - in.y() * out.x();
        if (cross != 0 && sign != 0 && (cross > 0) != (sign > 0)) return std::nullopt;
        if (cross != 0) sign = cross;
        turned += std::atan2(cross, in.x() * out.x() + in.y() * out.y());
    }
    // A figure that turns one way twice round (a star drawn in one line) crosses itself.
    if (std::abs(turned) > 3 * M_PI) return std::nullopt;
    return polygon;
}

// A shape's blurred fill in one colour: the image and the logical rectangle it covers, drawn
// smoothly when it is enlarged.
struct BlurredFill {
    QImage image;
    QRectF target;
    bool smooth = false;
};

BlurredFill makeBlurredFill(const QPainterPath& path, const QColor& colour, double sigma, qreal scale) {
    const double deviceSigma = sigma * scale;
    const int factor = reductionFor(deviceSigma);
    const double margin = std::ceil(3 * deviceSigma);
    // The blurred area in device pixels, its edges on whole mask pixels.
    const QRectF bounds = path.boundingRect();
    const auto down = [factor](double v) { return int(std::floor(v / factor)) * factor; };
    const auto up = [factor](double v) { return int(std::ceil(v / factor)) * factor; };
    const int left = down(bounds.left() * scale - margin);
    const int top = down(bounds.top() * scale - margin);
    const int right = std::max(left + factor, up(bounds.right() * scale + margin));
    const int bottom = std::max(top + factor, up(bounds.bottom() * scale + margin));
    QImage mask((right - left) / factor, (bottom - top) / factor, QImage::Format_Alpha8);
    if (mask.isNull()) return {};
    QTransform toMask;
    toMask.scale(1.0 / factor, 1.0 / factor);
    toMask.translate(-left, -top);
    toMask.scale(scale, scale);
    if (const std::optional<QPolygonF> convex = convexPolygonOf(path)) {
        // Qt's anti-aliased rasteriser costs several times the blur itself here.
        fillPolygonCoverage(mask, toMask.map(*convex));
    } else {
        mask.fill(0);
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setTransform(toMask);
        p.fillPath(path, QColor(0, 0, 0, 255));
    }
    // Rasterising at the reduced resolution already averages the shape over a box of `factor`
    // device pixels (a variance of factor² / 12), which the blur leaves out. The reduced mask
    // takes the exact kernel: at its sigma of about 2 the three boxes' whole widths would miss
    // the Gaussian's variance by up to a tenth.
    if (factor > 1)
        gaussianBlurAlpha(mask, std::sqrt(deviceSigma * deviceSigma - factor * factor / 12.0) / factor);
    else
        blurAlpha(mask, deviceSigma);

    return {colourThroughMask(mask, colour),
            QRectF(left / scale, top / scale, (right - left) / scale, (bottom - top) / scale), factor > 1};
}

// The last blurred fills made on this thread, by the shape, colour, sigma and pixel ratio they
// were made from: a shadow painted again unchanged (a selection handle, a card, frame after
// frame) is drawn from here instead of being blurred again. At most kEntries fills and kBytes
// of images are kept, the least recently used going first.
class BlurredFillCache {
public:
    const BlurredFill& fill(const QPainterPath& path, const QColor& colour, double sigma, qreal scale) {
        const QRgb rgba = colour.rgba();
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->rgba != rgba || it->sigma != sigma || it->scale != scale || it->path != path) continue;
            if (it != entries_.begin()) entries_.splice(entries_.begin(), entries_, it);
            return entries_.front().fill;
        }
        entries_.push_front(Entry{path, rgba, sigma, scale, makeBlurredFill(path, colour, sigma, scale)});
        bytes_ += entries_.front().fill.image.sizeInBytes();
        while (entries_.size() > 1 && (entries_.size() > kEntries || bytes_ > kBytes)) {
            bytes_ -= entries_.back().fill.image.sizeInBytes();
            entries_.pop_back();
        }
        return entries_.front().fill;
    }

private:
    static constexpr std::size_t kEntries = 16;
    static constexpr qsizetype kBytes = 8 << 20;
    struct Entry {
        QPainterPath path;
        QRgb rgba;
        double sigma;
        qreal scale;
        BlurredFill fill;
    };
    std::list<Entry> entries_;
    qsizetype bytes_ = 0;
};

}  // namespace

QImage colourThroughMask(const QImage& mask, const QColor& colour) {
    const QImage coverage = mask.format() == QImage::Format_Alpha8 ? mask : mask.convertToFormat(QImage::Format_Alpha8);
    QImage tinted(coverage.size(), QImage::Format_ARGB32_Premultiplied);
    if (tinted.isNull()) return tinted;
    const QRgb premultiplied = qPremultiply(colour.rgba());
    // Two channels at a time, each times the coverage over 255 rounded to the nearest, as a
    // destination-in blend of the coverage over the filled colour computes it.
    const auto scaled = [](QRgb pixel, uint a) {
        uint low = (pixel & 0xff00ffu) * a;
        low = ((low + ((low >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
        uint high = ((pixel >> 8) & 0xff00ffu) * a;
        high = (high + ((high >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
        return high | low;
    };
    for (int y = 0; y < coverage.height(); ++y) {
        const uchar* in = coverage.constScanLine(y);
        auto* out = reinterpret_cast<QRgb*>(tinted.scanLine(y));
        for (int x = 0; x < coverage.width(); ++x) out[x] = scaled(premultiplied, in[x]);
    }
    return tinted;
}

void fillBlurredPath(QPainter& painter, const QPainterPath& path, const QColor& colour, double sigma) {
    painter.save();
    if (sigma <= 0) {
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(path, colour);
        painter.restore();
        return;
    }
    // Painters run on worker threads too (bakes): each thread keeps its own fills.
    thread_local BlurredFillCache cache;
    const qreal scale = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const BlurredFill& fill = cache.fill(path, colour, sigma, scale);
    if (!fill.image.isNull()) {
        // The image lies on whole device pixels, so anti-aliasing would change nothing; the hint
        // is left as it is, as changing it makes Qt rasterise the painter's clip again.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, fill.smooth);
        painter.drawImage(fill.target, fill.image);
    }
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
