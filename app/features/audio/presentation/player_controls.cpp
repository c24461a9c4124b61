/*
 * Draws the shared parts of the player in colours taken from the theme at the widget being
 * painted. The buttons and the ring look these up at each paint, while the surface fade remembers
 * its target and the colour on show, so that a change of look can move between them. The ring
 * turns by its own timer, which runs only while it is visible.
 */
#include "features/audio/presentation/player_controls.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"

#include <QPainter>
#include <QTimerEvent>
#include <QVariantAnimation>

#include <algorithm>

namespace norvex {

PlayerColours playerColours(const QWidget* widget) {
    const Theme& theme = ThemeScope::of(widget);
    if (theme.tokens) return {theme.tokens->tokens.player, theme.tokens->tokens.playerFg, theme.tokens->elderly};
    const UiLook look = UiLook::of(theme);
    return {look.band, look.onBand, look.elderly};
}

SurfaceFade::SurfaceFade(QWidget* owner) : QObject(owner), owner_(owner) {}

// Called on every paint, so an unchanged target must return the colour of the moment without
// starting the animation again.
QColor SurfaceFade::colourFor(const QColor& fill) {
    if (fill == target_) return shown_;
    const QColor from = shown_;
    target_ = fill;
    // On the first call no colour has been shown yet, so there is nothing to fade from.
    if (!from.isValid() || reduceMotion(owner_)) {
        shown_ = fill;
        return shown_;
    }
    if (!animation_) {
        animation_ = new QVariantAnimation(this);
        animation_->setDuration(kMs);
        connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            shown_ = v.value<QColor>();
            owner_->update();
        });
    }
    // A change in the middle of a fade starts from the colour on show, not from the old target, so
    // nothing jumps.
    animation_->stop();
    animation_->setStartValue(from);
    animation_->setEndValue(fill);
    animation_->start();
    return shown_;
}

PlayerIconButton::PlayerIconButton(const QString& icon, const QString& label, double iconSize, int box, QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconSize_(iconSize), box_(box) {
    setAccessibleRole(this, QAccessible::Button);
    setLabel(label);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

void PlayerIconButton::setIcon(const QString& icon) {
    if (icon == icon_) return;
    icon_ = icon;
    update();
}

void PlayerIconButton::setLabel(const QString& label) {
    if (accessibleName() == label) return;
    setToolTip(label);
    setAccessibleName(label);
}

void PlayerIconButton::setFilled(bool filled) {
    filled_ = filled;
    setCheckable(filled);
    update();
}

void PlayerIconButton::setCaption(const QString& caption) {
    caption_ = caption;
    updateGeometry();
    update();
}

// An icon size of 24 with a caption gives a height of 60; the width stays `box_`.
QSize PlayerIconButton::sizeHint() const {
    // With a caption: a touch circle for the icon and one line of 13 under it.
    return {box_, caption_.isEmpty() ? box_ : int(iconSize_) + 36};
}

void PlayerIconButton::paintEvent(QPaintEvent*) {
    const PlayerColours c = playerColours(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double captionHeight = caption_.isEmpty() ? 0 : 18;
    // A captioned button 60 by 60 with a box of 48 gets a circle of 42, since 18 is kept for the
    // text.
    const double side = std::min<double>({double(box_), double(width()), height() - captionHeight});
    const QRectF circle(width() / 2.0 - side / 2, 0, side, side);
    QColor icon = c.foreground;
    if (filled_) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.foreground);
        p.drawEllipse(circle.adjusted(4, 4, -4, -4));
        icon = c.fill;
    }
    // Painted after the disc and before the icon, so the wash tints the disc but not the icon.
    if (isDown() || underMouse() || hasFocus()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(c.foreground, isDown() ? 0.16 : 0.09));
        p.drawEllipse(circle);
    }
    const QRectF box(circle.center() - QPointF(iconSize_ / 2, iconSize_ / 2), QSizeF(iconSize_, iconSize_));
    paintIcon(p, box, icon_, icon);
    if (!caption_.isEmpty()) {
        QFont f = font();
        f.setPixelSize(13);
        drawKitText(p, QRectF(0, side, width(), height() - side), caption_, f, c.foreground, isRtl(this),
                    Qt::AlignHCenter | Qt::AlignTop);
    }
}

PlayerSpinner::PlayerSpinner(int diameter, const QString& label, int box, QWidget* parent)
    : QWidget(parent), diameter_(diameter), box_(box) {
    setAccessibleRole(this, QAccessible::ProgressBar);
    setAccessibleName(label);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PlayerSpinner::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double d = diameter_;
    // Inset by half the pen width, so the 3 wide stroke stays inside the diameter.
    const QRectF ring(width() / 2.0 - d / 2 + 1.5, height() / 2.0 - d / 2 + 1.5, d - 3, d - 3);
    p.setPen(QPen(playerColours(this).foreground, 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts sixteenths of a degree anticlockwise from three o'clock: this starts at the top
    // and runs 100 degrees clockwise.
    p.drawArc(ring, (90 - angle_) * 16, -100 * 16);
}

void PlayerSpinner::showEvent(QShowEvent*) {
    if (!timer_ && !reduceMotion(this)) timer_ = startTimer(16);
}

void PlayerSpinner::hideEvent(QHideEvent*) {
    if (timer_) killTimer(timer_);
    timer_ = 0;
}

void PlayerSpinner::timerEvent(QTimerEvent*) {
    // Sixty steps of 6 degrees make a turn, in about one second.
    angle_ = (angle_ + 6) % 360;
    update();
}

}  // namespace norvex
