#include "features/mushaf/presentation/widgets/page_turn/curl_raster.h"

#include "core/errors/errors.h"
#include "core/ui/painters/device_layer.h"

#include <QPaintDevice>
#include <QThread>
#include <QtConcurrent/QtConcurrentMap>

#include <cmath>
#include <vector>

namespace norvex::curl_raster {

Raster::Raster(QPainter& painter, const QRectF& rect_)
    : dpr(painter.device() ? painter.device()->devicePixelRatioF() : 1.0), rect(rect_) {
    const int outW = std::max(1, int(std::ceil(rect.width() * dpr)));
    const int outH = std::max(1, int(std::ceil(rect.height() * dpr)));
    image = QImage(outW, outH, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) throw StateError(QStringLiteral("curl program: no image"));
    stepX = rect.width() / outW;
    stepY = rect.height() / outH;
}

void Raster::forEachRow(const std::function<void(int)>& row) const {
    const int outH = image.height();
    const int threads = std::clamp(QThread::idealThreadCount(), 1, 8);
    if (threads == 1 || outH < 64) {
        for (int j = 0; j < outH; ++j) row(j);
        return;
    }
    // Rows cost very different amounts (the curl covers part of the page), so the rows go out in
    // four times as many bands as threads, each thread taking the next band when it is done: one
    // band a thread left the frame waiting on whichever thread held the curl's heaviest rows.
    const int bands = std::min(threads * 4, std::max(1, outH / 16));
    std::vector<int> starts;
    const int per = (outH + bands - 1) / bands;
    for (int s = 0; s < outH; s += per) starts.push_back(s);
    QtConcurrent::blockingMap(starts, [&](int start) {
        for (int j = start; j < std::min(outH, start + per); ++j) row(j);
    });
}

void Raster::drawOn(QPainter& painter) {
    image.setDevicePixelRatio(dpr);
    drawImageOver(painter, rect, image);
}

}  // namespace norvex::curl_raster
