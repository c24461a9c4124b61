/*
 * Draws translucent rounded boxes through a small per-thread cache of finished layers. A call maps
 * the boxes to device pixels, splits the translation into a whole and a fractional part, and looks
 * for a layer drawn with the same boxes, look and fraction. A miss draws a new layer into an
 * image; either way the image is then laid down at its whole-pixel place. Drawings that are
 * rotated, empty on the device or too large skip the cache.
 */
#include "features/mushaf/presentation/widgets/page/highlight_boxes.h"

#include "core/ui/painters/device_layer.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <list>

namespace norvex {

namespace {

void drawBoxes(QPainter& painter, const QList<QRectF>& rects, const QColor& colour, double radius,
               double outlineWidth) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = colour;
    // An alpha of 0.2 gives a fill of 0.12 and an outline of 0.64; at 0.5 the fill is 0.3 and the
    // outline stops at 0.85.
    fill.setAlphaF(float(std::clamp(colour.alphaF() * 0.6, 0.0, 1.0)));
    QColor line = colour;
    line.setAlphaF(float(std::min({0.85, 3.2 * colour.alphaF(), 1.0})));
    for (const QRectF& r : rects) {
        QPainterPath box;
        box.addRoundedRect(r, radius, radius);
        painter.fillPath(box, fill);
        painter.strokePath(box, QPen(line, outlineWidth));
    }
    painter.restore();
}

// One call's boxes drawn into a layer: the boxes, look and transform they were drawn with (the
// transform's translation less its whole device pixels, which only move the layer), and the layer
// with its place on the device in those whole pixels.
struct BoxLayer {
    QList<QRectF> rects;
    QRgb colour;
    double radius;
    double outlineWidth;
    QTransform local;
    QImage image;
    QPoint at;
};

// The last layers drawn on this thread, the most recent first; at most kEntries of them and
// kBytes of images.
class BoxLayerCache {
public:
    const BoxLayer* find(const QList<QRectF>& rects, QRgb colour, double radius, double outlineWidth,
                         const QTransform& local) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it) {
            if (it->colour != colour || it->radius != radius || it->outlineWidth != outlineWidth ||
                it->local != local || it->rects != rects)
                continue;
            // Splicing relinks the list node without copying its image. The returned pointer holds
            // until a later add evicts that entry.
            if (it != entries_.begin()) entries_.splice(entries_.begin(), entries_, it);
            return &entries_.front();
        }
        return nullptr;
    }
    const BoxLayer& add(BoxLayer layer) {
        bytes_ += layer.image.sizeInBytes();
        entries_.push_front(std::move(layer));
        // Evicts from the least recently used end, but keeps the new entry even when it alone
        // exceeds kBytes, so the returned reference is valid.
        while (entries_.size() > 1 && (entries_.size() > kEntries || bytes_ > kBytes)) {
            bytes_ -= entries_.back().image.sizeInBytes();
            entries_.pop_back();
        }
        return entries_.front();
    }

private:
    static constexpr std::size_t kEntries = 12;
    static constexpr qsizetype kBytes = 24 << 20;
    std::list<BoxLayer> entries_;
    qsizetype bytes_ = 0;
};

}  // namespace

void paintHighlightBoxes(QPainter& painter, const QList<QRectF>& rects, const QColor& colour, double radius,
                         double outlineWidth) {
    if (rects.isEmpty()) return;
    const QTransform device = painter.deviceTransform();
    QRectF bounds;
    // Half the outline lies outside a box; a full width leaves room for its smoothed edge too.
    for (const QRectF& r : rects) bounds |= r.adjusted(-outlineWidth, -outlineWidth, outlineWidth, outlineWidth);
    const QRect box = device.mapRect(bounds).toAlignedRect() & QRect(-(1 << 20), -(1 << 20), 1 << 21, 1 << 21);
    constexpr int kMaxSide = 4096;
    // A rotated or huge drawing is drawn straight.
    if (device.type() > QTransform::TxScale || box.isEmpty() || box.width() > kMaxSide || box.height() > kMaxSide) {
        drawBoxes(painter, rects, colour, radius, outlineWidth);
        return;
    }
    // An offset of 10.25 splits into 10 and 0.25, and -0.25 into -1 and 0.75, so moves by whole
    // pixels find the same layer.
    const QPoint whole(int(std::floor(device.dx())), int(std::floor(device.dy())));
    const QTransform local(device.m11(), 0, 0, device.m22(), device.dx() - whole.x(), device.dy() - whole.y());
    thread_local BoxLayerCache cache;
    const BoxLayer* layer = cache.find(rects, colour.rgba(), radius, outlineWidth, local);
    if (!layer) {
        // Stored relative to the whole-pixel offset, which is added back when the layer is drawn.
        const QPoint at = box.topLeft() - whole;
        QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) return;
        image.fill(Qt::transparent);
        {
            QPainter p(&image);
            p.setRenderHints(painter.renderHints());
            p.setTransform(local * QTransform::fromTranslate(-at.x(), -at.y()));
            drawBoxes(p, rects, colour, radius, outlineWidth);
        }
        layer = &cache.add({rects, colour.rgba(), radius, outlineWidth, local, image, at});
    }
    drawDeviceLayer(painter, layer->image, layer->at + whole);
}

}  // namespace norvex
