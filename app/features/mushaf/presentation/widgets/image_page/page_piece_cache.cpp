#include "features/mushaf/presentation/widgets/image_page/page_piece_cache.h"

#include "core/ui/painters/device_layer.h"

#include <QPaintDevice>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

// A piece larger than this on a side is drawn live: no page piece comes near it.
constexpr int kMaxSide = 4096;
// Covers of a page masked whole are about as large as the page: three such pages at pixel
// ratio 2, and no more.
constexpr qsizetype kMaxBytes = qsizetype(128) << 20;

double radiusOf(const QRectF& marker) {
    return std::min(marker.width(), marker.height()) / 2;
}

// Whether nothing was drawn into the layer.
bool blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::any_of(row, row + image.width(), [](QRgb p) { return p != 0; })) return false;
    }
    return true;
}

}  // namespace

QRectF PagePiece::bounds() const {
    const QPointF c = target.center();
    const auto around = [&c](double r) { return QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r); };
    switch (kind) {
        case Kind::fill:
        case Kind::picture:
            return target;
        case Kind::ring:
            return around(radiusOf(target) + 2 + 1);  // the outline is 2 wide
        case Kind::ground:
            return around(radiusOf(target));
        case Kind::marker:
            // A rosette is 2.7 r wide, art 2.08 r by 2.62 r, the printed marker's cover 1.12 r and
            // the printed rectangle grown by a twenty-fifth of its side.
            return around(1.5 * radiusOf(target)) | target.adjusted(-0.1 * target.width(), -0.1 * target.height(),
                                                                    0.1 * target.width(), 0.1 * target.height());
    }
    return target;
}

void drawPagePiece(QPainter& painter, const QImage& picture, const PagePiece& piece) {
    switch (piece.kind) {
        case PagePiece::Kind::fill:
            painter.fillRect(piece.target, piece.colour);
            return;
        case PagePiece::Kind::picture:
            if (!piece.oval) {
                drawTinted(painter, picture, piece.source, piece.target, piece.tint);
            } else {
                painter.save();
                QPainterPath oval;
                oval.addEllipse(piece.target);
                painter.setClipPath(oval);
                drawTinted(painter, picture, piece.source, piece.target, piece.tint);
                painter.restore();
            }
            return;
        case PagePiece::Kind::ring: {
            const double radius = radiusOf(piece.target) + 2;
            painter.save();
            painter.setPen(Qt::NoPen);
            QColor disc = piece.colour;
            disc.setAlphaF(0.35f);
            painter.setBrush(disc);
            painter.drawEllipse(piece.target.center(), radius, radius);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(piece.colour, 2));
            painter.drawEllipse(piece.target.center(), radius, radius);
            painter.restore();
            return;
        }
        case PagePiece::Kind::ground:
            if (piece.look) piece.look->paintGround(painter, piece.target.center(), radiusOf(piece.target));
            return;
        case PagePiece::Kind::marker:
            if (piece.look)
                piece.look->paint(painter, piece.target.center(), piece.number, piece.marker, radiusOf(piece.target),
                                  piece.target);
            return;
    }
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
            const QRect box = local.mapRect(piece.bounds()).toAlignedRect().adjusted(-1, -1, 1, 1);
            if (box.width() > kMaxSide || box.height() > kMaxSide) return live();
            QImage image(box.size(), QImage::Format_ARGB32_Premultiplied);
            if (image.isNull()) return live();
            image.fill(Qt::transparent);
            // Text in a marker takes its size from the device's dots per inch.
            if (const QPaintDevice* target = painter.device()) {
                image.setDotsPerMeterX(qRound(target->logicalDpiX() / 0.0254));
                image.setDotsPerMeterY(qRound(target->logicalDpiY() / 0.0254));
            }
            {
                QPainter p(&image);
                p.setRenderHints(hints);
                p.setTransform(local * QTransform::fromTranslate(-box.left(), -box.top()));
                drawPagePiece(p, picture, piece);
            }
            // A piece that drew nothing (a look without grounds) is not laid down at all.
            if (blank(image)) image = QImage();
            entry.layers.append({std::move(image), box.topLeft()});
        }
        ++made_;
        for (const Layer& layer : entry.layers) bytes_ += layer.image.sizeInBytes();
        entries_.append(std::move(entry));
        while (entries_.size() > 1 && (entries_.size() > capacity_ || bytes_ > kMaxBytes)) {
            for (const Layer& layer : entries_.first().layers) bytes_ -= layer.image.sizeInBytes();
            entries_.removeFirst();
        }
        found = entries_.end() - 1;
    } else if (found != entries_.end() - 1) {
        // The most recently drawn last, so the pages on screen stay.
        entries_.append(entries_.takeAt(found - entries_.begin()));
        found = entries_.end() - 1;
    }
    for (const Layer& layer : found->layers) drawDeviceLayer(painter, layer.image, layer.at + whole);
}

}  // namespace norvex
