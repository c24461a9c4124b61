#pragma once

// A printed page for the turn painters' tests: paper with dark slanted lines and a coloured
// block, so that placement, scaling and filtering all show.

#include <QImage>
#include <QPainter>
#include <QSizeF>

namespace norvex {

inline QImage printedPage(QSizeF size, double ratio) {
    QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(QColor(0xFB, 0xF6, 0xEC));
    QPainter p(&image);
    p.setPen(QPen(QColor(0x2A, 0x24, 0x20), 2));
    for (int y = 20; y < size.height() - 10; y += 17) p.drawLine(QPointF(15, y), QPointF(size.width() - 15, y + 3));
    p.fillRect(QRectF(size.width() * 0.2, size.height() * 0.6, size.width() * 0.3, 40), QColor(0x3B, 0x7A, 0x57));
    return image;
}

}  // namespace norvex
