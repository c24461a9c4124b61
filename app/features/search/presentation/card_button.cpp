#include "features/search/presentation/card_button.h"

#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"

#include <QKeyEvent>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

namespace norvex {

CardButton::CardButton(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // A button's labels would take the button text colour; they keep the colour of their style.
    setForegroundRole(QPalette::WindowText);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int CardButton::heightForWidth(int width) const {
    return layout() ? layout()->heightForWidth(width) : QAbstractButton::heightForWidth(width);
}

QSize CardButton::sizeHint() const {
    // The height comes from heightForWidth at the width given; only the shown width is laid out.
    return {std::max(1, width()), layout() ? layout()->minimumSize().height() : 48};
}

void CardButton::paintEvent(QPaintEvent*) {
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    p.fillPath(path, underMouse() || isDown() ? look.raised : look.paper);
    p.setPen(QPen(hasFocus() ? look.control : look.border, hasFocus() ? 2 : 1));
    p.drawPath(path);
}

void CardButton::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        e->accept();
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

HairLine::HairLine(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void HairLine::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), lookOf(this).border);
}

}  // namespace norvex
