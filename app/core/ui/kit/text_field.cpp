/*
 * Wraps a frameless `QLineEdit` in a widget that paints the label, box and support text around it.
 * User edits pass through `onEdited`, which filters, limits and fixes up the text before emitting
 * `textChanged`; `remember` keeps the last accepted state so that a full field can go back to it.
 * The height is label lift plus box plus support text, and `placeEdit` centres the editor in the
 * box. `restyle` copies theme values into the editor, and painting repeats it when the theme has
 * changed.
 */
#include "core/ui/kit/text_field.h"

#include "core/ui/kit/field_frame.h"
#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>

namespace norvex {

namespace {

TextStyle defaultTextStyle(const Theme& t) {
    return t.text.bodyLarge.withColour(UiLook::of(t).ink);
}

}  // namespace

KitTextField::KitTextField(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    setAccessibleRole(this, QAccessible::Grouping);
    edit_ = new QLineEdit(this);
    edit_->setFrame(false);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    // Focus lands on the editor, not on this widget, so its focus changes have to be watched from
    // outside.
    edit_->installEventFilter(this);
    edit_->setAccessibleName(label);
    setFocusProxy(edit_);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // `textEdited` fires for user input but not for `setText`, so the correction made in
    // `onEdited` does not call it again.
    connect(edit_, &QLineEdit::textEdited, this, &KitTextField::onEdited);
    connect(edit_, &QLineEdit::cursorPositionChanged, this, [this] { remember(); });
    connect(edit_, &QLineEdit::selectionChanged, this, [this] { remember(); });
    connect(edit_, &QLineEdit::returnPressed, this, &KitTextField::submitted);
    restyle();
}

QString KitTextField::text() const {
    return edit_->text();
}

// Text set by the program skips the filter, the limit and the fix-up. The caret goes to the end,
// and `textChanged` is emitted even when the text is the same.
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
    // Whether the hint shows depends on the label being empty.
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

// Zero or less means no limit. Text already in the field is not cut until the next edit.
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
    // While `onEdited` writes its correction, the editor signals states that are only half
    // applied; they must not replace the snapshot.
    if (applying_) return;
    last_ = {edit_->text(), edit_->cursorPosition(), edit_->selectionStart(), int(edit_->selectedText().size())};
}

// Relies on `last_` still holding the state before this edit. The order matters: refused
// characters must not count towards the limit, and the fix-up sees the text that will stay.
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
        // For "1a2" with the caret after the "a", a digits-only filter keeps "12" and moves the
        // caret from 2 to 1.
        cursor -= before;
    }
    // 2. A full field refuses more; a longer text (a paste) is cut at the limit.
    if (maxLength_ > 0 && text.size() > maxLength_) {
        // With a limit of 5, typing 9 after the "2" of "12345" gives "129345"; going back to the
        // snapshot keeps the final "5", which cutting would lose. Pasting "4567" after "123" is
        // cut to "12345" instead, and the clamp below brings the caret from 7 to 5.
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
        // A result of another length is dropped, since `cursor` would no longer point at the same
        // place in it.
        if (fixed.size() == text.size()) text = fixed;
    }
    cursor = std::clamp(cursor, 0, int(text.size()));
    if (text != edited) {
        // Read before `setText`, which clears the selection. The offsets are reused only when the
        // length is unchanged.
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
    // Has to follow the reset of `applying_`, or the corrected text would never reach the
    // snapshot.
    remember();
    update();
    Q_EMIT textChanged(text);
}

void KitTextField::restyle() {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const TextStyle style = style_ ? style_(t) : defaultTextStyle(t);
    // `paintEvent` compares the theme with these two values; if they were not recorded, each paint
    // would restyle and ask for another paint.
    appliedStyle_ = style;
    appliedLook_ = look;
    edit_->setFont(t.font(style));
    QPalette palette = edit_->palette();
    // The editor lies on top of the painted box, so its own background must let the box show
    // through.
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
    // The icon's inset changes sides with the direction, so the editor moves too.
    if (e->type() == QEvent::LayoutDirectionChange) placeEdit();
}

bool KitTextField::event(QEvent* e) {
    // Under a new parent, the theme found for this widget can be a different one.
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
    // A 24 px font needs 44 px and so gets the minimum, 48 dense or 56 otherwise; a 40 px font
    // raises the box to 60.
    return std::max(minimum, int(std::ceil(text)) + 20);
}

QString KitTextField::counterText() const {
    return counter_ ? fieldCounterText(this, edit_->text().size(), maxLength_) : QString();
}

QString KitTextField::supportText() const {
    return error_.isEmpty() ? helper_ : error_;
}

bool KitTextField::floating() const {
    return !edit_->text().isEmpty() || edit_->hasFocus();
}

int KitTextField::startInset() const {
    return leadingIcon_.isEmpty() ? kFieldPadding : kFieldPadding + kFieldIconSize + kFieldIconGap;
}

namespace {
// The frame the field paints around its editor.
FieldFrame textFieldFrame(const QString& label, const QString& helper, const QString& error, const QString& counter,
                          const QString& icon, const QLineEdit* edit, int box, int reserved) {
    return {.label = label,
            .helper = helper,
            .error = error,
            .counter = counter,
            .leadingIcon = icon,
            .focused = edit->hasFocus(),
            .empty = edit->text().isEmpty(),
            .boxHeight = box,
            .reservedLines = reserved,
            .labelOnFirstLine = false};
}
}  // namespace

// Measures the same frame description that `paintEvent` draws, so the reserved height matches the
// painted text. A new frame value belongs in both calls.
int KitTextField::supportHeight(int width) const {
    return fieldSupportHeight(
        this, textFieldFrame(label_, helper_, error_, counterText(), leadingIcon_, edit_, boxHeight(), reservedLines_),
        width);
}

int KitTextField::heightForWidth(int width) const {
    return fieldLabelLift(this) + boxHeight() + supportHeight(width);
}

QSize KitTextField::sizeHint() const {
    // Without a maximum width the field asks for 280 px. A maximum of 400 gives 400, and one of
    // 200 gives 200.
    const int w = std::max(280, maximumWidth() < QWIDGETSIZE_MAX ? maximumWidth() : 0);
    const int shown = std::min(w, maximumWidth());
    return {shown, heightForWidth(shown)};
}

QSize KitTextField::minimumSizeHint() const {
    const int w = std::min(80, maximumWidth());
    // The height is measured at the minimum width when that is larger than `w`, as support text
    // may need fewer lines there.
    return {w, heightForWidth(std::max(w, minimumWidth()))};
}

int KitTextField::wholeLabelWidth() const {
    return fieldWholeLabelWidth(this, label_);
}

void KitTextField::updateLabelTip() {
    // A label cut short on the edge of a narrow field is read in full as the field's tooltip.
    edit_->setToolTip(fieldLabelIsCut(this, label_, width()) ? label_ : QString());
}

void KitTextField::setLeadingIcon(const QString& icon) {
    leadingIcon_ = icon;
    // The icon changes the start inset, so the editor has to be moved.
    placeEdit();
    update();
}

void KitTextField::placeEdit() {
    const int top = fieldLabelLift(this);
    const int h = boxHeight();
    const int line = std::min(h - 4, int(std::ceil(QFontMetricsF(edit_->font()).height())) + 4);
    const int inset = startInset();
    // Right to left, the left edge gets the plain padding and the icon's inset falls on the right;
    // the width is the same in both directions. A 56 px box with a 24 px font gives a 28 px
    // editor, 14 px below the top of the box.
    edit_->setGeometry(isRtl(this) ? kFieldPadding : inset, top + (h - line) / 2,
                       std::max(0, width() - kFieldPadding - inset), line);
}

void KitTextField::resizeEvent(QResizeEvent*) {
    updateLabelTip();
    placeEdit();
}

void KitTextField::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    // Themes are installed without an event to the widgets below: follow a change here.
    if (UiLook::of(t) != appliedLook_ || (style_ ? style_(t) : defaultTextStyle(t)) != appliedStyle_) restyle();
    QPainter p(this);
    paintFieldFrame(
        p, this,
        textFieldFrame(label_, helper_, error_, counterText(), leadingIcon_, edit_, boxHeight(), reservedLines_));
}

}  // namespace norvex
