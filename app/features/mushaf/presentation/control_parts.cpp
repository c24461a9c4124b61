/*
 * Paints the small controls of the reader's bars from the colour tokens of the theme in force at
 * each widget: an icon cell with a label, a text that may be tapped, a toggle button and the bar's
 * background. Tokens are looked up again at each paint, and a colour that is not valid falls back
 * to the widget's palette. Size hints and painting share the same paddings and fonts, so a change
 * to one side needs the same change to the other. Setters update the accessible name or state
 * together with the look.
 */
#include "features/mushaf/presentation/control_parts.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/norvex_tokens.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace norvex {

const ModeTokens& tokensAt(const QWidget* widget) {
    // Static because a reference is returned: it must outlive the call when the theme carries no
    // tokens.
    static const ModeTokens stock{};
    const Theme& theme = ThemeScope::of(widget);
    return theme.tokens ? theme.tokens->tokens : stock;
}

bool elderlyAt(const QWidget* widget) {
    const Theme& theme = ThemeScope::of(widget);
    return theme.tokens && theme.tokens->elderly;
}

namespace {
constexpr int kCellPad = 6;
constexpr int kCellGap = 4;

QColor orText(const QColor& colour, const QWidget* widget) {
    return colour.isValid() ? colour : widget->palette().color(QPalette::WindowText);
}
}  // namespace

// ----- ControlCell -------------------------------------------------------------------------

ControlCell::ControlCell(const QString& icon, const QString& label, QWidget* parent)
    : QAbstractButton(parent), icon_(icon) {
    setAccessibleRole(this, QAccessible::Button);
    setCursor(Qt::PointingHandCursor);
    // Focus comes by Tab and not by click, so a mouse press leaves no focus tint behind.
    setFocusPolicy(Qt::TabFocus);
    setLabel(label);
}

void ControlCell::setLabel(const QString& label) {
    // The constructor also comes through here; an unchanged label skips the relayout and repaint.
    if (label == text()) return;
    setText(label);
    setAccessibleName(label);
    updateGeometry();
    update();
}

QSize ControlCell::sizeHint() const {
    const QFontMetrics metrics(font());
    // Estimates the lines from the unwrapped width: a label 130 wide counts as two lines and one
    // 100 wide as one. The comparison adds 0 or 1, so the result never passes the two lines that
    // paintEvent draws.
    const int label = std::min(2, 1 + int(metrics.horizontalAdvance(text()) > 110)) * metrics.height();
    // The width stops at 120, so a longer label wraps instead of widening the bar: 100 of text
    // asks for 112, 130 asks for 120.
    return {std::min(120, metrics.horizontalAdvance(text()) + 2 * kCellPad),
            int(kIconSize) + kCellGap + label + 2 * kCellPad};
}

void ControlCell::paintEvent(QPaintEvent*) {
    const ModeTokens& tokens = tokensAt(this);
    // role_ is a pointer to a member of ModeTokens, so the cell stores which colour it uses and
    // not the colour itself, and follows a change of theme.
    const QColor colour = orText(tokens.*role_, this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (isDown() || underMouse() || hasFocus()) {
        QColor hover = colour;
        // Pressed wins over hovered or focused, with twice the tint.
        hover.setAlphaF(isDown() ? 0.14 : 0.07);
        p.setPen(Qt::NoPen);
        p.setBrush(hover);
        p.drawRoundedRect(QRectF(rect()).adjusted(2, 2, -2, -2), 10, 10);
    }
    const QRectF iconBox((width() - kIconSize) / 2.0, kCellPad, kIconSize, kIconSize);
    paintIcon(p, iconBox, icon_, colour);
    const QFont f = font();
    // Starts kCellGap under the icon, the same stacking that sizeHint adds up.
    const QRectF textBox(kCellPad / 2.0, iconBox.bottom() + kCellGap, width() - kCellPad,
                         height() - iconBox.bottom() - kCellGap - kCellPad / 2.0);
    // Two lines at most: the second is elided when the label runs longer.
    const QFontMetricsF metrics(f);
    // The layout only finds where the lines break; the drawing is done below, line by line,
    // through drawKitText.
    QTextLayout layout(text(), f);
    QTextOption option(Qt::AlignHCenter);
    option.setTextDirection(layoutDirection());
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    for (int i = 0; i < 2; ++i) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The width must be set before the line's start and length are read, since it decides
        // where the line breaks.
        line.setLineWidth(textBox.width());
        lines.append(text().mid(line.textStart(), line.textLength()).trimmed());
        // The second line is elided from all the text that remains, not from its wrapped piece,
        // which would fit and show no ellipsis.
        if (i == 1 && line.textStart() + line.textLength() < text().size())
            lines.last() = metrics.elidedText(text().mid(line.textStart()), Qt::ElideRight, textBox.width());
    }
    layout.endLayout();
    p.setFont(f);
    p.setPen(colour);
    for (int i = 0; i < lines.size(); ++i) {
        const QRectF lineBox(textBox.left(), textBox.top() + i * metrics.height(), textBox.width(), metrics.height());
        drawKitText(p, lineBox, lines[i], f, colour, isRtl(this), Qt::AlignCenter);
    }
}

// ----- TapText -----------------------------------------------------------------------------

TapText::TapText(QWidget* parent) : QWidget(parent) {
    // sizeHint and paintEvent both measure with this copy, so the asked size and the drawn text
    // agree.
    font_ = font();
}

// An empty onTap turns the widget into static text: no focus, no hand cursor, and the input
// handlers do nothing with it.
void TapText::set(const QString& text, const QString& spoken, std::function<void()> onTap) {
    const bool button = bool(onTap);
    onTap_ = std::move(onTap);
    setAccessibleRole(this, button ? QAccessible::Button : QAccessible::StaticText);
    setAccessibleName(spoken);
    setFocusPolicy(button ? Qt::TabFocus : Qt::NoFocus);
    setCursor(button ? Qt::PointingHandCursor : Qt::ArrowCursor);
    // Comes after the handler, role and spoken name are stored, so a call with the same text still
    // replaces those and only spares the layout and repaint.
    if (text == text_) return;
    text_ = text;
    updateGeometry();
    update();
}

QSize TapText::sizeHint() const {
    const QFontMetrics metrics(font_);
    return {metrics.horizontalAdvance(text_) + 14, std::max(32, metrics.height() + 6)};
}

QSize TapText::minimumSizeHint() const {
    const QSize hint = sizeHint();
    // Lets a tight layout squeeze the text to about six tenths of its hint, in step with the
    // smallest font paintEvent uses: a hint of 100 gives 64.
    return {std::min(hint.width(), int(hint.width() * 0.6) + 4), hint.height()};
}

void TapText::paintEvent(QPaintEvent*) {
    if (text_.isEmpty()) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QFont f = font_;
    const double natural = QFontMetricsF(f).horizontalAdvance(text_);
    // The 8 is the margin of 4 on each side that the drawing rectangle below also leaves.
    const double room = width() - 8;
    // Shrinks in proportion, but not below 0.6 of the size: at 10 points, text 125 wide in a room
    // of 100 is drawn at 8 points, and text 200 wide at 6, not 5. A font set in pixels reports a
    // point size of -1 and is left as it is.
    if (natural > room && natural > 0 && f.pointSizeF() > 0)
        f.setPointSizeF(std::max(f.pointSizeF() * 0.6, f.pointSizeF() * room / natural));
    const QColor ink = orText(tokensAt(this).ink, this);
    // The text reads in the language's direction where asked, while its place in the box keeps
    // the bar's side.
    const bool barRtl = isRtl(this), textRtl = readsInLanguage_ ? isArabic(this) : barRtl;
    // Leading and trailing depend on the reading direction, so they are swapped when text and bar
    // differ: leading text in a left-to-right bar becomes trailing once it reads right to left,
    // and so stays on the left. Centred text needs no swap.
    Qt::Alignment side = align_ & Qt::AlignHorizontal_Mask;
    if (!(side & Qt::AlignHCenter) && barRtl != textRtl)
        side = (side & Qt::AlignTrailing) ? Qt::AlignLeading : Qt::AlignTrailing;
    drawKitText(p, QRectF(rect()).adjusted(4, 0, -4, 0), text_, f, ink, textRtl,
                side | (align_ & ~Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
}

void TapText::mouseReleaseEvent(QMouseEvent* event) {
    // A release outside the box cancels the tap.
    if (event->button() == Qt::LeftButton && onTap_ && rect().contains(event->position().toPoint())) onTap_();
}

void TapText::keyPressEvent(QKeyEvent* event) {
    if (onTap_ && isActivationKey(event)) {
        onTap_();
        return;
    }
    // Other keys go to the base class, which ignores them so that the parent can handle them.
    QWidget::keyPressEvent(event);
}

// ----- toggles and surfaces ------------------------------------------------------------------

KitIconButton* tonalToggle(const QString& icon, const QString& label, QWidget* parent) {
    auto* button = new KitIconButton(icon, label, parent);
    button->setTonal(true);
    return button;
}

void setToggleShown(KitIconButton* button, bool on) {
    // The colour is read from the tokens at this call, not at paint time, so a change of theme
    // needs another call. Off passes no colour at all.
    button->setColour(on ? std::optional<QColor>(tokensAt(button).control) : std::nullopt);
    setAccessibleChecked(button, on);
}

void BarSurface::paintEvent(QPaintEvent*) {
    const ModeTokens& tokens = tokensAt(this);
    QPainter p(this);
    p.fillRect(rect(), tokens.paper.isValid() ? tokens.paper : palette().color(QPalette::Window));
    p.setPen(QPen(tokens.border.isValid() ? tokens.border : palette().color(QPalette::Mid), 1));
    // The last pixel row is height() - 1; a line at height() would fall outside the widget.
    // Edge::all means top and bottom, with no lines at the sides.
    if (edge_ == Edge::bottom || edge_ == Edge::all) p.drawLine(0, height() - 1, width(), height() - 1);
    if (edge_ == Edge::top || edge_ == Edge::all) p.drawLine(0, 0, width(), 0);
}

}  // namespace norvex
