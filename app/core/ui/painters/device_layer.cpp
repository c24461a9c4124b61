#include "core/ui/painters/device_layer.h"

namespace norvex {

void drawDeviceLayer(QPainter& painter, const QImage& layer, QPoint deviceTopLeft) {
    if (layer.isNull()) return;
    painter.save();
    painter.setWorldTransform(QTransform());
    // What is left scales by the pixel ratio and moves by the widget's place. A world transform
    // of the layer's place followed by that transform's inverse leaves a whole-pixel move: the
    // layer lands one pixel for one without being given the device's pixel ratio (setting it on a
    // shared image copies its pixels on every draw).
    const QTransform base = painter.deviceTransform();
    painter.setWorldTransform(QTransform::fromTranslate(deviceTopLeft.x(), deviceTopLeft.y()) * base.inverted());
    // Sized by its pixels, whatever pixel ratio the image itself says.
    painter.drawImage(QRectF(QPointF(0, 0), QSizeF(layer.size())), layer, QRectF(layer.rect()));
    painter.restore();
}

}  // namespace norvex
