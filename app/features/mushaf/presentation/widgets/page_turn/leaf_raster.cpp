#include "features/mushaf/presentation/widgets/page_turn/leaf_raster.h"

#include "features/mushaf/presentation/widgets/page_turn/curl_raster.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_geometry.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_shapes.h"

#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace norvex {

namespace {

// p * (256 - t) + q * t over 256, channel by channel, t in 0..256.
inline QRgb lerp256(QRgb p, QRgb q, uint t) {
    const uint s = 256 - t;
    const uint rb = (((p & 0xff00ffu) * s + (q & 0xff00ffu) * t) >> 8) & 0xff00ffu;
    const uint ag = (((p >> 8) & 0xff00ffu) * s + ((q >> 8) & 0xff00ffu) * t) & 0xff00ff00u;
    return rb | ag;
}

// p * k over 256, channel by channel, k in 0..256.
inline QRgb scale256(QRgb p, uint k) {
    const uint rb = (((p & 0xff00ffu) * k) >> 8) & 0xff00ffu;
    const uint ag = (((p >> 8) & 0xff00ffu) * k) & 0xff00ff00u;
    return rb | ag;
}

// The bilinear sample of the four pixels (p00 p01 over p10 p11) at weights fx, fy (0..256),
// shaded (shade + sample * keep) and scaled by coverage, all in 256ths.
inline QRgb shadedSample(QRgb p00, QRgb p01, QRgb p10, QRgb p11, uint fx, uint fy, QRgb shade, uint keep,
                         uint coverage) {
#if defined(__SSE2__)
    // Both columns side by side in 16-bit lanes: one multiply-add mixes the rows, a second the
    // columns.
    const __m128i zero = _mm_setzero_si128();
    const __m128i upper =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p00)), _mm_cvtsi32_si128(int(p01))), zero);
    const __m128i lower =
        _mm_unpacklo_epi8(_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(p10)), _mm_cvtsi32_si128(int(p11))), zero);
    const __m128i rows = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(upper, _mm_set1_epi16(short(256 - fy))),
                                                      _mm_mullo_epi16(lower, _mm_set1_epi16(short(fy)))),
                                        8);
    __m128i px = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(rows, _mm_set1_epi16(short(256 - fx))),
                                              _mm_mullo_epi16(_mm_srli_si128(rows, 8), _mm_set1_epi16(short(fx)))),
                                8);
    px = _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(px, _mm_set1_epi16(short(keep))), 8),
                       _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(shade)), zero));
    if (coverage < 256) px = _mm_srli_epi16(_mm_mullo_epi16(px, _mm_set1_epi16(short(coverage))), 8);
    return QRgb(_mm_cvtsi128_si32(_mm_packus_epi16(px, zero)));
#else
    const QRgb sample = lerp256(lerp256(p00, p01, fx), lerp256(p10, p11, fx), fy);
    const QRgb shaded = shade + scale256(sample, keep);
    return coverage >= 256 ? shaded : scale256(shaded, coverage);
#endif
}

// The gradient's premultiplied colour at t (0..1): stops interpolated premultiplied, as Qt's
// gradients interpolate by default.
QRgb shadeAt(const QGradientStops& stops, double t) {
    if (stops.isEmpty()) return 0;
    const auto premultiplied = [](const QColor& c) { return qPremultiply(c.rgba()); };
    if (t <= stops.first().first) return premultiplied(stops.first().second);
    for (qsizetype i = 1; i < stops.size(); ++i) {
        if (t > stops[i].first) continue;
        const double span = stops[i].first - stops[i - 1].first;
        const double f = span > 0 ? (t - stops[i - 1].first) / span : 1.0;
        return lerp256(premultiplied(stops[i - 1].second), premultiplied(stops[i].second),
                       uint(std::lround(std::clamp(f, 0.0, 1.0) * 256)));
    }
    return premultiplied(stops.last().second);
}

// The share of [from, from + 1/dpr) inside [lo, hi], in 256ths.
inline uint overlap256(double from, double step, double lo, double hi) {
    const double covered = std::min(from + step, hi) - std::max(from, lo);
    return covered <= 0 ? 0u : uint(std::lround(std::min(1.0, covered / step) * 256));
}

// What one output column reads: the picture column pair and weight, the leaf's vertical extent
// in output units, the map from output y to picture rows, and its shade.
struct Column {
    uint coverage = 0;  // horizontal, in 256ths; 0: nothing of the leaf here
    int x0 = 0, x1 = 0;
    uint fx = 0;
    double top = 0, bottom = 0;
    double rowAt = 0, rowStep = 0;  // picture row (minus one half) = rowAt + rowStep * output y
    QRgb shade = 0;
    uint keep = 256;  // what the shade leaves of the picture, in 256ths
};

}  // namespace

bool drawLeafRaster(QPainter& painter, QSizeF size, const QImage& picture, const QRectF& leaf, const QTransform& m,
                    const LeafShade& shade) {
    if (picture.isNull() || leaf.isEmpty() || size.isEmpty() || !painter.worldTransform().isIdentity()) return false;
    bool invertible = false;
    const QTransform inv = m.inverted(&invertible);
    // Only a leaf in perspective gains (Qt's affine draws are fast), and only while vertical
    // lines stay vertical: neither x nor the divisor of the map back depend on y.
    if (!invertible || m.m13() == 0 || std::abs(m.m21()) > 1e-12 || std::abs(m.m23()) > 1e-12 ||
        std::abs(inv.m21()) > 1e-9 || std::abs(inv.m23()) > 1e-12)
        return false;
    const QPolygonF corners = m.map(QPolygonF(leaf));
    for (const QPointF& p : QPolygonF(leaf)) {
        const double divisor = m.m13() * p.x() + m.m33();
        if (!(divisor > kMinLeafDivisor) || !std::isfinite(divisor)) return false;
    }
    const QImage source = picture.format() == QImage::Format_ARGB32_Premultiplied
                              ? picture
                              : picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);

    // The output covers the projected leaf within the item, on whole device pixels.
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QRectF bounds = corners.boundingRect() & QRectF(QPointF(0, 0), size);
    if (bounds.isEmpty()) return true;
    const QRectF rect = onDevicePixels(bounds, dpr);
    curl_raster::Raster raster(painter, rect);
    const int outW = raster.image.width();
    const double step = 1 / dpr;
    const double sx = source.width() / size.width();
    const double sy = source.height() / size.height();
    const int lastX = source.width() - 1;
    const int lastY = source.height() - 1;
    const auto outX = [&m](double x) { return (m.m11() * x + m.m31()) / (m.m13() * x + m.m33()); };
    const double edgeA = outX(leaf.left());
    const double edgeB = outX(leaf.right());
    const double leftEdge = std::min(edgeA, edgeB);
    const double rightEdge = std::max(edgeA, edgeB);
    const double shadeSpan = shade.to - shade.from;

    std::vector<Column> columns(static_cast<std::size_t>(outW));
    for (int i = 0; i < outW; ++i) {
        Column& c = columns[std::size_t(i)];
        const double from = rect.left() + i * step;
        c.coverage = overlap256(from, step, leftEdge, rightEdge);
        if (c.coverage == 0) continue;
        const double X = from + step / 2;
        const double divisor = inv.m13() * X + inv.m33();
        if (!(divisor > 0)) {
            c.coverage = 0;
            continue;
        }
        const double x = std::clamp((inv.m11() * X + inv.m31()) / divisor, leaf.left(), leaf.right());
        // Back in the item y = (inv.m12 X + Y + inv.m32) / divisor; the leaf's top and bottom
        // edges therefore lie at Y = y * divisor - inv.m12 X - inv.m32.
        const double offset = inv.m12() * X + inv.m32();
        c.top = leaf.top() * divisor - offset;
        c.bottom = leaf.bottom() * divisor - offset;
        c.rowAt = offset / divisor * sy - 0.5;
        c.rowStep = sy / divisor;
        const double tx = x * sx - 0.5;
        const double fx = std::floor(tx);
        c.x0 = std::clamp(int(fx), 0, lastX);
        c.x1 = std::clamp(int(fx) + 1, 0, lastX);
        c.fx = uint(std::lround((tx - fx) * 256));
        const double t = shadeSpan != 0 ? std::clamp((x - shade.from) / shadeSpan, 0.0, 1.0) : 0.0;
        c.shade = shadeAt(shade.stops, t);
        c.keep = 256 - (qAlpha(c.shade) * 256 + 127) / 255;
    }

    const uchar* bits = source.constBits();
    const qsizetype bytesPerLine = source.bytesPerLine();
    const auto row = [bits, bytesPerLine](int y) { return reinterpret_cast<const QRgb*>(bits + y * bytesPerLine); };
    raster.forEachRow([&](int j) {
        QRgb* line = reinterpret_cast<QRgb*>(raster.image.scanLine(j));
        const double from = rect.top() + j * step;
        const double to = from + step;
        const double Y = from + step / 2;
        for (int i = 0; i < outW; ++i) {
            const Column& c = columns[std::size_t(i)];
            if (c.coverage == 0 || to <= c.top || from >= c.bottom) {
                line[i] = 0;
                continue;
            }
            const uint vertical = from >= c.top && to <= c.bottom ? 256u : overlap256(from, step, c.top, c.bottom);
            const double ty = c.rowAt + c.rowStep * Y;
            int fy = int(ty);
            if (ty < fy) --fy;  // floor
            const uint wy = uint((ty - fy) * 256);
            const QRgb* r0 = row(std::clamp(fy, 0, lastY));
            const QRgb* r1 = row(std::clamp(fy + 1, 0, lastY));
            line[i] = shadedSample(r0[c.x0], r0[c.x1], r1[c.x0], r1[c.x1], c.fx, wy, c.shade, c.keep,
                                   (c.coverage * vertical + 128) >> 8);
        }
    });
    raster.drawOn(painter);
    return true;
}

}  // namespace norvex
