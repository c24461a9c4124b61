/*
 * Supplies the parts the plan views are put together from: text styles, labels, cards, tiles,
 * buttons and the scrolling page. Labels take a function of the theme instead of a fixed style.
 * The tappable parts share two helpers: paintPressTint draws the feedback for hover, press and
 * keyboard focus, and clickOnActivationKey turns a key into a click. Widgets made here go to the
 * Qt parent passed in, which then owns them.
 */
#include "features/khatma/presentation/khatma_pieces.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/paper_card.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/progress_indicators.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/khatma/presentation/prompt_parts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

// Also written out as 760 for the tab bar row and the completed plan's title, which line up with
// this column only while the numbers agree.
constexpr int kColumnWidth = 760;

}  // namespace

// Qt sets this attribute on the window when the keyboard moves the focus, so a button that got the
// focus from a mouse click alone shows no focus tint.
bool showsKeyboardFocus(const QWidget* widget) {
    return widget->hasFocus() && widget->window()->testAttribute(Qt::WA_KeyboardFocusChange);
}

void paintPressTint(QAbstractButton* button, QPainter& p) {
    if (!button->isEnabled() || !(button->underMouse() || button->isDown() || showsKeyboardFocus(button))) return;
    QColor tint = tokenInk(ThemeScope::of(button));
    tint.setAlphaF(button->isDown() ? 0.12 : 0.06);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(tint);
    p.drawRoundedRect(QRectF(button->rect()).adjusted(1, 1, -1, -1), 12, 12);
}

QColor khatmaAccent(const Theme& theme) {
    if (theme.tokens && theme.tokens->tokens.accent.isValid()) return theme.tokens->tokens.accent;
    return theme.scheme.primary;
}

TextStyle khatmaBody(const Theme& t) {
    return t.text.bodyLarge.withColour(tokenInk(t));
}

TextStyle khatmaMuted(const Theme& t) {
    return t.text.bodyMedium.withColour(tokenMuted(t));
}

// The direction is read once, from the parent or, without one, from the application, and the
// alignment is not updated later. Callers that want centred or justified text set it after this
// call.
KitLabel* khatmaText(const QString& text, std::function<TextStyle(const Theme&)> style, QWidget* parent) {
    auto* label = new KitLabel(text, std::move(style), parent);
    label->setWordWrap(true);
    // Inside a tappable card the label would take a button's text colour.
    label->setForegroundRole(QPalette::WindowText);
    // A title in the other script (a plan named on another device) still starts at the page's
    // start side: without the absolute flag the text's own direction would place it.
    const bool rtl = (parent ? parent->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    return label;
}

KitLabel* khatmaHeading(const QString& text, QWidget* parent) {
    auto* label = khatmaText(
        text, [](const Theme& t) { return t.text.titleMedium.withWeight(600).withColour(khatmaAccent(t)); }, parent);
    label->setHeading(true);
    return label;
}

KhatmaCard::KhatmaCard(QWidget* parent) : QWidget(parent), column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(16, 14, 16, 14);
    column_->setSpacing(8);
}

void KhatmaCard::paintEvent(QPaintEvent*) {
    paintPaperCard(this);
}

// The focus policy doubles as the record of tappable: paintEvent and clickOnActivationKey both
// check for NoFocus, so changing it later also turns the tint and the keys on or off. A tile that
// isn't tappable takes no mouse events for its children either, so a trailing control in it would
// get none.
KhatmaTile::KhatmaTile(const QString& icon, const QString& title, const QString& subtitle, bool tappable,
                       QWidget* parent)
    : QAbstractButton(parent) {
    // The labels inside take the ink of the text, not a button's text colour.
    setForegroundRole(QPalette::WindowText);
    setFocusPolicy(tappable ? Qt::StrongFocus : Qt::NoFocus);
    if (!tappable) setAttribute(Qt::WA_TransparentForMouseEvents);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(subtitle.isEmpty() ? title : title + u", "_s + subtitle);
    row_ = new QHBoxLayout(this);
    row_->setContentsMargins(12, 10, 12, 10);
    row_->setSpacing(14);
    if (!icon.isEmpty()) {
        auto* mark = new PromptIcon(icon, 24, this);
        setAccessibleHidden(mark);
        row_->addWidget(mark, 0, Qt::AlignVCenter);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = khatmaText(title, &khatmaBody, this);
    title_->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title_);
    if (!subtitle.isEmpty()) {
        subtitle_ = khatmaText(subtitle, &khatmaMuted, this);
        subtitle_->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(subtitle_);
    }
    row_->addLayout(texts, 1);
}

// Appends to the row on each call and removes nothing. Unlike the labels, the widget keeps its
// mouse events, so a switch placed here can be pressed apart from the tile.
void KhatmaTile::setTrailing(QWidget* widget) {
    widget->setParent(this);
    row_->addWidget(widget, 0, Qt::AlignVCenter);
}

void KhatmaTile::setSubtitleJustified(bool on) {
    if (subtitle_) subtitle_->setAlignment(on ? Qt::AlignJustify : Qt::AlignLeading);
}

void KhatmaTile::paintEvent(QPaintEvent*) {
    if (focusPolicy() == Qt::NoFocus) return;
    QPainter p(this);
    paintPressTint(this, p);
}

// True means the key is used up and the caller must not pass it on. The click runs directly
// connected handlers before it returns, and nothing here touches the button or the event after it.
bool clickOnActivationKey(QAbstractButton* button, QKeyEvent* e) {
    if (button->focusPolicy() == Qt::NoFocus || !isActivationKey(e)) return false;
    e->accept();
    button->click();
    return true;
}

void KhatmaTile::keyPressEvent(QKeyEvent* e) {
    if (!clickOnActivationKey(this, e)) QAbstractButton::keyPressEvent(e);
}

LabeledAction::LabeledAction(const QString& label, const QString& shortLabel, const QString& icon, QWidget* parent)
    : QAbstractButton(parent), short_(shortLabel), icon_(icon) {
    setText(label);
    setToolTip(label);
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

QFont LabeledAction::labelFont() const {
    QFont f = ThemeScope::of(this).font(ThemeScope::of(this).text.labelSmall.withSize(11));
    // The label grows with the text scale, but not past 1.3 of its size.
    const double scale = std::min(1.3, std::max(1.0, textScaleOf(this)));
    f.setPixelSize(std::max(1, int(std::lround(11 * scale))));
    return f;
}

// A label 30 wide asks for 42 and gets 52; one 100 wide asks for 112 and gets 96. The height adds
// the icon's 22 and its gaps to two text lines: at 14 a line it comes to 58.
QSize LabeledAction::sizeHint() const {
    const QFontMetrics m(labelFont());
    const int width = std::clamp(m.horizontalAdvance(short_) + 12, 52, 96);
    return {width, std::max(48, 4 + 22 + 2 + 2 * m.height() + 2)};
}

void LabeledAction::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintPressTint(this, p);
    const Theme& theme = ThemeScope::of(this);
    const QColor ink = tokenInk(theme);
    const QRectF iconBox((width() - 22) / 2.0, 4, 22, 22);
    paintIcon(p, iconBox, icon_, ink);
    // Scaled down until the short label fits two lines of the width.
    QFont f = labelFont();
    const QRectF textBox(2, iconBox.bottom() + 2, width() - 4, height() - iconBox.bottom() - 4);
    // Each pass tries a size one pixel smaller, held to two lines even when the box is taller,
    // with 0.5 allowed for rounding. If nothing fits, the loop ends with the font at 7 and the
    // label is drawn at that size.
    for (int px = f.pixelSize(); px > 6; --px) {
        f.setPixelSize(px);
        const QFontMetricsF m(f);
        const QRectF need = m.boundingRect(textBox, Qt::TextWordWrap | Qt::AlignHCenter, short_);
        if (need.width() <= textBox.width() + 0.5 &&
            need.height() <= std::min(textBox.height(), 2 * m.lineSpacing()) + 0.5)
            break;
    }
    drawKitText(p, textBox, short_, f, ink, isRtl(this), Qt::AlignTop | Qt::AlignHCenter, true);
}

void LabeledAction::keyPressEvent(QKeyEvent* e) {
    if (!clickOnActivationKey(this, e)) QAbstractButton::keyPressEvent(e);
}

KitButton* khatmaButton(ButtonKind kind, const QString& icon, const QString& text, const QString& key, bool tall,
                        QWidget* parent) {
    auto* button = new KitButton(kind, text, parent);
    button->setObjectName(key);
    if (!icon.isEmpty()) button->setIconName(icon);
    if (tall) {
        button->setMinimumHeight(48);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    return button;
}

// next must not be the widget already in current, as that one is hidden and deleted. deleteLater
// waits for the event loop, so a button inside the old body can start the swap without being
// destroyed during its own signal. The new body goes to the end of holder, whatever place the old
// one had.
void replaceBody(QBoxLayout* holder, QPointer<QWidget>& current, QWidget* next, int stretch) {
    if (current) {
        holder->removeWidget(current);
        current->hide();
        current->deleteLater();
    }
    current = next;
    holder->addWidget(next, stretch);
    next->show();
}

QWidget* centredProgress(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("khatma-loading"));
    auto* column = new QVBoxLayout(box);
    auto* ring = new ProgressRing(box);
    ring->setValue(-1);
    column->addStretch(1);
    column->addWidget(ring, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return box;
}

QWidget* centredMessage(const QString& text, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("khatma-message"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    auto* label = khatmaText(text, &khatmaBody, box);
    label->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(label);
    column->addStretch(1);
    return box;
}

// Returns the outer widget to place in a layout and sets column to the inner layout that callers
// fill. scroll is written only if given.
QWidget* khatmaScrollPage(QWidget* parent, QVBoxLayout*& column, QScrollArea** scroll) {
    auto* holder = new QWidget(parent);
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* page = new QWidget;
    QScrollArea* area = plainScrollArea(page, holder);
    layout->addWidget(area);
    auto* centre = new QHBoxLayout(page);
    centre->setContentsMargins(16, 8, 16, 24);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kColumnWidth);
    centre->addStretch(1);
    centre->addWidget(body, 100);
    centre->addStretch(1);
    column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    // QScrollArea turns this on for the widget it is given, so it is turned off only after the
    // page has been handed over; set earlier, it would not last.
    page->setAutoFillBackground(false);
    if (scroll) *scroll = area;
    return holder;
}

}  // namespace norvex
