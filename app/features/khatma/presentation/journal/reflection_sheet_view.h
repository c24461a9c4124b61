#pragma once

// The content of the reflection sheet (see reflection_sheet.h): 16 at the sides and 16 more than
// the on-screen keyboard at the bottom. Save stores the trimmed text once the repository has it
// the sheet closes and "Note saved" shows in the page's message bar; blank text does nothing,
// and a failed save keeps the sheet open with its text. While a save runs, Save is disabled so
// that one press stores one note.

#include "core/providers/provider_container.h"
#include "core/ui/kit/modal_route.h"
#include "features/khatma/presentation/journal/journal_providers.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QScrollArea;
class QVBoxLayout;

namespace norvex {

class KitButton;
class NoteField;

class ReflectionSheetView : public QWidget {
    Q_OBJECT
public:
    ReflectionSheetView(ProviderContainer& container, qint64 surah, qint64 ayah, QWidget* pageContext,
                        QWidget* parent = nullptr);

    // The route that closes with a save (the sheet around the view).
    void setRoute(ModalRoute* route) { route_ = route; }

    NoteField* field() const { return field_; }
    KitButton* saveButton() const { return save_; }
    // The heading and the list of the verse's notes; hidden while the verse has none.
    QWidget* notesSection() const { return section_; }
    QScrollArea* notesList() const { return list_; }
    bool saving() const { return saving_; }

    void save();

protected:
    bool event(QEvent* e) override;

private:
    void showNotes();
    void fitNotesList();
    void followKeyboard();

    ProviderContainer& container_;
    qint64 surah_;
    qint64 ayah_;
    QPointer<QWidget> page_;
    QPointer<ModalRoute> route_;
    NoteField* field_ = nullptr;
    KitButton* save_ = nullptr;
    QWidget* section_ = nullptr;
    QScrollArea* list_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    std::unique_ptr<NotesFollower> notes_;
    bool saving_ = false;
};

}  // namespace norvex
