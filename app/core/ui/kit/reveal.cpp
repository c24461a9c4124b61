/*
 * Turns one progress value, t_, from 0 (hidden) to 1 (shown), into a child's opacity, position and
 * visibility. setShown jumps t_ to its end under reduced motion or lets animateTo run it there,
 * and apply draws the current state. Resizes and child changes go through apply as well, so it
 * must give the same picture when it runs twice with nothing changed.
 */
#include "core/ui/kit/reveal.h"

#include "core/ui/kit/kit_context.h"

#include <QEasingCurve>
#include <QGraphicsOpacityEffect>
#include <QVariantAnimation>

namespace norvex {

Reveal::Reveal(QWidget* child, bool shown, QPointF offset, QWidget* parent, int durationMs)
    : QWidget(parent), offset_(offset), duration_(durationMs), shown_(shown), t_(shown ? 1 : 0) {
    // Only a shown child is remembered here; a hidden one is found again among the direct children
    // when setShown(true) comes.
    if (child && shown) lastChild_ = child;
    if (child) child->setParent(this);
    if (child && !shown) child->hide();
    apply();
}

double Reveal::curved() const {
    const QEasingCurve curve(shown_ ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    return curve.valueForProgress(t_);
}

void Reveal::setChild(QWidget* child) {
    if (!child) return;
    if (child->parentWidget() != this) child->setParent(this);
    if (shown_) {
        if (lastChild_ && lastChild_ != child) lastChild_->hide();
        lastChild_ = child;
    } else if (child != lastChild_) {
        child->hide();
    }
    apply();
}

void Reveal::setShown(bool shown) {
    if (shown == shown_) return;
    shown_ = shown;
    if (shown) {
        // The last child given returns, or a child that is still a child of ours.
        if (!lastChild_) {
            const auto kids = findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
            if (!kids.isEmpty()) lastChild_ = kids.back();
        }
    }
    if (reduceMotion(this)) {
        if (animation_) animation_->stop();
        t_ = shown ? 1 : 0;
        apply();
        return;
    }
    animateTo(shown ? 1 : 0);
    apply();
}

void Reveal::animateTo(double target) {
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            t_ = v.toDouble();
            apply();
        });
    }
    animation_->stop();
    // Reverses from where it is: the remaining share of the duration.
    animation_->setStartValue(t_);
    animation_->setEndValue(target);
    // Going from 0.25 back to 0 with a duration of 200 ms takes 0.25 * 200 = 50 ms. The floor of 1
    // covers a start that already equals the target.
    animation_->setDuration(std::max(1, int(std::abs(target - t_) * duration_)));
    animation_->start();
}

void Reveal::apply() {
    QWidget* c = lastChild_;
    if (!c) {
        updateGeometry();
        return;
    }
    if (t_ <= 0) {
        // At rest hidden: the child leaves.
        c->hide();
        // A reveal that is just starting also has t_ at 0, but with shown_ true; its child is kept
        // for the frames that follow.
        if (!shown_) lastChild_ = nullptr;
        updateGeometry();
        return;
    }
    c->setAttribute(Qt::WA_TransparentForMouseEvents, !shown_);
    if (!shown_ && c->isAncestorOf(focusWidget())) c->clearFocus();
    const double v = curved();
    if (v < 1) {
        if (!effect_ || c->graphicsEffect() != effect_) {
            effect_ = new QGraphicsOpacityEffect(c);
            c->setGraphicsEffect(effect_);
        }
        effect_->setOpacity(v);
    } else if (effect_ && c->graphicsEffect() == effect_) {
        c->setGraphicsEffect(nullptr);  // deletes the effect
        effect_ = nullptr;
    }
    // With an offset of (0, 1), a height of 60 and v = 0.875, the child stands int(7.5) = 7 pixels
    // low.
    const QPoint shift(int(offset_.x() * width() * (1 - v)), int(offset_.y() * height() * (1 - v)));
    c->setGeometry(QRect(shift, size()));
    c->show();
    updateGeometry();
}

QSize Reveal::sizeHint() const {
    if (!lastChild_ || t_ <= 0) return {0, 0};
    return lastChild_->sizeHint();
}

void Reveal::resizeEvent(QResizeEvent*) {
    apply();
}

}  // namespace norvex
