// The reflection journal: searching, its empty states, "Add a note", and what a card's menu does.

#include "core/async/ready_value.h"
#include "features/khatma/presentation/journal/note_text.h"
#include "features/khatma/presentation/journal/verse_label.h"
#include "features/khatma/presentation/journal_harness.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "l10n/pick_by_locale.h"
#include "support/logged_lines.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using testing::awaitFuture;
using testing::JournalHarness;

// An absent or hidden label gives an empty string, so a missing message shows up as a failed
// comparison and not as a null dereference.
QString messageOf(JournalHarness& h) {
    auto* label = h.find<QLabel>(QStringLiteral("journal-message-text"));
    return label ? label->text() : QString();
}

// The bodies come in pairs that differ only where a pattern character would matter. If "%" acted
// as the SQL LIKE wildcard, "50%" would also list "500 pages"; if "_" did, it would match every
// note and not just "snake_case". The padded, upper-case query shows that surrounding blanks and
// letter case do not count.
TEST(Journal, ASearchMatchesItsCharactersLiterallyAndBlanksListEverything) {
    JournalHarness h;
    for (const char* body : {"50% of it", "500 pages", "snake_case", "snakeXcase", "back\\slash", "backslash"})
        h.note(2, 255, QString::fromUtf8(body));
    JournalScreen* journal = h.openJournal();
    ASSERT_NE(journal, nullptr);
    const struct {
        const char* query;
        QStringList listed;
    } cases[] = {
        {"50%", {QStringLiteral("50% of it")}},
        {"%", {QStringLiteral("50% of it")}},
        {"_", {QStringLiteral("snake_case")}},
        {"\\", {QStringLiteral("back\\slash")}},
        {"  SNAKE_", {QStringLiteral("snake_case")}},
        {"   ",
         {QStringLiteral("backslash"), QStringLiteral("back\\slash"), QStringLiteral("snakeXcase"),
          QStringLiteral("snake_case"), QStringLiteral("500 pages"), QStringLiteral("50% of it")}},
    };
    for (const auto& c : cases) {
        h.search(QString::fromUtf8(c.query));
        // Results arrive asynchronously, so each case waits for its exact list before it looks at
        // anything else. The order counts too: note() advances the clock by a minute per note,
        // which puts "backslash", written last, first in the blank search.
        ASSERT_TRUE(h.waitFor([&] { return h.listed() == c.listed; }))
            << c.query << ": " << h.listed().join(u'|').toStdString();
        EXPECT_EQ(journal->bodyKind(), JournalBody::notes);
    }
}

TEST(Journal, EmptyStatesTellTheFirstUseFromAnUnmatchedSearch) {
    // No note is ever written here, so only the query separates the two states. Three blanks count
    // as no search and give noNotes with the button; "nothing" is a real search and gives noMatch
    // without it.
    for (const LanguageSetting language : {LanguageSetting::en, LanguageSetting::ar}) {
        const bool ar = language == LanguageSetting::ar;
        JournalHarness h(language);
        JournalScreen* journal = h.openJournal();
        ASSERT_NE(journal, nullptr);
        const struct {
            const char* query;
            JournalBody body;
            QString message;
            bool button;
        } cases[] = {
            {"   ", JournalBody::noNotes,
             ar ? QStringLiteral("لا ملاحظات بعد. اضغط مطولا على آية في المصحف واختر «ملاحظة تدبر».")
                : QStringLiteral("No notes yet. Long-press a verse in the mushaf and choose “Reflection note”."),
             true},
            {"nothing", JournalBody::noMatch,
             ar ? QStringLiteral("لا ملاحظات فيها هذه الكلمات.") : QStringLiteral("No notes contain these words."),
             false},
        };
        for (const auto& c : cases) {
            h.search(QString::fromUtf8(c.query));
            ASSERT_TRUE(h.waitFor([&] { return journal->bodyKind() == c.body; })) << c.query;
            EXPECT_EQ(messageOf(h), c.message) << c.query;
            // The button may be null or merely hidden; both count as not offered.
            EXPECT_EQ(journal->addButton() != nullptr && journal->addButton()->isVisible(), c.button) << c.query;
            if (c.button) {
                EXPECT_EQ(journal->addButton()->text(),
                          ar ? QStringLiteral("أضف ملاحظة") : QStringLiteral("Add a note"));
            }
        }
    }
}

// The fresh user database holds neither a note nor a reading position, so the button has to fall
// back to surah 1, verse 1. The expected name is read from the built content, not written out
// here.
TEST(Journal, AddANoteWithoutAStoredPositionOpensTheFirstVerse) {
    JournalHarness h;
    JournalScreen* journal = h.openJournal();
    ASSERT_NE(journal, nullptr);
    ASSERT_NE(journal->addButton(), nullptr);
    QTest::mouseClick(journal->addButton(), Qt::LeftButton);
    ASSERT_TRUE(h.waitFor([&] { return h.sheet() != nullptr; }));
    const QList<SurahRow> surahs = awaitFuture(h.container().read(surahsProvider));
    auto* label = h.sheet()->findChild<QLabel*>(QStringLiteral("reflection-verse"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), surahs.first().nameEn + QStringLiteral(" | verse 1"));
}

// Finds a card by the body it shows. It gives null while no journal is visible, the list is absent
// or the card is not built, so callers wait for a non-null result before they call choose(), and
// look the card up anew for each action.
NoteCard* cardOf(JournalHarness& h, const QString& body) {
    JournalScreen* journal = h.journal();
    if (!journal || !journal->list()) return nullptr;
    for (QWidget* w : journal->list()->builtCards())
        if (auto* card = qobject_cast<NoteCard*>(w); card && card->note().body == body) return card;
    return nullptr;
}

TEST(Journal, EditingStoresTheTrimmedTextAndAnEmptyOrCancelledEditChangesNothing) {
    const struct {
        const char* typed;
        bool save;
        QString after;
    } cases[] = {
        {"  changed words  ", true, QStringLiteral("changed words")},
        {"   ", true, QStringLiteral("first words")},
        {"ignored", false, QStringLiteral("first words")},
    };
    // Each case gets its own harness, because the first one changes the stored note and the others
    // must start from "first words".
    for (const auto& c : cases) {
        JournalHarness h;
        h.note(2, 255, QStringLiteral("first words"));
        h.openJournal();
        ASSERT_TRUE(h.waitFor([&] { return cardOf(h, QStringLiteral("first words")) != nullptr; }));
        cardOf(h, QStringLiteral("first words"))->choose(NoteMenuEntry::edit);
        h.settle();
        auto* field = h.find<NoteField>(QStringLiteral("note-edit-field"));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), QStringLiteral("first words"));
        EXPECT_TRUE(field->editor()->hasFocus());
        // The field opens with the stored text, so it is selected first and the typed keys replace
        // it; without this the two texts would be joined.
        field->editor()->selectAll();
        h.type(field->editor(), QString::fromUtf8(c.typed));
        auto* button =
            h.find<QAbstractButton>(c.save ? QStringLiteral("note-edit-save") : QStringLiteral("note-edit-cancel"));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        // For the blank and the cancelled edit this already holds before anything happens, so the
        // wait returns at once and settle() gives an unwanted write some event passes in which to
        // appear. The result is left unchecked because the expectations below report the same
        // thing with the typed text.
        h.waitFor([&] { return h.storedBodies() == QStringList{c.after} && h.listed() == QStringList{c.after}; }, 2000);
        h.settle();
        EXPECT_EQ(h.storedBodies(), QStringList{c.after}) << c.typed;
        EXPECT_EQ(h.listed(), QStringList{c.after}) << c.typed;
    }
}

// Three views of the same notes must follow one delete: the journal list goes from two notes to
// one, the verse's sheet from two texts to one, and the search for "gone" from one match to none.
TEST(Journal, ADeletedNoteLeavesTheJournalTheVersesSheetAndSearchesAtOnce) {
    JournalHarness h;
    h.note(2, 255, QStringLiteral("kept thought"));
    h.note(2, 255, QStringLiteral("gone thought"));
    h.openJournal();
    ASSERT_TRUE(h.waitFor([&] { return cardOf(h, QStringLiteral("gone thought")) != nullptr; }));
    // A search and the verse's sheet are open while the note goes.
    const auto searched = journalProvider(QStringLiteral("gone"));
    auto search = h.container().read(searched);
    // Held until the end of the test, so the search has a listener while the note is deleted.
    Subscription keep = h.container().listen(searched, nullptr, [] {});
    (void)showReflectionSheet(h.journal(), h.container(), 2, 255);
    // Both the sheet and the search must have loaded the note before it is removed. Otherwise the
    // smaller counts below could be met by data that had not arrived yet.
    ASSERT_TRUE(h.waitFor([&] {
        return h.sheet() && h.sheet()->notesList()->widget()->findChildren<NoteText*>().size() == 2 &&
               search->value() && search->value()->size() == 1;
    }));
    cardOf(h, QStringLiteral("gone thought"))->choose(NoteMenuEntry::remove);
    ASSERT_TRUE(h.waitFor([&] { return h.listed() == QStringList{QStringLiteral("kept thought")}; }));
    EXPECT_TRUE(h.waitFor([&] { return h.sheet()->notesList()->widget()->findChildren<NoteText*>().size() == 1; }));
    EXPECT_TRUE(h.waitFor([&] { return search->value() && search->value()->isEmpty(); }));
}

// The journal is pushed on top of the plan screen, so a stack of one entry at the end proves that
// opening the verse replaced the stack and did not add to it.
TEST(Journal, OpenTheVerseReplacesTheStackAtTheVersesPage) {
    JournalHarness h;
    h.note(2, 255, QStringLiteral("throne verse thought"));
    h.go(QStringLiteral("/khatma"));
    (void)h.router().push(QStringLiteral("/khatma/journal"));
    h.settle();
    ASSERT_TRUE(h.waitFor([&] { return cardOf(h, QStringLiteral("throne verse thought")) != nullptr; }));
    // The expected page comes from the same verse index the app reads, so the test does not depend
    // on a page number of its own.
    const qint64 page = awaitFuture(h.container().read(versePageProvider(VerseKey{2, 255})));
    cardOf(h, QStringLiteral("throne verse thought"))->choose(NoteMenuEntry::open);
    ASSERT_TRUE(h.waitFor([&] { return h.router().location().startsWith(QStringLiteral("/mushaf")); }));
    EXPECT_TRUE(h.router().location().startsWith(QStringLiteral("/mushaf?page=%1").arg(page)))
        << h.router().location().toStdString();
    EXPECT_EQ(h.router().stack().size(), 1);
}

TEST(Journal, FailedEditsAndDeletesChangeNothingAndLogNoWordOfTheNote) {
    JournalHarness h;
    const ReflectionRow secret = h.note(2, 255, QStringLiteral("my secret thought"));
    // The trigger aborts every UPDATE on the table, which stops the edit and also the delete,
    // since a deleted note is a row with "deleted_at" set. It is created after the note is written
    // and does not touch inserts.
    h.world.dbs.exec(
        QStringLiteral("CREATE TRIGGER fail_reflection_update BEFORE UPDATE ON \"reflection\" BEGIN SELECT "
                       "RAISE(ABORT, 'disk full'); END"));
    h.openJournal();
    ASSERT_TRUE(h.waitFor([&] { return cardOf(h, secret.body) != nullptr; }));
    // Capturing starts only now, so the lines checked below come from the two failing actions and
    // not from the setup.
    testing::LoggedLines logged;
    cardOf(h, secret.body)->choose(NoteMenuEntry::remove);
    cardOf(h, secret.body)->choose(NoteMenuEntry::edit);
    h.settle();
    auto* field = h.find<NoteField>(QStringLiteral("note-edit-field"));
    ASSERT_NE(field, nullptr);
    field->editor()->selectAll();
    h.type(field->editor(), QStringLiteral("another secret"));
    QTest::mouseClick(h.find<QAbstractButton>(QStringLiteral("note-edit-save")), Qt::LeftButton);
    // One "journal:" line is expected from the failed delete and one from the failed edit. Waiting
    // for both makes sure that the two failures are over before the list, the table and the log
    // are compared.
    ASSERT_TRUE(h.waitFor([&] { return logged.taken().join(u'\n').count(QStringLiteral("journal:")) >= 2; }));
    h.settle();
    EXPECT_EQ(h.listed(), QStringList{secret.body});
    EXPECT_EQ(h.storedBodies(), QStringList{secret.body});
    // "secret" stands in the stored body and in the new text, so this one word catches a leak of
    // either. The uuid is what the log may carry to identify the note.
    for (const QString& line : logged.taken())
        EXPECT_FALSE(line.contains(QStringLiteral("secret"))) << line.toStdString();
    EXPECT_TRUE(logged.taken().join(u'\n').contains(secret.uuid));
}

// The list is zero-based, so surahs[1] is surah 2. Without a list the label falls back to the
// surah's number: 114 keeps its plain digits even in Arabic, while the verse number is written in
// Arabic digits, 6 as "٦".
TEST(VerseLabel, NamesTheVerseInTheInterfaceLanguage) {
    JournalHarness h;
    const QList<SurahRow> surahs = awaitFuture(h.container().read(surahsProvider));
    const AppLocalizations& en = lookupAppLocalizations(AppLocale::en);
    const AppLocalizations& ar = lookupAppLocalizations(AppLocale::ar);
    const struct {
        const AppLocalizations* l10n;
        std::optional<QList<SurahRow>> list;
        qint64 surah, ayah;
        QString label;
    } cases[] = {
        {&en, surahs, 2, 255, surahs[1].nameEn + QStringLiteral(" | verse 255")},
        {&ar, surahs, 2, 255, QStringLiteral("سورة ") + surahs[1].nameAr + QStringLiteral(" | آية ٢٥٥")},
        {&en, std::nullopt, 2, 255, QStringLiteral("2 | verse 255")},
        {&ar, std::nullopt, 114, 6, QStringLiteral("سورة 114 | آية ٦")},
    };
    for (const auto& c : cases) EXPECT_EQ(verseLabel(*c.l10n, c.list, c.surah, c.ayah), c.label);
}

}  // namespace
}  // namespace norvex
