#pragma once

// Layers made on the device's own pixels (by way of `QPainter::deviceTransform()`) and laid back
// one pixel for one.
//
// Qt's raster engine blends an image one pixel for one in a single pass only while smooth pixmap
// transforms are off; with them on (as the pages paint) it composes the image span by span and
// hands large span runs to its thread pool, so every such draw waited on worker threads. A draw
// that moves by whole pixels samples nothing, so the hint is set aside for it.

#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRectF>

namespace norvex {

// Draws `layer`, whose pixels are device pixels, with its top-left pixel at `deviceTopLeft`.
// The painter's device transform also holds the widget's place in the window it is painted
// into and the pixel ratio; only the world transform is set aside, so the rest still applies.
void drawDeviceLayer(QPainter& painter, const QImage& layer, QPoint deviceTopLeft);

// Draws `image` over `target` (logical units), one pixel for one through `drawDeviceLayer` when
// the painter maps `target` onto exactly the image's pixels at whole-pixel places, else as
// `QPainter::drawImage` scales it.
void drawImageOver(QPainter& painter, const QRectF& target, const QImage& image);

}  // namespace norvex
