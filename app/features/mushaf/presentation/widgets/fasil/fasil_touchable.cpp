/*
 * Turns a left press held for 500 ms, a context menu request or one of four keys into a call of
 * the long-press callback. They all go through activate(), which hands on the current mark and
 * does nothing when no callback is set. A release before the timeout stops the timer, so a short
 * click has no effect.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_touchable.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace norvex {

FasilTouchable::FasilTouchable(const FasilMark& mark, std::function<void(const FasilMark&)> onLongPress,
                               QWidget* parent)
    : QWidget(parent), onLongPress_(std::move(onLongPress)) {
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleRole(this, QAccessible::Button);
    hold_.setSingleShot(true);
    hold_.setInterval(500);
    connect(&hold_, &QTimer::timeout, this, &FasilTouchable::activate);
    setMark(mark);
}

void FasilTouchable::setMark(const FasilMark& mark) {
    // Compared before mark_ is overwritten; a mark that changes without a new name is not
    // announced again.
    const bool renamed = mark.name != mark_.name;
    mark_ = mark;
    setObjectName(QStringLiteral("fasil-touch-%1").arg(mark.id));
    if (renamed) {
        setAccessibleName(mark.name);
        announceNameChange(this);
    }
}

void FasilTouchable::activate() {
    if (onLongPress_) onLongPress_(mark_);
}

void FasilTouchable::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) hold_.start();
    // Accepted for every button, so a press on the mark does not go on to the parent widget.
    e->accept();
}

void FasilTouchable::mouseReleaseEvent(QMouseEvent* e) {
    hold_.stop();
    e->accept();
}

void FasilTouchable::contextMenuEvent(QContextMenuEvent* e) {
    // Without this, a menu request during a held press would be followed by a second activation
    // from the timer.
    hold_.stop();
    activate();
    e->accept();
}

void FasilTouchable::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
        case Qt::Key_Menu:
            activate();
            return;
        default:
            QWidget::keyPressEvent(e);
    }
}

void paintFasilFocusRing(QWidget* widget) {
    if (!widget->hasFocus()) return;
    QPainter p(widget);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath ring;
    // The pen is 2 wide and centred on the path, so an inset of 1 keeps the ring inside the
    // widget.
    ring.addRoundedRect(QRectF(widget->rect()).adjusted(1, 1, -1, -1), 6, 6);
    p.strokePath(ring, QPen(lookOf(widget).accent, 2));
}

void FasilTouchable::paintEvent(QPaintEvent*) {
    paintFasilFocusRing(this);
}

}  // namespace norvex
