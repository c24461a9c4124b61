/*
 * Lays the tabs out once in reading order, then shifts them by the scroll offset and mirrors them,
 * so painting, hit testing and the accessible children use the same boxes. The children carry
 * role, name and selected state only, and have to be placed again when the offset, size, font or
 * direction changes. A mouse press or arrow key selects and then emits the signal, while a
 * selection made by code emits nothing.
 */
#include "core/ui/kit/kit_tab_bar.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/theme.h"
#include "core/ui/ui_look.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace norvex {

namespace {

constexpr int kTabHeight = 44;
constexpr double kLabelSize = 15;

// The body face of the theme at a fixed pixel size: tab labels never follow the text size.
QFont tabFont(const QWidget* w, int weight) {
    const Theme& t = ThemeScope::of(w);
    QFont f = t.font(t.text.bodyLarge.withSize(kLabelSize).withWeight(weight));
    f.setPixelSize(int(kLabelSize));
    return f;
}

// The framed styles keep 4 pixels around the tabs, which sizeHint() adds to the height as 8. The
// two have to change together.
int framePadding(const QWidget* w) {
    return lookOf(w).style == InterfaceStyle::handasi ? 0 : 4;
}

}  // namespace

KitTabBar::KitTabBar(QStringList labels, int selected, QWidget* parent, Layout layout)
    : QWidget(parent), labels_(std::move(labels)), selected_(selected), layout_(layout) {
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleRole(this, QAccessible::PageTabList);
    for (int i = 0; i < labels_.size(); ++i) {
        auto* tab = new QWidget(this);
        tab->setObjectName(QStringLiteral("tab-%1").arg(i));
        // Presses and the wheel go straight to the bar, whose own hit test picks the tab.
        tab->setAttribute(Qt::WA_TransparentForMouseEvents);
        setAccessibleRole(tab, QAccessible::PageTab);
        tab->setAccessibleName(labels_[i]);
        setAccessibleSelected(tab, i == selected_);
        accessibleTabs_ << tab;
    }
}

QSize KitTabBar::sizeHint() const {
    const bool framed = lookOf(this).style != InterfaceStyle::handasi;
    return {400, kTabHeight + (framed ? 8 : 0)};
}

// An index outside the labels, such as -1, leaves no tab selected; scrolling and painting both
// check for that.
void KitTabBar::setSelected(int index) {
    if (index == selected_) return;
    selected_ = index;
    for (int i = 0; i < accessibleTabs_.size(); ++i) setAccessibleSelected(accessibleTabs_[i], i == selected_);
    keepSelectedInView();
    update();
}

// Widths are measured in the heavier weight used for the selected tab, so selecting another one
// never shifts its neighbours. The 32 added is the room beside each label, 16 a side.
QList<QRect> KitTabBar::layoutTabs() const {
    const int pad = framePadding(this);
    const QFontMetricsF fm(tabFont(this, 600));
    QList<int> widths;
    int total = 0;
    for (const QString& l : labels_) {
        widths << int(std::ceil(fm.horizontalAdvance(l))) + 32;
        total += widths.last();
    }
    // Filled: tabs share out any room left so the bar spans the width.
    const int room = width() - 2 * pad;
    // A framed bar 400 wide has room for 392. Three tabs totalling 300 leave 92, so each gets 30
    // more and the 2 left over stay empty at the end. When the tabs don't fit, nothing is added
    // and the bar scrolls.
    const int extra =
        layout_ == Layout::fill && room > total && !labels_.isEmpty() ? (room - total) / int(labels_.size()) : 0;
    QList<QRect> rects;
    int x = pad;
    for (int w : widths) {
        rects << QRect(x, pad, w + extra, kTabHeight);
        x += w + extra;
    }
    return rects;
}

// QRect::right() is the last pixel inside the box, hence the 1 added to get its edge. The closing
// padding counts too, so scrolling to the end shows it.
int KitTabBar::contentWidth() const {
    const QList<QRect> rects = layoutTabs();
    return rects.isEmpty() ? 0 : rects.last().right() + 1 + framePadding(this);
}

// The scroll shift comes before the mirroring, so the offset means the same in both directions. In
// a bar 400 wide, a tab at x = 4 and 100 wide has right() = 103 and is mirrored to 400 - 103 - 1 =
// 296, again 4 from its edge. An index out of range gives a null box, which contains no point.
QRect KitTabBar::tabRect(int index) const {
    const QList<QRect> rects = layoutTabs();
    if (index < 0 || index >= rects.size()) return {};
    QRect r = rects[index].translated(-offset_, 0);
    if (isRtl(this)) r.moveLeft(width() - r.right() - 1);
    return r;
}

// Positive pixels move toward the end in reading order. Holding the offset between 0 and the
// overflow returns it to 0 once everything fits.
void KitTabBar::scrollBy(int pixels) {
    const int most = std::max(0, contentWidth() - width());
    const int next = std::clamp(offset_ + pixels, 0, most);
    if (next == offset_) return;
    offset_ = next;
    placeAccessibleTabs();
    update();
}

// Scrolls no further than needed, padding included. With offset 50, width 200 and padding 4, a tab
// covering 240 to 339 needs 339 + 1 + 4 - 50 - 200 = 94 more; at offset 144 it ends 4 short of the
// bar's edge.
void KitTabBar::keepSelectedInView() {
    const QList<QRect> rects = layoutTabs();
    if (selected_ < 0 || selected_ >= rects.size()) return;
    const QRect r = rects[selected_];
    const int pad = framePadding(this);
    if (r.left() - pad < offset_)
        scrollBy(r.left() - pad - offset_);
    else if (r.right() + 1 + pad > offset_ + width())
        scrollBy(r.right() + 1 + pad - offset_ - width());
    else
        scrollBy(0);  // a narrower bar may leave the offset past its end
}

void KitTabBar::placeAccessibleTabs() {
    for (int i = 0; i < accessibleTabs_.size(); ++i) accessibleTabs_[i]->setGeometry(tabRect(i));
}

void KitTabBar::resizeEvent(QResizeEvent*) {
    // The frame's padding depends on the look, known once the bar stands in the window.
    if (height() != sizeHint().height()) updateGeometry();
    // Scrolling places the accessible tabs only if the offset moves. A new width also changes
    // filled or mirrored boxes at the same offset, so they are placed again below.
    keepSelectedInView();
    placeAccessibleTabs();
}

void KitTabBar::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::FontChange) placeAccessibleTabs();
}

void KitTabBar::paintEvent(QPaintEvent*) {
    // A change of look may be noticed first while painting, so the new height is asked of the
    // layout here as well.
    if (height() != sizeHint().height()) updateGeometry();
    const UiLook look = lookOf(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    switch (look.style) {
        case InterfaceStyle::makhtuta:
            p.setPen(QPen(look.border, 1));
            p.setBrush(look.paper);
            p.drawRoundedRect(frame, 6, 6);
            break;
        case InterfaceStyle::layli:
            p.setPen(QPen(withOpacity(look.border, 0.35), 1));
            p.setBrush(look.paper);
            p.drawRoundedRect(frame, 28, 28);
            break;
        case InterfaceStyle::handasi:
            p.setPen(QPen(look.border, 1));
            p.drawLine(QPointF(0, height() - 0.5), QPointF(width(), height() - 0.5));
            break;
    }
    const QFont bold = tabFont(this, 600);
    const QFont plain = tabFont(this, 400);
    for (int i = 0; i < labels_.size(); ++i) {
        const QRectF r = tabRect(i);
        const bool on = i == selected_;
        QColor ink = on ? look.ink : look.muted;
        if (on) {
            switch (look.style) {
                case InterfaceStyle::makhtuta:
                    p.setPen(QPen(look.gold, 1));
                    p.setBrush(withOpacity(look.gold, 0.22));
                    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
                    break;
                case InterfaceStyle::layli:
                    p.setPen(Qt::NoPen);
                    // On a dark look the pill is a translucent accent and the label keeps the
                    // normal ink. On a light one it is solid, and the label takes the colour meant
                    // to stand on it.
                    p.setBrush(look.dark ? withOpacity(look.accent, 0.30) : look.control);
                    p.drawRoundedRect(r, 22, 22);
                    if (!look.dark) ink = look.onControl;
                    break;
                case InterfaceStyle::handasi: {
                    // The underline is as wide as the bold label, not the tab, and centred below
                    // it.
                    const double w = QFontMetricsF(bold).horizontalAdvance(labels_[i]);
                    p.setPen(Qt::NoPen);
                    p.setBrush(look.accent);
                    p.drawRoundedRect(QRectF(r.center().x() - w / 2, r.bottom() - 2, w, 3), 2, 2);
                    ink = look.accent;
                    break;
                }
            }
        }
        drawKitText(p, r, labels_[i], on ? bold : plain, ink, isRtl(this), Qt::AlignCenter, false, true);
    }
    if (hasFocus() && selected_ >= 0 && selected_ < labels_.size()) {
        p.setPen(QPen(look.accent, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(tabRect(selected_)).adjusted(2, 2, -2, -2), 6, 6);
    }
}

// A press on the tab already selected changes nothing but still emits the signal, so receivers
// must expect repeats.
void KitTabBar::mousePressEvent(QMouseEvent* e) {
    for (int i = 0; i < labels_.size(); ++i)
        if (tabRect(i).contains(e->position().toPoint())) {
            setSelected(i);
            Q_EMIT tapped(i);
            return;
        }
}

void KitTabBar::wheelEvent(QWheelEvent* e) {
    const int most = std::max(0, contentWidth() - width());
    // With nothing to scroll the event goes to the base class, which leaves it to the widgets
    // around the bar.
    if (most == 0) {
        QWidget::wheelEvent(e);
        return;
    }
    const QPoint delta = e->angleDelta();
    // The stronger axis wins, so both a wheel and a sideways swipe work. One usual notch of 120
    // moves 60 pixels, and turning the wheel down moves toward the end.
    const int steps = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
    scrollBy(-steps / 2);
    e->accept();
}

void KitTabBar::keyPressEvent(QKeyEvent* e) {
    const bool rtl = isRtl(this);
    int step = 0;
    if (e->key() == Qt::Key_Right) step = rtl ? -1 : 1;
    if (e->key() == Qt::Key_Left) step = rtl ? 1 : -1;
    const int next = selected_ + step;
    // The selection doesn't wrap: an arrow key at either end is passed on like an unrelated key.
    if (step == 0 || next < 0 || next >= labels_.size()) {
        QWidget::keyPressEvent(e);
        return;
    }
    setSelected(next);
    Q_EMIT tapped(next);
}

}  // namespace norvex
