#include "features/mushaf/presentation/widgets/page_turn/page_turn_bands.h"

#include "features/mushaf/presentation/widgets/page_turn/page_turn_shapes.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>
#include <limits>

namespace norvex {

double bandPixelRatio(const QPainter& painter) {
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

void forEachRowBand(const QRectF& area, double dpr, int deviceRows, const std::function<void(const QRectF&)>& draw) {
    if (area.isEmpty() || !(dpr > 0) || deviceRows <= 0) return;
    const double first = std::floor(area.top() * dpr);
    const double last = std::ceil(area.bottom() * dpr);
    for (double row = first; row < last; row += deviceRows) {
        const double top = std::max(area.top(), row / dpr);
        const double bottom = std::min(area.bottom(), (row + deviceRows) / dpr);
        if (bottom > top) draw(QRectF(QPointF(area.left(), top), QPointF(area.right(), bottom)));
    }
}

void fillConvexInBands(QPainter& painter, const QPolygonF& polygon, const QBrush& brush) {
    const QPainterPath path = closedPolygonPath(polygon);
    drawInClipBands(painter, painter.worldTransform().mapRect(polygon.boundingRect()),
                    [&] { painter.fillPath(path, brush); });
}

void fillRectInBands(QPainter& painter, const QRectF& rect, const QBrush& brush) {
    forEachRowBand(rect.normalized(), bandPixelRatio(painter), kBandRows,
                   [&](const QRectF& band) { painter.fillRect(band, brush); });
}

std::optional<std::pair<double, double>> columnsWithinRows(const QPolygonF& polygon, double top, double bottom) {
    // The part's outline runs through the corners between the rows and where the sides cross
    // them: its columns are theirs. Nothing is built, as bands ask this on several threads at
    // once, where every allocation takes the lock of the heap it came from.
    double left = std::numeric_limits<double>::infinity();
    double right = -left;
    const auto take = [&](double x) {
        left = std::min(left, x);
        right = std::max(right, x);
    };
    for (qsizetype i = 0; i < polygon.size(); ++i) {
        const QPointF a = polygon[i];
        const QPointF b = polygon[(i + 1) % polygon.size()];
        if (a.y() >= top && a.y() <= bottom) take(a.x());
        if (a.y() == b.y()) continue;
        for (const double limit : {top, bottom})
            if ((a.y() < limit) != (b.y() < limit)) take(a.x() + (limit - a.y()) / (b.y() - a.y()) * (b.x() - a.x()));
    }
    if (left > right) return std::nullopt;
    return std::pair{left, right};
}

namespace {

// Qt hands a blend of this many spans or more to its thread pool.
constexpr int kSplitSpans = 96;

// The length in device pixels, across plus down, of the segment a-b within `rect`: about the
// number of pixels an anti-aliased edge along it makes spans of there (Liang-Barsky).
double edgePixelsWithin(QPointF a, QPointF b, const QRectF& rect, double dpr) {
    double t0 = 0;
    double t1 = 1;
    const QPointF d = b - a;
    const double p[4] = {-d.x(), d.x(), -d.y(), d.y()};
    const double q[4] = {a.x() - rect.left(), rect.right() - a.x(), a.y() - rect.top(), rect.bottom() - a.y()};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0) return 0;
            continue;
        }
        const double t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1) return 0;
    }
    return (std::abs(d.x()) + std::abs(d.y())) * (t1 - t0) * dpr + 2;
}

// About how many spans an anti-aliased fill of `outline` makes within `rect`: up to three a row
// (a clip or a shape cutting it) and one for every pixel its edges pass.
double spansWithin(const QPolygonF& outline, const QRectF& rect, double dpr) {
    double spans = 3 * rect.height() * dpr;
    for (qsizetype i = 0; i < outline.size(); ++i)
        spans += edgePixelsWithin(outline[i], outline[(i + 1) % outline.size()], rect, dpr);
    return spans;
}

}  // namespace

void drawInClipBands(QPainter& painter, const QRectF& covered, const std::function<void()>& draw,
                     const QPolygonF& within, const QPolygonF& outline) {
    const double dpr = bandPixelRatio(painter);
    const double pixel = 1 / dpr;
    const bool antialiased = painter.testRenderHint(QPainter::Antialiasing);
    const int rows = antialiased ? kAntialiasedBandRows : kBandRows;
    const QTransform world = painter.worldTransform();
    // Qt rounds a clip rectangle to whole device pixels: the bands are whole pixels from the
    // start.
    QRectF area = onDevicePixels(covered, dpr).adjusted(-pixel, -pixel, pixel, pixel);
    if (!within.isEmpty()) area &= onDevicePixels(within.boundingRect(), dpr).adjusted(-pixel, -pixel, pixel, pixel);
    // Nothing lands outside the painter's clip: a painter of some of a layer's rows skips the
    // bands beyond them. The bands stay where they would be without that clip, so that each row's
    // spans start where they would and the samples along them come out the same.
    const QRectF clip = painter.hasClipping() ? world.mapRect(painter.clipBoundingRect()) : area;
    const Qt::ClipOperation op = painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    // A tile that an anti-aliased edge crosses at length (nearly level, a span for each pixel
    // along it) is halved, rows first, then columns, on whole device pixels.
    std::function<void(const QRectF&)> tile = [&](const QRectF& part) {
        const int high = int(std::lround(part.height() * dpr));
        const int wide = int(std::lround(part.width() * dpr));
        if (antialiased && !outline.isEmpty() && (high > 1 || wide > 1) &&
            spansWithin(outline, part, dpr) >= kSplitSpans - 6) {
            if (high > 1) {
                const double cut = part.top() + (high / 2) * pixel;
                tile(QRectF(QPointF(part.left(), part.top()), QPointF(part.right(), cut)));
                tile(QRectF(QPointF(part.left(), cut), QPointF(part.right(), part.bottom())));
            } else {
                const double cut = part.left() + (wide / 2) * pixel;
                tile(QRectF(QPointF(part.left(), part.top()), QPointF(cut, part.bottom())));
                tile(QRectF(QPointF(cut, part.top()), QPointF(part.right(), part.bottom())));
            }
            return;
        }
        painter.save();
        painter.setWorldTransform(QTransform());
        painter.setClipRect(part, op);
        painter.setWorldTransform(world);
        draw();
        painter.restore();
    };
    forEachRowBand(area, dpr, rows, [&](const QRectF& stripe) {
        if (stripe.bottom() < clip.top() - pixel || stripe.top() > clip.bottom() + pixel) return;
        QRectF band = stripe;
        if (!within.isEmpty()) {
            const std::optional<std::pair<double, double>> columns =
                columnsWithinRows(within, stripe.top(), stripe.bottom());
            if (!columns) return;
            band = QRectF(QPointF(std::floor(columns->first * dpr) / dpr - pixel, stripe.top()),
                          QPointF(std::ceil(columns->second * dpr) / dpr + pixel, stripe.bottom())) &
                   stripe;
            if (band.isEmpty()) return;
        }
        tile(band);
    });
}

void drawImageInBands(QPainter& painter, const QTransform& transform, const QRectF& target, const QImage& image,
                      const QPolygonF& within) {
    if (image.isNull()) return;
    const QTransform world = painter.worldTransform();
    const QTransform whole = transform * world;
    drawInClipBands(
        painter, whole.mapRect(target),
        [&] {
            painter.setWorldTransform(whole);
            painter.drawImage(target, image);
        },
        world.map(within), whole.map(QPolygonF(target)));
}

void drawUnscaledInBands(QPainter& painter, const QRectF& target, const QImage& image) {
    if (image.isNull()) return;
    const double dpr = image.devicePixelRatio();
    const bool smooth = painter.testRenderHint(QPainter::SmoothPixmapTransform);
    if (smooth) painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    // The bands are rows of the image: its rows are the device's.
    for (int row = 0; row < image.height(); row += kBandRows) {
        const int count = std::min(kBandRows, image.height() - row);
        painter.drawImage(QRectF(target.left(), target.top() + row / dpr, target.width(), count / dpr), image,
                          QRectF(0, row, image.width(), count));
    }
    if (smooth) painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

}  // namespace norvex
