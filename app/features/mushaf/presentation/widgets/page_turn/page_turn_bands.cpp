#include "features/mushaf/presentation/widgets/page_turn/page_turn_bands.h"

#include "features/mushaf/presentation/widgets/page_turn/page_turn_shapes.h"

#include <QPaintDevice>

#include <algorithm>
#include <cmath>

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

QPolygonF polygonWithinRows(const QPolygonF& polygon, double top, double bottom) {
    QPolygonF in = polygon;
    // One side at a time (Sutherland-Hodgman): a convex polygon stays one convex polygon.
    for (const bool upper : {true, false}) {
        const double limit = upper ? top : bottom;
        const auto inside = [&](QPointF p) { return upper ? p.y() >= limit : p.y() <= limit; };
        QPolygonF out;
        for (qsizetype i = 0; i < in.size(); ++i) {
            const QPointF a = in[i];
            const QPointF b = in[(i + 1) % in.size()];
            const auto cross = [&] {
                return QPointF(a.x() + (limit - a.y()) / (b.y() - a.y()) * (b.x() - a.x()), limit);
            };
            if (inside(a)) {
                out << a;
                if (!inside(b)) out << cross();
            } else if (inside(b)) {
                out << cross();
            }
        }
        in = out;
    }
    return in;
}

void drawInClipBands(QPainter& painter, const QRectF& covered, const std::function<void()>& draw,
                     const QPolygonF& within) {
    const double dpr = bandPixelRatio(painter);
    const double pixel = 1 / dpr;
    const int rows = painter.testRenderHint(QPainter::Antialiasing) ? kAntialiasedBandRows : kBandRows;
    const QTransform world = painter.worldTransform();
    // Qt rounds a clip rectangle to whole device pixels: the bands are whole pixels from the
    // start.
    QRectF area = onDevicePixels(covered, dpr).adjusted(-pixel, -pixel, pixel, pixel);
    if (!within.isEmpty()) area &= onDevicePixels(within.boundingRect(), dpr).adjusted(-pixel, -pixel, pixel, pixel);
    const Qt::ClipOperation op = painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip;
    forEachRowBand(area, dpr, rows, [&](const QRectF& stripe) {
        QRectF band = stripe;
        if (!within.isEmpty()) {
            const QRectF part = polygonWithinRows(within, stripe.top(), stripe.bottom()).boundingRect();
            if (part.isNull()) return;
            band = QRectF(QPointF(std::floor(part.left() * dpr) / dpr - pixel, stripe.top()),
                          QPointF(std::ceil(part.right() * dpr) / dpr + pixel, stripe.bottom())) &
                   stripe;
            if (band.isEmpty()) return;
        }
        painter.save();
        painter.setWorldTransform(QTransform());
        painter.setClipRect(band, op);
        painter.setWorldTransform(world);
        draw();
        painter.restore();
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
        world.map(within));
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
