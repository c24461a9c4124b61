/*
 * Shows a card whose header button opens and closes a body widget below it. A click on the header
 * goes to the card's setExpanded(), which tells the header its new state and moves `openness_`
 * between 0 and 1, at once or by animation. Both the card's height and the visible part of the
 * body are computed from that one number, so each change calls updateGeometry() and then place().
 * The header measures its texts with the same helpers for its height and for painting, and the two
 * must stay in step.
 */
#include "core/ui/kit/expandable_card.h"

#include "core/ui/contrast.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QTextLayout>
#include <QVariantAnimation>

namespace norvex {

namespace {
constexpr int kHeaderHeight = 64;
constexpr int kHeaderHeightWithSubtitle = 72;
// Room the chevron and the side margins take from the texts' width.
constexpr double kTextInset = 68;
// Above and below texts that wrap, and between the title and the subtitle.
constexpr double kTextPad = 12;
constexpr double kTextGap = 4;

TextStyle titleStyle(const Theme& t) {
    return t.text.titleMedium.withWeight(600);
}

// How many lines `text` takes wrapped at `width` in `font`.
int lineCount(const QString& text, const QFont& font, double width) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width has to be set before the next createLine(), which starts where this line ends.
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(1, lines);
}

double wrappedHeight(const QString& text, const QFont& font, double width) {
    return lineCount(text, font, width) * naturalLineHeight(text, font);
}
}  // namespace

ExpandableCardHeader::ExpandableCardHeader(const QString& title, const QString& subtitle, QWidget* parent)
    : QAbstractButton(parent), subtitle_(subtitle) {
    setAccessibleRole(this, QAccessible::Button);  // before naming, which makes the interface
    setAccessibleExpanded(this, false);
    setText(title);
    setAccessibleName(title);
    setAccessibleDescription(subtitle);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Makes Qt repaint the header when the pointer enters or leaves, which the hover tint in
    // paintEvent() relies on.
    setAttribute(Qt::WA_Hover);
}

QSize ExpandableCardHeader::sizeHint() const {
    return QSize(240, fixedHeight());
}

// The height with one line for each text. A title of 24 and a subtitle of 20 need 24 + 4 + 20 + 24
// = 72, just the standard row; at 36 and 30 they need 94, and the row grows to that.
int ExpandableCardHeader::fixedHeight() const {
    const int row = subtitle_.isEmpty() ? kHeaderHeight : kHeaderHeightWithSubtitle;
    // The row is sized for the standard texts; larger ones (the elderly look) get the room their
    // lines need.
    const Theme& t = ThemeScope::of(this);
    double lines = naturalLineHeight(text(), t.font(titleStyle(t)));
    if (!subtitle_.isEmpty()) lines += kTextGap + naturalLineHeight(subtitle_, t.font(t.text.bodyMedium));
    return std::max(row, int(std::ceil(lines + 2 * kTextPad)));
}

bool ExpandableCardHeader::wraps(double textWidth) const {
    // One line each fits the fixed row.
    const Theme& t = ThemeScope::of(this);
    return lineCount(text(), t.font(titleStyle(t)), textWidth) > 1 ||
           (!subtitle_.isEmpty() && lineCount(subtitle_, t.font(t.text.bodyMedium), textWidth) > 1);
}

// At width 320 the texts get 252. If the title of 24 a line takes two lines there and the subtitle
// of 20 takes one, the height is 48 + 4 + 20 + 24 = 96. The result is never below fixedHeight().
int ExpandableCardHeader::heightForWidth(int width) const {
    const double textWidth = width - kTextInset;
    // A width with no room for text, as may come before the first layout, cannot be measured
    // against.
    if (textWidth <= 0) return fixedHeight();
    if (!wraps(textWidth)) return fixedHeight();
    const Theme& t = ThemeScope::of(this);
    const QFont titleFont = t.font(titleStyle(t));
    const QFont subtitleFont = t.font(t.text.bodyMedium);
    double h = wrappedHeight(text(), titleFont, textWidth);
    if (!subtitle_.isEmpty()) h += kTextGap + wrappedHeight(subtitle_, subtitleFont, textWidth);
    return std::max(fixedHeight(), int(std::ceil(h + 2 * kTextPad)));
}

// Only shows the state in the chevron and to assistive tools; opening the body is the card's work,
// and it calls this.
void ExpandableCardHeader::setExpanded(bool on) {
    expanded_ = on;
    setAccessibleExpanded(this, on);
    update();
}

void ExpandableCardHeader::keyPressEvent(QKeyEvent* e) {
    // Space is left to QAbstractButton, which shows the button pressed on key down and clicks on
    // release; the other activation keys click at once.
    if (isActivationKey(e) && e->key() != Qt::Key_Space) {
        click();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void ExpandableCardHeader::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const bool rtl = isRtl(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.38);
    if (underMouse() || isDown() || hasFocus()) {
        // Inside the card's rounded corners.
        const double r = std::max(0.0, t.card.radius.value_or(look.radius) - 1);
        p.setPen(Qt::NoPen);
        // Pressed wins over focused, and focused over hovered, so the tint shows the strongest
        // state alone.
        p.setBrush(withOpacity(look.ink, isDown() ? 0.1 : hasFocus() ? 0.07 : 0.04));
        p.drawRoundedRect(QRectF(rect()), r, r);
    }
    // The chevron on the end side, pointing down when closed and up when open.
    const double cx = rtl ? 28 : width() - 28;
    const double cy = height() / 2.0;
    // Flips the chevron. With `cy` at 32 its points lie at 29, 35 and 29 when closed, and at 35,
    // 29 and 35 when open.
    const double d = expanded_ ? -1 : 1;
    QPainterPath chevron;
    chevron.moveTo(cx - 6, cy - 3 * d);
    chevron.lineTo(cx, cy + 3 * d);
    chevron.lineTo(cx + 6, cy - 3 * d);
    p.setPen(QPen(look.muted, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chevron);
    // 16 on the start side and 52 on the chevron's side add up to kTextInset. If they differed,
    // heightForWidth() could reserve one line where the painting wraps to two.
    const QRectF text = QRectF(rect()).adjusted(rtl ? 52 : 16, 0, rtl ? -16 : -52, 0);
    const TextStyle title = titleStyle(t);
    if (wraps(text.width())) {
        // Texts too long for one line each wrap, the title above the subtitle.
        const QRectF box = text.adjusted(0, kTextPad, 0, -kTextPad);
        const double titleHeight = wrappedHeight(this->text(), t.font(title), box.width());
        drawKitText(p, box, this->text(), t.font(title), look.ink, rtl, Qt::AlignTop | Qt::AlignLeading, true);
        if (!subtitle_.isEmpty())
            drawKitText(p, box.adjusted(0, titleHeight + kTextGap, 0, 0), subtitle_, t.font(t.text.bodyMedium),
                        look.muted, rtl, Qt::AlignTop | Qt::AlignLeading, true);
        return;
    }
    if (subtitle_.isEmpty()) {
        drawKitText(p, text, this->text(), t.font(title), look.ink, rtl);
        return;
    }
    // One line each, the pair centred in the row, each line whole whatever the texts' size.
    const QFont titleFont = t.font(title);
    const QFont subtitleFont = t.font(t.text.bodyMedium);
    const double titleHeight = naturalLineHeight(this->text(), titleFont);
    const double subtitleHeight = naturalLineHeight(subtitle_, subtitleFont);
    // In a row of 72 with lines of 24 and 20, the pair is 48 high and starts at 12.
    const double top = (height() - (titleHeight + kTextGap + subtitleHeight)) / 2.0;
    drawKitText(p, QRectF(text.left(), top, text.width(), titleHeight), this->text(), titleFont, look.ink, rtl,
                Qt::AlignVCenter | Qt::AlignLeading);
    drawKitText(p, QRectF(text.left(), top + titleHeight + kTextGap, text.width(), subtitleHeight), subtitle_,
                subtitleFont, look.muted, rtl, Qt::AlignVCenter | Qt::AlignLeading);
}

// Takes the body as its child and starts at the end state, so a card created open appears open
// without animating.
ExpandableCard::ExpandableCard(const QString& title, const QString& subtitle, QWidget* body, bool expanded,
                               QWidget* parent)
    : QWidget(parent), body_(body), expanded_(expanded), openness_(expanded ? 1 : 0) {
    header_ = new ExpandableCardHeader(title, subtitle, this);
    header_->setExpanded(expanded);
    body_->setParent(this);
    body_->setVisible(expanded);
    // Layouts keep the card at its hinted height, so its height follows `openness_` through the
    // hints.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(header_, &QAbstractButton::clicked, this, [this] { setExpanded(!expanded_); });
}

// Does nothing and emits nothing when the state is already `on`.
void ExpandableCard::setExpanded(bool on) {
    if (on == expanded_) return;
    expanded_ = on;
    header_->setExpanded(on);
    // Opening shows the body before anything moves, so it can be seen while it unfolds; closing by
    // animation hides it only at the end.
    if (on) body_->show();
    const double target = on ? 1 : 0;
    // With reduced motion, or while the card is not on screen, it jumps straight to the end state.
    if (reduceMotion(this) || !isVisible()) {
        openness_ = target;
        body_->setVisible(on);
        updateGeometry();
        place();
    } else {
        if (!animation_) {
            animation_ = new QVariantAnimation(this);
            animation_->setDuration(200);
            animation_->setEasingCurve(QEasingCurve::InOutCubic);
            // The new hint is announced before the children are placed, so the surrounding layout
            // makes room as the card moves.
            connect(animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
                openness_ = v.toDouble();
                updateGeometry();
                place();
            });
            connect(animation_, &QVariantAnimation::finished, this, [this] {
                // Connected once and used for both directions, so it reads `expanded_` as it is at
                // the end, not the `on` of the call that created the animation.
                body_->setVisible(expanded_);
                updateGeometry();
                place();
            });
        }
        animation_->stop();
        // Starts from wherever the card is now. A click at 0.4 while opening runs from 0.4 back to
        // 0 without a jump.
        animation_->setStartValue(openness_);
        animation_->setEndValue(target);
        animation_->start();
    }
    // Hidden content keeps no focus.
    if (!on && body_->isAncestorOf(focusWidget())) header_->setFocus(Qt::OtherFocusReason);
    // Sent as soon as the state changes; an animated card is still moving at this point.
    Q_EMIT expandedChanged(on);
}

QSize ExpandableCard::sizeHint() const {
    const int w = std::max(header_->sizeHint().width(), body_->sizeHint().width());
    if (width() > 0) return QSize(w, heightForWidth(width()));
    return QSize(w, header_->sizeHint().height() + int(std::lround(openness_ * (body_->sizeHint().height() + 1))) + 2);
}

// The 2 is the border above and below, and the 1 is the separator line that comes with the body.
// With a header of 64 and a body of 100, the card is 66 closed, 64 + 51 + 2 = 117 at one half, and
// 167 open.
int ExpandableCard::heightForWidth(int width) const {
    const int headerHeight = header_->heightForWidth(width - 2);
    const int bodyHeight = body_->hasHeightForWidth() ? body_->heightForWidth(width - 2) : body_->sizeHint().height();
    return headerHeight + int(std::lround(openness_ * (bodyHeight + 1))) + 2;
}

void ExpandableCard::resizeEvent(QResizeEvent* e) {
    // The hints follow the width (the header and the body wrap); layouts keep the hints they read
    // at an earlier width until told, and a scroll area would keep the room an early, narrow pass
    // asked for.
    if (e->size().width() != e->oldSize().width()) updateGeometry();
    place();
}

// Has to follow the same sums as heightForWidth(), or the body would overlap the border or leave a
// gap.
void ExpandableCard::place() {
    const int headerHeight = header_->heightForWidth(width() - 2);
    header_->setGeometry(1, 1, width() - 2, headerHeight);
    const int bodyHeight = body_->hasHeightForWidth() ? body_->heightForWidth(width() - 2) : body_->sizeHint().height();
    // The body gets its full height from the start, so its content does not reflow while the card
    // moves. The row between header and body, here `headerHeight` + 1, stays free for the
    // separator.
    body_->setGeometry(1, headerHeight + 2, width() - 2, bodyHeight);
    // The body is revealed from the top; what is not yet open is clipped away.
    const int shown = int(std::lround(openness_ * (bodyHeight + 1)));
    // One less than `shown`, because its first pixel belongs to the separator: at one half, a body
    // of 100 shows its top 50 pixels.
    body_->setMask(QRegion(0, 0, width(), std::max(0, shown - 1)));
    // Fully open there is nothing left to cut, so the body goes back to being unmasked.
    if (openness_ >= 1) body_->clearMask();
    update();
}

void ExpandableCard::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const double r = t.card.radius.value_or(look.radius);
    const Side edge = t.card.edge.value_or(Side{look.border, 1});
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setBrush(t.card.colour.value_or(look.paper));
    p.setPen(QPen(edge.colour, edge.width));
    p.drawRoundedRect(box, r, r);
    if (openness_ > 0) {
        // The middle of the free pixel row under the header, so the 1 pixel line is crisp; it
        // fades in and out with `openness_`.
        const double y = header_->geometry().bottom() + 1.5;
        p.setPen(QPen(withOpacity(look.border, openness_), 1));
        p.drawLine(QPointF(box.left() + 16, y), QPointF(box.right() - 16, y));
    }
}

}  // namespace norvex
