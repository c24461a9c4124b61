#pragma once

// What a widget paints that changes only with its size, its look and a variant of its own (its
// direction, say): drawn once into a picture and copied on each frame after.

#include "core/ui/ui_look.h"

#include <QImage>

#include <functional>
#include <optional>

class QPainter;
class QWidget;

namespace norvex {

class LookPicture {
public:
    // Copies the picture onto `p` at the widget's origin, first drawing it with `paint` (over a
    // transparent picture of the widget's size) when the size, the pixel ratio, `look` or
    // `variant` differ from the last time.
    void draw(QPainter& p, const QWidget& widget, const UiLook& look, const std::function<void(QPainter&)>& paint,
              int variant = 0);

private:
    QImage image_;
    std::optional<UiLook> look_;
    int variant_ = 0;
};

}  // namespace norvex
