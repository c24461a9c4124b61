/*
 * Paints the rounded surface of a dialog from the theme in force at the widget, with fallbacks for
 * the radius and the fill. The theme is read at each paint, so nothing is cached here.
 */
#include "core/ui/kit/dialog_panel.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"

#include <QPainter>

namespace norvex {

DialogPanel::DialogPanel(QWidget* parent) : QWidget(parent) {
    setAccessibleRole(this, QAccessible::Dialog);
    setFocusPolicy(Qt::NoFocus);
}

void DialogPanel::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const double r = t.dialog.radius.value_or(28);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so a 1 pixel edge lies whole inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(t.dialog.background.value_or(t.scheme.surfaceContainerHigh));
    if (t.dialog.edge)
        p.setPen(QPen(t.dialog.edge->colour, t.dialog.edge->width));
    else
        p.setPen(Qt::NoPen);
    p.drawRoundedRect(box, r, r);
}

}  // namespace norvex
