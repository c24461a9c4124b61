/*
 * Paints a button from one spec, laid out from both ends towards the middle: the leading icon
 * takes its place at the start, the trailing icon and label at the end, and the title gets what is
 * left. Data enters through setSpec, which the constructor uses too; it updates the accessible
 * name and state and asks for a repaint. Painting reads theme, direction and pointer state afresh
 * each time.
 */
#include "features/prayer/presentation/prayer_mark_row.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/ui_look.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

namespace norvex {

PrayerMarkRow::PrayerMarkRow(PrayerMarkRowSpec spec, QWidget* parent) : QAbstractButton(parent) {
    setAccessibleRole(this, QAccessible::Button);
    setSpec(std::move(spec));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setMinimumHeight(56);
}

void PrayerMarkRow::setSpec(PrayerMarkRowSpec spec) {
    spec_ = std::move(spec);
    setText(spec_.title);
    const QString name =
        spec_.trailingText.isEmpty() ? spec_.title : spec_.title + QStringLiteral(", ") + spec_.trailingText;
    // Assistive technology is told only of a real change, so setting the same mark again stays
    // silent.
    if (name != accessibleName()) {
        setAccessibleName(name);
        announceNameChange(this);
    }
    setAccessibleSelected(this, spec_.selected);
    update();
}

QSize PrayerMarkRow::sizeHint() const {
    // Follows the text scale but never drops below 56: a scale of 1.5 gives 84, a scale of 0.8
    // still 56.
    return {320, std::max(56, int(56 * textScaleOf(this)))};
}

void PrayerMarkRow::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        click();
        // Returning here keeps the base class from handling the same key a second time.
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void PrayerMarkRow::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(2, 2, -2, -2);
    if (spec_.selected) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(look.accent, 0.14));
        p.drawRoundedRect(box, 12, 12);
    }
    if (underMouse() || isDown() || hasFocus()) {
        p.setPen(Qt::NoPen);
        // One overlay at a time, the strongest state first: pressed, then focused, then hovered.
        // It is painted over the selection tint, so a selected row still shows them.
        p.setBrush(withOpacity(t.scheme.onSurface, isDown() ? 0.1 : hasFocus() ? 0.08 : 0.05));
        p.drawRoundedRect(box, 12, 12);
    }
    const double icon = 24;
    const double cy = height() / 2.0;
    // Logical boxes, mirrored for right to left.
    const auto place = [&](double start, double width) {
        QRectF r(start, 0, width, height());
        // In a row 320 wide, the box from 16 to 40 moves to 280 to 304, as far from the right edge
        // as it was from the left.
        if (rtl) r.moveLeft(this->width() - r.right());
        return r;
    };
    double start = 16;
    const QColor ink = spec_.selected ? look.accent : look.ink;
    if (!spec_.leadingIcon.isEmpty()) {
        const QRectF r = place(start, icon);
        paintIcon(p, QRectF(r.left(), cy - icon / 2, icon, icon), spec_.leadingIcon, ink);
        start += icon + 16;
    }
    double end = width() - 16;
    if (!spec_.trailingIcon.isEmpty() || !spec_.trailingText.isEmpty()) {
        const QColor tint = spec_.trailingTint == MarkTint::gold    ? tokenGoldText(t)
                            : spec_.trailingTint == MarkTint::muted ? tokenMuted(t)
                                                                    : tokenInk(t);
        if (!spec_.trailingIcon.isEmpty()) {
            end -= icon;
            const QRectF r = place(end, icon);
            paintIcon(p, QRectF(r.left(), cy - icon / 2, icon, icon), spec_.trailingIcon, tint);
            end -= 8;
        }
        if (!spec_.trailingText.isEmpty()) {
            const QFont font = t.font(t.text.bodyMedium);
            // The label gets at most half of the space still free, so a long one cannot push the
            // title out. In a row 320 wide with both icons, start is 56 and end 272, which caps
            // the label at 108 and leaves the title 96.
            const double w = std::min(QFontMetricsF(font).horizontalAdvance(spec_.trailingText) + 2, (end - start) / 2);
            end -= w;
            drawKitText(p, place(end, w), spec_.trailingText, font, tint, rtl, Qt::AlignVCenter | Qt::AlignTrailing);
            end -= 12;
        }
    }
    const QFont title = t.font(spec_.selected ? t.text.bodyLarge.withWeight(600) : t.text.bodyLarge);
    // In a very narrow row end can fall below start; the width is then held at zero.
    drawKitText(p, place(start, std::max(0.0, end - start)), spec_.title, title, ink, rtl);
}

}  // namespace norvex
