/*
 * Shows the searchable journal and runs the actions of its cards. The search text selects the list
 * that follow() watches; answers arrive in showBody(), which asks journalBodyFor() what to show
 * and either updates the existing NoteList or swaps the whole body. The card actions write to the
 * repository without touching the list, since the watched query brings the change back. Following
 * starts in the constructor, before build() has made any widgets, so showBody() does nothing until
 * its holder exists.
 */
#include "features/khatma/presentation/journal_screen.h"

#include "core/async/follow_future.h"
#include "core/router/router_providers.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/look_scaffold.h"
#include "core/ui/kit/routed_chrome.h"
#include "core/ui/kit/text_field.h"
#include "features/khatma/presentation/journal/note_card.h"
#include "features/khatma/presentation/journal/note_edit_dialog.h"
#include "features/khatma/presentation/journal/note_failures.h"
#include "features/khatma/presentation/journal/note_list.h"
#include "features/khatma/presentation/journal/verse_label.h"
#include "features/khatma/presentation/khatma_pieces.h"
#include "features/khatma/presentation/khatma_texts.h"
#include "features/khatma/presentation/reflection_sheet.h"
#include "features/mushaf/presentation/navigation.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace norvex {
namespace {

// Caps the search field and the cards alike. The scaffold gets 32 more for the search row's
// margins: 16 + 760 + 16 = 792.
constexpr int kJournalWidth = 760;

// The empty message, with "Add a note" under it when `add` is given.
QWidget* journalMessage(const QString& text, KitButton* add, QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("journal-message"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(16);
    auto* label = khatmaText(text, &khatmaBody, box);
    label->setObjectName(QStringLiteral("journal-message-text"));
    label->setAlignment(Qt::AlignCenter);
    column->addStretch(1);
    column->addWidget(label);
    // The button arrives without a parent; the box adopts it here and destroys it along with
    // itself.
    if (add) {
        add->setParent(box);
        column->addWidget(add, 0, Qt::AlignHCenter);
    }
    column->addStretch(1);
    return box;
}

}  // namespace

// The query matters only for an empty list, where it tells an empty journal from a search without
// hits. It is trimmed for that, so a search of three spaces gives noNotes and still offers the
// button.
JournalBody journalBodyFor(const std::optional<QList<ReflectionRow>>& notes, const QString& query) {
    if (!notes) return JournalBody::loading;
    if (!notes->isEmpty()) return JournalBody::notes;
    return query.trimmed().isEmpty() ? JournalBody::noNotes : JournalBody::noMatch;
}

JournalScreen::JournalScreen(ProviderContainer& container, QWidget* parent) : RoutedPage(container, parent) {
    setObjectName(QStringLiteral("JournalScreen"));
    follow();
    // Cards built before the surah list arrived name their surahs by number: they take the
    // names once it is there.
    try {
        followFuture(
            container_.read(surahsProvider), this,
            [this](const QList<SurahRow>&) {
                // There is no list while the indicator or a message is shown; cards made later
                // look the name up for themselves.
                if (list_) list_->rebuildCards();
            },
            [](const std::exception_ptr&) {});
    } catch (const std::exception& e) {
        // Not fatal: the cards go on showing surah numbers.
        qWarning().noquote() << QStringLiteral("journal: no surah list:") << e.what();
    }
}

JournalScreen::~JournalScreen() = default;

void JournalScreen::follow() {
    try {
        // The new follower is built before the assignment destroys the old one, so when
        // construction throws, notes_ still holds the follower of the previous query.
        notes_ = std::make_unique<NotesFollower>(container_, journalProvider, query_, this, [this] { showBody(); });
    } catch (const std::exception& e) {
        // No user database: the list never gets a value and the indicator stays.
        qWarning().noquote() << QStringLiteral("journal: the notes cannot be followed:") << e.what();
        // Without this the screen would go on showing the previous search's notes under the new
        // text.
        notes_.reset();
    }
}

// query_ has to change before follow(), which reads it to choose the list. The body is then
// refreshed by hand, because the new follower may start with a value or with none, and the old
// rows must not stay in either case.
void JournalScreen::setQuery(const QString& text) {
    if (text == query_) return;
    query_ = text;
    follow();
    showBody();
}

QWidget* JournalScreen::build() {
    using namespace khatma_screen_texts;
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    auto* column = new QWidget;
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(4);
    v->addWidget(routedTopBar(l10n.pick(journal), container_, column));

    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 4, 16, 4);
    search_ = new KitTextField({}, column);
    search_->setObjectName(QStringLiteral("journal-search"));
    search_->setLeadingIcon(QStringLiteral("search"));
    search_->setHint(l10n.pick(searchNotes));
    search_->setText(query_);
    search_->setMaximumWidth(kJournalWidth);
    searchRow->addWidget(search_, 1);
    // Connected after the text is set, so putting the current query back into the field is not
    // taken for typing.
    connect(search_, &KitTextField::textChanged, this, [this](const QString& text) { setQuery(text); });
    v->addLayout(searchRow);

    bodyHolder_ = new QVBoxLayout;
    bodyHolder_->setContentsMargins(0, 0, 0, 0);
    v->addLayout(bodyHolder_, 1);
    // The body starts afresh in the new holder. With list_ still set, showBody() could send the
    // rows to a list from an earlier build instead of making one here.
    body_ = nullptr;
    list_ = nullptr;
    kind_ = JournalBody::loading;
    showBody();

    LookScaffoldOptions options;
    options.maxWidth = kJournalWidth + 32;
    auto* scaffold = new LookScaffold(column, options, &container_, this);
    scaffold->setNavigator(routerRailNavigator(container_));
    return scaffold;
}

void JournalScreen::showBody() {
    if (!bodyHolder_) return;
    using namespace khatma_screen_texts;
    const std::optional<QList<ReflectionRow>> notes = notes_ ? notes_->value() : std::nullopt;
    const JournalBody kind = journalBodyFor(notes, query_);
    // From notes to notes the list widget stays, which keeps the scroll position and the cards
    // that did not change. Every other case, even the same kind again, builds a new body.
    if (kind == JournalBody::notes && list_ && kind_ == kind) {
        list_->setNotes(*notes);
        return;
    }
    kind_ = kind;
    // The layout has a parent widget only because build() added it to the column's layout before
    // calling showBody().
    QWidget* holder = bodyHolder_->parentWidget();
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    QWidget* next = nullptr;
    // Cleared by hand because a QPointer becomes null only when its widget is destroyed; until
    // then list() and addButton() could return parts of the old body.
    add_ = nullptr;
    list_ = nullptr;
    switch (kind) {
        case JournalBody::loading:
            next = centredProgress(holder);
            break;
        case JournalBody::notes: {
            auto* list = new NoteList(
                [this](const ReflectionRow& note, QWidget* parent) { return makeCard(note, parent); }, holder);
            list->setMaxContentWidth(kJournalWidth);
            list->setNotes(*notes);
            list_ = list;
            next = list;
            break;
        }
        case JournalBody::noMatch:
            next = journalMessage(l10n.pick(noMatchingNotes), nullptr, holder);
            break;
        case JournalBody::noNotes: {
            KitButton* add =
                khatmaButton(ButtonKind::filled, QStringLiteral("edit_note"), l10n.pick(khatma_screen_texts::addNote),
                             QStringLiteral("journal-add-note"), false, nullptr);
            connect(add, &QAbstractButton::clicked, this, [this] { addNote(); });
            add_ = add;
            next = journalMessage(l10n.pick(noNotesYet), add, holder);
            break;
        }
    }
    replaceBody(bodyHolder_, body_, next, 1);
}

// Called by NoteList when it needs the card of a row. The verse's name is fixed as text in the
// card, so a surah list that arrives later shows only after rebuildCards(). The actions hold a
// guarded pointer and do nothing once the screen is gone.
QWidget* JournalScreen::makeCard(const ReflectionRow& note, QWidget* parent) {
    const AppLocalizations& l10n = AppLocalizations::of(*this);
    QPointer<JournalScreen> self(this);
    NoteCardActions actions{.open =
                                [self](const ReflectionRow& n) {
                                    if (self) self->openNote(n);
                                },
                            .edit =
                                [self](const ReflectionRow& n) {
                                    if (self) self->editNote(n);
                                },
                            .remove =
                                [self](const ReflectionRow& n) {
                                    if (self) self->deleteNote(n);
                                }};
    auto* card = new NoteCard(note, verseLabel(*this, container_, note.surah, note.ayah),
                              noteDateText(l10n, note.createdAt), std::move(actions), parent);
    card->setLayoutDirection(layoutDirection());
    return card;
}

void JournalScreen::openNote(const ReflectionRow& note) {
    // Copied because the note is a reference that may not last until the future fails.
    const QString uuid = note.uuid;
    // The page of the verse in the current edition, replacing the route stack.
    followFuture(
        openVerseFromIndex(this, container_, note.ayah, note.surah, EntryPoint::other), this, [] {},
        [uuid](const std::exception_ptr& error) {
            logNoteFailure(QStringLiteral("opening the verse"), uuid, {}, error);
        });
}

// Opens the dialog and stores the text it returns if it changed. The callbacks hold the container
// and copies of the note's values, not the screen, so they stay valid if the screen is destroyed
// while the dialog is open. The container has to outlive them.
void JournalScreen::editNote(const ReflectionRow& note) {
    ProviderContainer* c = &container_;
    const QString uuid = note.uuid;
    const QString before = note.body;
    followFuture(
        showNoteEditDialog(this, note.body), window(),
        [c, uuid, before](const std::optional<QString>& edited) {
            // Cancel, or a text that is empty once trimmed: the note stays as it was.
            if (!edited || edited->isEmpty() || *edited == before) return;
            const QString text = *edited;
            // Reading the providers or starting the edit can throw before there is a future; both
            // ways of failing end in the same log entry.
            try {
                followFuture(
                    c->read(activityRepositoryProvider).editReflection(uuid, text), c->read(appRouterProvider).get(),
                    [] {},
                    [uuid, text](const std::exception_ptr& error) {
                        logNoteFailure(QStringLiteral("editing"), uuid, text, error);
                    });
            } catch (...) {
                logNoteFailure(QStringLiteral("editing"), uuid, text, std::current_exception());
            }
        },
        [uuid](const std::exception_ptr& error) {
            logNoteFailure(QStringLiteral("the edit dialog"), uuid, {}, error);
        });
}

void JournalScreen::deleteNote(const ReflectionRow& note) {
    // Copied before the call, because the deletion can replace the rows that the reference points
    // into. The list itself is not changed here, so a failed deletion leaves nothing to restore.
    const QString uuid = note.uuid;
    const QString text = note.body;
    // At once, without confirmation: the note leaves the list through the watched query.
    try {
        followFuture(
            container_.read(activityRepositoryProvider).deleteReflection(uuid), this, [] {},
            [uuid, text](const std::exception_ptr& error) {
                logNoteFailure(QStringLiteral("deleting"), uuid, text, error);
            });
    } catch (...) {
        logNoteFailure(QStringLiteral("deleting"), uuid, text, std::current_exception());
    }
}

// Opens the sheet at once if the position is loaded, or else on the first change that reports it
// loaded. If the position cannot be read at all, the sheet still opens, at 1:1.
void JournalScreen::addNote() {
    QPointer<JournalScreen> self(this);
    auto open = [self] {
        // The answer may come after the reader has left the journal; the sheet must not open over
        // another page.
        if (!self || !self->isVisible()) return;
        // These values stay when nothing is stored or the read throws.
        qint64 surah = 1;
        qint64 ayah = 1;
        try {
            if (const std::optional<ReadingPositionRow>& position =
                    self->container_.read(readingPositionProvider).state()) {
                surah = position->surah;
                ayah = position->ayah;
            }
        } catch (const std::exception& e) {
            qWarning().noquote() << QStringLiteral("journal: no reading position:") << e.what();
        }
        (void)showReflectionSheet(self, self->container_, surah, ayah);
    };
    ReadingPositionStream* position = nullptr;
    try {
        position = &container_.read(readingPositionProvider);
    } catch (const std::exception&) {
        open();
        return;
    }
    if (position->loaded()) {
        open();
        return;
    }
    // Once: the first answer of the database, then nothing more.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(position, &ReadingPositionStream::changed, this, [position, connection, open] {
        // A change can be reported before the position is loaded; the connection then stays and
        // waits for the next one.
        if (!position->loaded()) return;
        // Cut before opening, so later position changes do not open the sheet again. The handle is
        // shared because the lambda is created before connect() returns it.
        QObject::disconnect(*connection);
        open();
    });
}

void registerJournalScreens() {
    // A static local is initialised on the first call only, so calling this again does not
    // register the screen twice.
    static const bool once = [] {
        ScreenRegistry::add(QStringLiteral("JournalScreen"),
                            [](const RouteMatch&, ProviderContainer& c) { return new JournalScreen(c); });
        return true;
    }();
    (void)once;
}

}  // namespace norvex
