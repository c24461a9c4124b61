#pragma once

// The journal and the reflection sheet as a user meets them: the plan screen's harness (the real
// root view over a temporary user.sqlite and the built content) with helpers to write notes, find
// the journal and the sheet, and type.

#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/text_field.h"
#include "features/khatma/presentation/journal/note_card.h"
#include "features/khatma/presentation/journal/note_field.h"
#include "features/khatma/presentation/journal/note_list.h"
#include "features/khatma/presentation/journal/note_text.h"
#include "features/khatma/presentation/journal/reflection_sheet_view.h"
#include "features/khatma/presentation/journal_screen.h"
#include "features/khatma/presentation/khatma_screen_harness.h"
#include "features/khatma/presentation/reflection_sheet.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTest>

namespace norvex::testing {

class JournalHarness : public KhatmaScreenHarness {
public:
    explicit JournalHarness(LanguageSetting language = LanguageSetting::en)
        : KhatmaScreenHarness({.language = language}) {}

    const ActivityRepository& notes() { return container().read(activityRepositoryProvider); }
    // A note written a minute after the one before, so that "newest first" has one order.
    ReflectionRow note(qint64 surah, qint64 ayah, const QString& text) {
        world.dbs.clock().advance(60'000);
        return awaitFuture(notes().addReflection(surah, ayah, text));
    }
    // The live notes as the table holds them, newest first.
    QStringList storedBodies() {
        QStringList out;
        for (const auto& row : world.dbs.rows(QStringLiteral("SELECT \"text\" FROM \"reflection\" WHERE \"deleted_at\" "
                                                             "IS NULL ORDER BY \"created_at\" DESC, \"id\" "
                                                             "DESC")))
            out << row.values().first().text();
        return out;
    }

    JournalScreen* journal() {
        for (JournalScreen* s : window->findChildren<JournalScreen*>())
            if (s->isVisible()) return s;
        return nullptr;
    }
    JournalScreen* openJournal() {
        go(QStringLiteral("/khatma/journal"));
        waitFor([&] { return journal() && journal()->bodyKind() != JournalBody::loading; });
        return journal();
    }
    // The bodies of the notes the journal lists now.
    QStringList listed() {
        QStringList out;
        if (JournalScreen* j = journal(); j && j->list())
            for (const ReflectionRow& row : j->list()->notes()) out << row.body;
        return out;
    }
    void search(const QString& text) {
        journal()->searchField()->setText(text);
        settle();
    }

    ReflectionSheetView* sheet() { return find<ReflectionSheetView>(QStringLiteral("reflection-sheet")); }
    void type(QWidget* editor, const QString& text) {
        QTest::keyClicks(editor, text);
        settle();
    }
    QString snack() {
        SnackBar* bar = find<SnackBar>(QStringLiteral("note-saved"));
        return bar ? bar->message() : QString();
    }
};

}  // namespace norvex::testing
