/*
 * Paints the kit's label button and icon button and handles their keys and focus. Both look up the
 * theme in force whenever they paint, so a newly installed theme needs only a repaint. The focus
 * handlers note whether the keyboard gave the focus, and paintEvent reads that note to decide on
 * the focus mark. Return and Enter click from keyPressEvent, while Space goes on to
 * QAbstractButton, which clicks on release.
 */
#include "core/ui/kit/kit_button.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

namespace norvex {

namespace {

// Danger borrows the filled style for its shape and label; paintEvent then replaces the colours
// with the scheme's error pair.
const ButtonStyle& styleOf(const Theme& t, ButtonKind kind) {
    switch (kind) {
        case ButtonKind::filled:
        case ButtonKind::danger:
            return t.filledButton;
        case ButtonKind::outlined:
            return t.outlinedButton;
        case ButtonKind::text:
            break;
    }
    return t.textButton;
}

TextStyle labelOf(const Theme& t, const ButtonStyle& s) {
    return s.label.value_or(t.text.labelLarge);
}

}  // namespace

// OtherFocusReason is what a plain setFocus() passes, so focus moved by code counts as well. Focus
// that comes back from a closed popup does not.
bool keyboardFocusReason(Qt::FocusReason r) {
    return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason || r == Qt::ShortcutFocusReason ||
           r == Qt::OtherFocusReason;
}

bool isActivationKey(const QKeyEvent* e) {
    // The keypad's Enter carries KeypadModifier, so that bit is dropped before testing for
    // modifiers. Shift+Enter or Ctrl+Space is still refused.
    const auto mods = e->modifiers() & ~Qt::KeypadModifier;
    if (mods != Qt::NoModifier) return false;
    return e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space;
}

KitButton::KitButton(ButtonKind kind, const QString& text, QWidget* parent) : QAbstractButton(parent), kind_(kind) {
    setText(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

namespace {
// Shared by sizeHint and paintEvent, so the room asked for and the room used by the icon stay
// equal.
constexpr double kIconSize = 18;
constexpr double kIconGap = 8;
}  // namespace

void KitButton::setIconName(const QString& icon) {
    icon_ = icon;
    // The icon adds to sizeHint, so the layout has to ask again; a repaint alone would keep the
    // old width.
    updateGeometry();
    update();
}

QSize KitButton::sizeHint() const {
    const Theme& t = ThemeScope::of(this);
    const ButtonStyle& s = styleOf(t, kind_);
    const QSizeF min = s.minimumSize.value_or(QSizeF(48, 48));
    // A label 60 wide asks for 60 + 40 = 100, or 126 with an icon (18 + 8 more). The style's
    // minimum width, 48 if unset, wins over anything narrower.
    const double w = QFontMetricsF(t.font(labelOf(t, s))).horizontalAdvance(text()) + 40 +
                     (icon_.isEmpty() ? 0 : kIconSize + kIconGap);
    return QSize(int(std::ceil(std::max(min.width(), w))), int(std::ceil(min.height())));
}

void KitButton::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const ButtonStyle& s = styleOf(t, kind_);
    // Text and outlined buttons keep this transparent fill; only filled and danger replace it.
    QColor bg = Qt::transparent;
    QColor fg = s.foreground.value_or(t.scheme.primary);
    if (kind_ == ButtonKind::filled) bg = s.background.value_or(t.scheme.primary);
    if (kind_ == ButtonKind::filled) fg = s.foreground.value_or(t.scheme.onPrimary);
    if (kind_ == ButtonKind::danger) {
        bg = t.scheme.error;
        fg = t.scheme.onError;
    }
    if (!isEnabled()) {
        fg = withOpacity(t.scheme.onSurface, 0.38);
        // The alpha test keeps buttons without a fill transparent when disabled, instead of giving
        // them a grey body.
        if (bg.alpha()) bg = withOpacity(t.scheme.onSurface, 0.12);
    }
    const double radius = s.radius.value_or(12);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the focus ring: its 2 wide pen runs 1 outside the box, so it
    // reaches 2 beyond it, exactly the side margin.
    const QRectF box = QRectF(rect()).adjusted(2, 4, -2, -4);
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawRoundedRect(box, radius, radius);
    if (isEnabled() && (isDown() || underMouse())) {
        // A wash of the label's own colour over the fill, stronger while pressed than while
        // hovered.
        p.setBrush(withOpacity(fg, isDown() ? 0.14 : 0.08));
        p.drawRoundedRect(box, radius, radius);
    }
    if (kind_ == ButtonKind::outlined && s.edge) {
        p.setPen(QPen(isEnabled() ? s.edge->colour : fg, s.edge->width));
        p.setBrush(Qt::NoBrush);
        // A pen straddles its path, so half a unit inward keeps a 1 wide edge inside the box.
        p.drawRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    }
    if (hasFocus() && keyboardFocus_) {
        p.setPen(QPen(withOpacity(t.scheme.onSurface, 0.6), 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box.adjusted(-1, -1, 1, 1), radius + 1, radius + 1);
    }
    const QFont font = t.font(labelOf(t, s).withWeight(600));
    if (icon_.isEmpty()) {
        drawKitText(p, box, text(), font, fg, isRtl(this), Qt::AlignCenter);
        return;
    }
    // Icon and label centred as one group, the icon on the start side.
    const bool rtl = isRtl(this);
    // The text gives way first: 24 of padding, the icon and the gap are set aside, so a box 156
    // wide leaves it at most 106.
    const double textWidth =
        std::min(QFontMetricsF(font).horizontalAdvance(text()), box.width() - 24 - kIconSize - kIconGap);
    const double group = kIconSize + kIconGap + textWidth;
    // With a box from 2 to 158 and text 60 wide, the group is 86 and starts at 37. Left to right
    // the icon sits at 37 and the label at 63; right to left the label sits at 37 and the icon at
    // 105.
    const double left = box.center().x() - group / 2;
    const QRectF icon(rtl ? left + group - kIconSize : left, box.center().y() - kIconSize / 2, kIconSize, kIconSize);
    // The extra 1 is slack, so rounding does not elide a label that just fits.
    const QRectF label(rtl ? left : left + kIconSize + kIconGap, box.top(), textWidth + 1, box.height());
    paintIcon(p, icon, icon_, fg);
    drawKitText(p, label, text(), font, fg, rtl, Qt::AlignVCenter | Qt::AlignLeading);
}

void KitButton::keyPressEvent(QKeyEvent* e) {
    // Space is left to the base class so the button shows as pressed until the key is released.
    if (isActivationKey(e) && e->key() != Qt::Key_Space) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void KitButton::focusInEvent(QFocusEvent* e) {
    // The reason is known only during this event, so it is kept for later paints.
    keyboardFocus_ = keyboardFocusReason(e->reason());
    QAbstractButton::focusInEvent(e);
}

void KitButton::focusOutEvent(QFocusEvent* e) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(e);
}

KitIconButton::KitIconButton(const QString& icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    // The label is not set as text(), since only the icon is painted; the name and tooltip carry
    // it.
    setAccessibleName(label);
    setToolTip(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setFixedSize(48, 48);
}

void KitIconButton::setIcon(const QString& icon) {
    icon_ = icon;
    update();
}

// An empty value hands the colour back to the tonal or theme choice in foreground().
void KitIconButton::setColour(std::optional<QColor> colour) {
    colour_ = colour;
    update();
}

void KitIconButton::setTonal(bool tonal) {
    tonal_ = tonal;
    update();
}

QColor KitIconButton::foreground() const {
    const Theme& t = ThemeScope::of(this);
    // Order of choice: the colour set on this button, then the tonal pair's colour if tonal, then
    // the theme's icon button colour, then onSurface. Disabling fades whichever was chosen.
    const QColor fg =
        colour_.value_or(tonal_ ? t.scheme.onSecondaryContainer : t.iconButton.foreground.value_or(t.scheme.onSurface));
    return isEnabled() ? fg : withOpacity(fg, 0.38);
}

void KitIconButton::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const QColor fg = foreground();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle = QRectF(rect()).adjusted(4, 4, -4, -4);
    if (tonal_) {
        p.setPen(Qt::NoPen);
        p.setBrush(isEnabled() ? t.scheme.secondaryContainer : withOpacity(t.scheme.onSurface, 0.12));
        p.drawEllipse(circle);
    }
    // Keyboard focus fills the disc as hover does, and also adds the thin ring below.
    if (isEnabled() && (isDown() || underMouse() || (hasFocus() && keyboardFocus_))) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(fg, isDown() ? 0.16 : 0.09));
        p.drawEllipse(circle);
    }
    if (hasFocus() && keyboardFocus_) {
        p.setPen(QPen(withOpacity(fg, 0.35), 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(circle);
    }
    const double s = t.iconButton.iconSize.value_or(24);
    const QRectF iconBox(QPointF(width() / 2.0 - s / 2, height() / 2.0 - s / 2), QSizeF(s, s));
    // Arrows and chevrons point the reading way: mirrored right to left. Media controls and
    // up/down arrows do not follow the reading direction (a play button points right in Arabic too).
    const bool sideways = (icon_.contains(QLatin1String("arrow")) || icon_.contains(QLatin1String("chevron"))) &&
                          !icon_.startsWith(QLatin1String("play_")) && !icon_.contains(QLatin1String("upward")) &&
                          !icon_.contains(QLatin1String("downward")) && !icon_.contains(QLatin1String("drop_"));
    if (isRtl(this) && sideways) {
        // Together these map x to width - x: in a 48 wide button a point at 12 lands at 36. They
        // come after the discs, so only the icon is mirrored.
        p.translate(width(), 0);
        p.scale(-1, 1);
    }
    paintIcon(p, iconBox, icon_, fg);
}

void KitIconButton::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e) && e->key() != Qt::Key_Space) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void KitIconButton::focusInEvent(QFocusEvent* e) {
    keyboardFocus_ = keyboardFocusReason(e->reason());
    QAbstractButton::focusInEvent(e);
}

void KitIconButton::focusOutEvent(QFocusEvent* e) {
    keyboardFocus_ = false;
    QAbstractButton::focusOutEvent(e);
}

}  // namespace norvex
