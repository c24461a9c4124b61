/*
 * Backs the curl programs' output: the constructor sizes a premultiplied image to the device
 * pixels, forEachRow fills it, possibly on several threads at once, so a row callback must write
 * only its own row, and drawOn lays it over the rectangle.
 */
#include "features/mushaf/presentation/widgets/page_turn/curl_raster.h"

#include "core/errors/errors.h"
#include "core/ui/painters/device_layer.h"
#include "core/ui/painters/parallel_rows.h"

#include <QPaintDevice>

#include <cmath>

namespace norvex::curl_raster {

Raster::Raster(QPainter& painter, const QRectF& rect_)
    : dpr(painter.device() ? painter.device()->devicePixelRatioF() : 1.0), rect(rect_) {
    // Rounded up and at least 1: a width of 100.5 at ratio 1.5 gives 151 columns.
    const int outW = std::max(1, int(std::ceil(rect.width() * dpr)));
    const int outH = std::max(1, int(std::ceil(rect.height() * dpr)));
    image = QImage(outW, outH, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) throw StateError(QStringLiteral("curl program: no image"));
    // Divided by the rounded count, so the columns span the rectangle exactly.
    stepX = rect.width() / outW;
    stepY = rect.height() / outH;
}

void Raster::forEachRow(const std::function<void(int)>& row) const {
    forEachRowBandInParallel(image.height(), [&](int top, int bottom) {
        for (int j = top; j < bottom; ++j) row(j);
    });
}

void Raster::drawOn(QPainter& painter) {
    image.setDevicePixelRatio(dpr);
    drawImageOver(painter, rect, image);
}

}  // namespace norvex::curl_raster
