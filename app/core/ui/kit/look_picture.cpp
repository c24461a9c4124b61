/*
 * Paints through an image sized in device pixels, so the callback works in logical units and stays
 * sharp on scaled screens. Anything else the callback draws from must be folded into `variant`, or
 * the old picture is copied again.
 */
#include "core/ui/kit/look_picture.h"

#include <QPainter>
#include <QWidget>

namespace norvex {

void LookPicture::draw(QPainter& p, const QWidget& widget, const UiLook& look,
                       const std::function<void(QPainter&)>& paint, int variant) {
    const qreal ratio = widget.devicePixelRatioF();
    const QSize pixels = widget.size() * ratio;
    if (!look_ || *look_ != look || variant_ != variant || image_.size() != pixels ||
        image_.devicePixelRatio() != ratio) {
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        {
            QPainter ip(&image);
            paint(ip);
        }
        image_ = std::move(image);
        look_ = look;
        variant_ = variant;
    }
    p.drawImage(0, 0, image_);
}

}  // namespace norvex
