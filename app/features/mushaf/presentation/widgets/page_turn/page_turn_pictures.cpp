#include "features/mushaf/presentation/widgets/page_turn/page_turn_pictures.h"

#include "features/mushaf/presentation/widgets/page_turn/page_turn_bands.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace norvex {

QImage renderPagePicture(QWidget* page, double ratio) {
    if (!page || !page->testAttribute(Qt::WA_Resized) || page->width() <= 0 || page->height() <= 0) return {};
    const QSize pixels(int(std::ceil(page->width() * ratio)), int(std::ceil(page->height() * ratio)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) return {};
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    page->render(&image, QPoint(), QRegion(), QWidget::DrawChildren | QWidget::DrawWindowBackground);
    return image;
}

QImage halfOf(const QImage& picture, bool left) {
    if (picture.isNull()) return {};
    const int w = picture.width() / 2;
    if (w <= 0) return {};
    QImage half = picture.copy(QRect(left ? 0 : picture.width() - w, 0, w, picture.height()));
    half.setDevicePixelRatio(picture.devicePixelRatio());
    return half;
}

bool isOpaquePicture(const QImage& picture) {
    if (picture.isNull()) return false;
    if (!picture.hasAlphaChannel()) return true;
    if (picture.format() != QImage::Format_ARGB32_Premultiplied) return false;
    // Read once for every new turn picture, a whole page's pixels: the row loop is kept plain
    // (sizes read once, no early exit inside a row) so that it runs vectorised.
    const int width = picture.width();
    const int height = picture.height();
    const uchar* const bits = picture.constBits();
    const qsizetype stride = picture.bytesPerLine();
    for (int y = 0; y < height; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(bits + y * stride);
        QRgb all = 0xFF000000u;
        for (int x = 0; x < width; ++x) all &= line[x];
        if ((all & 0xFF000000u) != 0xFF000000u) return false;
    }
    return true;
}

void drawPicture(QPainter& painter, const QRectF& target, const QImage& picture, bool opaque) {
    const bool unscaled =
        painter.transform().type() <= QTransform::TxTranslate && target.size() == picture.deviceIndependentSize();
    if (!unscaled) {
        painter.drawImage(target, picture);
        return;
    }
    const bool copy =
        opaque && painter.opacity() >= 1.0 && painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    if (copy) painter.setCompositionMode(QPainter::CompositionMode_Source);
    // Under a turn's clip path a whole picture is one blend of a span or two for every row.
    drawUnscaledInBands(painter, target, picture);
    if (copy) painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

}  // namespace norvex
