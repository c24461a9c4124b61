#include "features/mushaf/presentation/widgets/page_turn/page_turn_pictures.h"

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

}  // namespace norvex
