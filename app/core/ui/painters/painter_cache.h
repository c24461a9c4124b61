#pragma once

// Draws a painter through a pixmap that is redrawn only when the box, the device pixel ratio or
// the painter's own `shouldRepaint` says so. Hosts of ornaments drawn on every frame (skies,
// lattices, shadows) keep one of these next to the painter value they show.

#include <QPainter>
#include <QPixmap>
#include <QRectF>

#include <optional>

namespace norvex {

template <typename P>
class PainterCache {
public:
    // The pixmap of `painter` at `size` (logical pixels) and `devicePixelRatio`.
    const QPixmap& pixmap(const P& painter, QSizeF size, qreal devicePixelRatio) {
        const bool stale = !last_ || size != size_ || devicePixelRatio != ratio_ || painter.shouldRepaint(*last_);
        if (stale) {
            QPixmap pixmap((size * devicePixelRatio).toSize());
            pixmap.setDevicePixelRatio(devicePixelRatio);
            pixmap.fill(Qt::transparent);
            if (!pixmap.isNull()) {
                QPainter p(&pixmap);
                painter.paint(p, size);
            }
            pixmap_ = pixmap;
            last_ = painter;
            size_ = size;
            ratio_ = devicePixelRatio;
            ++renders_;
        }
        return pixmap_;
    }

    void draw(QPainter& target, const P& painter, const QRectF& box) {
        const qreal ratio = target.device() ? target.device()->devicePixelRatioF() : 1.0;
        target.drawPixmap(box.topLeft(), pixmap(painter, box.size(), ratio));
    }

    // How often the pixmap was drawn anew.
    int renders() const { return renders_; }

private:
    std::optional<P> last_;
    QSizeF size_;
    qreal ratio_ = 0;
    QPixmap pixmap_;
    int renders_ = 0;
};

}  // namespace norvex
