/*
 * Turns button input into the signals and values that the counter views paint from. The keys
 * handle hit testing and focus, a separate object animates a key's position, and another sorts a
 * press into a tap or a long hold.
 */
#include "features/tasbih/presentation/styles/counter_styles_keys.h"

#include "core/ui/kit/kit_button.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QStyleHints>
#include <QVariantAnimation>

#include <cmath>

namespace norvex {

CounterKey::CounterKey(bool round, QWidget* parent) : QAbstractButton(parent), round_(round) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

bool CounterKey::hitButton(const QPoint& pos) const {
    if (!round_) return rect().contains(pos);
    // On a 100 by 100 key the radius is 50; a press at (5, 5) is 45 off on both axes, and 4050
    // exceeds 2500, so it misses.
    const QPointF d = QPointF(pos) - QRectF(rect()).center();
    const double r = std::min(width(), height()) / 2.0;
    return d.x() * d.x() + d.y() * d.y() <= r * r;
}

void CounterKey::focusInEvent(QFocusEvent* e) {
    // Stored before the signal, because the view reads it when it repaints.
    keyboardFocus_ = keyboardFocusReason(e->reason());
    QAbstractButton::focusInEvent(e);
    Q_EMIT focusChanged();
}

void CounterKey::focusOutEvent(QFocusEvent* e) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(e);
    Q_EMIT focusChanged();
}

KeyTravel::KeyTravel(QObject* parent) : QObject(parent) {}

void KeyTravel::moveTo(double target, int durationMs, QEasingCurve curve, bool animate) {
    // Stopped first, so a running animation can't overwrite the value set below.
    if (animation_) animation_->stop();
    if (!animate || durationMs <= 0) {
        value_ = target;
        Q_EMIT changed();
        return;
    }
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            value_ = v.toDouble();
            Q_EMIT changed();
        });
    }
    animation_->setDuration(durationMs);
    animation_->setEasingCurve(curve);
    // Starts from the current position, so a release halfway through a press turns back without a
    // jump.
    animation_->setStartValue(value_);
    animation_->setEndValue(target);
    animation_->start();
}

LongPressReset::LongPressReset(CounterKey* key, Clock& clock, std::function<void()> onReset)
    : QObject(key), key_(key), timer_(clock.createTimer()), onReset_(std::move(onReset)) {
    // Qt emits released before clicked, so longPressed_ must outlive release() for click() to see
    // it; the next press clears it.
    connect(key, &QAbstractButton::pressed, this, &LongPressReset::press);
    connect(key, &QAbstractButton::released, this, &LongPressReset::release);
    connect(key, &QAbstractButton::clicked, this, &LongPressReset::click);
}

void LongPressReset::press() {
    longPressed_ = false;
    held_ = true;
    Q_EMIT heldChanged();
    timer_->start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), false, [this] { longPress(); });
}

void LongPressReset::release() {
    // Also the cancel: the pointer left the key before letting go.
    timer_->stop();
    held_ = false;
    Q_EMIT heldChanged();
}

void LongPressReset::click() {
    // The release that ends a long press is not a second reset.
    if (longPressed_) return;
    if (onReset_) onReset_();
}

void LongPressReset::longPress() {
    // The hold counts only while the key is still down.
    if (!key_->isDown()) return;
    longPressed_ = true;
    if (onReset_) onReset_();
}

}  // namespace norvex
