/*
 * Stacks a verse label, the note's text and its date in a body widget, and lets a menu button
 * float over the top end. The column leaves room for that button and resizeEvent() puts it there,
 * so the two must agree on its size and side. A click on the card and a choice from the menu both
 * end in choose(), which hands the note to the matching callback. The height follows from the
 * width through the body's layout.
 */
#include "features/khatma/presentation/journal/note_card.h"

#include "core/async/follow_future.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/khatma/presentation/journal/note_text.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "l10n/app_localizations.h"

#include <QPointer>
#include <QVBoxLayout>

namespace norvex {
namespace {

constexpr int kNoteCardPadding = 16;
// Side of the square menu button, used both for its geometry and for the margin that keeps the
// text clear of it.
constexpr int kNoteMenuSize = 40;

TextStyle noteLabelStyle(const Theme& t) {
    return t.text.titleSmall.withSize(14).withWeight(600).withColour(khatmaAccent(t));
}
TextStyle noteBodyStyle(const Theme& t) {
    return t.text.bodyLarge.withColour(tokenInk(t));
}
TextStyle noteDateStyle(const Theme& t) {
    return t.text.bodySmall.withColour(tokenMuted(t));
}

}  // namespace

NoteCard::NoteCard(ReflectionRow note, const QString& verseLabel, const QString& date, NoteCardActions actions,
                   QWidget* parent)
    : LookCard({.label = verseLabel}, parent), note_(std::move(note)), actions_(std::move(actions)) {
    using namespace khatma_screen_texts;
    setObjectName(QStringLiteral("note-card"));
    const AppLocalizations& l10n = AppLocalizations::of(parent ? *parent : *this);
    body_ = new QWidget(this);
    auto* column = new QVBoxLayout(body_);
    // The menu button takes the top end beside the label.
    const bool rtl = (parent ? parent->layoutDirection() : layoutDirection()) == Qt::RightToLeft;
    // Content margins are physical sides, so right-to-left is mirrored by hand. The end side gets
    // 16 + 40 = 56 pixels; the button, 40 wide and 4 from the edge, covers the outer 44 and leaves
    // 12 before the text.
    column->setContentsMargins(rtl ? kNoteCardPadding + kNoteMenuSize : kNoteCardPadding, kNoteCardPadding - 2,
                               rtl ? kNoteCardPadding : kNoteCardPadding + kNoteMenuSize, kNoteCardPadding);
    column->setSpacing(6);
    auto* label = khatmaText(verseLabel, &noteLabelStyle, body_);
    label->setObjectName(QStringLiteral("note-verse"));
    column->addWidget(label);
    text_ = new NoteText(note_.body, &noteBodyStyle, 1.6, body_);
    text_->setObjectName(QStringLiteral("note-text"));
    column->addWidget(text_);
    auto* when = khatmaText(date, &noteDateStyle, body_);
    when->setObjectName(QStringLiteral("note-date"));
    column->addWidget(when);
    setContent(body_);
    setAccessibleDescription(note_.body + QStringLiteral(", ") + date);

    // The button is not added to the column: resizeEvent() places it.
    menu_ = new KitIconButton(QStringLiteral("more_vert"), l10n.pick(noteMenu), this);
    menu_->setObjectName(QStringLiteral("note-menu"));
    connect(menu_, &QAbstractButton::clicked, this, [this] { openMenu(); });
    connect(this, &QAbstractButton::clicked, this, [this] { choose(NoteMenuEntry::open); });
}

// Expects the card's full width, as the column's margins are taken off inside: at 480 the text
// wraps within 480 - 16 - 56 = 408. The floating button adds no height.
int NoteCard::heightForWidth(int width) const {
    return body_->layout()->totalHeightForWidth(width);
}

QSize NoteCard::sizeHint() const {
    // A width of zero gives nothing to wrap the text to, so 480 stands in.
    const int w = width() > 0 ? width() : 480;
    return {w, heightForWidth(w)};
}

void NoteCard::resizeEvent(QResizeEvent* e) {
    LookCard::resizeEvent(e);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // Left to right, a card 480 wide has its button at 480 - 40 - 4 = 436; right to left it is at
    // 4.
    const int x = rtl ? 4 : width() - kNoteMenuSize - 4;
    menu_->setGeometry(x, 4, kNoteMenuSize, kNoteMenuSize);
    // The body is a sibling covering the same area: the button must lie above it to be seen and
    // clicked.
    menu_->raise();
}

void NoteCard::openMenu() {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    // The order must match NoteMenuEntry, because the chosen index is cast to it below.
    const QList<MenuItemSpec> items{{.label = l10n.pick(openVerse), .icon = QStringLiteral("menu_book")},
                                    {.label = l10n.pick(editNote), .icon = QStringLiteral("edit")},
                                    {.label = l10n.pick(deleteAction), .icon = QStringLiteral("delete")}};
    QPointer<NoteCard> self(this);
    // The card may be gone when the menu closes (a scroll freed it): the window keeps the answer.
    followFuture(
        showAnchoredMenu(menu_, items, nullptr, QStringLiteral("note-card-menu")), window(),
        [self](const QVariant& chosen) {
            // The validity test matters: an invalid QVariant converts to 0, which would open the
            // verse when the menu was merely closed.
            if (!self || !chosen.isValid()) return;
            const int index = chosen.toInt();
            // Keeps the cast within the enum: 0 open, 1 edit, 2 remove.
            if (index >= 0 && index <= 2) self->choose(static_cast<NoteMenuEntry>(index));
        },
        [](const std::exception_ptr&) {});
}

void NoteCard::choose(NoteMenuEntry entry) {
    // A callback may lead to this card being deleted, and note_ with it; the copy stays valid
    // until the callback returns. An unset callback makes its entry do nothing.
    const ReflectionRow note = note_;
    switch (entry) {
        case NoteMenuEntry::open:
            if (actions_.open) actions_.open(note);
            break;
        case NoteMenuEntry::edit:
            if (actions_.edit) actions_.edit(note);
            break;
        case NoteMenuEntry::remove:
            if (actions_.remove) actions_.remove(note);
            break;
    }
}

}  // namespace norvex
