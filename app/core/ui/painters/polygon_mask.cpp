#include "core/ui/painters/polygon_mask.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace norvex {

namespace {

// At most this many stretches of touched pixels are kept a row; a row with more (a shape far
// from convex) is summed across its whole width instead.
constexpr int kStretches = 6;

// The stretches of a row the edges have touched, as [first, last] pixel pairs.
struct RowStretches {
    int count = 0;
    bool overflowed = false;
    std::array<std::pair<int, int>, kStretches> at;
    void add(int first, int last) {
        for (int i = 0; i < count; ++i) {
            auto& s = at[std::size_t(i)];
            if (first <= s.second + 1 && last >= s.first - 1) {
                s = {std::min(s.first, first), std::max(s.second, last)};
                return;
            }
        }
        if (count < kStretches)
            at[std::size_t(count++)] = {first, last};
        else
            overflowed = true;  // the whole row is summed
    }
};

// The polygon cut to the band left <= x <= right (one side at a time, Sutherland-Hodgman), so
// that every edge lies within the layer's columns.
QPolygonF clippedTo(const QPolygonF& polygon, double left, double right) {
    QPolygonF in = polygon;
    for (const int side : {0, 1}) {
        QPolygonF out;
        const auto inside = [&](QPointF p) { return side == 0 ? p.x() >= left : p.x() <= right; };
        const auto cross = [&](QPointF a, QPointF b) {
            const double x = side == 0 ? left : right;
            const double t = (x - a.x()) / (b.x() - a.x());
            return QPointF(x, a.y() + t * (b.y() - a.y()));
        };
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF a = in[i];
            const QPointF b = in[(i + 1) % in.size()];
            if (inside(a)) {
                out << a;
                if (!inside(b)) out << cross(a, b);
            } else if (inside(b)) {
                out << cross(a, b);
            }
        }
        in = out;
    }
    return in;
}

// p * k / 256 channel by channel, k in 0..256.
inline uint scaled(uint p, uint k) {
    const uint rb = (((p & 0xff00ffu) * k) >> 8) & 0xff00ffu;
    const uint ag = (((p >> 8) & 0xff00ffu) * k) & 0xff00ff00u;
    return rb | ag;
}

// Scales pixels [from, to) of `line` by the coverage `c` (0..1).
inline void cover(uint* line, int from, int to, float c) {
    if (from >= to) return;
    const uint k = uint(std::clamp(c * 256.0f + 0.5f, 0.0f, 256.0f));
    if (k >= 256) return;
    if (k == 0) {
        std::memset(line + from, 0, std::size_t(to - from) * sizeof(uint));
        return;
    }
    for (int i = from; i < to; ++i) line[i] = scaled(line[i], k);
}

// Hands `spans` (y, from, to, coverage) the share 0..1 of every pixel of a w x h grid that
// `polygon` (finite points) covers, row by row, each row's pixels in order in stretches of one
// coverage.
template <class Spans>
void polygonCoverage(int w, int h, const QPolygonF& polygon, Spans&& spans) {
    const QPolygonF shape = clippedTo(polygon, 0, w);

    // The edges that are not horizontal, from their top down, with the sign of their direction.
    struct Edge {
        QPointF top, bottom;
        double dxdy;
        float dir;
    };
    std::vector<Edge> edges;
    for (qsizetype e = 0; e < shape.size(); ++e) {
        QPointF p0 = shape[e];
        QPointF p1 = shape[(e + 1) % shape.size()];
        if (p0.y() == p1.y()) continue;
        float dir = 1;
        if (p0.y() > p1.y()) {
            std::swap(p0, p1);
            dir = -1;
        }
        edges.push_back({p0, p1, (p1.x() - p0.x()) / (p1.y() - p0.y()), dir});
    }

    // Row by row, each edge crossing it adds, pixel by pixel along its way through the row, the
    // signed area it leaves to its right (the accumulation of font rasterisers): summed along the
    // row from the left these give every pixel's covered share exactly. Only the pixels an edge
    // passes are worked out; between them the running sum holds.
    std::vector<float> acc(static_cast<std::size_t>(w) + 2, 0.0f);
    for (int y = 0; y < h; ++y) {
        RowStretches row;
        for (const Edge& e : edges) {
            if (e.bottom.y() <= y || e.top.y() >= y + 1) continue;
            const double from = std::max(double(y), e.top.y());
            const double to = std::min(y + 1.0, e.bottom.y());
            const double x = std::clamp(e.top.x() + (from - e.top.y()) * e.dxdy, 0.0, double(w));
            const double xNext = std::clamp(e.top.x() + (to - e.top.y()) * e.dxdy, 0.0, double(w));
            const float d = float(to - from) * e.dir;
            const double x0 = std::min(x, xNext);
            const double x1 = std::max(x, xNext);
            const int x0i = int(std::floor(x0));
            const int x1i = int(std::ceil(x1));
            float* line = acc.data();
            if (x1i <= x0i + 1) {
                const float xmf = float(0.5 * (x + xNext) - x0i);
                line[x0i] += d - d * xmf;
                line[x0i + 1] += d * xmf;
                row.add(x0i, x0i + 1);
                continue;
            }
            const double s = 1 / (x1 - x0);
            const double x0f = x0 - x0i;
            const double a0 = 0.5 * s * (1 - x0f) * (1 - x0f);
            const double x1f = x1 - x1i + 1;
            const double am = 0.5 * s * x1f * x1f;
            line[x0i] += float(d * a0);
            if (x1i == x0i + 2) {
                line[x0i + 1] += float(d * (1 - a0 - am));
            } else {
                const double a1 = s * (1.5 - x0f);
                line[x0i + 1] += float(d * (a1 - a0));
                for (int xi = x0i + 2; xi < x1i - 1; ++xi) line[xi] += float(d * s);
                const double a2 = a1 + (x1i - x0i - 3) * s;
                line[x1i - 1] += float(d * (1 - a2 - am));
            }
            line[x1i] += float(d * am);
            row.add(x0i, x1i);
        }
        if (row.overflowed) {
            row.count = 1;
            row.at[0] = {0, w + 1};
        }
        // A handful of stretches: sorted by insertion.
        for (int i = 1; i < row.count; ++i)
            for (int k = i; k > 0 && row.at[std::size_t(k)] < row.at[std::size_t(k - 1)]; --k)
                std::swap(row.at[std::size_t(k)], row.at[std::size_t(k - 1)]);
        float running = 0;
        int at = 0;
        for (int i = 0; i < row.count; ++i) {
            const int first = std::max(row.at[std::size_t(i)].first, at);
            const int last = std::min(row.at[std::size_t(i)].second, w + 1);
            spans(y, std::min(at, w), std::min(first, w), std::min(1.0f, std::abs(running)));
            for (int x = first; x <= last; ++x) {
                running += acc[std::size_t(x)];
                acc[std::size_t(x)] = 0;
                if (x < w) spans(y, x, x + 1, std::min(1.0f, std::abs(running)));
            }
            at = std::max(at, last + 1);
        }
        spans(y, std::min(at, w), w, std::min(1.0f, std::abs(running)));
    }
}

bool finite(const QPolygonF& polygon) {
    return std::all_of(polygon.begin(), polygon.end(),
                       [](QPointF p) { return std::isfinite(p.x()) && std::isfinite(p.y()); });
}

}  // namespace

void maskToPolygon(QImage& layer, const QPolygonF& polygon) {
    if (layer.isNull()) return;
    if (layer.format() != QImage::Format_ARGB32_Premultiplied)
        layer = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (!finite(polygon)) {
        layer.fill(Qt::transparent);
        return;
    }
    uchar* const bits = layer.bits();  // scanLine() would check for a detach on every row
    const qsizetype stride = layer.bytesPerLine();
    polygonCoverage(layer.width(), layer.height(), polygon, [bits, stride](int y, int from, int to, float c) {
        cover(reinterpret_cast<uint*>(bits + y * stride), from, to, c);
    });
}

void fillPolygonCoverage(QImage& mask, const QPolygonF& polygon) {
    if (mask.isNull() || mask.format() != QImage::Format_Alpha8) return;
    mask.fill(0);
    if (!finite(polygon)) return;
    uchar* const bits = mask.bits();
    const qsizetype stride = mask.bytesPerLine();
    polygonCoverage(mask.width(), mask.height(), polygon, [bits, stride](int y, int from, int to, float c) {
        if (from >= to) return;
        const int v = int(std::clamp(c * 255.0f + 0.5f, 0.0f, 255.0f));
        if (v != 0) std::memset(bits + y * stride + from, v, std::size_t(to - from));
    });
}

QPolygonF distinctCorners(const QPolygonF& polygon) {
    QPolygonF corners;
    for (const QPointF& p : polygon)
        if (corners.isEmpty() || corners.last() != p) corners << p;
    if (corners.size() > 1 && corners.first() == corners.last()) corners.removeLast();
    return corners;
}

}  // namespace norvex
