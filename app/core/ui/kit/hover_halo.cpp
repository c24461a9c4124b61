/*
 * Draws a round halo over a small control and turns clicks, long presses and activation keys into
 * signals. The pointer and focus handlers set a flag and call flagsChanged, which picks the target
 * scale and opacity, creates the overlay on first need and starts the animations. The overlay
 * belongs to the window, so place() has to move it whenever the control or an ancestor moves or
 * resizes. It reads its owner's state directly at each paint.
 */
#include "core/ui/kit/hover_halo.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

namespace norvex {

// The halo itself: a child of the window above the content, transparent to the pointer.
class HaloOverlay : public QWidget {
public:
    // Parented to the window so that the control's own bounds don't clip the halo; the pointer
    // passes through it to the control below.
    explicit HaloOverlay(HoverHalo* owner) : QWidget(owner->window()), owner_(owner) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!owner_) return;
        const QColor c = ThemeScope::of(owner_).scheme.onSurface;
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(owner_->fade_);
        const double r = owner_->radius_ * owner_->scale_;
        const QPointF centre = QRectF(rect()).center();
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(c, owner_->pressed_ ? 0.16 : 0.09));
        p.drawEllipse(centre, r, r);
        if (owner_->focused_) {
            p.setPen(QPen(withOpacity(c, 0.35), 1));
            p.setBrush(Qt::NoBrush);
            // Half a pixel smaller, so the ring's stroke of 1 stays within the filled circle.
            p.drawEllipse(centre, r - 0.5, r - 0.5);
        }
    }

private:
    QPointer<HoverHalo> owner_;
};

// `child` must not be null. It lets the pointer through, so hover and presses arrive at this
// widget instead.
HoverHalo::HoverHalo(QWidget* child, double radius, QWidget* parent) : QWidget(parent), child_(child), radius_(radius) {
    child_->setParent(this);
    child_->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleRole(this, QAccessible::Button);
    longTimer_.setSingleShot(true);
    longTimer_.setInterval(500);
    connect(&longTimer_, &QTimer::timeout, this, [this] {
        // Both flags are checked again when the timer fires, as long presses can be switched off
        // during a press. longFired_ then keeps the release from also sending tapped.
        if (!longPress_ || !pressed_) return;
        longFired_ = true;
        Q_EMIT longPressed();
    });
}

HoverHalo::~HoverHalo() {
    // The overlay is the window's child and would outlive this widget. If the window has already
    // deleted it, the QPointer is null and the delete does nothing.
    delete overlay_;
}

QSize HoverHalo::sizeHint() const {
    // A child without a size hint reports -1 by -1, which becomes 1 by 1.
    return child_->sizeHint().expandedTo(QSize(1, 1));
}

bool HoverHalo::haloShown() const {
    // Stays true during the fade out, since the overlay is hidden only at its end.
    return overlay_ && overlay_->isVisible();
}

void HoverHalo::enterEvent(QEnterEvent*) {
    hovered_ = true;
    flagsChanged();
}

void HoverHalo::leaveEvent(QEvent*) {
    hovered_ = false;
    flagsChanged();
}

void HoverHalo::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    pressed_ = true;
    longFired_ = false;
    if (longPress_) longTimer_.start();
    flagsChanged();
}

void HoverHalo::mouseReleaseEvent(QMouseEvent* e) {
    if (!pressed_) return;
    pressed_ = false;
    longTimer_.stop();
    flagsChanged();
    // Letting go outside the control cancels the tap. The signal comes last, after the state has
    // settled, and no member is used after it.
    if (!longFired_ && rect().contains(e->position().toPoint())) Q_EMIT tapped();
}

void HoverHalo::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        // A key activates at once without setting pressed_, so the halo doesn't shrink.
        Q_EMIT tapped();
        return;
    }
    QWidget::keyPressEvent(e);
}

void HoverHalo::focusInEvent(QFocusEvent* e) {
    // The ring is for keyboard navigation, not for focus that a click gave.
    focused_ = keyboardFocusReason(e->reason());
    flagsChanged();
}

void HoverHalo::focusOutEvent(QFocusEvent*) {
    focused_ = false;
    flagsChanged();
}

void HoverHalo::resizeEvent(QResizeEvent*) {
    child_->setGeometry(rect());
    place();
}

void HoverHalo::moveEvent(QMoveEvent*) {
    place();
}

bool HoverHalo::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) place();
    // The ancestors are only watched; their events go on as usual.
    return false;
}

void HoverHalo::place() {
    if (!overlay_) return;
    const QPoint centre = mapTo(window(), rect().center());
    // A radius of 20 gives d = 42 and a square of 43, from 21 before the centre to 21 after it: an
    // odd size has a true middle pixel, with spare room for the smoothed edge.
    const int d = int(std::ceil(radius_ * 2)) + 2;
    overlay_->setGeometry(centre.x() - d / 2, centre.y() - d / 2, d + 1, d + 1);
    overlay_->raise();
}

void HoverHalo::flagsChanged() {
    const bool any = hovered_ || pressed_ || focused_;
    const bool still = reduceMotion(this);
    const double targetScale = pressed_ ? 0.92 : 1.0;
    if (still) {
        scale_ = targetScale;
    } else if (scale_ != targetScale) {
        if (!scaleAnimation_) {
            scaleAnimation_ = new QVariantAnimation(this);
            scaleAnimation_->setDuration(100);
            connect(scaleAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                scale_ = v.toDouble();
                if (overlay_) overlay_->update();
            });
        }
        scaleAnimation_->stop();
        // Starts from the scale now shown, so a release in the middle of a press doesn't jump.
        scaleAnimation_->setStartValue(scale_);
        scaleAnimation_->setEndValue(targetScale);
        scaleAnimation_->start();
    }
    if (any && !overlay_) {
        overlay_ = new HaloOverlay(this);
        // Follows the control when an ancestor moves.
        for (QWidget* w = parentWidget(); w && !w->isWindow(); w = w->parentWidget()) w->installEventFilter(this);
    }
    if (any && overlay_) {
        place();
        overlay_->show();
    }
    const double target = any ? 1.0 : 0.0;
    if (!fadeAnimation_) {
        fadeAnimation_ = new QVariantAnimation(this);
        fadeAnimation_->setDuration(140);
        connect(fadeAnimation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            fade_ = v.toDouble();
            if (overlay_) overlay_->update();
        });
        // Leaves the overlay only after fading out completely.
        connect(fadeAnimation_, &QVariantAnimation::finished, this, [this] {
            if (fade_ <= 0 && overlay_) overlay_->hide();
        });
    }
    // stop() doesn't emit finished, so an interrupted fade out can't hide a halo that is wanted
    // again.
    fadeAnimation_->stop();
    if (still || fade_ == target) {
        fade_ = target;
        // No animation runs on this path, so finished won't come and the hiding is done here.
        if (fade_ <= 0 && overlay_) overlay_->hide();
        if (overlay_) overlay_->update();
        return;
    }
    fadeAnimation_->setStartValue(fade_);
    fadeAnimation_->setEndValue(target);
    // Time in proportion to the distance left keeps the speed constant: from 0.5 to 0 takes 70 ms.
    // At least 1 ms keeps it a real animation.
    fadeAnimation_->setDuration(std::max(1, int(std::abs(target - fade_) * 140)));
    fadeAnimation_->start();
}

}  // namespace norvex
