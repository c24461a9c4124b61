/*
 * Paints one bookmark ribbon in layers: the cloth first, then the name, then the tassel. The
 * geometry comes from the struct's own size and flags, so the same values give the same layout
 * each time.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_ribbon.h"

#include "core/ui/theme.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_label.h"
#include "features/mushaf/presentation/widgets/fasil/ribbon_painters.h"

namespace norvex {

QRectF FasilRibbon::tasselRect() const {
    // For a ribbon 20 wide and 100 high the tassel starts at 100 - min(14, 30) - 2 = 84 and ends
    // at 112, within the 126 that size() reports.
    const double top = height - std::min(0.7 * width, 0.3 * height) - 2;
    return QRectF(width / 2 - 7, top, 14, 28);
}

void FasilRibbon::paint(QPainter& painter, const Theme& theme) const {
    const auto paintCloth = [&](QPainter& p) {
        RibbonPainter{mark.color, look.material, look.dark, folded}.paint(p, QSizeF(width, height));
        if (labelShown()) {
            const QRectF strip = labelStrip();
            TextStyle style;
            style.size = look.elderly ? 15 : 11;
            style.weight = 600;
            style.letterSpacing = 0.5;
            p.save();
            // A quarter turn clockwise: the name runs down the ribbon.
            p.translate(strip.right(), strip.top());
            // After the turn, x runs down the ribbon and y runs to the left, which is why the
            // label box swaps the strip's sides: a strip 20 wide and 150 high becomes a box of 150
            // by 20.
            p.rotate(90);
            paintFasilLabel(p, QRectF(0, 0, strip.height(), strip.width()),
                            {.text = mark.name,
                             .font = theme.font(style),
                             .colour = fasilLabelColour(mark.color),
                             .shadow = QColor::fromRgba(0x80000000),
                             .shadowOffset = QPointF(0, 0.6)});
            p.restore();
        }
        if (hasTassel()) {
            const QRectF tassel = tasselRect();
            p.save();
            p.translate(tassel.topLeft());
            TasselPainter{mark.color}.paint(p, tassel.size());
            p.restore();
        }
    };
    // The drawing sits in a lambda so that a folded ribbon can pass through the sepia step as a
    // whole, with kFasilBleed as margin for what reaches beyond the box.
    if (folded)
        paintThroughSepia(painter, size(), kFasilBleed, paintCloth);
    else
        paintCloth(painter);
}

}  // namespace norvex
