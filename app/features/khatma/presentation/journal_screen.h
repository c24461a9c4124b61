#pragma once

// The reflection journal at "/khatma/journal": a top bar titled "Tadabbur journal" over a column
// of at most 760: the search field, then the notes holding its text (newest first), a waiting
// indicator while the list has no value, or the empty message ("Add a note" with it while
// nothing is searched). Each change of the search text follows the journal's list of that text.

#include "core/router/screen_registry.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/routed_page.h"
#include "features/khatma/presentation/journal/journal_providers.h"
#include "features/khatma/presentation/journal/note_list.h"

#include <QPointer>

#include <memory>

class QVBoxLayout;

namespace norvex {

class KitTextField;

// What the body shows.
enum class JournalBody { loading, notes, noMatch, noNotes };

// The body for the list's value and the search text as typed.
JournalBody journalBodyFor(const std::optional<QList<ReflectionRow>>& notes, const QString& query);

class JournalScreen : public RoutedPage {
    Q_OBJECT
public:
    explicit JournalScreen(ProviderContainer& container, QWidget* parent = nullptr);
    ~JournalScreen() override;

    const QString& query() const { return query_; }
    void setQuery(const QString& text);
    JournalBody bodyKind() const { return kind_; }
    KitTextField* searchField() const { return search_; }
    NoteList* list() const { return list_; }
    // "Add a note" while it is shown.
    KitButton* addButton() const { return add_; }

    // The card actions (also what the menu's entries run).
    void openNote(const ReflectionRow& note);
    void editNote(const ReflectionRow& note);
    void deleteNote(const ReflectionRow& note);
    // Reads the stored reading position once and opens the sheet for it (1:1 without one).
    void addNote();

protected:
    QWidget* build() override;

private:
    void follow();
    void showBody();
    QWidget* makeCard(const ReflectionRow& note, QWidget* parent);

    QString query_;
    std::unique_ptr<NotesFollower> notes_;
    KitTextField* search_ = nullptr;
    QVBoxLayout* bodyHolder_ = nullptr;
    QPointer<QWidget> body_;
    QPointer<NoteList> list_;
    QPointer<KitButton> add_;
    JournalBody kind_ = JournalBody::loading;
};

void registerJournalScreens();

}  // namespace norvex
