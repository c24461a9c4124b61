#pragma once

// Layers made on the device's own pixels (by way of `QPainter::deviceTransform()`) and laid back
// one pixel for one.

#include <QImage>
#include <QPainter>
#include <QPoint>

namespace norvex {

// Draws `layer`, whose pixels are device pixels, with its top-left pixel at `deviceTopLeft`.
// The painter's device transform also holds the widget's place in the window it is painted
// into and the pixel ratio; only the world transform is set aside, so the rest still applies.
void drawDeviceLayer(QPainter& painter, const QImage& layer, QPoint deviceTopLeft);

}  // namespace norvex
