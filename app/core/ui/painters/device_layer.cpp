#include "core/ui/painters/device_layer.h"

#include <QTransform>

#include <cmath>

namespace norvex {

namespace {

bool wholePixel(double v) {
    return std::abs(v - std::round(v)) < 1e-6;
}

}  // namespace

void drawDeviceLayer(QPainter& painter, const QImage& layer, QPoint deviceTopLeft) {
    if (layer.isNull()) return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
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

void drawImageOver(QPainter& painter, const QRectF& target, const QImage& image) {
    if (image.isNull()) return;
    const QTransform device = painter.deviceTransform();
    if (device.type() <= QTransform::TxScale) {
        const QRectF pixels = device.mapRect(target);
        if (wholePixel(pixels.left()) && wholePixel(pixels.top()) && std::abs(pixels.width() - image.width()) < 1e-6 &&
            std::abs(pixels.height() - image.height()) < 1e-6) {
            drawDeviceLayer(painter, image, QPoint(int(std::lround(pixels.left())), int(std::lround(pixels.top()))));
            return;
        }
    }
    painter.drawImage(target, image);
}

}  // namespace norvex
