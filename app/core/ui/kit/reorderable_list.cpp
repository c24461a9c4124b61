/*
 * Shows titled rows and lets the user reorder them. Dragging, the modified arrow keys and the
 * accessible actions all end in ReorderableList::move, which changes rows_ and then brings the tab
 * order, the geometry and the listeners into line. A row stores no index and finds its position by
 * looking itself up in rows_. place() derives the geometry from that order, except that a dragged
 * row sits under the pointer until release.
 */
#include "core/ui/kit/reorderable_list.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_texts.h"
#include "l10n/app_localizations.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace norvex {

namespace {

// The distance from one row's top to the next, divider included. ReorderableRow::sizeHint repeats
// the value as a literal and has to change with it.
constexpr int kRowHeight = 56;

QString moveUpText(const QWidget* w) {
    return AppLocalizations::of(*w).pick(kit_texts::moveUp);
}

QString moveDownText(const QWidget* w) {
    return AppLocalizations::of(*w).pick(kit_texts::moveDown);
}

}  // namespace

ReorderableRow::ReorderableRow(const QString& key, const QString& title, ReorderableList* list)
    : QAbstractButton(list), key_(key), list_(list) {
    // The role first: naming the widget makes its accessible interface.
    setAccessibleRole(this, QAccessible::ListItem);
    setObjectName(key);
    setText(title);
    setAccessibleName(title);
    setAccessibleActions(this, {moveUpText(list), moveDownText(list)});
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
}

// The ends need no test here: from the first row, at - 1 is -1, which move() clamps to 0 and
// treats as nothing to do.
void ReorderableRow::runAccessibleAction(const QString& name) {
    const int at = int(list_->rows_.indexOf(this));
    if (name == moveUpText(this)) list_->move(at, at - 1);
    if (name == moveDownText(this)) list_->move(at, at + 1);
}

void ReorderableRow::keyPressEvent(QKeyEvent* e) {
    const int at = int(list_->rows_.indexOf(this));
    const bool moving = e->modifiers() & (Qt::AltModifier | Qt::ControlModifier);
    const int step = e->key() == Qt::Key_Up ? -1 : e->key() == Qt::Key_Down ? 1 : 0;
    if (step == 0) {
        QAbstractButton::keyPressEvent(e);
        return;
    }
    if (moving) {
        list_->move(at, at + step);
        return;
    }
    const int to = at + step;
    if (to >= 0 && to < list_->rows_.size()) list_->rows_[to]->setFocus(Qt::TabFocusReason);
}

// The base class is not called, so a press starts a drag and not a click. raise() draws the row
// above the siblings it will cross.
void ReorderableRow::mousePressEvent(QMouseEvent* e) {
    dragging_ = true;
    setFocus(Qt::MouseFocusReason);
    raise();
    e->accept();
}

void ReorderableRow::mouseMoveEvent(QMouseEvent* e) {
    if (!dragging_) return;
    // The row follows the pointer; the others make room once its middle crosses theirs.
    const int y = mapTo(list_, e->position().toPoint()).y();
    const int at = int(list_->rows_.indexOf(this));
    const int to = list_->rowAt(y);
    // The order changes during the drag, so one drag can emit moved several times. move() lays out
    // all rows, this one included, so the row must be put back under the pointer afterwards. With
    // y at 130, rowAt gives 2 and the row's top goes to 130 - 28 = 102.
    if (to != at) list_->move(at, to);
    move(x(), std::clamp(y - kRowHeight / 2, 0, list_->height() - kRowHeight));
}

void ReorderableRow::mouseReleaseEvent(QMouseEvent*) {
    dragging_ = false;
    list_->place();
}

void ReorderableRow::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), look.paper);
    if (dragging_)
        p.fillRect(rect(), withOpacity(look.control, 0.12));
    else if (hasFocus() || underMouse())
        p.fillRect(rect(), withOpacity(look.ink, hasFocus() ? 0.07 : 0.04));
    if (hasFocus()) {
        p.setPen(QPen(look.control, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // The handle: three short lines on the end side.
    const double hx = rtl ? 16 : width() - 40;
    p.setPen(QPen(look.muted, 2, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i) {
        const double y = height() / 2.0 + i * 6;
        p.drawLine(QPointF(hx + 4, y), QPointF(hx + 20, y));
    }
    const QRectF text = QRectF(rect()).adjusted(rtl ? 52 : 16, 0, rtl ? -16 : -52, 0);
    drawKitText(p, text, this->text(), t.font(t.text.bodyLarge), look.ink, rtl);
}

ReorderableList::ReorderableList(const QString& label, const QList<ReorderableItem>& items, QWidget* parent)
    : QWidget(parent) {
    setAccessibleRole(this, QAccessible::List);
    setAccessibleName(label);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    for (const ReorderableItem& item : items) rows_.append(new ReorderableRow(item.key, item.title, this));
    place();
}

QStringList ReorderableList::order() const {
    QStringList keys;
    for (const ReorderableRow* r : rows_) keys.append(r->key());
    return keys;
}

// A from outside the list is refused, while to is clamped. The row is taken out and reinserted: A
// B C D with move(0, 2) becomes B C A D. The signal carries the clamped index and comes after the
// layout, so a receiver sees the new order.
bool ReorderableList::move(int from, int to) {
    const int n = int(rows_.size());
    if (from < 0 || from >= n) return false;
    to = std::clamp(to, 0, n - 1);
    if (from == to) return false;
    rows_.move(from, to);
    // The focus chain follows the new order, so Tab walks the rows as they are shown.
    for (int i = 1; i < n; ++i) setTabOrder(rows_[i - 1], rows_[i]);
    place();
    Q_EMIT moved(from, to);
    QAccessibleEvent event(this, QAccessible::ObjectReorder);
    QAccessible::updateAccessibility(&event);
    return true;
}

// The clamp maps a pointer above or below the list to the first or last row. The list must have at
// least one row.
int ReorderableList::rowAt(int y) const {
    return std::clamp(y / kRowHeight, 0, int(rows_.size()) - 1);
}

QSize ReorderableList::sizeHint() const {
    return QSize(240, int(rows_.size()) * kRowHeight + 2);
}

void ReorderableList::resizeEvent(QResizeEvent*) {
    place();
}

void ReorderableList::place() {
    // Rows start inside the one-pixel border, and each but the last leaves a pixel for the
    // divider: three rows start at 1, 57 and 113 with heights 55, 55 and 56, ending at 169 within
    // the 170 of sizeHint().
    for (int i = 0; i < rows_.size(); ++i)
        rows_[i]->setGeometry(1, 1 + i * kRowHeight, width() - 2, kRowHeight - (i + 1 < rows_.size() ? 1 : 0));
    update();
}

void ReorderableList::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The rows sit on a bordered surface; the one-pixel gaps between them are the dividers.
    p.setPen(QPen(look.border, 1));
    // The fill has the border's colour because it shows in the gaps; the rows paint their own
    // ground over the rest.
    p.setBrush(look.border);
    p.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
}

}  // namespace norvex
