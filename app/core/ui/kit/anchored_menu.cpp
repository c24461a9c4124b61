/*
 * Shows a column of item buttons in a painted panel placed against an anchor widget, and reports
 * the index of the one clicked. showAnchoredMenu builds the route, takes its future and opens it
 * with the focus on initialItem(). An item handles only the activation keys itself and ignores the
 * others, so the arrows travel up to AnchoredMenu, which moves the focus among its items. Hovering
 * an item focuses it as well, so pointer and keyboard continue from the same place.
 */
#include "core/ui/kit/anchored_menu.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace norvex {

namespace {

constexpr int kItemHeight = 48;

// The popup menu's own text style comes first, then the general menu style, then bodyLarge.
// Measuring and painting both go through here, so an item's hint matches the font it is drawn in.
TextStyle menuText(const Theme& t) {
    return t.popupMenu.text.value_or(t.menu.text.value_or(t.text.bodyLarge));
}

class MenuPanel : public QWidget {
public:
    explicit MenuPanel(QWidget* parent) : QWidget(parent) {
        setAccessibleRole(this, QAccessible::PopupMenu);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const Theme& t = ThemeScope::of(this);
        const MenuStyle& s = t.popupMenu;
        const double r = s.radius.value_or(12);
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The insets make room for the shadow. Its widest ring, at i = 4, grows the box by 4 at
        // the sides, 2 at the top and 6 at the bottom, which ends half a pixel inside the widget
        // on every side.
        const QRectF box = QRectF(rect()).adjusted(4.5, 2.5, -4.5, -6.5);
        // A soft drop shadow under the panel.
        for (int i = 1; i <= 4; ++i) {
            p.setPen(Qt::NoPen);
            // The four translucent shapes overlap, so the shadow is darkest next to the panel,
            // where all of them lie, and fades outwards.
            p.setBrush(QColor(0, 0, 0, 10));
            p.drawRoundedRect(box.adjusted(-i, -i + 2, i, i + 2), r + i, r + i);
        }
        p.setBrush(s.background.value_or(t.scheme.surfaceContainer));
        if (s.edge)
            p.setPen(QPen(s.edge->colour, s.edge->width));
        else
            p.setPen(Qt::NoPen);
        p.drawRoundedRect(box, r, r);
    }
    // An override that does not ignore the event leaves it accepted, so a press on the padding
    // between panel edge and items stops here. The QWidget default would pass it on to the route
    // behind.
    void mousePressEvent(QMouseEvent*) override {}
};

}  // namespace

MenuItemButton::MenuItemButton(const MenuItemSpec& spec, QWidget* parent) : QAbstractButton(parent), spec_(spec) {
    setAccessibleRole(this, QAccessible::MenuItem);  // before naming, which makes the interface
    if (spec.checked) setAccessibleChecked(this, true);
    setText(spec.label);
    setEnabled(spec.enabled);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

QSize MenuItemButton::sizeHint() const {
    const Theme& t = ThemeScope::of(this);
    const double w = QFontMetricsF(t.font(menuText(t))).horizontalAdvance(text());
    // The fixed 80 pixels cover the 16 margin at each side and the 28 that a tick takes, with 20
    // to spare. An icon adds its 24 and a 12 gap: a label 100 wide with an icon asks for 216.
    return QSize(int(std::ceil(w)) + 24 + 24 + 32 + (spec_.icon.isEmpty() ? 0 : 36), kItemHeight);
}

void MenuItemButton::enterEvent(QEnterEvent*) {
    // The pointer and the keyboard share one highlight: hovering moves the focus.
    if (isEnabled()) setFocus(Qt::MouseFocusReason);
    update();
}

void MenuItemButton::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        // Acts on the key press, not on its release; click() does nothing while the button is
        // disabled.
        click();
        return;
    }
    e->ignore();  // arrows and Escape go to the menu
}

void MenuItemButton::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const bool rtl = isRtl(this);
    const TextStyle style = menuText(t);
    QColor ink = style.colour.value_or(look.ink);
    if (!isEnabled()) ink = withOpacity(ink, 0.38);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Focus, hover and press share one tint of the look's ink, 8 percent and 12 while held down. A
    // disabled item gets none, even under the pointer.
    if (isEnabled() && (hasFocus() || underMouse() || isDown()))
        p.fillRect(rect(), withOpacity(look.ink, isDown() ? 0.12 : 0.08));
    QRectF box = QRectF(rect()).adjusted(16, 0, -16, 0);
    const QColor iconColour = t.popupMenu.icon.value_or(look.muted);
    if (!spec_.icon.isEmpty()) {
        const QRectF icon(rtl ? box.right() - 24 : box.left(), height() / 2.0 - 12, 24, 24);
        // A disabled item draws its icon in the faded text ink, so that both dim together.
        paintIcon(p, icon, spec_.icon, isEnabled() ? iconColour : ink);
        if (rtl)
            box.setRight(box.right() - 36);
        else
            box.setLeft(box.left() + 36);
    }
    if (spec_.checked) {
        // The tick is 12 wide and ends 4 inside the end edge, so the 28 taken from the box below
        // leaves a gap of 12 between it and the label. Right to left mirrors its place but not its
        // shape.
        const double x = rtl ? box.left() + 4 : box.right() - 16;
        const double y = height() / 2.0;
        QPainterPath tick;
        tick.moveTo(x, y);
        tick.lineTo(x + 4, y + 4);
        tick.lineTo(x + 12, y - 5);
        p.setPen(QPen(look.control, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(tick);
        if (rtl)
            box.setLeft(box.left() + 28);
        else
            box.setRight(box.right() - 28);
    }
    drawKitText(p, box, text(), t.font(spec_.checked ? style.withWeight(600) : style), ink, rtl);
}

AnchoredMenu::AnchoredMenu(QWidget* anchor, const QList<MenuItemSpec>& items, const QString& key)
    : ModalRoute(anchor), anchor_(anchor) {
    setObjectName(key);
    auto* panel = new MenuPanel(this);
    panel->setAccessibleName(anchor->accessibleName());
    setPanel(panel);
    auto* column = new QVBoxLayout(panel);
    // The painted box is itself inset by 2.5 at the top and 6.5 at the bottom, so these margins
    // leave an equal 7.5 of visible panel above the first item and below the last.
    column->setContentsMargins(4, 10, 4, 14);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new MenuItemButton(items[i], panel);
        b->setObjectName(QStringLiteral("menu-item-%1").arg(i));
        // The captured index counts disabled items too, so the result can be used directly on the
        // list the caller passed in.
        connect(b, &QAbstractButton::clicked, this, [this, i] { close(i); });
        column->addWidget(b);
        items_.append(b);
    }
}

// A checked item that is disabled is passed over for the first enabled one. Null when no item is
// enabled, which includes an empty list.
MenuItemButton* AnchoredMenu::initialItem() const {
    for (MenuItemButton* b : items_)
        if (b->isCurrent() && b->isEnabled()) return b;
    for (MenuItemButton* b : items_)
        if (b->isEnabled()) return b;
    return nullptr;
}

// Moves the focus by one enabled item in the direction of `step` (1 or -1), wrapping at both ends.
// At most n items are tried, so a menu with everything disabled leaves the focus alone instead of
// looping for ever.
void AnchoredMenu::moveFocus(int step) {
    const qsizetype n = items_.size();
    if (n == 0) return;
    // When the focus is on something other than an item the cast or the search fails and gives -1;
    // Down then starts at the first item and Up at the last.
    qsizetype at = items_.indexOf(qobject_cast<MenuItemButton*>(QApplication::focusWidget()));
    for (qsizetype tries = 0; tries < n; ++tries) {
        // Adding n keeps the remainder from going negative: with three items, Up from item 0 gives
        // (0 - 1 + 3) % 3 = 2.
        at = at < 0 ? (step > 0 ? 0 : n - 1) : (at + step + n) % n;
        if (items_[at]->isEnabled()) {
            items_[at]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void AnchoredMenu::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Down:
            moveFocus(1);
            return;
        case Qt::Key_Up:
            moveFocus(-1);
            return;
        default:
            ModalRoute::keyPressEvent(e);
    }
}

QRect AnchoredMenu::panelGeometry(QSize size) const {
    const QSize hint = panel()->sizeHint();
    // At least 160 and at least as wide as the anchor, so a drop-down covers its field; the
    // window's width less 8 at each side has the last word.
    int w = std::max(hint.width(), 160);
    if (anchor_) w = std::max(w, anchor_->width());
    w = std::min(w, size.width() - 16);
    const int h = std::min(hint.height(), size.height() - 16);
    // The anchor is held by a QPointer: if it is destroyed while the menu is open, the empty
    // rectangle puts the menu at the window's top left. mapTo needs window() to be an ancestor of
    // the anchor.
    QRect a = anchor_ ? QRect(anchor_->mapTo(window(), QPoint(0, 0)), anchor_->size()) : QRect();
    // QRect::right() and bottom() name the last pixel inside, hence the + 1 to reach the real
    // edge.
    int x = isRtl(this) ? a.right() + 1 - w : a.left();
    int y = a.bottom() + 1;
    // In a window 600 high, a menu of 200 under an anchor spanning 460 to 500 would end at 700,
    // past the limit of 592, so its top goes to 460 - 200 = 260.
    if (y + h > size.height() - 8) y = std::max(8, a.top() - h);  // no room below: above the anchor
    x = std::clamp(x, 8, std::max(8, size.width() - 8 - w));
    // Starts 8 pixels higher while entrance() is 0 and settles at its place when it reaches 1.
    const int drop = int((1 - entrance()) * -8);
    return QRect(x, y + drop, w, h);
}

QFuture<QVariant> showAnchoredMenu(QWidget* anchor, const QList<MenuItemSpec>& items, AnchoredMenu** opened,
                                   const QString& key) {
    auto* menu = new AnchoredMenu(anchor, items, key);
    QFuture<QVariant> future = menu->result();
    if (opened) *opened = menu;
    menu->open(menu->initialItem());
    return future;
}

}  // namespace norvex
