/*
 * Draws one bookmark as a card on whatever painter it is given, with its geometry derived from the
 * tab width. paint() lays down the card, then the star, then the shading over both, and the name
 * last, so the calls follow the stacking order. A folded tab is drawn by the same code through the
 * sepia helper and stops before the name.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_tab.h"

#include "core/ui/contrast.h"
#include "core/ui/painters/ornament_paths.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_label.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_ribbon.h"
#include "features/mushaf/presentation/widgets/fasil/ribbon_painters.h"

namespace norvex {

namespace {

// The arabesque of the tab: an eight-point star with a smaller star turned inside it and a
// dot at the centre, all in one tint.
void paintArabesque(QPainter& p, const QRectF& box, const QColor& tint) {
    const QPointF c = box.center();
    const double r = box.width() / 2;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(Qt::NoBrush);
    p.setPen(ornamentPen(tint, std::max(1.0, r * 0.06)));
    p.drawPath(starPath(c, 0.92 * r));
    p.drawEllipse(c, 0.5 * r, 0.5 * r);
    // Qt applies the last translate first: the centre goes to the origin, the star turns, then it
    // moves back. 22.5 degrees is half the 45 between two of its points, so the small star points
    // between the large one's.
    QTransform turn;
    turn.translate(c.x(), c.y());
    turn.rotate(22.5);
    turn.translate(-c.x(), -c.y());
    p.fillPath(turn.map(starPath(c, 0.42 * r)), withOpacity(tint, tint.alphaF() * 0.7));
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawEllipse(c, 0.08 * r, 0.08 * r);
    p.restore();
}

}  // namespace

QRectF FasilTab::ornamentRect() const {
    // At width 62 the side is 44.64 and the top 99.2 - 9.92 - 44.64 = 44.64. The 0.14 margin on
    // both sides centres the square.
    const double w = tabWidth(), side = 0.72 * w;
    return QRectF(0.14 * w, size().height() - 0.16 * w - side, side, side);
}

QColor FasilTab::ornamentColour() const {
    // The value is ARGB: a dark brown at about half opacity for light cards. The label's shadow in
    // paint() switches at the same 0.55.
    if (relativeLuminance(mark.color) > 0.55) return QColor::fromRgba(0x804F3714);
    return withOpacity(Qt::white, look.dark ? 0.4 : 0.55);
}

QRectF FasilTab::labelRect() const {
    const double w = tabWidth();
    // At width 62 in the normal layout this spans about 19.8 to 38.3, which ends above the
    // ornament's top at 44.64.
    return QRectF(0.1 * w, 0.32 * w, 0.8 * w, 1.1 * labelSize());
}

void FasilTab::paint(QPainter& painter, const Theme& theme) const {
    const auto paintCard = [&](QPainter& p) {
        const QSizeF box = size();
        TabPainter{mark.color, look.dark, variant}.paint(p, box);
        paintArabesque(p, ornamentRect(), ornamentColour());
        TabShadePainter{look.dark}.paint(p, box);
        if (folded) return;
        const bool light = relativeLuminance(mark.color) > 0.55;
        TextStyle style;
        style.size = labelSize();
        style.weight = 700;
        style.family = UiLook::of(theme).titleFont;
        paintFasilLabel(p, labelRect(),
                        {.text = mark.name,
                         .font = theme.font(style),
                         .colour = fasilLabelColour(mark.color),
                         .shadow = QColor::fromRgba(light ? 0x33FFFFFF : 0x40000000),
                         .shadowOffset = QPointF(0, 1),
                         .scaleDown = true});
    };
    if (folded)
        paintThroughSepia(painter, size(), kFasilBleed, paintCard);
    else
        paintCard(painter);
}

}  // namespace norvex
