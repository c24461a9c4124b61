/*
 * A checkable button painted as a whole row: state tint, radio mark, title and optional subtitle.
 * QAbstractButton keeps the checked state and the exclusive group, while this code adds the
 * activation keys and draws everything from the current theme, mirrored for right-to-left.
 */
#include "core/ui/kit/radio_tile.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"

#include <QKeyEvent>
#include <QPainter>

namespace norvex {

void paintRadioMark(QPainter& p, const Theme& t, QPointF centre, bool checked) {
    const QColor mark =
        checked ? t.radio.selected.value_or(t.scheme.primary) : t.radio.unselected.value_or(t.scheme.onSurfaceVariant);
    // The caller goes on painting with the same painter, so its pen and brush are put back at the
    // end.
    p.save();
    p.setPen(QPen(mark, 2));
    p.setBrush(Qt::NoBrush);
    // The 2-pixel pen covers radius 8 to 10, which leaves a gap of 3 around the dot of radius 5.
    p.drawEllipse(centre, 9, 9);
    if (checked) {
        p.setPen(Qt::NoPen);
        p.setBrush(mark);
        p.drawEllipse(centre, 5, 5);
    }
    p.restore();
}

RadioTile::RadioTile(const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), subtitle_(subtitle) {
    setText(title);
    setAccessibleDescription(subtitle);
    setCheckable(true);
    // Exclusive among siblings: tiles of one choice must share a parent, and separate choices need
    // separate parents or a button group.
    setAutoExclusive(true);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Repaints on enter and leave, which the hover tint relies on.
    setAttribute(Qt::WA_Hover);
}

void RadioTile::setTitleFamily(const QString& family) {
    titleFamily_ = family;
    update();
}

QFont RadioTile::titleFont() const {
    const Theme& t = ThemeScope::of(this);
    return t.font(titleFamily_.isEmpty() ? t.text.bodyLarge : t.text.bodyLarge.withFamily(titleFamily_));
}

QSize RadioTile::sizeHint() const {
    return QSize(240, subtitle_.isEmpty() ? 56 : 72);
}

void RadioTile::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        // On a tile already chosen the key is swallowed without a click, so clicked is not emitted
        // again.
        if (!isChecked()) click();
        return;
    }
    QAbstractButton::keyPressEvent(e);  // arrows move within the group
}

void RadioTile::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.38);
    if (underMouse() || isDown() || hasFocus())
        p.fillRect(rect(), withOpacity(t.scheme.onSurface, isDown() ? 0.1 : hasFocus() ? 0.08 : 0.05));
    const double cx = rtl ? width() - 28 : 28;
    paintRadioMark(p, t, QPointF(cx, height() / 2.0), isChecked());
    // The wide margin lies on the mark's side: the mark ends at 28 + 10 = 38 and the text begins
    // at 56. Mirrored at a width of 240, the mark is centred on 212 and the text runs from 16 to
    // 184.
    QRectF text = QRectF(rect()).adjusted(rtl ? 16 : 56, 0, rtl ? -56 : -16, 0);
    const QFont title = titleFont();
    const QColor ink = t.listTile.textColour.value_or(t.scheme.onSurface);
    if (subtitle_.isEmpty()) {
        drawKitText(p, text, this->text(), title, ink, rtl);
        return;
    }
    // The two lines meet around the middle. At a height of 72 the title sits at the bottom of 12
    // to 36 and the subtitle at the top of 38 to 64, 2 pixels apart.
    drawKitText(p, text.adjusted(0, 12, 0, -height() / 2.0), this->text(), title, ink, rtl,
                Qt::AlignBottom | Qt::AlignLeading);
    drawKitText(p, text.adjusted(0, height() / 2.0 + 2, 0, -8), subtitle_, t.font(t.text.bodyMedium),
                t.scheme.onSurfaceVariant, rtl, Qt::AlignTop | Qt::AlignLeading);
}

}  // namespace norvex
