/*
 * Shows one choice out of a list and lets the user pick another from an anchored menu. Mouse
 * clicks and keys both lead to openMenu, and the pick comes back through the menu's closed signal
 * into setCurrentIndex. The pointer to the menu blocks a second opening and selects the open look,
 * and it turns null by itself when the menu is destroyed.
 */
#include "core/ui/kit/kit_dropdown.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>

namespace norvex {

KitDropdown::KitDropdown(const QString& label, const QStringList& choices, int current, QWidget* parent)
    : QAbstractButton(parent), choices_(choices) {
    setAccessibleRole(this, QAccessible::ComboBox);  // before naming, which makes the interface
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    // The index starts at -1, so an initial 0 counts as a change and fills in the text. An index
    // out of range leaves nothing chosen.
    setCurrentIndex(current);
    connect(this, &QAbstractButton::clicked, this, &KitDropdown::openMenu);
}

QString KitDropdown::currentText() const {
    return current_ >= 0 && current_ < choices_.size() ? choices_[current_] : QString();
}

void KitDropdown::setCurrentIndex(int index) {
    // -1 is accepted and means no choice. With three choices, -2 and 3 are ignored. Listeners of
    // currentChanged hear nothing from here; only a pick in the menu emits it.
    if (index < -1 || index >= choices_.size() || index == current_) return;
    current_ = index;
    setText(currentText());
    setAccessibleDescription(currentText());
    announceNameChange(this);
    update();
}

void KitDropdown::openMenu() {
    if (menu_ || choices_.isEmpty()) return;
    QList<MenuItemSpec> items;
    for (int i = 0; i < choices_.size(); ++i) items.append({.label = choices_[i], .checked = i == current_});
    AnchoredMenu* opened = nullptr;
    QFuture<QVariant> answer = showAnchoredMenu(this, items, &opened, objectName() + QStringLiteral("-menu"));
    menu_ = opened;
    // Passing `this` as context drops the connection if the drop-down is destroyed while its menu
    // is open.
    connect(opened, &ModalRoute::closed, this, [this](const QVariant& v) {
        update();
        // An invalid value means the menu closed without a pick.
        if (!v.isValid()) return;
        const int was = current_;
        setCurrentIndex(v.toInt());
        // Picking the choice already checked emits nothing.
        if (current_ != was) Q_EMIT currentChanged(current_);
    });
    update();
}

QSize KitDropdown::sizeHint() const {
    const Theme& t = ThemeScope::of(this);
    double w = 0;
    const QFontMetricsF fm(t.font(t.text.bodyLarge));
    // Measures every choice, not just the current one, so the field keeps its width as the choice
    // changes.
    for (const QString& c : choices_) w = std::max(w, fm.horizontalAdvance(c));
    // A widest choice of 100 gives 164. paintEvent then has 106 left for the text, after 16 of
    // padding and 40 for the arrow and its margins.
    return QSize(int(std::ceil(w)) + 16 + 40 + 8, t.textField.dense.value_or(false) ? 48 : 56);
}

void KitDropdown::keyPressEvent(QKeyEvent* e) {
    // Space is taken here too, so it opens the menu on press and the base class never sees it.
    if (isActivationKey(e) || (e->key() == Qt::Key_Down && (e->modifiers() & Qt::AltModifier))) {
        openMenu();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void KitDropdown::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const TextFieldStyle& s = t.textField;
    const bool rtl = isRtl(this);
    const bool open = !menu_.isNull();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Set before any drawing, so field, arrow and text all fade together.
    if (!isEnabled()) p.setOpacity(0.38);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double r = s.radius.value_or(12);
    const Side edge =
        (hasFocus() || open) ? s.focusedEdge.value_or(Side{look.control, 2}) : s.edge.value_or(Side{look.border, 1});
    p.setBrush(s.fill.value_or(look.paper));
    p.setPen(QPen(edge.colour, edge.width));
    p.drawRoundedRect(box, r, r);
    if (underMouse() && isEnabled()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(look.ink, 0.04));
        p.drawRoundedRect(box, r, r);
    }
    const QRectF arrow(rtl ? box.left() + 12 : box.right() - 36, box.center().y() - 12, 24, 24);
    // The arrow: a small triangle, pointing up while the menu is open.
    QPainterPath tri;
    const QPointF c = arrow.center();
    // The sign flips the triangle: closed, the base lies 2.5 above the centre and the tip 2.5
    // below; open, the reverse.
    const double d = open ? -1 : 1;
    tri.moveTo(c.x() - 5, c.y() - 2.5 * d);
    tri.lineTo(c.x() + 5, c.y() - 2.5 * d);
    tri.lineTo(c.x(), c.y() + 2.5 * d);
    tri.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(look.muted);
    p.drawPath(tri);
    // The right-to-left box mirrors the other one: the arrow's side keeps a gap of 4 and the far
    // side 16, so the text width is the same either way.
    const QRectF textBox =
        rtl ? QRectF(arrow.right() + 4, box.top(), box.right() - 16 - arrow.right() - 4, box.height())
            : QRectF(box.left() + 16, box.top(), arrow.left() - 4 - box.left() - 16, box.height());
    drawKitText(p, textBox, currentText(), t.font(t.text.bodyLarge), look.ink, rtl);
}

}  // namespace norvex
