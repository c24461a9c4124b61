/*
 * Builds the form for writing a note on one verse, with the verse's earlier notes beneath it. The
 * constructor lays out the widgets once. After that a NotesFollower calls showNotes() when the
 * stored notes change, and showNotes() rebuilds the rows and has fitNotesList() set their height.
 * Saving hands the text to the repository and returns at once; the result arrives later in a
 * callback, which closes the route or unlocks the button. The saving_ flag holds off a second save
 * in between.
 */
#include "features/khatma/presentation/journal/reflection_sheet_view.h"

#include "core/async/follow_future.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_context.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/modal_route.h"
#include "core/ui/kit/plain_scroll_area.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/norvex_tokens.h"
#include "core/ui/theme.h"
#include "features/khatma/presentation/journal/note_failures.h"
#include "features/khatma/presentation/journal/note_field.h"
#include "features/khatma/presentation/journal/note_text.h"
#include "features/khatma/presentation/journal/verse_label.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "l10n/app_localizations.h"

#include <QEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace norvex {
namespace {

// Both the column's margins and the wrap width in fitNotesList() use this value; if they differed,
// the rows would be measured at a width they do not have.
constexpr int kSheetSide = 16;
// A shorter list takes its natural height; a longer one stops here and scrolls inside the sheet.
constexpr int kVerseNotesMaxHeight = 200;

TextStyle sheetTitleStyle(const Theme& t) {
    return t.text.titleLarge.withSize(17).withWeight(700).withColour(tokenInk(t));
}
TextStyle sheetLabelStyle(const Theme& t) {
    return t.text.bodySmall.withColour(tokenMuted(t));
}
TextStyle verseNoteStyle(const Theme& t) {
    return t.text.bodyMedium.withColour(tokenInk(t));
}

// One earlier note of the verse: its text as the title over its date.
QWidget* verseNoteTile(const ReflectionRow& note, const AppLocalizations& l10n, QWidget* parent) {
    // The note's text wraps, so a tile has no fixed height: it depends on the width, which is why
    // fitNotesList() asks the layout for a height at a given width.
    auto* tile = new QWidget(parent);
    tile->setObjectName(QStringLiteral("verse-note"));
    auto* column = new QVBoxLayout(tile);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(2);
    column->addWidget(new NoteText(note.body, &verseNoteStyle, 1.4, tile));
    column->addWidget(khatmaText(noteDateText(l10n, note.createdAt), &sheetLabelStyle, tile));
    return tile;
}

}  // namespace

ReflectionSheetView::ReflectionSheetView(ProviderContainer& container, qint64 surah, qint64 ayah, QWidget* pageContext,
                                         QWidget* parent)
    : QWidget(parent), container_(container), surah_(surah), ayah_(ayah), page_(pageContext) {
    using namespace khatma_screen_texts;
    setObjectName(QStringLiteral("reflection-sheet"));
    const AppLocalizations& l10n = AppLocalizations::of(pageContext ? *pageContext : *this);
    column_ = new QVBoxLayout(this);
    column_->setSpacing(8);
    auto* title = khatmaText(l10n.pick(reflectionNote), &sheetTitleStyle, this);
    title->setObjectName(QStringLiteral("reflection-title"));
    title->setHeading(true);
    column_->addWidget(title);
    // Without a page there is no widget to take the language from here, so the line stays empty.
    auto* label =
        khatmaText(pageContext ? verseLabel(*pageContext, container_, surah, ayah) : QString(), &sheetLabelStyle, this);
    label->setObjectName(QStringLiteral("reflection-verse"));
    column_->addWidget(label);
    column_->addSpacing(4);
    field_ = new NoteField(6, 16, this);
    field_->setObjectName(QStringLiteral("reflection-field"));
    field_->setHint(l10n.pick(writeYourNote));
    column_->addWidget(field_);
    save_ =
        khatmaButton(ButtonKind::filled, QString(), l10n.pick(saveNote), QStringLiteral("reflection-save"), true, this);
    connect(save_, &QAbstractButton::clicked, this, [this] { save(); });
    column_->addWidget(save_);

    section_ = new QWidget(this);
    section_->setObjectName(QStringLiteral("reflection-verse-notes"));
    auto* sectionColumn = new QVBoxLayout(section_);
    sectionColumn->setContentsMargins(0, 8, 0, 0);
    sectionColumn->setSpacing(4);
    sectionColumn->addWidget(khatmaHeading(l10n.pick(yourNotesOnVerse), section_));
    list_ = plainScrollArea(new QWidget, section_);
    list_->setObjectName(QStringLiteral("reflection-verse-list"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sectionColumn->addWidget(list_);
    section_->hide();
    column_->addWidget(section_);

    // Called once by hand because the signal tells only of changes: a keyboard already open would
    // otherwise not be counted. This call also sets the column's first margins.
    followKeyboard();
    if (QInputMethod* keyboard = QGuiApplication::inputMethod())
        connect(keyboard, &QInputMethod::keyboardRectangleChanged, this, [this] { followKeyboard(); });

    // The follower comes after the widgets because its callback uses section_ and list_. Until
    // make_unique returns, notes_ is null, so a callback during construction would count as an
    // empty list; the call below then shows a value that is already there.
    notes_ = std::make_unique<NotesFollower>(container_, notesOnVerseProvider, VerseKey{surah, ayah}, this,
                                             [this] { showNotes(); });
    showNotes();
}

// Adds the keyboard's height to the bottom margin, rounded up so that no part of a pixel stays
// covered: a keyboard 300.5 high gives 301, and a margin of 317. A hidden keyboard counts as 0.
void ReflectionSheetView::followKeyboard() {
    const QInputMethod* keyboard = QGuiApplication::inputMethod();
    const int covered = keyboard && keyboard->isVisible() ? int(std::ceil(keyboard->keyboardRectangle().height())) : 0;
    column_->setContentsMargins(kSheetSide, 0, kSheetSide, kSheetSide + covered);
}

void ReflectionSheetView::showNotes() {
    // While the list has no value (loading, or the query failed) it counts as empty.
    const QList<ReflectionRow> notes =
        notes_ ? notes_->value().value_or(QList<ReflectionRow>{}) : QList<ReflectionRow>{};
    // When the last note goes, the old rows stay in the hidden section until the next list with
    // notes replaces them.
    section_->setVisible(!notes.isEmpty());
    if (notes.isEmpty()) return;
    const AppLocalizations& l10n = AppLocalizations::of(page_ ? *page_ : *this);
    auto* holder = new QWidget;
    auto* rows = new QVBoxLayout(holder);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    for (const ReflectionRow& note : notes) rows->addWidget(verseNoteTile(note, l10n, holder));
    rows->addStretch(1);
    holder->setLayoutDirection(layoutDirection());
    // takeWidget() passes ownership to the caller, so the old rows have to be deleted here.
    delete list_->takeWidget();
    list_->setWidget(holder);
    // The scroll area fills what it holds by default: the sheet's surface shows through instead.
    holder->setAutoFillBackground(false);
    // New rows need a new height even when the sheet's width stays the same and no resize event
    // follows.
    fitNotesList();
}

// Gives the list the height its rows need at the sheet's inner width, up to the cap. A sheet 400
// wide leaves 368 for the rows; rows 90 high make a list of 90, rows 350 high one of 200. The
// lower bound of 1 keeps the width positive on a very narrow sheet.
void ReflectionSheetView::fitNotesList() {
    QWidget* holder = list_->widget();
    if (!holder) return;
    const int width = std::max(1, this->width() - 2 * kSheetSide);
    // Applies the style to fresh rows before they are measured, since Qt otherwise waits until
    // they are shown.
    holder->ensurePolished();
    const int natural = holder->layout()->hasHeightForWidth() ? holder->layout()->totalHeightForWidth(width)
                                                              : holder->sizeHint().height();
    const int height = std::min(natural, kVerseNotesMaxHeight);
    // A new fixed height can resize the sheet and lead back here through event(); setting it only
    // when it differs ends that round.
    if (list_->height() != height) list_->setFixedHeight(height);
}

// Locks the button, starts the write and leaves the rest to the callbacks. Both failure paths
// unlock it again. Success leaves saving_ set, so a press while the sheet is closing stores
// nothing more.
void ReflectionSheetView::save() {
    if (saving_) return;
    const QString typed = field_->text();
    const QString text = typed.trimmed();
    if (text.isEmpty()) return;
    saving_ = true;
    save_->setEnabled(false);
    // The view can be destroyed while the write runs, so the callbacks check this pointer before
    // touching it.
    QPointer<ReflectionSheetView> self(this);
    ProviderContainer* c = &container_;
    const QString noteSaved = AppLocalizations::of(page_ ? *page_ : *this).pick(khatma_screen_texts::noteSaved);
    QFuture<ReflectionRow> stored;
    // The read or the call can throw before there is a future to follow; this path then does what
    // the failure callback below does.
    try {
        stored = c->read(activityRepositoryProvider).addReflection(surah_, ayah_, text);
    } catch (...) {
        logNoteFailure(QStringLiteral("save"), QString(), text, std::current_exception());
        saving_ = false;
        save_->setEnabled(true);
        return;
    }
    followFuture(
        stored, this,
        [self, noteSaved](const ReflectionRow&) {
            if (!self) return;
            // Taken before close(), which may destroy the view; from then on only local values are
            // used.
            QWidget* host = self->page_ ? self->page_.data() : self->window();
            if (self->route_) self->route_->close();
            showSnackBar(host, {.message = noteSaved, .key = QStringLiteral("note-saved")});
        },
        [self, text](const std::exception_ptr& error) {
            // Logged before the check, so the record does not depend on the view still being
            // there.
            logNoteFailure(QStringLiteral("save"), QString(), text, error);
            if (!self) return;
            self->saving_ = false;
            self->save_->setEnabled(true);
        });
}

// The base class handles the event first. section_ is null until the constructor has made it, and
// a hidden section is skipped because showNotes() fits the list when it fills it.
bool ReflectionSheetView::event(QEvent* e) {
    const bool result = QWidget::event(e);
    // The list's height follows the width its notes wrap at.
    if (e->type() == QEvent::Resize && section_ && section_->isVisible()) fitNotesList();
    return result;
}

}  // namespace norvex
