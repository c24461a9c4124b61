/*
 * Exercises the bookmark sheets, dialogs and style chooser from tap to stored row, using a
 * FasilHarness that supplies a window, a database, settings and recorders for haptics and opened
 * screens. Tests open a sheet through its public show function, click children found by object
 * name, then check the rows, the message and whether the sheet is gone. Much of the work finishes
 * later through futures and the event loop, so results are awaited and sheets are held in guarded
 * pointers. The last part makes database writes fail and checks that sheets stay open and data
 * stays as it was.
 */
#include "features/mushaf/presentation/widgets/fasil/fasil_actions.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_colors.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_dialogs.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_just_placed.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_messages.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_preview.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet_parts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheets_test_support.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_style_chooser.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_texts.h"

#include "core/errors/errors.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/text_field.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::await;
using test::FasilHarness;
using test::waitUntil;

// The place most tests save to: surah 2, ayah 255, on page 42. The checks on stored rows repeat
// these numbers.
const FasilTarget kHere{{2, 255}, 42};

// Gives null for a null sheet, so a sheet that failed to open shows up in the caller's own check.
FasilSheet* saveSheetContent(BottomSheet* sheet) {
    return sheet ? sheet->findChild<FasilSheet*>() : nullptr;
}

// The future is dropped on purpose: tests judge the outcome by rows, messages and the sheet's
// state. Events run once so that the content is built and laid out before anyone clicks.
BottomSheet* openSaveSheet(FasilHarness& h) {
    BottomSheet* sheet = nullptr;
    (void)showFasilSheet(h.window.get(), h.container, kHere.page, kHere.verse, &sheet);
    QCoreApplication::processEvents();
    return sheet;
}

// The row is passed as given and need not be stored, which lets tests show rows made by makeRow.
// Passing no target stands for opening the sheet without a current place.
BottomSheet* openMarkSheet(FasilHarness& h, const BookmarkSetRow& row, std::optional<FasilTarget> target = kHere) {
    BottomSheet* sheet = nullptr;
    (void)showFasilMarkSheet(h.window.get(), h.container, row, target, QStringLiteral("7"), &sheet);
    QCoreApplication::processEvents();
    return sheet;
}

// A closed sheet deletes itself soon after: it is looked at through a guarded pointer.
bool gone(const QPointer<BottomSheet>& sheet) {
    // The pointer turns null once the sheet is deleted, while isClosed covers the short time
    // between closing and deletion.
    return !sheet || sheet->isClosed();
}

// Looks up by object name and type; a missing child and a missing parent both give null, so the
// result can be used to check that a row is absent.
template <typename T = QAbstractButton>
T* child(QWidget* in, const QString& key) {
    return in ? in->findChild<T*>(key) : nullptr;
}

void click(QWidget* w) {
    // A fatal check in a helper leaves just the helper, so after a missing widget the test goes on
    // and its later checks report too.
    ASSERT_NE(w, nullptr);
    test::mouseClick(w);
    QCoreApplication::processEvents();
}

// Types `name` into the open name dialog and presses Save.
void answerName(FasilHarness& h, const QString& name) {
    // The dialog may open some event rounds after the click that asks for it, so it is waited for
    // and not assumed.
    ASSERT_TRUE(waitUntil([&] { return h.nameDialog() != nullptr; }));
    ContentDialog* dialog = h.nameDialog();
    auto* content = qobject_cast<FasilNameDialog*>(dialog->content());
    content->field()->setText(name);
    click(dialog->button(QStringLiteral("fasil-name-save")));
}

// Builds a row in memory alone. Without a kind it is one of the reader's own bookmarks, with one
// it is a fixed mark.
BookmarkSetRow makeRow(qint64 id, const QString& name, quint32 colour, std::optional<QString> kind = std::nullopt) {
    BookmarkSetRow row;
    row.id = id;
    row.name = name;
    row.color = colour;
    row.kind = std::move(kind);
    return row;
}

BookmarkSetRow rowOfFasilSheets(FasilHarness& h, qint64 id) {
    for (const BookmarkSetRow& row : h.rows())
        if (row.id == id) return row;
    // An id that is not stored gives a default row, so comparisons against it fail instead of
    // crashing.
    return {};
}

// ----- colours ---------------------------------------------------------------------------------

TEST(FasilColors, TwelveChoicesAndTheAutomaticColour) {
    const QList<quint32> expected{0xFF1D2F55, 0xFFC69A3A, 0xFFEFE3C6, 0xFF8C2F2F, 0xFF2E5E4A, 0xFF5B1F3A,
                                  0xFFB23A3A, 0xFF2E7D5B, 0xFF2F5E9E, 0xFFB7860B, 0xFF7A4A9E, 0xFF3A7F8C};
    EXPECT_EQ(fasilColorChoices(), expected);

    const auto rowsOf = [](int own, int fixed) {
        QList<BookmarkSetRow> rows;
        // Fixed rows come first and have ids from 100 up, so they cannot clash with the own rows,
        // which count from 1.
        for (int i = 0; i < fixed; ++i) rows.append(makeRow(100 + i, {}, 0, QStringLiteral("review")));
        for (int i = 0; i < own; ++i) rows.append(makeRow(i + 1, {}, 0));
        return rows;
    };
    struct Case {
        FasilStyle style;
        int own, fixed;
        quint32 colour;
    };
    // Tabs use the first six choices, ribbons and tints the last six, stepping by the number of
    // own bookmarks. Ribbon with 5 own takes index 6 + 5 = 11, 0xFF3A7F8C; with 6 own it wraps to
    // index 6, 0xFFB23A3A. Tab with 1 own and 4 fixed takes index 1, because fixed marks do not
    // count.
    const Case cases[] = {
        {FasilStyle::tab, 0, 0, 0xFF1D2F55},  {FasilStyle::ribbon, 0, 0, 0xFFB23A3A},
        {FasilStyle::tint, 0, 0, 0xFFB23A3A}, {FasilStyle::ribbon, 5, 2, 0xFF3A7F8C},  // fixed marks not counted
        {FasilStyle::tab, 5, 2, 0xFF5B1F3A},  {FasilStyle::ribbon, 6, 0, 0xFFB23A3A},  // round again
        {FasilStyle::tab, 1, 4, 0xFFC69A3A},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(toName(c.style).toStdString() + " " + std::to_string(c.own) + "+" + std::to_string(c.fixed));
        EXPECT_EQ(newFasilColor(c.style, rowsOf(c.own, c.fixed)), c.colour);
    }
}

// ----- the save sheet --------------------------------------------------------------------------

TEST(FasilSaveSheet, NoSetsShowsTheHeadingAndNewBookmarkOnly) {
    FasilHarness h;
    ASSERT_TRUE(h.providerHas(0));
    FasilSheet* content = saveSheetContent(openSaveSheet(h));
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->rows().isEmpty());
    ASSERT_NE(content->newRow(), nullptr);
    EXPECT_EQ(content->newRow()->text(), QStringLiteral("New bookmark"));
    const QList<QLabel*> labels = content->findChildren<QLabel*>();
    // Exactly one label means that the heading stands alone, with no extra text for the empty
    // list.
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels.first()->text(), QStringLiteral("Save the current place to a bookmark"));
}

TEST(FasilSaveSheet, RowsFollowTheSetsWhileOpen) {
    FasilHarness h;
    h.add(QStringLiteral("first"), 0xFF2E7D5B);
    ASSERT_TRUE(h.providerHas(1));
    FasilSheet* content = saveSheetContent(openSaveSheet(h));
    ASSERT_EQ(content->rows().size(), 1);
    EXPECT_EQ(content->rows()[0]->text(), QStringLiteral("first"));
    h.add(QStringLiteral("second"));
    // The open sheet follows the stored sets by itself; the test does nothing but add a row and
    // wait for the list to grow.
    ASSERT_TRUE(waitUntil([&] { return content->rows().size() == 2; }));
    EXPECT_EQ(content->rows()[1]->text(), QStringLiteral("second"));
    // The new row is last, before "New bookmark" in the column.
    EXPECT_LT(content->rows()[1]->y(), content->newRow()->y());
}

TEST(FasilSaveSheet, ARowTapSignalsMovesClosesAndSaysSaved) {
    FasilHarness h;
    const qint64 id = h.add(QStringLiteral("mine"));
    ASSERT_TRUE(h.providerHas(1));
    // Cleared first, so that the signal found after the tap must come from this tap and not from
    // an earlier test.
    FasilJustPlaced::instance().set(std::nullopt);
    QPointer<BottomSheet> sheet = openSaveSheet(h);
    click(saveSheetContent(sheet)->rows()[0]);
    // The row is moved before the sheet closes, so once the sheet is gone the stored place can be
    // read without further waiting.
    ASSERT_TRUE(waitUntil([&] { return gone(sheet); }));
    EXPECT_TRUE(FasilJustPlaced::instance().value().has_value());
    const BookmarkSetRow row = rowOfFasilSheets(h, id);
    EXPECT_EQ(row.surah, 2);
    EXPECT_EQ(row.ayah, 255);
    EXPECT_EQ(row.page, 42);
    EXPECT_EQ(h.message(), QStringLiteral("Saved"));
}

TEST(FasilSaveSheet, EightSetsGoToTheLimitWithoutAskingAName) {
    FasilHarness h;
    // One mark of each fixed kind plus four own ones make the eight, so fixed marks count toward
    // the limit even though they do not count for colours.
    for (const MarkKind kind : allValues<MarkKind>()) await(h.user->setMark(kind, toName(kind), 1, 1, 1));
    for (int i = 0; i < 4; ++i) h.add(QStringLiteral("own %1").arg(i));
    ASSERT_TRUE(h.providerHas(8));
    QPointer<BottomSheet> sheet = openSaveSheet(h);
    click(saveSheetContent(sheet)->newRow());
    // No waiting here: the limit is found from the list the sheet already has, so it closes within
    // the click and hands over to the manage screen with the same verse and page.
    EXPECT_TRUE(gone(sheet));
    ASSERT_EQ(h.screens->manage.size(), 1);
    EXPECT_EQ(h.screens->manage[0].verse, kHere.verse);
    EXPECT_EQ(h.screens->manage[0].page, kHere.page);
    QCoreApplication::processEvents();
    EXPECT_EQ(h.nameDialog(), nullptr);
    // No style has been stored, so a later limit check would have opened the chooser first. Its
    // absence shows that the limit is tested before style and name.
    EXPECT_EQ(h.sheet(QStringLiteral("fasil-style-chooser")), nullptr);
}

TEST(FasilSaveSheet, TheFirstBookmarkWithTheChooserDismissedAddsNothing) {
    FasilHarness h;
    ASSERT_TRUE(h.providerHas(0));
    QPointer<BottomSheet> sheet = openSaveSheet(h);
    click(saveSheetContent(sheet)->newRow());
    BottomSheet* chooser = h.sheet(QStringLiteral("fasil-style-chooser"));
    ASSERT_NE(chooser, nullptr);
    chooser->close();
    // There is no event to wait for when nothing should happen, so a few rounds give a wrongly
    // opened dialog the chance to appear.
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(h.nameDialog(), nullptr);
    // With no bookmarks at all, dismissing the chooser cancels the whole action: no style is
    // stored, and the sheet stays open for another try.
    EXPECT_FALSE(h.settings().state().fasilStyle.has_value());
    EXPECT_FALSE(gone(sheet));
    EXPECT_TRUE(h.rows().isEmpty());
}

TEST(FasilSaveSheet, WithSetsTheDismissedChooserStoresTintAndAsksTheName) {
    FasilHarness h;
    // A single fixed mark is enough to count as having sets, which changes what dismissing the
    // chooser means.
    await(h.user->setMark(MarkKind::review, QStringLiteral("Review"), 1, 1, 1));
    ASSERT_TRUE(h.providerHas(1));
    QPointer<BottomSheet> sheet = openSaveSheet(h);
    click(saveSheetContent(sheet)->newRow());
    ASSERT_NE(h.sheet(QStringLiteral("fasil-style-chooser")), nullptr);
    h.sheet(QStringLiteral("fasil-style-chooser"))->close();
    ASSERT_TRUE(waitUntil([&] { return h.nameDialog() != nullptr; }));
    // Dismissing now counts as choosing tint. It is checked both in the live settings and in the
    // stored preference, so the choice would survive a restart.
    EXPECT_EQ(h.settings().state().fasilStyle, FasilStyle::tint);
    EXPECT_EQ(h.prefs->getString(QStringLiteral("settings.fasilStyle")), QStringLiteral("tint"));
    EXPECT_EQ(h.nameDialog()->findChild<QLabel*>()->text(), QStringLiteral("New bookmark"));
}

TEST(FasilSaveSheet, AnEmptyOrBlankNameStops) {
    for (const QString& name : {QString(), QStringLiteral("   ")}) {
        FasilHarness h;
        (void)h.settings().setFasilStyle(FasilStyle::ribbon);
        // The style is stored beforehand, so the chooser is skipped and the tap leads straight to
        // the name dialog.
        ASSERT_TRUE(h.providerHas(0));
        QPointer<BottomSheet> sheet = openSaveSheet(h);
        click(saveSheetContent(sheet)->newRow());
        answerName(h, name);
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        EXPECT_FALSE(gone(sheet));
        EXPECT_TRUE(h.rows().isEmpty());
        // No haptic and no message: both belong to a successful save, so a blank name must end
        // before either.
        EXPECT_TRUE(h.haptics->calls.isEmpty());
        EXPECT_TRUE(h.message().isEmpty());
    }
}

TEST(FasilSaveSheet, TheFirstBookmarkTakesTheFirstColourOfItsStyle) {
    // No bookmark exists yet, so each style shows the start of its own colour range: index 0 for a
    // tab, index 6 for a ribbon.
    for (const auto& [style, colour] :
         {std::pair{FasilStyle::tab, 0xFF1D2F55u}, std::pair{FasilStyle::ribbon, 0xFFB23A3Au}}) {
        SCOPED_TRACE(toName(style).toStdString());
        FasilHarness h;
        (void)h.settings().setFasilStyle(style);
        ASSERT_TRUE(h.providerHas(0));
        FasilJustPlaced::instance().set(std::nullopt);
        QPointer<BottomSheet> sheet = openSaveSheet(h);
        click(saveSheetContent(sheet)->newRow());
        // The spaces around the name are typed on purpose; the stored name must come back without
        // them.
        answerName(h, QStringLiteral("  Night reading "));
        ASSERT_TRUE(waitUntil([&] { return gone(sheet); }));
        const QList<BookmarkSetRow> rows = h.rows();
        ASSERT_EQ(rows.size(), 1);
        // The colour is compared as an unsigned 32-bit value, the form in which the choices are
        // written.
        EXPECT_EQ(quint32(rows[0].color), colour);
        EXPECT_EQ(rows[0].name, QStringLiteral("Night reading"));
        EXPECT_EQ(rows[0].surah, 2);
        EXPECT_EQ(rows[0].ayah, 255);
        EXPECT_EQ(rows[0].page, 42);
        // A bookmark made here has no kind, which is what marks it as the reader's own and lets it
        // be renamed later.
        EXPECT_FALSE(rows[0].kind.has_value());
        EXPECT_EQ(h.haptics->calls, QStringList{QStringLiteral("lightImpact")});
        EXPECT_TRUE(FasilJustPlaced::instance().value().has_value());
        EXPECT_EQ(h.message(), QStringLiteral("Saved"));
    }
}

TEST(FasilSaveSheet, TheLimitFromTheDatabaseTakesTheLimitPath) {
    FasilHarness h;
    (void)h.settings().setFasilStyle(FasilStyle::ribbon);
    for (int i = 0; i < 8; ++i) h.add(QStringLiteral("own %1").arg(i));
    QPointer<BottomSheet> sheet = openSaveSheet(h);
    // The sheet's list is older than the table: it has read fewer rows than are stored.
    const FasilSheetScope scope{&h.container, h.window.get(), sheet.data(), h.window.get()};
    // Calling this directly with an empty list gets past the early check that the previous limit
    // test relies on. The name is asked for, and the database then refuses the ninth row.
    QFuture<void> done = addFasilHere(scope, {}, kHere);
    answerName(h, QStringLiteral("ninth"));
    await(done);
    EXPECT_TRUE(gone(sheet));
    ASSERT_EQ(h.screens->manage.size(), 1);
    EXPECT_EQ(h.rows().size(), 8);
    // The sheet closes on success as well as at the limit, so the message is what tells the two
    // apart.
    EXPECT_NE(h.message(), QStringLiteral("Saved"));
}

// ----- the name dialog -------------------------------------------------------------------------

struct NameDialog {
    ContentDialog* dialog = nullptr;
    QFuture<std::optional<QString>> result;
    FasilNameDialog* content() const { return qobject_cast<FasilNameDialog*>(dialog->content()); }
    QLineEdit* edit() const { return content()->field()->lineEdit(); }
    KitButton* save() const { return dialog->button(QStringLiteral("fasil-name-save")); }
};

// An initial name turns the dialog into a rename with the field filled in; without one it asks for
// a new bookmark.
NameDialog openNameDialog(FasilHarness& h, std::optional<QString> initial = std::nullopt) {
    NameDialog d;
    // The dialog pointer is set before the call returns, while the future stays open until the
    // dialog is answered or dismissed.
    d.result = showFasilNameDialog(h.window.get(), std::move(initial), &d.dialog);
    QCoreApplication::processEvents();
    return d;
}

TEST(FasilNameDialogTest, TitlesChipsAndTheField) {
    for (const bool arabic : {false, true}) {
        FasilHarness h(arabic);
        NameDialog d = openNameDialog(h);
        EXPECT_EQ(d.dialog->findChild<QLabel*>()->text(),
                  arabic ? QStringLiteral("فاصل جديد") : QStringLiteral("New bookmark"));
        QStringList keys;
        // The object names contain the suggestion in the current language, so this checks the
        // texts, their order and the keys together.
        for (ChoiceChip* chip : d.content()->chips()) keys.append(chip->objectName());
        EXPECT_EQ(keys,
                  arabic ? QStringList({"fasil-suggest-حفظ", "fasil-suggest-تلاوة", "fasil-suggest-مراجعة"})
                         : QStringList({"fasil-suggest-Memorize", "fasil-suggest-Recitation", "fasil-suggest-Review"}));
        KitTextField* field = d.content()->field();
        EXPECT_EQ(field->label(), arabic ? QStringLiteral("اسم الفاصل") : QStringLiteral("Bookmark name"));
        EXPECT_EQ(field->maxLength(), 80);
        EXPECT_TRUE(d.edit()->hasFocus());
        // The first dialog is closed before the rename dialog opens, so that the two do not stand
        // over the same window.
        d.dialog->close();

        NameDialog rename = openNameDialog(h, QStringLiteral("Old"));
        EXPECT_EQ(rename.dialog->findChild<QLabel*>()->text(),
                  arabic ? QStringLiteral("إعادة تسمية") : QStringLiteral("Rename"));
        EXPECT_EQ(rename.edit()->text(), QStringLiteral("Old"));
    }
}

TEST(FasilNameDialogTest, AChipReplacesTheTextAndSaveReturnsIt) {
    FasilHarness h;
    NameDialog d = openNameDialog(h, QStringLiteral("Something"));
    click(d.content()->chips()[1]);
    EXPECT_EQ(d.edit()->text(), QStringLiteral("Recitation"));
    // Position 10 is the end of the ten-letter word, so the reader can go on typing after the
    // suggestion.
    EXPECT_EQ(d.edit()->cursorPosition(), 10);
    click(d.save());
    EXPECT_EQ(await(d.result), QStringLiteral("Recitation"));
}

TEST(FasilNameDialogTest, AnswersAreTrimmedAndSaveIsNeverDisabled) {
    struct Case {
        QString typed;
        // An optional holding an empty string means Save was pressed on a blank field. That
        // differs from no value, which is the answer to Cancel and Escape, and callers can treat
        // the two apart.
        std::optional<QString> answer;
        bool submit;  // Enter in the field instead of Save
    };
    const QString long85 = QString(85, QLatin1Char('x'));
    const Case cases[] = {
        {QStringLiteral("  Juz Amma  "), QStringLiteral("Juz Amma"), false},
        {QStringLiteral(" \t "), QString(), false},
        {QString(), QString(), false},
        {QStringLiteral(" Fajr "), QStringLiteral("Fajr"), true},
        {long85, QString(80, QLatin1Char('x')), false},  // typed or pasted, the field keeps 80
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        FasilHarness h;
        NameDialog d = openNameDialog(h);
        // The text goes in as key presses and not through setText, so the field's own length limit
        // applies: 85 characters typed leave 80.
        if (!c.typed.isEmpty()) test::typeText(d.edit(), c.typed);
        // Save stays enabled for blank text too; a blank answer is dealt with by the caller.
        EXPECT_TRUE(d.save()->isEnabled());
        if (c.submit)
            test::keyClick(d.edit(), Qt::Key_Return);
        else
            click(d.save());
        EXPECT_EQ(await(d.result), c.answer);
    }
}

TEST(FasilNameDialogTest, CancelAndDismissAnswerNothing) {
    FasilHarness h;
    NameDialog d = openNameDialog(h, QStringLiteral("Keep"));
    click(d.dialog->button(QStringLiteral("fasil-name-cancel")));
    EXPECT_EQ(await(d.result), std::nullopt);
    NameDialog e = openNameDialog(h);
    // Escape must give the same answer as the Cancel button, and the initial name must not come
    // back as an answer.
    test::keyClick(e.edit(), Qt::Key_Escape);
    EXPECT_EQ(await(e.result), std::nullopt);
}

// ----- the mark sheet --------------------------------------------------------------------------

TEST(FasilMarkSheetTest, RowsShownForOwnAndFixedMarksWithAndWithoutATarget) {
    // Neither row is stored. The sheet decides what to offer from the row and the target alone:
    // fixed marks cannot be renamed, and without a target there is no place to move to.
    FasilHarness h;
    const BookmarkSetRow own = makeRow(1, QStringLiteral("Mine"), 0xFF2E7D5B);
    const BookmarkSetRow fixed = makeRow(2, QStringLiteral("Review"), 0xFF8C2F2F, QStringLiteral("review"));
    struct Case {
        BookmarkSetRow row;
        std::optional<FasilTarget> target;
        bool rename, move;
    };
    for (const Case& c : {Case{own, kHere, true, true}, Case{own, std::nullopt, true, false},
                          Case{fixed, kHere, false, true}, Case{fixed, std::nullopt, false, false}}) {
        SCOPED_TRACE(c.row.name.toStdString() + (c.target ? " with target" : " without"));
        QPointer<BottomSheet> sheet = openMarkSheet(h, c.row, c.target);
        EXPECT_EQ(child(sheet, QStringLiteral("fasil-rename")) != nullptr, c.rename);
        EXPECT_EQ(child(sheet, QStringLiteral("fasil-move")) != nullptr, c.move);
        // Changing the look and deleting are offered in all four cases, fixed marks included.
        EXPECT_NE(child(sheet, QStringLiteral("fasil-change-style")), nullptr);
        EXPECT_NE(child(sheet, QStringLiteral("fasil-delete")), nullptr);
        sheet->close();
    }
}

TEST(FasilMarkSheetTest, SwatchesAreLabelledAndTheCurrentOneIsSelected) {
    for (const bool arabic : {false, true}) {
        FasilHarness h(arabic);
        const BookmarkSetRow row = makeRow(1, QStringLiteral("Mine"), 0xFF2F5E9E);
        QPointer<BottomSheet> sheet = openMarkSheet(h, row);
        const QList<FasilSwatch*> swatches = sheet->findChild<FasilMarkSheet*>()->swatches();
        ASSERT_EQ(swatches.size(), 12);
        EXPECT_EQ(swatches.first()->accessibleName(),
                  arabic ? QStringLiteral("اللون ١ من ١٢") : QStringLiteral("Colour 1 of 12"));
        EXPECT_EQ(swatches.last()->accessibleName(),
                  arabic ? QStringLiteral("اللون ١٢ من ١٢") : QStringLiteral("Colour 12 of 12"));
        for (qsizetype i = 0; i < swatches.size(); ++i) {
            // The swatches stand in the same order as fasilColorChoices, so one index serves both,
            // and the row's colour matches the ninth.
            const bool current = fasilColorChoices()[i] == 0xFF2F5E9E;
            EXPECT_EQ(swatches[i]->objectName(),
                      QStringLiteral("fasil-color-") + QString::number(fasilColorChoices()[i]));
            EXPECT_EQ(swatches[i]->isCurrent(), current);
            EXPECT_EQ(swatches[i]->ringWidth(), current ? 2.5 : 1.0);
            // The selection is also exposed to accessibility tools, since the thicker ring alone
            // would tell a screen reader nothing.
            EXPECT_EQ(QAccessible::queryAccessibleInterface(swatches[i])->state().selected, current);
            EXPECT_EQ(swatches[i]->width(), 48);
        }
        // 4281294494 is 0xFF2F5E9E in decimal. Writing it out pins the format of the key, which
        // the loop above builds with the same conversion it checks.
        EXPECT_EQ(child(sheet, QStringLiteral("fasil-color-4281294494"))->objectName(),
                  QStringLiteral("fasil-color-4281294494"));
    }
    FasilHarness elderly(false, ThemeModeId::light, true);
    QPointer<BottomSheet> sheet = openMarkSheet(elderly, makeRow(1, QStringLiteral("Mine"), 0xFF2F5E9E));
    // The elderly layout enlarges the touch target from 48 to 56.
    EXPECT_EQ(sheet->findChild<FasilMarkSheet*>()->swatches().first()->width(), 56);
}

TEST(FasilMarkSheetTest, RecolourRenameAndMoveCloseTheSheet) {
    FasilHarness h;
    const qint64 id = h.add(QStringLiteral("Mine"), 0xFFB23A3A, 3);
    // This copy is not refreshed after the steps below, so the sheets opened later still get the
    // first name, colour and place. It is read again after the move.
    BookmarkSetRow row = rowOfFasilSheets(h, id);

    QPointer<BottomSheet> sheet = openMarkSheet(h, row);
    click(child(sheet, QStringLiteral("fasil-color-") + QString::number(0xFF7A4A9Eu)));
    ASSERT_TRUE(waitUntil([&] { return gone(sheet); }));
    // The new colour is read from the store and not from the row, which still holds the old one.
    EXPECT_EQ(quint32(rowOfFasilSheets(h, id).color), 0xFF7A4A9Eu);

    sheet = openMarkSheet(h, row);
    click(child(sheet, QStringLiteral("fasil-rename")));
    ASSERT_TRUE(waitUntil([&] { return h.nameDialog() != nullptr; }));
    EXPECT_EQ(qobject_cast<FasilNameDialog*>(h.nameDialog()->content())->field()->text(), QStringLiteral("Mine"));
    // Cancelling answers the dialog without a value, so the rename ends there and the sheet can be
    // used again.
    click(h.nameDialog()->button(QStringLiteral("fasil-name-cancel")));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(gone(sheet));  // a cancelled rename keeps the sheet
    click(child(sheet, QStringLiteral("fasil-rename")));
    answerName(h, QStringLiteral("  "));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(gone(sheet));  // so does an empty one
    // Neither the cancelled nor the blank rename may have reached the store.
    EXPECT_EQ(rowOfFasilSheets(h, id).name, QStringLiteral("Mine"));
    click(child(sheet, QStringLiteral("fasil-rename")));
    answerName(h, QStringLiteral(" Evening "));
    ASSERT_TRUE(waitUntil([&] { return gone(sheet); }));
    EXPECT_EQ(rowOfFasilSheets(h, id).name, QStringLiteral("Evening"));

    // Emptied before the move, so that the signal seen afterwards was set by it; moving a mark
    // lets its entrance play just as saving one does.
    FasilJustPlaced::instance().set(std::nullopt);
    sheet = openMarkSheet(h, row);
    click(child(sheet, QStringLiteral("fasil-move")));
    ASSERT_TRUE(waitUntil([&] { return gone(sheet); }));
    EXPECT_TRUE(FasilJustPlaced::instance().value().has_value());
    row = rowOfFasilSheets(h, id);
    // The casts give the expected tuple the same 64-bit types as the row's fields. The old page
    // was 3, so 42 proves that the target was written.
    EXPECT_EQ(std::tuple(row.surah, row.ayah, row.page), std::tuple(qint64(2), qint64(255), qint64(42)));
    EXPECT_TRUE(h.message().isEmpty());  // only the save sheet says "Saved"
}

TEST(FasilMarkSheetTest, ChangeLookClosesTheSheetThenOpensTheEditor) {
    FasilHarness h;
    // This row is never stored, as the action merely hands it on to the editor screen.
    const BookmarkSetRow row = makeRow(5, QStringLiteral("Mine"), 0xFF2F5E9E);
    QPointer<BottomSheet> sheet = openMarkSheet(h, row);
    click(child(sheet, QStringLiteral("fasil-change-style")));
    EXPECT_TRUE(gone(sheet));
    ASSERT_EQ(h.screens->styleEditor.size(), 1);
    // The whole row must arrive, not just its id, because the editor starts from its present look.
    EXPECT_EQ(h.screens->styleEditor[0], row);
}

TEST(FasilMarkSheetTest, DeleteAsksFirstAndUndoBringsTheRowBackWhole) {
    FasilHarness h;
    // The tags in the name are there to check that the confirmation prints them as they are.
    const qint64 id = h.add(QStringLiteral("<b>Mine</b>"), 0xFF2E7D5B, 9);
    // Sets columns that the plain add does not take, so that an undo which restored just name,
    // colour and place would fail the comparison at the end.
    await(h.user->customStatement(QStringLiteral("UPDATE bookmark_sets SET look = 'tab', material = 'velvet', "
                                                 "sort_order = 7 WHERE id = ?"),
                                  {sql::SqlValue(id)}));
    const BookmarkSetRow row = rowOfFasilSheets(h, id);
    // The uuid must exist before the delete, or comparing it after the undo would prove nothing.
    ASSERT_TRUE(row.uuid.has_value());

    QPointer<BottomSheet> sheet = openMarkSheet(h, row);
    click(child(sheet, QStringLiteral("fasil-delete")));
    AlertDialog* dialog = h.deleteDialog();
    ASSERT_NE(dialog, nullptr);
    auto* message = dialog->findChild<QLabel*>(QStringLiteral("dialog-message"));
    EXPECT_EQ(message->text(), QStringLiteral("Delete the bookmark “<b>Mine</b>”?"));
    EXPECT_EQ(message->textFormat(), Qt::PlainText);  // the name is never read as markup
    click(dialog->findChild<KitButton*>(QStringLiteral("fasil-delete-cancel")));
    for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
    EXPECT_FALSE(gone(sheet));
    // Comparing the whole row shows that a cancelled delete did not even touch its update time.
    EXPECT_EQ(rowOfFasilSheets(h, id), row);

    click(child(sheet, QStringLiteral("fasil-delete")));
    ASSERT_NE(h.deleteDialog(), nullptr);
    click(h.deleteDialog()->findChild<KitButton*>(QStringLiteral("fasil-delete-confirm")));
    ASSERT_TRUE(waitUntil([&] { return gone(sheet); }));
    // The row is really deleted at once and not held back until the snack bar goes, so undo has to
    // insert it again.
    EXPECT_TRUE(h.rows().isEmpty());
    SnackBar* bar = h.window->findChild<SnackBar*>(QStringLiteral("fasil-deleted"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->message(), QStringLiteral("Bookmark deleted"));
    ASSERT_NE(bar->actionButton(), nullptr);
    EXPECT_EQ(bar->actionButton()->text(), QStringLiteral("Undo"));
    click(bar->actionButton());
    ASSERT_TRUE(waitUntil([&] { return h.rows().size() == 1; }));
    // Whole, with the time of the undo.
    BookmarkSetRow back = h.rows()[0];
    // The undo may stamp a newer time, but not an older one. The field is then set equal so that
    // the last check covers all the others, the id and uuid among them.
    EXPECT_GE(back.updatedAt, row.updatedAt);
    back.updatedAt = row.updatedAt;
    EXPECT_EQ(back, row);
}

// ----- the style chooser -----------------------------------------------------------------------

TEST(FasilStyleChooserTest, ThreeCellsInOrderFollowingTheSettings) {
    FasilHarness h;
    BottomSheet* opened = nullptr;
    // The future is kept this time, because the tapped style is the answer under test.
    QFuture<std::optional<FasilStyle>> chosen = showFasilStyleChooser(h.window.get(), h.container, &opened);
    // The chooser closes itself on a tap, so the raw pointer is moved into a guarded one before
    // that can happen.
    QPointer<BottomSheet> sheet = opened;
    QCoreApplication::processEvents();
    auto* chooser = sheet->findChild<FasilStyleChooser*>();
    ASSERT_NE(chooser, nullptr);
    QStringList keys, labels;
    for (FasilStyleCell* cell : chooser->cells()) {
        keys.append(cell->objectName());
        labels.append(cell->accessibleName());
        EXPECT_EQ(cell->preview()->height(), 150);
        EXPECT_EQ(cell->preview()->look().style, cell->style());
        // The previews stand still even though the settings may allow animation.
        EXPECT_FALSE(cell->preview()->look().animate);
    }
    EXPECT_EQ(keys, QStringList({"fasil-choose-tint", "fasil-choose-ribbon", "fasil-choose-tab"}));
    EXPECT_EQ(labels, QStringList({"Tinted verse", "Fabric ribbon", "Card tab"}));

    (void)h.settings().setFasilMaterial(FasilMaterial::velvet);
    (void)h.settings().setFasilTassel(false);
    (void)h.settings().setFasilPlace(FasilPlace::side);
    QCoreApplication::processEvents();
    // Material, tassel and place come from the settings and change while the chooser is open, but
    // each cell keeps its own style, or the three would look alike.
    for (FasilStyleCell* cell : chooser->cells()) {
        EXPECT_EQ(cell->preview()->look().material, FasilMaterial::velvet);
        EXPECT_FALSE(cell->preview()->look().tassel);
        EXPECT_EQ(cell->preview()->look().place, FasilPlace::side);
        EXPECT_EQ(cell->preview()->look().style, cell->style());
    }
    EXPECT_FALSE(h.settings().state().fasilStyle.has_value());  // previews never store a style

    click(chooser->cells()[2]);
    // A tap on a cell is the answer: it closes the sheet within the click, and the future yields
    // that cell's style.
    EXPECT_TRUE(gone(sheet));
    EXPECT_EQ(await(chosen), FasilStyle::tab);
}

TEST(FasilStyleChooserTest, EnsureFasilStyleAsksOnceAndStoresTheAnswer) {
    struct Case {
        const char* name;
        std::optional<FasilStyle> stored;  // before
        bool rowsExist;
        std::optional<FasilStyle> tapped;  // none: dismissed
        std::optional<FasilStyle> result;
    };
    // Dismissing means tint when bookmarks already exist, since they need some look, and no answer
    // when there are none.
    const Case cases[] = {
        {"set already", FasilStyle::ribbon, false, std::nullopt, FasilStyle::ribbon},
        {"chosen", std::nullopt, false, FasilStyle::ribbon, FasilStyle::ribbon},
        {"dismissed with rows", std::nullopt, true, std::nullopt, FasilStyle::tint},
        {"dismissed without rows", std::nullopt, false, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FasilHarness h;
        if (c.stored) (void)h.settings().setFasilStyle(*c.stored);
        QFuture<std::optional<FasilStyle>> result = ensureFasilStyle(h.window.get(), h.container, c.rowsExist);
        QCoreApplication::processEvents();
        QPointer<BottomSheet> sheet = h.sheet(QStringLiteral("fasil-style-chooser"));
        // The chooser opens exactly when no style is stored; a stored one is returned without
        // asking.
        EXPECT_EQ(sheet != nullptr, !c.stored);
        if (sheet && c.tapped)
            click(sheet->findChild<QAbstractButton*>(QStringLiteral("fasil-choose-") + toName(*c.tapped)));
        else if (sheet)
            sheet->close();
        EXPECT_EQ(await(result), c.result);
        // What is returned and what is stored must agree, and that includes the last case, where
        // both stay empty.
        EXPECT_EQ(h.settings().state().fasilStyle, c.result);
    }
}

// ----- failures --------------------------------------------------------------------------------

TEST(FasilMessages, FailureTexts) {
    const AppLocalizations& en = lookupAppLocalizations(AppLocale::en);
    const AppLocalizations& ar = lookupAppLocalizations(AppLocale::ar);
    // The limit travels inside the exception and is written with the digits of the language: 8 in
    // English, ٨ in Arabic.
    const auto limit = std::make_exception_ptr(FawasilLimitReached(8));
    EXPECT_EQ(fasilFailureText(en, limit, fasil_texts::notSaved),
              QStringLiteral("You have reached the limit of 8 bookmarks, fixed marks included"));
    EXPECT_EQ(fasilFailureText(ar, limit, fasil_texts::notSaved),
              QStringLiteral("بلغت الحدّ الأقصى: ٨ فواصل، منها العلامات الثابتة"));
    const auto own =
        std::make_exception_ptr(UserFacingError(QStringLiteral("القرص ممتلئ"), QStringLiteral("The disk is full")));
    // An error that brings its own text in both languages wins over the fallback passed in.
    EXPECT_EQ(fasilFailureText(en, own, fasil_texts::notSaved), QStringLiteral("The disk is full"));
    EXPECT_EQ(fasilFailureText(ar, own, fasil_texts::notSaved), QStringLiteral("القرص ممتلئ"));
    const auto other = std::make_exception_ptr(std::runtime_error("SQLITE_IOERR"));
    // The technical text of an unknown error is not shown; the reader gets the fallback in their
    // own language.
    EXPECT_EQ(fasilFailureText(en, other, fasil_texts::notSaved), QStringLiteral("Could not save the bookmark"));
    EXPECT_EQ(fasilFailureText(ar, other, fasil_texts::notSaved), QStringLiteral("تعذّر حفظ الفاصلة"));
}

// Every write of bookmark_sets fails from now on, as a full disk would make it.
void failWrites(FasilHarness& h, const QStringList& kinds = {"INSERT", "UPDATE", "DELETE"}) {
    // SQLite runs such a trigger once per affected row, before the change, and ABORT undoes the
    // statement; reading still works. A statement that matches no row does not fail. The trigger
    // names are fixed, so calling this twice for the same kind on one database fails.
    for (const QString& kind : kinds)
        await(h.user->customStatement(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %1 ON bookmark_sets BEGIN "
                                                     "SELECT RAISE(ABORT, 'disk I/O error'); END")
                                          .arg(kind)));
}

TEST(FasilFailures, AFailingDatabaseSaysSoAndChangesNothingElse) {
    struct Case {
        const char* name;
        // Each action returns its sheet, because the shared checks below need to see whether it is
        // still open.
        std::function<BottomSheet*(FasilHarness&, const BookmarkSetRow&)> act;
        QString message;
    };
    const QString notSaved = QStringLiteral("Could not save the bookmark");
    const Case cases[] = {
        {"add",
         [](FasilHarness& h, const BookmarkSetRow&) {
             QPointer<BottomSheet> sheet = openSaveSheet(h);
             // With a style already stored, this tap leads to the name dialog without the chooser
             // in between.
             click(saveSheetContent(sheet)->newRow());
             answerName(h, QStringLiteral("New"));
             return sheet;
         },
         notSaved},
        {"place",
         [](FasilHarness& h, const BookmarkSetRow&) {
             QPointer<BottomSheet> sheet = openSaveSheet(h);
             click(saveSheetContent(sheet)->rows()[0]);
             return sheet;
         },
         notSaved},
        {"move",
         [](FasilHarness& h, const BookmarkSetRow& row) {
             QPointer<BottomSheet> sheet = openMarkSheet(h, row);
             click(child(sheet, QStringLiteral("fasil-move")));
             return sheet;
         },
         notSaved},
        {"rename",
         [](FasilHarness& h, const BookmarkSetRow& row) {
             QPointer<BottomSheet> sheet = openMarkSheet(h, row);
             click(child(sheet, QStringLiteral("fasil-rename")));
             answerName(h, QStringLiteral("Other"));
             return sheet;
         },
         notSaved},
        {"recolour",
         [](FasilHarness& h, const BookmarkSetRow& row) {
             QPointer<BottomSheet> sheet = openMarkSheet(h, row);
             click(child(sheet, QStringLiteral("fasil-color-") + QString::number(0xFF1D2F55u)));
             return sheet;
         },
         notSaved},
        {"delete",
         [](FasilHarness& h, const BookmarkSetRow& row) {
             QPointer<BottomSheet> sheet = openMarkSheet(h, row);
             click(child(sheet, QStringLiteral("fasil-delete")));
             click(h.deleteDialog()->findChild<KitButton*>(QStringLiteral("fasil-delete-confirm")));
             return sheet;
         },
         notSaved},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The triggers stay in the database once made, so each case needs a fresh one.
        FasilHarness h;
        (void)h.settings().setFasilStyle(FasilStyle::ribbon);
        const qint64 id = h.add(QStringLiteral("Mine"), 0xFFB23A3A, 3);
        // The row has to reach the sheet's list before writes are blocked, since the place case
        // taps the first row.
        ASSERT_TRUE(h.providerHas(1));
        const BookmarkSetRow row = rowOfFasilSheets(h, id);
        // Comes after the row is stored and read back, as the insert itself would fail otherwise.
        failWrites(h);
        QPointer<BottomSheet> sheet = c.act(h, row);
        // The message is shown after the failed write has come back, so waiting for it also tells
        // that the sheet and rows can be checked.
        ASSERT_TRUE(waitUntil([&] { return !h.message().isEmpty(); }));
        EXPECT_EQ(h.message(), c.message);
        // The sheet stays open after a failure, so the reader can try again without finding the
        // bookmark anew.
        EXPECT_FALSE(gone(sheet));
        // The list must hold exactly the first row, unchanged: nothing added, removed or partly
        // written, and the same update time.
        EXPECT_EQ(h.rows(), QList<BookmarkSetRow>{row});
    }
}

TEST(FasilFailures, AFailedUndoSaysSo) {
    FasilHarness h;
    const qint64 id = h.add(QStringLiteral("Mine"));
    const BookmarkSetRow row = rowOfFasilSheets(h, id);
    // Called without a sheet, as the delete and its undo depend on the window, the texts and the
    // database alone.
    QFuture<bool> deleted =
        deleteBookmarkSetWithUndo(h.window.get(), lookupAppLocalizations(AppLocale::en), *h.user, row);
    EXPECT_TRUE(await(deleted));
    // Just inserts are blocked, and after the delete has gone through, because undo puts the row
    // back with an insert.
    failWrites(h, {"INSERT"});
    SnackBar* bar = h.window->findChild<SnackBar*>(QStringLiteral("fasil-deleted"));
    ASSERT_NE(bar, nullptr);
    click(bar->actionButton());
    // Waits for this exact text and not for any message, because the snack bar of the delete is
    // already up.
    ASSERT_TRUE(waitUntil([&] { return h.message() == QStringLiteral("Could not restore the bookmark"); }));
    // A failed undo leaves the bookmark deleted, so the message is the reader's one sign that it
    // did not come back.
    EXPECT_TRUE(h.rows().isEmpty());
}

}  // namespace
}  // namespace norvex
