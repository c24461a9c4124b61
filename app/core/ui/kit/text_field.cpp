#include "core/ui/kit/text_field.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_icon.h"
#include "core/ui/number_formatter.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace norvex {

namespace {

constexpr int kFieldPadding = 12;   // text and label from the box's sides
constexpr int kSupportGap = 4;      // from the box to the line under it
constexpr int kFieldIconSize = 24;  // the leading icon
constexpr int kFieldIconGap = 8;    // from the leading icon to the text
constexpr int kCounterGap = 16;     // between the helper or error text and the counter

TextStyle labelStyle(const Theme& t) {
    return t.text.bodySmall.withSize(12);
}

TextStyle supportStyle(const Theme& t) {
    return t.text.bodySmall.withSize(12);
}

TextStyle defaultTextStyle(const Theme& t) {
    return t.text.bodyLarge.withColour(UiLook::of(t).ink);
}

// Lines `text` takes at `width` in `font` (0 for no text).
int fieldLineCount(const QString& text, const QFont& font, double width) {
    if (text.isEmpty()) return 0;
    if (width <= 0) return 1;
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        ++lines;
    }
    layout.endLayout();
    return std::max(lines, 1);
}

// Half the floating label stands above the box.
int labelLift(const QWidget* w) {
    const Theme& t = ThemeScope::of(w);
    return int(std::ceil(QFontMetricsF(t.font(labelStyle(t))).height() / 2));
}

}  // namespace

KitTextField::KitTextField(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    setAccessibleRole(this, QAccessible::Grouping);
    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->installEventFilter(this);
    edit_->setAccessibleName(label);
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(edit_, &QLineEdit::textEdited, this, &KitTextField::onEdited);
    connect(edit_, &QLineEdit::cursorPositionChanged, this, [this] { remember(); });
    connect(edit_, &QLineEdit::selectionChanged, this, [this] { remember(); });
    connect(edit_, &QLineEdit::returnPressed, this, &KitTextField::submitted);
    restyle();
}

QString KitTextField::text() const {
    return edit_->text();
}

void KitTextField::setText(const QString& text) {
    edit_->setText(text);
    edit_->setCursorPosition(int(text.size()));
    remember();
    update();
    Q_EMIT textChanged(text);
}

void KitTextField::setLabel(const QString& label) {
    label_ = label;
    edit_->setAccessibleName(label);
    syncHint();
    updateLabelTip();
    updateGeometry();
    update();
}

void KitTextField::setHint(const QString& hint) {
    hint_ = hint;
    syncHint();
}

void KitTextField::syncHint() {
    // A label resting in the empty box stands where the hint would: the hint waits until the
    // label floats above the box.
    edit_->setPlaceholderText(label_.isEmpty() || edit_->hasFocus() ? hint_ : QString());
}

void KitTextField::setHelperText(const QString& text) {
    if (helper_ == text) return;
    helper_ = text;
    updateGeometry();
    update();
}

void KitTextField::setErrorText(const QString& text) {
    if (error_ == text) return;
    error_ = text;
    edit_->setAccessibleDescription(text);
    updateGeometry();
    update();
}

void KitTextField::setCharacterFilter(std::function<bool(QChar)> allowed) {
    allowed_ = std::move(allowed);
}

void KitTextField::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
    update();
}

void KitTextField::setShowCounter(bool on) {
    counter_ = on;
    updateGeometry();
    update();
}

void KitTextField::setFixup(Fixup fixup) {
    fixup_ = std::move(fixup);
}

void KitTextField::setTextStyle(std::function<TextStyle(const Theme&)> style) {
    style_ = std::move(style);
    restyle();
}

void KitTextField::setAlignment(Qt::Alignment alignment) {
    edit_->setAlignment(alignment);
}

void KitTextField::setReservedSupportLines(int lines) {
    reservedLines_ = std::max(0, lines);
    updateGeometry();
}

void KitTextField::remember() {
    if (applying_) return;
    last_ = {edit_->text(), edit_->cursorPosition(), edit_->selectionStart(), int(edit_->selectedText().size())};
}

void KitTextField::onEdited(const QString& edited) {
    QString text = edited;
    int cursor = edit_->cursorPosition();
    // 1. Characters the field refuses are dropped; the caret moves back by those before it.
    if (allowed_) {
        QString kept;
        kept.reserve(text.size());
        int before = 0;
        for (int i = 0; i < text.size(); ++i) {
            if (allowed_(text[i]))
                kept.append(text[i]);
            else if (i < cursor)
                ++before;
        }
        text = kept;
        cursor -= before;
    }
    // 2. A full field refuses more; a longer text (a paste) is cut at the limit.
    if (maxLength_ > 0 && text.size() > maxLength_) {
        if (last_.text.size() >= maxLength_ && last_.selectionLength == 0) {
            text = last_.text;
            cursor = last_.cursor;
        } else {
            text.truncate(maxLength_);
        }
    }
    // 3. The fix-up keeps the length, so the caret stays where it was.
    if (fixup_) {
        const QString fixed = fixup_(text);
        if (fixed.size() == text.size()) text = fixed;
    }
    cursor = std::clamp(cursor, 0, int(text.size()));
    if (text != edited) {
        const int selectionStart = edit_->selectionStart();
        const int selectionLength = int(edit_->selectedText().size());
        applying_ = true;
        edit_->setText(text);
        if (selectionLength > 0 && text.size() == edited.size())
            edit_->setSelection(selectionStart, selectionLength);
        else
            edit_->setCursorPosition(cursor);
        applying_ = false;
    }
    remember();
    update();
    Q_EMIT textChanged(text);
}

bool KitTextField::floating() const {
    return !edit_->text().isEmpty() || edit_->hasFocus();
}

void KitTextField::restyle() {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const TextStyle style = style_ ? style_(t) : defaultTextStyle(t);
    appliedStyle_ = style;
    appliedLook_ = look;
    edit_->setFont(t.font(style));
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Text, style.colour.value_or(look.ink));
    palette.setColor(QPalette::PlaceholderText, look.muted);
    palette.setColor(QPalette::Highlight, look.control);
    palette.setColor(QPalette::HighlightedText, look.onControl);
    edit_->setPalette(palette);
    edit_->setAutoFillBackground(false);
    updateGeometry();
    update();
}

void KitTextField::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::LocaleChange) restyle();
    if (e->type() == QEvent::LayoutDirectionChange) placeEdit();
}

bool KitTextField::event(QEvent* e) {
    if (e->type() == QEvent::Polish || e->type() == QEvent::ParentChange) restyle();
    return QWidget::event(e);
}

bool KitTextField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        syncHint();
        update();
    }
    return QWidget::eventFilter(watched, event);
}

int KitTextField::boxHeight() const {
    const Theme& t = ThemeScope::of(this);
    const double text = QFontMetricsF(edit_->font()).height();
    const int minimum = t.textField.dense.value_or(false) ? 48 : 56;
    return std::max(minimum, int(std::ceil(text)) + 20);
}

QString KitTextField::counterText() const {
    if (!counter_ || maxLength_ <= 0) return {};
    const NumberFormatter digits(isArabic(this));
    return digits(edit_->text().size()) + QLatin1Char('/') + digits(maxLength_);
}

QString KitTextField::supportText() const {
    return error_.isEmpty() ? helper_ : error_;
}

int KitTextField::supportHeight(int width) const {
    const Theme& t = ThemeScope::of(this);
    const QFont font = t.font(supportStyle(t));
    const QFontMetricsF fm(font);
    const QString counter = counterText();
    const double counterWidth = counter.isEmpty() ? 0 : fm.horizontalAdvance(counter) + kCounterGap;
    const int lines =
        std::max(reservedLines_, fieldLineCount(supportText(), font, width - 2 * kFieldPadding - counterWidth));
    const int shown = std::max(lines, counter.isEmpty() ? 0 : 1);
    return shown == 0 ? 0 : kSupportGap + int(std::ceil(shown * fm.lineSpacing()));
}

int KitTextField::heightForWidth(int width) const {
    return labelLift(this) + boxHeight() + supportHeight(width);
}

QSize KitTextField::sizeHint() const {
    const int w = std::max(280, maximumWidth() < QWIDGETSIZE_MAX ? maximumWidth() : 0);
    const int shown = std::min(w, maximumWidth());
    return {shown, heightForWidth(shown)};
}

QSize KitTextField::minimumSizeHint() const {
    const int w = std::min(80, maximumWidth());
    return {w, heightForWidth(std::max(w, minimumWidth()))};
}

int KitTextField::wholeLabelWidth() const {
    if (label_.isEmpty()) return 0;
    const Theme& t = ThemeScope::of(this);
    return int(std::ceil(QFontMetricsF(t.font(labelStyle(t))).horizontalAdvance(label_))) + 2 + 2 * kFieldPadding;
}

void KitTextField::updateLabelTip() {
    // A label cut short on the edge of a narrow field is read in full as the field's tooltip.
    const Theme& t = ThemeScope::of(this);
    const double room = width() - 2 - 2 * kFieldPadding;
    const bool cut = !label_.isEmpty() && QFontMetricsF(t.font(labelStyle(t))).horizontalAdvance(label_) > room;
    edit_->setToolTip(cut ? label_ : QString());
}

void KitTextField::setLeadingIcon(const QString& icon) {
    leadingIcon_ = icon;
    placeEdit();
    update();
}

int KitTextField::startInset() const {
    return leadingIcon_.isEmpty() ? kFieldPadding : kFieldPadding + kFieldIconSize + kFieldIconGap;
}

void KitTextField::placeEdit() {
    const int top = labelLift(this);
    const int h = boxHeight();
    const int line = std::min(h - 4, int(std::ceil(QFontMetricsF(edit_->font()).height())) + 4);
    const int inset = startInset();
    edit_->setGeometry(isRtl(this) ? kFieldPadding : inset, top + (h - line) / 2,
                       std::max(0, width() - kFieldPadding - inset), line);
}

void KitTextField::resizeEvent(QResizeEvent*) {
    updateLabelTip();
    placeEdit();
}

void KitTextField::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    // Themes are installed without an event to the widgets below: follow a change here.
    if (look != appliedLook_ || (style_ ? style_(t) : defaultTextStyle(t)) != appliedStyle_) restyle();
    const TextFieldStyle& s = t.textField;
    const bool rtl = isRtl(this);
    const bool focused = edit_->hasFocus();
    const bool error = !error_.isEmpty();
    const QColor errorColour = t.scheme.error;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) p.setOpacity(0.38);

    const int top = labelLift(this);
    const QRectF box = QRectF(0, top, width(), boxHeight()).adjusted(1, 1, -1, -1);
    const double r = s.radius.value_or(12);
    Side edge = focused ? s.focusedEdge.value_or(Side{look.control, 2}) : s.edge.value_or(Side{look.border, 1});
    if (error) edge = Side{errorColour, focused ? 2.0 : 1.0};

    const QFont labelFont = t.font(labelStyle(t));
    const QFontMetricsF lfm(labelFont);
    QRectF gap;
    QString floatingLabel;
    if (!label_.isEmpty() && floating()) {
        floatingLabel = lfm.elidedText(label_, Qt::ElideRight, box.width() - 2 * kFieldPadding);
        const double w = lfm.horizontalAdvance(floatingLabel) + 8;
        const double x = rtl ? box.right() - kFieldPadding + 4 - w : box.left() + kFieldPadding - 4;
        gap = QRectF(x, 0, w, top + 3);
    }
    if (s.filled.value_or(false)) {
        p.setPen(Qt::NoPen);
        p.setBrush(s.fill.value_or(look.paper));
        p.drawRoundedRect(box, r, r);
    }
    p.save();
    if (!gap.isNull()) {
        // The outline breaks where the label sits on it.
        QPainterPath clip;
        clip.addRect(QRectF(rect()));
        QPainterPath hole;
        hole.addRect(gap);
        p.setClipPath(clip.subtracted(hole));
    }
    p.setPen(QPen(edge.colour, edge.width));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, r, r);
    p.restore();

    const QColor labelColour = error ? errorColour : focused ? look.control : look.muted;
    if (!floatingLabel.isEmpty()) {
        drawKitText(p, gap.adjusted(4, 0, -4, 0), floatingLabel, labelFont, labelColour, rtl,
                    Qt::AlignVCenter | Qt::AlignLeading, false, false);
    } else if (!label_.isEmpty() && edit_->text().isEmpty()) {
        // The resting label sits where the text goes.
        const int inset = startInset();
        drawKitText(p, box.adjusted(rtl ? kFieldPadding : inset, 0, rtl ? -inset : -kFieldPadding, 0), label_,
                    t.font(t.text.bodyLarge), look.muted, rtl, Qt::AlignVCenter | Qt::AlignLeading);
    }
    if (!leadingIcon_.isEmpty()) {
        const double x = rtl ? box.right() - kFieldPadding - kFieldIconSize + 1 : box.left() + kFieldPadding - 1;
        paintIcon(p, QRectF(x, box.center().y() - kFieldIconSize / 2.0, kFieldIconSize, kFieldIconSize), leadingIcon_,
                  look.muted);
    }

    const QString support = supportText();
    const QString counter = counterText();
    if (support.isEmpty() && counter.isEmpty()) return;
    const QFont font = t.font(supportStyle(t));
    const QFontMetricsF fm(font);
    const double counterWidth = counter.isEmpty() ? 0 : fm.horizontalAdvance(counter) + kCounterGap;
    const double y = box.bottom() + 1 + kSupportGap;
    QRectF line(kFieldPadding, y, width() - 2 * kFieldPadding, height() - y);
    if (!counter.isEmpty()) {
        const QRectF at = rtl ? QRectF(line.left(), y, counterWidth, fm.lineSpacing())
                              : QRectF(line.right() - counterWidth, y, counterWidth, fm.lineSpacing());
        drawKitText(p, at, counter, font, look.muted, rtl, Qt::AlignTop | Qt::AlignTrailing, false, false);
        if (rtl)
            line.setLeft(line.left() + counterWidth);
        else
            line.setRight(line.right() - counterWidth);
    }
    if (!support.isEmpty())
        drawKitText(p, line, support, font, error ? errorColour : look.muted, rtl, Qt::AlignTop | Qt::AlignLeading,
                    true, false);
}

}  // namespace norvex
