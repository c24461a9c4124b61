/*
 * Surrounds a frameless plain-text editor with a field frame painted by this widget, whose
 * preferred height follows the wrapped line count. Typing and setText() both end in textMoved(),
 * which drops the measured count, requests a layout, places the editor and emits the signal once.
 * Changes the widget makes itself run under a flag, so the document's own signal isn't handled as
 * typing. Sizing and painting build their frame description in one place and so work from the same
 * label, messages and counter.
 */
#include "core/ui/kit/kit_text_area.h"

#include "core/ui/kit/kit_accessible.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/theme.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace norvex {

namespace {

// Room for the editor's own rounding, so a box of exactly its lines never shows a scroll bar.
constexpr int kAreaSlack = 2;
constexpr int kAreaMinimumBox = 56;

}  // namespace

KitTextArea::KitTextArea(const QString& label, QWidget* parent) : QWidget(parent), label_(label) {
    setAccessibleRole(this, QAccessible::Grouping);
    edit_ = new QPlainTextEdit(this);
    edit_->setFrameShape(QFrame::NoFrame);
    edit_->setAttribute(Qt::WA_MacShowFocusRect, false);
    edit_->setTabChangesFocus(true);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Without a document margin the text wraps at the editor's full width, which is the width
    // textLines() measures.
    edit_->document()->setDocumentMargin(0);
    edit_->viewport()->setAutoFillBackground(false);
    // Focus goes to the editor, but the hint and the frame around it depend on it, so its focus
    // events are watched.
    edit_->installEventFilter(this);
    edit_->setAccessibleName(label);
    setFocusProxy(edit_);
    setFocusPolicy(Qt::StrongFocus);
    // The box takes the height the layout gives: a theme that arrives after the first layout
    // changes the line height, and the paint then follows the slot instead of cutting it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    connect(edit_->document(), &QTextDocument::contentsChange, this, &KitTextArea::onContentsChange);
    // Restyling reads and places the editor, so it comes after the editor has been created and set
    // up.
    restyle();
}

QString KitTextArea::text() const {
    return edit_->toPlainText();
}

void KitTextArea::setText(const QString& text) {
    QString kept = text;
    if (maxLength_ > 0 && kept.size() > maxLength_) {
        qsizetype end = maxLength_;
        // A cut just after a high surrogate would leave half a character. With a limit of 5, four
        // letters and an emoji make 6 units; unit 5 is a high surrogate, so only the four letters
        // are kept.
        if (kept[end - 1].isHighSurrogate()) --end;
        kept.truncate(end);
    }
    applying_ = true;
    edit_->setPlainText(kept);
    // The flag is lifted before textMoved(), which reports the whole replacement once.
    applying_ = false;
    edit_->moveCursor(QTextCursor::End);
    textMoved();
}

void KitTextArea::setLabel(const QString& label) {
    label_ = label;
    edit_->setAccessibleName(label);
    syncHint();
    updateGeometry();
    update();
}

void KitTextArea::setHint(const QString& hint) {
    hint_ = hint;
    syncHint();
}

void KitTextArea::syncHint() {
    // The resting label stands where the hint would: the hint waits until the label floats.
    edit_->setPlaceholderText(label_.isEmpty() || edit_->hasFocus() ? hint_ : QString());
}

void KitTextArea::setHelperText(const QString& text) {
    if (helper_ == text) return;
    helper_ = text;
    updateGeometry();
    update();
}

void KitTextArea::setErrorText(const QString& text) {
    if (error_ == text) return;
    error_ = text;
    edit_->setAccessibleDescription(text);
    updateGeometry();
    update();
}

// Contradictory limits are settled in favour of the minimum: (3, 1) gives 3 to 3, and (0, 0) gives
// 1 to 1.
void KitTextArea::setLineRange(int minLines, int maxLines) {
    minLines_ = std::max(1, minLines);
    maxLines_ = std::max(minLines_, maxLines);
    updateGeometry();
    placeEdit();
}

void KitTextArea::setMaxLength(int length) {
    maxLength_ = std::max(0, length);
    // Setting the text to itself applies the cut, so a lower limit also moves the caret to the end
    // and emits textChanged.
    if (maxLength_ > 0 && text().size() > maxLength_) setText(text());
    update();
}

void KitTextArea::setShowCounter(bool on) {
    counter_ = on;
    updateGeometry();
    update();
}

void KitTextArea::onContentsChange(int position, int, int added) {
    if (applying_) return;
    // characterCount() includes the document's closing paragraph separator, which isn't part of
    // the text.
    const qsizetype over = maxLength_ > 0 ? edit_->document()->characterCount() - 1 - maxLength_ : 0;
    if (over > 0) {
        // What was just put in goes from its end back as far as the limit asks: a full field
        // takes no more, a paste keeps its beginning. A pair of surrogates stays whole.
        const QString all = text();
        const int end = position + added;
        // With limit 10 and 8 characters present, pasting 5 at position 4 makes 13, so 3 are over.
        // The paste ends at 9 and units 6 to 8 go, leaving its first 2 and all the text around it.
        int start = int(std::max<qsizetype>(position, end - over));
        if (start > 0 && start < all.size() && all[start].isLowSurrogate() && all[start - 1].isHighSurrogate()) --start;
        applying_ = true;
        QTextCursor cut(edit_->document());
        // Joining the edit that caused the overflow makes the two one undo step, so undo can't
        // bring back the text over the limit.
        cut.joinPreviousEditBlock();
        cut.setPosition(start);
        // The cursor refuses positions past the text, so the end is held to its length.
        cut.setPosition(std::min<int>(end, int(all.size())), QTextCursor::KeepAnchor);
        cut.removeSelectedText();
        cut.endEditBlock();
        applying_ = false;
    }
    textMoved();
}

void KitTextArea::textMoved() {
    // The old count has to go first, because the layout and sizing that follow measure again.
    measuredWidth_ = -1;
    updateGeometry();
    placeEdit();
    update();
    Q_EMIT textChanged(text());
}

double KitTextArea::lineHeight() const {
    // From the theme, not the editor: the layout and the paint of one state agree on it.
    const Theme& t = ThemeScope::of(this);
    return QFontMetricsF(t.font(t.text.bodyLarge)).lineSpacing();
}

// One result is kept, for one inner width. That width is at least 1, so a stored -1 never matches
// and forces a new count; whatever changes the text or font must set it. The text "a\n\nb" counts
// as 3 lines when nothing wraps.
int KitTextArea::textLines(int width) const {
    const int inner = std::max(1, width - 2 * kFieldPadding);
    if (inner == measuredWidth_) return measuredLines_;
    int lines = 0;
    // Each paragraph takes its wrapped lines; an empty one takes one.
    for (const QString& paragraph : text().split(u'\n'))
        lines += std::max(1, fieldLineCount(paragraph, edit_->font(), inner));
    measuredWidth_ = inner;
    measuredLines_ = lines;
    return lines;
}

int KitTextArea::shownLines() const {
    return std::clamp(textLines(width()), minLines_, maxLines_);
}

// Three lines of 24 need 72 plus the padding on both sides and the slack. Fractions are rounded up
// after multiplying, so no line loses part of a pixel, and short texts still get the minimum box.
int KitTextArea::boxHeight(int width) const {
    const int lines = std::clamp(textLines(width), minLines_, maxLines_);
    return std::max(kAreaMinimumBox, 2 * kFieldPadding + int(std::ceil(lines * lineHeight())) + kAreaSlack);
}

// Works back from the height the layout gave, taking off the label's lift and the support lines.
// The frame is built with a box of 0 because that height is what is being sought.
int KitTextArea::shownBoxHeight() const {
    FieldFrame f = frame(0);
    return std::max(kAreaMinimumBox, height() - fieldLabelLift(this) - fieldSupportHeight(this, f, width()));
}

FieldFrame KitTextArea::frame(int box) const {
    return {.label = label_,
            .helper = helper_,
            .error = error_,
            .counter = counter_ ? fieldCounterText(this, text().size(), maxLength_) : QString(),
            .leadingIcon = {},
            .focused = edit_->hasFocus(),
            .empty = text().isEmpty(),
            .boxHeight = box,
            .reservedLines = 0,
            .labelOnFirstLine = true};
}

int KitTextArea::heightForWidth(int width) const {
    const FieldFrame f = frame(boxHeight(width));
    return fieldLabelLift(this) + f.boxHeight + fieldSupportHeight(this, f, width);
}

// Without a maximum width the hint is 280. A maximum of 400 raises it to 400 and one of 200 lowers
// it to 200, and the height is computed for the width chosen.
QSize KitTextArea::sizeHint() const {
    const int w = std::max(280, maximumWidth() < QWIDGETSIZE_MAX ? maximumWidth() : 0);
    const int shown = std::min(w, maximumWidth());
    return {shown, heightForWidth(shown)};
}

QSize KitTextArea::minimumSizeHint() const {
    const int w = std::min(80, maximumWidth());
    // The height is taken at the larger of this width and the set minimum, since a narrower width
    // would wrap into more lines than the field will ever show.
    return {w, heightForWidth(std::max(w, minimumWidth()))};
}

void KitTextArea::restyle() {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    // The paint compares against this look, so recording it here keeps one change from restyling
    // on every frame.
    appliedLook_ = look;
    edit_->setFont(t.font(t.text.bodyLarge));
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Window, Qt::transparent);
    palette.setColor(QPalette::Text, look.ink);
    palette.setColor(QPalette::PlaceholderText, look.muted);
    palette.setColor(QPalette::Highlight, look.control);
    palette.setColor(QPalette::HighlightedText, look.onControl);
    edit_->setPalette(palette);
    edit_->viewport()->setPalette(palette);
    // A new font may wrap differently, even at the same width.
    measuredWidth_ = -1;
    updateGeometry();
    placeEdit();
    update();
}

void KitTextArea::placeEdit() {
    const int top = fieldLabelLift(this);
    const int h = shownBoxHeight();
    // Before the first layout the widget can be smaller than its padding, so the sizes are held at
    // 0 or more.
    edit_->setGeometry(kFieldPadding, top + kFieldPadding, std::max(0, width() - 2 * kFieldPadding),
                       std::max(0, h - 2 * kFieldPadding));
}

void KitTextArea::resizeEvent(QResizeEvent*) {
    // A label too long for the field stays readable as a tool tip, which is removed again once it
    // fits.
    edit_->setToolTip(fieldLabelIsCut(this, label_, width()) ? label_ : QString());
    placeEdit();
}

void KitTextArea::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    if (e->type() == QEvent::LayoutDirectionChange || e->type() == QEvent::LocaleChange) restyle();
}

bool KitTextArea::event(QEvent* e) {
    if (e->type() == QEvent::Polish || e->type() == QEvent::ParentChange) restyle();
    return QWidget::event(e);
}

bool KitTextArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        syncHint();
        update();
    }
    // The event is only observed: the base class's answer is returned, so the editor still handles
    // its own focus change.
    return QWidget::eventFilter(watched, event);
}

void KitTextArea::paintEvent(QPaintEvent*) {
    // Themes are installed without an event to the widgets below: follow a change here.
    if (UiLook::of(ThemeScope::of(this)) != appliedLook_) restyle();
    QPainter p(this);
    paintFieldFrame(p, this, frame(shownBoxHeight()));
}

}  // namespace norvex
