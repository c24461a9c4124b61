#pragma once

// One note of the journal: the verse's label (semi-bold, accent), the note's text in full (line
// height 1.6) and its date (small, secondary), with a menu button at the top end offering "Open
// the verse", "Edit" and "Delete". Tapping the card opens the verse too.

#include "core/db/user/user_database.h"
#include "core/ui/kit/look_cards.h"

#include <functional>

namespace norvex {

class KitIconButton;
class NoteText;

struct NoteCardActions {
    std::function<void(const ReflectionRow&)> open;
    std::function<void(const ReflectionRow&)> edit;
    std::function<void(const ReflectionRow&)> remove;
};

// The menu's entries in order, and the value each one stands for.
enum class NoteMenuEntry { open, edit, remove };

class NoteCard : public LookCard {
    Q_OBJECT
public:
    NoteCard(ReflectionRow note, const QString& verseLabel, const QString& date, NoteCardActions actions,
             QWidget* parent = nullptr);

    const ReflectionRow& note() const { return note_; }
    KitIconButton* menuButton() const { return menu_; }
    NoteText* noteText() const { return text_; }
    // Runs what the menu entry does (the menu's choice, for keyboard and tests).
    void choose(NoteMenuEntry entry);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void openMenu();

    ReflectionRow note_;
    NoteCardActions actions_;
    QWidget* body_;
    NoteText* text_;
    KitIconButton* menu_;
};

}  // namespace norvex
