/*
 * Wraps a plain text editor in a widget that draws the box and the hint itself and sets its own
 * height. Text changes, resizes of the editor and restyling all lead to fitHeight(), which turns
 * the number of wrapped lines into a fixed height. The editor is transparent, so what paintEvent()
 * draws shows through from beneath. restyle() copies font, colours and direction into the editor,
 * while paintEvent() reads the theme each time.
 */
#include "features/khatma/presentation/journal/note_field.h"

#include "core/ui/kit/kit_context.h"
#include "core/ui/ui_look.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextOption>
#include <QVBoxLayout>

#include <algorithm>

namespace norvex {
namespace {

constexpr int kNotePadding = 12;

}  // namespace

// A maximum below the minimum is raised to it (3 and 2 become 3 and 3), as std::clamp() in
// shownLines() needs ordered bounds.
NoteField::NoteField(int minLines, int maxLines, QWidget* parent)
    : QWidget(parent), edit_(new QPlainTextEdit(this)), minLines_(minLines), maxLines_(std::max(minLines, maxLines)) {
    edit_->setObjectName(QStringLiteral("note-editor"));
    edit_->setFrameShape(QFrame::NoFrame);
    // Tab moves on to the next widget instead of typing a tab into the note.
    edit_->setTabChangesFocus(true);
    edit_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit_->viewport()->setAutoFillBackground(false);
    edit_->setAutoFillBackground(false);
    // Focus and resize events reach the editor, not this widget, so they are watched from here.
    edit_->installEventFilter(this);
    setFocusProxy(edit_);
    auto* fill = new QVBoxLayout(this);
    fill->setContentsMargins(kNotePadding, kNotePadding / 2, kNotePadding, kNotePadding / 2);
    fill->addWidget(edit_);
    connect(edit_, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        update();
        Q_EMIT textChanged();
    });
    restyle();
}

QString NoteField::text() const {
    return edit_->toPlainText();
}

void NoteField::setText(const QString& text) {
    edit_->setPlainText(text);
    // setPlainText() leaves the caret at the start; moving it lets typing continue after the
    // existing text.
    edit_->moveCursor(QTextCursor::End);
}

void NoteField::setHint(const QString& hint) {
    // Drawn by the field itself (see paintEvent): the editor's own placeholder keeps to the left
    // in a right-to-left interface.
    hint_ = hint;
    edit_->setAccessibleName(hint);
    update();
}

int NoteField::lineHeight() const {
    return QFontMetrics(edit_->font()).lineSpacing();
}

int NoteField::textLines() const {
    int lines = 0;
    // A block is one paragraph and its layout counts the wrapped lines. One not laid out yet
    // reports 0 and counts as 1; a paragraph wrapped over three lines and an empty one make 4.
    for (QTextBlock block = edit_->document()->begin(); block.isValid(); block = block.next())
        lines += std::max(1, block.layout() ? block.layout()->lineCount() : 1);
    return lines;
}

int NoteField::shownLines() const {
    return std::clamp(textLines(), minLines_, maxLines_);
}

QSize NoteField::sizeHint() const {
    // The layout's top and bottom margins are half of kNotePadding each, so it counts once. With a
    // document margin of 4 and lines of 20, three lines need 60 + 20 + 2 = 82.
    const int frame = 2 * int(edit_->document()->documentMargin()) + kNotePadding;
    return {240, shownLines() * lineHeight() + frame + 2};
}

void NoteField::fitHeight() {
    const int height = sizeHint().height();
    // A new height resizes the editor, which calls this again through eventFilter(); the
    // comparison ends that loop.
    if (height != this->height()) {
        setFixedHeight(height);
        updateGeometry();
    }
}

void NoteField::restyle() {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    edit_->setFont(t.font(t.text.bodyLarge));
    QPalette palette = edit_->palette();
    palette.setColor(QPalette::Text, look.ink);
    palette.setColor(QPalette::PlaceholderText, look.muted);
    palette.setColor(QPalette::Base, Qt::transparent);
    edit_->setPalette(palette);
    // The note starts at the interface's start side, the hint and the caret with it.
    QTextOption option = edit_->document()->defaultTextOption();
    option.setTextDirection(layoutDirection());
    // AlignAbsolute stops Qt from mirroring left and right a second time for right-to-left text.
    option.setAlignment(Qt::AlignAbsolute | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    edit_->document()->setDefaultTextOption(option);
    fitHeight();
}

void NoteField::changeEvent(QEvent* e) {
    if (e->type() == QEvent::StyleChange || e->type() == QEvent::PaletteChange ||
        e->type() == QEvent::LayoutDirectionChange)
        restyle();
    QWidget::changeEvent(e);
}

bool NoteField::eventFilter(QObject* watched, QEvent* event) {
    // The outline depends on the editor's focus but is drawn by this widget, which wouldn't
    // repaint by itself.
    if (watched == edit_ && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    // Another width can wrap the text into a different number of lines.
    if (watched == edit_ && event->type() == QEvent::Resize) fitHeight();
    return QWidget::eventFilter(watched, event);
}

void NoteField::paintEvent(QPaintEvent*) {
    const Theme& t = ThemeScope::of(this);
    const UiLook look = UiLook::of(t);
    const bool focused = edit_->hasFocus();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = t.textField.radius.value_or(12);
    const Side edge = focused ? t.textField.focusedEdge.value_or(Side{look.control, 2})
                              : t.textField.edge.value_or(Side{look.border, 1});
    // The pen is centred on the outline: inset by 1, an edge 2 wide just reaches the widget's
    // border without being cut.
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    if (t.textField.filled.value_or(false)) {
        p.setPen(Qt::NoPen);
        p.setBrush(t.textField.fill.value_or(look.paper));
        p.drawRoundedRect(box, r, r);
    }
    p.setPen(QPen(edge.colour, edge.width));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(box, r, r);
    if (!hint_.isEmpty() && edit_->document()->isEmpty()) {
        const int margin = int(edit_->document()->documentMargin());
        // Takes the document's margin off the editor's area, so the hint starts where typed text
        // would.
        const QRect area = edit_->geometry().adjusted(margin, margin, -margin, -margin);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        p.setPen(look.muted);
        p.setFont(edit_->font());
        p.drawText(area,
                   int(Qt::AlignTop | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft)) | Qt::TextWordWrap,
                   hint_);
    }
}

}  // namespace norvex
