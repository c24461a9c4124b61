#pragma once

// One bookmark as a stiff card tab: the card with its arched end, an arabesque star, the
// shading across its width and the bookmark's name. A view without a widget.

#include "features/mushaf/presentation/widgets/fasil/fasil_look.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark.h"

#include <QPainter>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace norvex {

struct Theme;

struct FasilTab {
    FasilMark mark{};
    FasilLook look{};
    std::optional<double> width{};  // 80 in the elderly layout, else 62, when absent
    bool folded = false;            // sepia, no name
    bool variant = false;           // the gilt rim

    bool operator==(const FasilTab&) const = default;

    double tabWidth() const { return width.value_or(look.elderly ? 80 : 62); }
    QSizeF size() const { return QSizeF(tabWidth(), 1.6 * tabWidth()); }
    QRectF ornamentRect() const;
    QColor ornamentColour() const;
    QRectF labelRect() const;
    double labelSize() const { return tabWidth() * (look.elderly ? 0.3 : 0.27); }

    void paint(QPainter& painter, const Theme& theme) const;
};

}  // namespace norvex
