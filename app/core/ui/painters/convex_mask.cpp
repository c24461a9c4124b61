/*
 * Multiplies each pixel of a layer by its coverage under a convex polygon. The polygon is first
 * reduced to sloped edges; every pixel row is then sampled on sub-rows, each giving one
 * left-to-right span. The extremes of those spans split the row into cleared ends, two partly
 * covered stretches and an untouched middle, so per-pixel work is spent only near the edges.
 */
#include "core/ui/painters/convex_mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace norvex {

namespace {

constexpr int kSubRows = 16;

// The polygon's edges that are not horizontal, each as x = x0 + slope * (y - y0) for y in
// [top, bottom).
struct Edge {
    double top, bottom, x0, slope;
};

// Where the horizontal line at `y` crosses the polygon: [left, right), empty when it misses.
struct Span {
    double left = 0, right = 0;
    bool empty() const { return !(right > left); }
};

// Taking just the smallest and largest crossing is enough because the polygon is convex. With no
// crossing the infinities stay reversed, which Span::empty() reports as empty.
Span spanAt(const std::vector<Edge>& edges, double y) {
    double left = INFINITY;
    double right = -INFINITY;
    for (const Edge& e : edges) {
        // The bottom end is excluded so that a vertex joining two stacked edges belongs to only
        // one of them.
        if (y < e.top || y >= e.bottom) continue;
        const double x = e.x0 + e.slope * (y - e.top);
        left = std::min(left, x);
        right = std::max(right, x);
    }
    return {left, right};
}

// p * k / 256 channel by channel, k in 0..256.
inline uint scaled(uint p, uint k) {
    // Two channels are multiplied at once, 16 bits apart; even 255 * 256 fits in 16 bits, so
    // neither spills into the other. A channel of 200 with k = 128 becomes 100.
    const uint rb = (((p & 0xff00ffu) * k) >> 8) & 0xff00ffu;
    const uint ag = (((p >> 8) & 0xff00ffu) * k) & 0xff00ff00u;
    return rb | ag;
}

}  // namespace

void maskToConvexPolygon(QImage& layer, const QPolygonF& polygon) {
    if (layer.isNull()) return;
    if (layer.format() != QImage::Format_ARGB32_Premultiplied)
        layer = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int w = layer.width();
    const int h = layer.height();
    std::vector<Edge> edges;
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        QPointF a = polygon[i];
        QPointF b = polygon[(i + 1) % polygon.size()];
        // A horizontal edge would divide by zero below, and its neighbours already bound the span
        // at its ends.
        if (a.y() == b.y() || !std::isfinite(a.x() + a.y() + b.x() + b.y())) continue;
        if (a.y() > b.y()) std::swap(a, b);
        edges.push_back({a.y(), b.y(), a.x(), (b.x() - a.x()) / (b.y() - a.y())});
    }
    std::vector<float> cover(std::size_t(w) + 1);
    for (int j = 0; j < h; ++j) {
        uint* line = reinterpret_cast<uint*>(layer.scanLine(j));
        std::array<Span, kSubRows> spans;
        double minLeft = INFINITY, maxLeft = -INFINITY, minRight = INFINITY, maxRight = -INFINITY;
        bool whole = true;  // every sub-row crosses the polygon
        for (int s = 0; s < kSubRows; ++s) {
            Span& span = spans[std::size_t(s)];
            // Samples lie mid sub-row: row 3 is sampled from y = 3.03125 to 3.96875.
            span = spanAt(edges, j + (s + 0.5) / kSubRows);
            span.left = std::max(span.left, 0.0);
            span.right = std::min(span.right, double(w));
            if (span.empty()) {
                whole = false;
                continue;
            }
            minLeft = std::min(minLeft, span.left);
            maxLeft = std::max(maxLeft, span.left);
            minRight = std::min(minRight, span.right);
            maxRight = std::max(maxRight, span.right);
        }
        // Nothing is covered in this row. Leaving here also keeps the infinities out of the
        // integer conversions below.
        if (!(maxRight > minLeft)) {
            std::memset(line, 0, std::size_t(w) * sizeof(uint));
            continue;
        }
        const int first = std::clamp(int(std::floor(minLeft)), 0, w);
        const int last = std::clamp(int(std::ceil(maxRight)), first, w);
        std::memset(line, 0, std::size_t(first) * sizeof(uint));
        std::memset(line + last, 0, std::size_t(w - last) * sizeof(uint));
        // Pixels every sub-row covers whole are left as they are; the coverage of the others is
        // summed sub-row by sub-row, each sub-row's span cut exactly at the pixels' sides.
        int innerFrom = last, innerTo = last;
        // If any sub-row misses the polygon, no pixel is fully covered and the middle stays empty.
        // Otherwise, with maxLeft 2.3 and minRight 7.6, pixels 3 to 6 are left alone. Clamping
        // innerTo to innerFrom keeps the two edge stretches apart, so no pixel is scaled twice.
        if (whole) {
            innerFrom = std::clamp(int(std::ceil(maxLeft)), first, last);
            innerTo = std::clamp(int(std::floor(minRight)), innerFrom, last);
        }
        const auto edgePixels = [&](int from, int to) {
            if (from >= to) return;
            std::fill(cover.begin() + from, cover.begin() + to, 0.0f);
            for (const Span& span : spans) {
                if (span.empty()) continue;
                const int a = std::max(from, int(std::floor(span.left)));
                const int b = std::min(to, int(std::ceil(span.right)));
                for (int i = a; i < b; ++i)
                    cover[std::size_t(i)] += float(std::min(span.right, i + 1.0) - std::max(span.left, double(i)));
            }
            for (int i = from; i < to; ++i) {
                // A fully covered pixel sums to 16, giving k = 256 and no change; a sum of 8 gives
                // 128, one half.
                const uint k = uint(std::clamp(cover[std::size_t(i)] * (256.0f / kSubRows) + 0.5f, 0.0f, 256.0f));
                if (k < 256) line[i] = scaled(line[i], k);
            }
        };
        edgePixels(first, innerFrom);
        edgePixels(innerTo, last);
    }
}

}  // namespace norvex
