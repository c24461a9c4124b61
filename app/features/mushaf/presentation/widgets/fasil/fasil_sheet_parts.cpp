/*
 * Paints and drives the two clickable pieces that the bookmark sheets are assembled from. Both
 * build on QAbstractButton, so the mouse, the activation keys and accessibility tools all end in
 * the one clicked() signal that the sheets connect to. Nothing themed is stored: each paint looks
 * up the theme again, so a repaint is enough after a mode switch. Sizes, in contrast, are fixed
 * numbers shared between the size hints and the painting, and must be changed in both.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet_parts.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/norvex_tokens.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPainter>

#include <cmath>

namespace norvex {

namespace {

constexpr int kSheetRowHeight = 56;

// Measuring and painting both take the style from here, so the width asked for matches the text
// drawn.
TextStyle rowText(const Theme& t) {
    return t.text.bodyLarge;
}

}  // namespace

FasilSheetRow::FasilSheetRow(const QString& icon, const QString& text, Colour iconColour, Colour textColour,
                             QWidget* parent)
    : QAbstractButton(parent), icon_(icon), iconColour_(std::move(iconColour)), textColour_(std::move(textColour)) {
    setAccessibleRole(this, QAccessible::Button);  // before naming, which makes the interface
    setText(text);
    setAccessibleName(text);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize FasilSheetRow::sizeHint() const {
    const Theme& t = ThemeScope::of(this);
    const double w = QFontMetricsF(t.font(rowText(t))).horizontalAdvance(text());
    // Margin 16, icon 24, gap 16, text, margin 16: the text plus 72. A text 100.3 wide is rounded
    // up to 101 and asks for 173; paintEvent takes the same 72 off again, so the text fits without
    // eliding.
    return {int(std::ceil(w)) + 16 + 24 + 16 + 16, kSheetRowHeight};
}

QSize FasilSheetRow::minimumSizeHint() const {
    // At this least width of 104 the text box is still 32 wide (104 - 72), and longer names are
    // elided.
    return {16 + 24 + 16 + 48, kSheetRowHeight};
}

void FasilSheetRow::keyPressEvent(QKeyEvent* e) {
    // The key is consumed here; passing it on as well could let the base class act on it a second
    // time.
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void FasilSheetRow::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const bool rtl = isRtl(this);
    const QColor ink = tokenInk(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus() || isDown()) p.fillRect(rect(), withOpacity(ink, isDown() ? 0.12 : 0.06));
    // The sides are mirrored by hand, since painting does not follow the layout direction. In a
    // row 300 wide the icon starts at 16, or at 260 from right to left, and the text box starts at
    // 56 or at 16.
    const QRectF icon(rtl ? width() - 16 - 24 : 16, height() / 2.0 - 12, 24, 24);
    paintIcon(p, icon, icon_, iconColour_ ? iconColour_(t) : look.muted);
    const QRectF textBox = rtl ? QRectF(16, 0, width() - 16 - 24 - 16 - 16, height())
                               : QRectF(16 + 24 + 16, 0, width() - 16 - 24 - 16 - 16, height());
    // Bookmark names are the user's own text: drawn as plain text, elided, never as markup.
    drawKitText(p, textBox, text(), t.font(rowText(t)), textColour_ ? textColour_(t) : ink, rtl);
}

// Whether the swatch is current is settled here for its lifetime; the style editor shows a new
// choice by building new swatches.
FasilSwatch::FasilSwatch(quint32 colour, bool current, int cell, const QString& name, QWidget* parent)
    : QAbstractButton(parent), colour_(colour), current_(current), cell_(cell) {
    setFixedSize(cell, cell);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    setAccessibleRole(this, QAccessible::Button);
    setAccessibleName(name);
    setAccessibleSelected(this, current);
    setToolTip(name);
}

void FasilSwatch::keyPressEvent(QKeyEvent* e) {
    if (isActivationKey(e)) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void FasilSwatch::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const QColor ink = tokenInk(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (underMouse() || hasFocus() || isDown()) {
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(ink, isDown() ? 0.12 : 0.06));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // A cell of 48 gives a circle 29.76 across and one of 56 gives 34.72; the rest of the cell
    // still takes the tap.
    const double d = 0.62 * cell_;
    const double ring = ringWidth();
    const QRectF circle(width() / 2.0 - d / 2, height() / 2.0 - d / 2, d, d);
    p.setBrush(QColor::fromRgba(colour_));
    p.setPen(QPen(current_ ? ink : QColor::fromRgba(0x33000000), ring));
    // A pen is centred on its path, so the path is drawn in by half the ring. The outer edge then
    // stays at the same diameter for the 2.5 and the 1 wide ring.
    p.drawEllipse(circle.adjusted(ring / 2, ring / 2, -ring / 2, -ring / 2));
}

}  // namespace norvex
