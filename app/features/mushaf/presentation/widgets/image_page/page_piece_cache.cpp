#include "features/mushaf/presentation/widgets/image_page/page_piece_cache.h"

#include "core/ui/painters/device_layer.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// A piece larger than this on a side is drawn live: no page piece comes near it.
constexpr int kMaxSide = 4096;

}  // namespace

void drawPagePiece(QPainter& painter, const QImage& picture, const PagePiece& piece) {
    if (piece.source.isEmpty()) {
        painter.fillRect(piece.target, piece.fill);
        return;
    }
    if (!piece.oval) {
        drawTinted(painter, picture, piece.source, piece.target, piece.tint);
        return;
    }
    painter.save();
    QPainterPath oval;
    oval.addEllipse(piece.target);
    painter.setClipPath(oval);
    drawTinted(painter, picture, piece.source, piece.target, piece.tint);
    painter.restore();
}

PagePieceCache& PagePieceCache::shared() {
    static PagePieceCache cache;
    return cache;
}

void PagePieceCache::paint(QPainter& painter, const QImage& picture, const QList<PagePiece>& pieces) {
    if (pieces.isEmpty()) return;
    const QTransform device = painter.deviceTransform();
    const auto live = [&] {
        for (const PagePiece& piece : pieces) drawPagePiece(painter, picture, piece);
    };
    // A layer blends as the live drawing only under plain source-over and a pixel grid that a
    // whole-pixel move maps onto the layer's.
    if (painter.compositionMode() != QPainter::CompositionMode_SourceOver || device.type() > QTransform::TxScale)
        return live();
    const QPoint whole(int(std::floor(device.dx())), int(std::floor(device.dy())));
    const QTransform local(device.m11(), 0, 0, device.m22(), device.dx() - whole.x(), device.dy() - whole.y());
    const qint64 key = picture.cacheKey();
    const QPainter::RenderHints hints = painter.renderHints();
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) {
        return e.picture == key && e.local == local && e.hints == hints && e.pieces == pieces;
    });
    if (found == entries_.end()) {
        Entry entry{key, pieces, local, hints, {}};
        for (const PagePiece& piece : pieces) {
            // Grown by a device pixel: an anti-aliased edge never reaches further.
            const QRect box = local.mapRect(piece.target).toAlignedRect().adjusted(-1, -1, 1, 1);
            if (box.width() > kMaxSide || box.height() > kMaxSide) return live();
            QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
            if (image.isNull()) return live();
            image.fill(Qt::transparent);
            {
                QPainter p(&image);
                p.setRenderHints(hints);
                p.setTransform(local * QTransform::fromTranslate(-box.left(), -box.top()));
                drawPagePiece(p, picture, piece);
            }
            entry.layers.append({std::move(image), box.topLeft()});
        }
        ++made_;
        entries_.append(std::move(entry));
        while (entries_.size() > capacity_) entries_.removeFirst();
        found = entries_.end() - 1;
    } else if (found != entries_.end() - 1) {
        // The most recently drawn last, so the pages on screen stay.
        entries_.append(entries_.takeAt(found - entries_.begin()));
        found = entries_.end() - 1;
    }
    for (const Layer& layer : found->layers) drawDeviceLayer(painter, layer.image, layer.at + whole);
}

}  // namespace norvex
