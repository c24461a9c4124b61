/*
 * Paints a checkable button as a rounded chip whose fill, outline, label style and tick follow
 * isChecked(). The checked state itself is kept by QAbstractButton, which toggles it on each
 * click; the code here only sizes the chip, adds activation keys and draws.
 */
#include "core/ui/kit/choice_chip.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace norvex {

namespace {
TextStyle chipLabel(const Theme& t, bool selected) {
    if (selected) return t.chip.secondaryLabel.value_or(t.text.labelLarge);
    return t.chip.label.value_or(t.text.labelLarge);
}
}  // namespace

ChoiceChip::ChoiceChip(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

// Measured in the selected style and with room for the tick whatever the state, so toggling a chip
// does not move its neighbours. A label 60 wide gives 114; when selected, the margins and the tick
// leave it 65.
QSize ChoiceChip::sizeHint() const {
    const Theme& t = ThemeScope::of(this);
    const double w = QFontMetricsF(t.font(chipLabel(t, true))).horizontalAdvance(text());
    return QSize(int(w) + 32 + 22, 36);
}

void ChoiceChip::keyPressEvent(QKeyEvent* e) {
    // Space is left to QAbstractButton, which shows the chip pressed and clicks on release; the
    // other activation keys click at once.
    if (isActivationKey(e) && e->key() != Qt::Key_Space) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void ChoiceChip::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const bool on = isChecked();
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.38);
    // The inset above and below leaves room for the focus ring, which is drawn 1.5 outside the box
    // there.
    const QRectF box = QRectF(rect()).adjusted(0.5, 2.5, -0.5, -2.5);
    const double r = 8;
    p.setBrush(on ? t.chip.selected.value_or(t.scheme.secondaryContainer)
                  : t.chip.background.value_or(t.scheme.surface));
    const Side edge = t.chip.edge.value_or(Side{t.scheme.outline, 1});
    // A selected chip has no outline: its fill and tick mark the state.
    p.setPen(on ? QPen(Qt::NoPen) : QPen(edge.colour, edge.width));
    p.drawRoundedRect(box, r, r);
    if (hasFocus()) {
        p.setPen(QPen(withOpacity(t.scheme.onSurface, 0.5), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-0.5, -1.5, 0.5, 1.5), r + 1, r + 1);
    }
    const TextStyle label = chipLabel(t, on);
    const QColor ink = label.colour.value_or(t.scheme.onSurface);
    QRectF text = box.adjusted(16, 0, -16, 0);
    if (on) {
        // The check mark on the start side.
        const QColor check = t.chip.checkmark.value_or(ink);
        // Left to right, the tick ends 24 from the box's left and the label's area starts at 32;
        // right to left swaps the sides without mirroring the tick.
        const double x = rtl ? box.right() - 24 : box.left() + 12;
        QPainterPath tick;
        tick.moveTo(x + 1, box.center().y());
        tick.lineTo(x + 5, box.center().y() + 4);
        tick.lineTo(x + 12, box.center().y() - 4);
        p.setPen(QPen(check, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
        if (rtl)
            text.setRight(text.right() - 16);
        else
            text.setLeft(text.left() + 16);
    }
    drawKitText(p, text, this->text(), t.font(label), ink, rtl, Qt::AlignCenter);
}

}  // namespace norvex
