#pragma once

// One bookmark as a cloth ribbon: the cloth, its name written down the ribbon and, on a long
// ribbon, a tassel hanging from the notch. A view without a widget: it knows its size and
// paints itself; the bookmark layer hosts it.

#include "features/mushaf/presentation/widgets/fasil/fasil_look.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>

namespace norvex {

struct Theme;

// How far the glow and shadow of a bookmark reach beyond its box.
inline constexpr double kFasilBleed = 18;

struct FasilRibbon {
    FasilMark mark{};
    FasilLook look{};
    double height = 0;
    double width = 0;
    bool folded = false;  // a small folded ribbon: sepia, no name, no tassel
    bool showLabel = false;

    bool operator==(const FasilRibbon&) const = default;

    bool hasTassel() const { return look.tassel && !folded && height > 80; }
    bool labelShown() const { return showLabel && !folded && height > 90; }
    // The strip the name is centred in, before it is turned a quarter turn clockwise.
    QRectF labelStrip() const { return QRectF(0, 30, width, std::min(height - 50, 150.0)); }
    QRectF tasselRect() const;
    // The ribbon, plus the tassel below it.
    QSizeF size() const { return QSizeF(width, height + (hasTassel() ? 26 : 0)); }

    void paint(QPainter& painter, const Theme& theme) const;
};

}  // namespace norvex
