/*
 * Draws a checkable button as a track and a thumb whose place is a number from 0 (off) to 1 (on).
 * State changes lead to animate(), which sets that number at once or runs it to its target, and
 * painting reads it for the thumb's place and size. The colours switch with the checked state,
 * without waiting for the thumb.
 */
#include "core/ui/kit/kit_switch.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"

#include <QKeyEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace norvex {

KitSwitch::KitSwitch(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setCheckable(true);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(sizeHint());
}

void KitSwitch::checkStateSet() {
    animate();
}

// The base class doesn't call checkStateSet() for a change made inside nextCheckState(), so a
// click has to start the movement here.
void KitSwitch::nextCheckState() {
    QAbstractButton::nextCheckState();
    animate();
}

void KitSwitch::animate() {
    const double target = isChecked() ? 1 : 0;
    // A switch that isn't visible jumps to its end, so one set up before it is shown appears
    // already in place.
    if (reduceMotion(this) || !isVisible()) {
        position_ = target;
        update();
        return;
    }
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setDuration(150);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            position_ = v.toDouble();
            update();
        });
    }
    animation_->stop();
    // Starting from the present place lets a quick second toggle turn around smoothly: caught at
    // 0.6 on its way to 1, the thumb runs from 0.6 back to 0.
    animation_->setStartValue(position_);
    animation_->setEndValue(target);
    animation_->start();
}

void KitSwitch::keyPressEvent(QKeyEvent* e) {
    // Space is left to the base class, which shows the button pressed and clicks on release; the
    // other activation keys click at once.
    if (isActivationKey(e) && e->key() != Qt::Key_Space) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void KitSwitch::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const SwitchStyle& s = t.switchStyle;
    const bool on = isChecked();
    QColor track = on ? s.trackSelected.value_or(t.scheme.primary) : s.trackUnselected.value_or(t.scheme.surface);
    QColor outline = on ? s.outlineSelected.value_or(t.scheme.primary) : s.outlineUnselected.value_or(t.scheme.outline);
    QColor thumb = on ? s.thumbSelected.value_or(t.scheme.onPrimary) : s.thumbUnselected.value_or(t.scheme.outline);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.38);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double r = box.height() / 2;
    p.setPen(QPen(outline, 2));
    p.setBrush(track);
    p.drawRoundedRect(box.adjusted(1, 1, -1, -1), r - 1, r - 1);
    if (hasFocus()) {
        p.setPen(QPen(withOpacity(t.scheme.onSurface, 0.5), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), r + 0.5, r + 0.5);
    }
    // On lies toward the end side: right in left-to-right, left in right-to-left.
    const double tr = 6 + 4 * position_;
    // At 52 by 32 the box runs from 1 to 51 with r = 15, so the thumb's centre moves between 16
    // and 36. Halfway it stands at 26 in both directions, with a radius of 8.
    const double startX = box.left() + r;
    const double endX = box.right() - r;
    const double along = isRtl(this) ? endX - (endX - startX) * position_ : startX + (endX - startX) * position_;
    p.setPen(Qt::NoPen);
    p.setBrush(thumb);
    p.drawEllipse(QPointF(along, box.center().y()), tr, tr);
}

}  // namespace norvex
