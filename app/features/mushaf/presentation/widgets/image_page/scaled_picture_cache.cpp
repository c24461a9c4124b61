#include "features/mushaf/presentation/widgets/image_page/scaled_picture_cache.h"

#include "core/ui/painters/device_layer.h"

#include <algorithm>

namespace norvex {

namespace {

// Above this many device pixels a copy costs more memory than the frame it saves is worth.
constexpr qint64 kMaxLayerPixels = qint64(6000) * 6000;

}  // namespace

ScaledPictureCache& ScaledPictureCache::shared() {
    static ScaledPictureCache cache;
    return cache;
}

void ScaledPictureCache::paint(QPainter& painter, const StripLayout& strip, const QImage& picture,
                               const QSet<int>& emphasisedLines) {
    if (!(strip.scale() > 0) || picture.isNull()) return;
    const QTransform device = painter.deviceTransform();
    const QRect box = device.mapRect(QRectF(QPointF(0, 0), strip.size())).toAlignedRect();
    // A copy blends as the live drawing only under plain source-over and a pixel grid that a
    // whole-pixel move maps onto the layer's.
    if (box.isEmpty() || qint64(box.width()) * box.height() > kMaxLayerPixels ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver || device.type() > QTransform::TxScale) {
        strip.paint(painter, picture, emphasisedLines);
        return;
    }
    QList<int> emphasised(emphasisedLines.begin(), emphasisedLines.end());
    std::sort(emphasised.begin(), emphasised.end());
    Key key{picture.cacheKey(),    strip.size(),
            strip.geometry(),      strip.ink(),
            strip.scale(),         strip.scaleX(),
            strip.strips(),        strip.offset(),
            std::move(emphasised), device * QTransform::fromTranslate(-box.left(), -box.top()),
            painter.renderHints(), box.size()};
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.key == key; });
    QImage layer;
    if (found != entries_.end()) {
        layer = found->layer;
        // The most recently drawn last, so the pages on screen stay.
        if (found != entries_.end() - 1) entries_.append(entries_.takeAt(found - entries_.begin()));
    } else {
        layer = QImage(box.size(), QImage::Format_ARGB32_Premultiplied);
        if (layer.isNull()) {
            strip.paint(painter, picture, emphasisedLines);
            return;
        }
        layer.fill(Qt::transparent);
        {
            QPainter p(&layer);
            p.setRenderHints(key.hints);
            p.setTransform(key.local);
            strip.paint(p, picture, emphasisedLines);
        }
        ++made_;
        entries_.append({std::move(key), layer});
        while (entries_.size() > capacity_) entries_.removeFirst();
    }
    drawDeviceLayer(painter, layer, box.topLeft());
}

}  // namespace norvex
