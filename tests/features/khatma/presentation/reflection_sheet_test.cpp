// The reflection sheet: what Save stores and says, what it refuses, the verse's earlier notes,
// the text's life, failures, and the reader's verse action that opens it.

#include "features/khatma/presentation/reflection_sheet.h"
#include "features/khatma/presentation/journal/verse_label.h"
#include "features/khatma/presentation/journal_harness.h"
#include "features/mushaf/presentation/mushaf_screen_verses.h"
#include "support/logged_lines.h"

#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::JournalHarness;

// Returns whatever sheet the harness finds once the app has settled, which is null if none opened,
// so callers assert it before use. The journal page has to be current first, because the sheet is
// shown over the page passed to it.
ReflectionSheetView* openSheet(JournalHarness& h, qint64 surah, qint64 ayah) {
    h.go(QStringLiteral("/khatma"));
    (void)showReflectionSheet(h.root->currentPage(), h.container(), surah, ayah);
    h.settle();
    return h.sheet();
}

TEST(ReflectionSheet, SaveStoresTheTrimmedTextClosesAndSaysSoButBlankTextStays) {
    const struct {
        const char* typed;
        QStringList stored;
        bool stays;
    } cases[] = {
        {"   word  ", {QStringLiteral("word")}, false},
        {"   ", {}, true},
        {"", {}, true},
    };
    // A new harness for each language and text keeps the stored notes and the snack of one round
    // out of the next.
    for (const LanguageSetting language : {LanguageSetting::en, LanguageSetting::ar})
        for (const auto& c : cases) {
            JournalHarness h(language);
            ReflectionSheetView* sheet = openSheet(h, 2, 255);
            ASSERT_NE(sheet, nullptr);
            EXPECT_TRUE(sheet->field()->editor()->hasFocus());
            h.type(sheet->field()->editor(), QString::fromUtf8(c.typed));
            QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
            // Closing takes time to finish, so it is waited for. In the blank cases there is no
            // such change to wait for, and settling alone gives a wrong save the chance to show.
            if (!c.stays) h.waitFor([&] { return !h.sheet(); });
            h.settle();
            EXPECT_EQ(h.storedBodies(), c.stored) << c.typed;
            EXPECT_EQ(h.sheet() != nullptr, c.stays) << c.typed;
            const QString saved =
                language == LanguageSetting::ar ? QStringLiteral("حُفظت الملاحظة") : QStringLiteral("Note saved");
            EXPECT_EQ(h.snack(), c.stays ? QString() : saved) << c.typed;
        }
}

TEST(ReflectionSheet, TheVersesNotesShowNewestFirstAndScrollWithin200) {
    JournalHarness h;
    // Eight notes of six repeats each are tall enough to overflow the list, which the scroll bar
    // check below relies on.
    for (int i = 1; i <= 8; ++i) h.note(2, 255, QStringLiteral("note %1 ").arg(i).repeated(6).trimmed());
    // A note on the neighbouring verse; the count of 8 below would become 9 if the list were not
    // limited to 2:255.
    h.note(2, 256, QStringLiteral("another verse"));
    ReflectionSheetView* sheet = openSheet(h, 2, 255);
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(h.waitFor([&] { return sheet->notesSection()->isVisible(); }));
    QList<NoteText*> texts = sheet->notesList()->widget()->findChildren<NoteText*>();
    ASSERT_EQ(texts.size(), 8);
    EXPECT_TRUE(texts.first()->text().startsWith(QStringLiteral("note 8")));
    EXPECT_TRUE(texts.last()->text().startsWith(QStringLiteral("note 1")));
    EXPECT_LE(sheet->notesList()->height(), 200);
    // A maximum above 0 means the notes are taller than the visible area, so the height limit
    // comes from scrolling and not from too little text.
    EXPECT_GT(sheet->notesList()->verticalScrollBar()->maximum(), 0);

    // A verse without notes shows no heading and no list.
    h.find<BottomSheet>(QStringLiteral("reflection-note-sheet"))->close();
    h.settle();
    ReflectionSheetView* empty = openSheet(h, 3, 1);
    ASSERT_NE(empty, nullptr);
    h.settle();
    EXPECT_FALSE(empty->notesSection()->isVisible());
}

TEST(ReflectionSheet, ClosingWithoutSavingDropsTheText) {
    JournalHarness h;
    ReflectionSheetView* sheet = openSheet(h, 2, 255);
    ASSERT_NE(sheet, nullptr);
    h.type(sheet->field()->editor(), QStringLiteral("unsaved thought"));
    // The key goes to the bottom sheet around the view, as that is what closes.
    QTest::keyClick(h.find<BottomSheet>(QStringLiteral("reflection-note-sheet")), Qt::Key_Escape);
    ASSERT_TRUE(h.waitFor([&] { return !h.sheet(); }));
    EXPECT_EQ(h.storedBodies(), QStringList{});
    ReflectionSheetView* again = openSheet(h, 2, 255);
    ASSERT_NE(again, nullptr);
    // The unsaved text belongs to the closed sheet; reopening for the same verse starts with an
    // empty field.
    EXPECT_EQ(again->field()->text(), QString());
}

TEST(ReflectionSheet, AFailedSaveKeepsTheSheetAndItsTextAndLogsNoWordOfIt) {
    JournalHarness h;
    // Inserts into this table fail from here on, so the click on Save reaches storage and gets an
    // error back.
    h.world.dbs.failInsertsInto(QStringLiteral("reflection"));
    ReflectionSheetView* sheet = openSheet(h, 2, 255);
    ASSERT_NE(sheet, nullptr);
    const QString secret = QStringLiteral("a very private reflection");
    h.type(sheet->field()->editor(), secret);
    testing::LoggedLines logged;
    QTest::mouseClick(sheet->saveButton(), Qt::LeftButton);
    // The save runs asynchronously. Its end is awaited before the checks, since the same state
    // would also be seen before the failure arrived.
    ASSERT_TRUE(h.waitFor([&] { return !sheet->saving(); }));
    h.settle();
    EXPECT_EQ(h.sheet(), sheet);
    EXPECT_EQ(sheet->field()->text(), secret);
    EXPECT_TRUE(sheet->saveButton()->isEnabled());
    EXPECT_EQ(h.snack(), QString());
    const QStringList lines = logged.taken();
    // The failure must leave a trace in the log, while the loop below makes sure that a word taken
    // from the note is in none of the lines.
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("save"))) << lines.join(u'\n').toStdString();
    for (const QString& line : lines) EXPECT_FALSE(line.contains(QStringLiteral("private"))) << line.toStdString();
}

TEST(ReflectionSheet, TheReadersVerseActionOpensItForItsVerse) {
    for (const LanguageSetting language : {LanguageSetting::en, LanguageSetting::ar}) {
        JournalHarness h(language);
        h.go(QStringLiteral("/khatma"));
        QWidget* page = h.root->currentPage();
        // Calls the link the reader uses, with its standard wiring, instead of opening the sheet
        // directly as the other tests do.
        VerseServiceLinks::standard().reflection(page, h.container(), 2, 255);
        h.settle();
        ReflectionSheetView* sheet = h.sheet();
        ASSERT_NE(sheet, nullptr);
        auto* label = sheet->findChild<QLabel*>(QStringLiteral("reflection-verse"));
        ASSERT_NE(label, nullptr);
        // The expected label comes from the shared function with the same page, so one check
        // serves both languages.
        EXPECT_EQ(label->text(), verseLabel(*page, h.container(), 2, 255));
    }
}

}  // namespace
}  // namespace norvex
