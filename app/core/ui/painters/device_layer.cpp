#include "core/ui/painters/device_layer.h"

namespace norvex {

void drawDeviceLayer(QPainter& painter, const QImage& layer, QPoint deviceTopLeft) {
    if (layer.isNull()) return;
    painter.save();
    painter.setWorldTransform(QTransform());
    // What is left scales by the pixel ratio and moves by the widget's place: its inverse finds
    // the logical point of the device pixel.
    const QTransform base = painter.deviceTransform();
    QImage image = layer;
    image.setDevicePixelRatio(base.m11() > 0 ? base.m11() : 1.0);
    painter.drawImage(base.inverted().map(QPointF(deviceTopLeft)), image);
    painter.restore();
}

}  // namespace norvex
