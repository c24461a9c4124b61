/*
 * Drives the bookmark limit sheet, the move dialog and the look editor through their real widgets,
 * and checks what ends up in the user's bookmark rows. Each fixture's open() prepares the rows,
 * waits until they are listed, opens the widget and waits until its content is there. Tests then
 * click and wait for a message, a row or a future before they assert, because writes and rebuilds
 * finish later than the click. Tests that need a different starting state replace the whole world
 * and call open() again.
 */
#include "core/db/user/user_database.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/choice_chip.h"
#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_dropdown.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/radio_tile.h"
#include "core/ui/kit/snack_bar.h"
#include "core/ui/kit/text_field.h"
#include "features/mushaf/presentation/index/fawasil_test_support.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_move_dialog.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_row_parts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet_parts.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_style_editor.h"
#include "features/mushaf/presentation/widgets/fasil/fawasil_manage_sheet.h"
#include "l10n/app_localizations.h"

#include <QAbstractButton>
#include <QLineEdit>

#include <QPointer>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// Builds a complete row for restoring directly, so a test can have several rows of the same fixed
// kind. Sort order and uuid come from the id, which keeps the rows distinct.
BookmarkSetRow fixedRow(qint64 id, const char* kind) {
    BookmarkSetRow row;
    row.id = id;
    row.name = u"Mark"_s;
    row.color = 0xFF2F5E9E;
    row.surah = 1;
    row.ayah = 1;
    row.page = 1;
    row.sortOrder = id;
    row.updatedAt = QDateTime::currentDateTime();
    row.kind = QString::fromLatin1(kind);
    row.uuid = QString::number(id);
    return row;
}

// Finds a child by name but passes over hidden ones, so a widget that has been hidden is not
// picked up under the same name. It tests isHidden() and not isVisible(), so a child of a window
// that is not on screen still counts. Gives null when there is no match.
template <typename T>
T* shownChild(QWidget* in, const QString& name) {
    for (T* w : in->findChildren<T*>(name))
        if (!w->isHidden()) return w;
    return nullptr;
}

TEST(FawasilLimit, SubtitleByTotal) {
    const AppLocalizations& en = lookupAppLocalizations(u"en");
    const AppLocalizations& ar = lookupAppLocalizations(u"ar");
    EXPECT_TRUE(fawasilLimitSubtitle(en, 8).startsWith(u"Fixed marks you have placed"_s));
    EXPECT_TRUE(fawasilLimitSubtitle(en, 3).startsWith(u"Fixed marks you have placed"_s));
    // Above the limit the text names the total and what to do: with 10 rows, three must go to
    // reach 7, which leaves room for one more. Totals of 8 and 3 get the text about fixed marks
    // instead.
    EXPECT_EQ(fawasilLimitSubtitle(en, 10),
              u"You have 10 bookmarks from before the limit, and all are kept. To add a new one, delete until 7 or "
              u"fewer remain."_s);
    const QString arabic = fawasilLimitSubtitle(ar, 10);
    // Both numbers must appear in Arabic-Indic digits, not only the total.
    EXPECT_TRUE(arabic.startsWith(u"لديك ١٠ فواصل"_s)) << arabic.toStdString();
    EXPECT_TRUE(arabic.contains(u"يبقى ٧ أو أقل."_s)) << arabic.toStdString();
}

struct FawasilLimitSheet : ::testing::Test {
    test::FawasilWorld w;
    // Guarded: a closed sheet is deleted later, and a deleted one counts as closed.
    QPointer<BottomSheet> sheet;
    // Looked up again on every call, so it turns null once the sheet is gone and no stale pointer
    // is kept.
    FawasilManageSheet* content() const { return sheet ? sheet->findChild<FawasilManageSheet*>() : nullptr; }
    bool closed() const { return !sheet || sheet->isClosed(); }
    // Waits for the subtitle because it is empty until the sheet knows the total. The ASSERT
    // macros need a function returning void, so the opened sheet is handed over through the
    // member.
    void open(VerseKey target = {2, 255}, qint64 page = 42) {
        BottomSheet* opened = nullptr;
        (void)showFawasilManageSheet(w.window.get(), w.container, target, page, &opened);
        sheet = opened;
        ASSERT_TRUE(test::waitUntil([&] { return content() && !content()->subtitle()->text().isEmpty(); }));
    }
};

TEST_F(FawasilLimitSheet, ListsTheNamedBookmarksUnderTheTextForTheTotal) {
    QList<qint64> named;
    // Five named and three fixed marks reach the total of eight, but only the five named ones may
    // be listed.
    for (int i = 0; i < 5; ++i) named << w.add(u"B%1"_s.arg(i));
    for (MarkKind kind : {MarkKind::reading, MarkKind::hifz, MarkKind::review})
        test::await(w.user->setMark(kind, u"Fixed"_s, 1, 1, 1));
    ASSERT_TRUE(w.listed(8));
    open();
    EXPECT_EQ(content()->shownIds(), named);
    EXPECT_TRUE(content()->subtitle()->text().startsWith(u"Fixed marks you have placed"_s));
    // The place text can arrive after the row itself, so the tile and its text are looked up anew
    // on each pass.
    ASSERT_TRUE(test::waitUntil([&] {
        auto* tile = shownChild<QWidget>(content(), u"fasil-limit-%1"_s.arg(named[0]));
        auto* text = tile ? tile->findChild<FasilRowText*>() : nullptr;
        return text && text->place() == u"Last at: Al-Fatihah 1 · page 1"_s;
    }));
    w.keep(*w.window, u"fawasil-limit-sheet-en"_s);
}

TEST_F(FawasilLimitSheet, OnlyFixedMarksLeaveTheHeaderAlone) {
    QList<BookmarkSetRow> rows;
    // Eight rows of a fixed kind fill the total without giving the sheet anything to list.
    for (int i = 1; i <= 8; ++i) rows << fixedRow(i, "reading");
    test::await(w.user->restoreBookmarkSets(rows));
    ASSERT_TRUE(w.listed(8));
    open();
    EXPECT_TRUE(content()->shownIds().isEmpty());
}

TEST_F(FawasilLimitSheet, DeleteThenUndoAfterTheSheetClosedBringsBackTheSameRow) {
    for (int i = 0; i < 7; ++i) w.add(u"B%1"_s.arg(i), 1, 1, 1);
    const qint64 id = w.add(u"Last"_s, 2, 255, 42);
    ASSERT_TRUE(w.listed(8));
    // Copied before the deletion, since the sort order must be compared after the row has been
    // removed and restored.
    const BookmarkSetRow before = *w.row(id);
    open();
    shownChild<QAbstractButton>(content(), u"fasil-limit-delete-%1"_s.arg(id))->click();
    ASSERT_TRUE(test::waitUntil([&] { return w.message() == u"Bookmark deleted"_s; }));
    // The message and the shortened list are separate results of the click, so each has its own
    // wait.
    ASSERT_TRUE(test::waitUntil([&] { return !content()->shownIds().contains(id); }));
    sheet->close();
    ASSERT_TRUE(test::waitUntil([&] { return closed(); }));
    // The bar is searched for under the window, because undo must still work when the sheet that
    // did the deleting has closed.
    SnackBar* bar = w.window->findChild<SnackBar*>(u"fasil-deleted"_s);
    ASSERT_NE(bar, nullptr);
    bar->actionButton()->click();
    ASSERT_TRUE(test::waitUntil([&] { return w.row(id).has_value(); }));
    const BookmarkSetRow after = *w.row(id);
    EXPECT_EQ(after.sortOrder, before.sortOrder);
    EXPECT_EQ((VerseKey{after.surah, after.ayah}), (VerseKey{2, 255}));
    EXPECT_EQ(after.page, 42);
}

TEST_F(FawasilLimitSheet, MoveHereWritesTheTargetClosesAndSaysSo) {
    for (int i = 0; i < 7; ++i) w.add(u"B%1"_s.arg(i));
    const qint64 id = w.add(u"Moving"_s, 1, 1, 1);
    ASSERT_TRUE(w.listed(8));
    open({2, 255}, 42);
    shownChild<QAbstractButton>(content(), u"fasil-limit-move-%1"_s.arg(id))->click();
    ASSERT_TRUE(test::waitUntil([&] { return w.message() == u"Bookmark moved"_s; }));
    // closed() also accepts a sheet that has already been deleted, which may have happened during
    // the wait for the message.
    EXPECT_TRUE(closed());
    const BookmarkSetRow moved = *w.row(id);
    EXPECT_EQ((VerseKey{moved.surah, moved.ayah}), (VerseKey{2, 255}));
    EXPECT_EQ(moved.page, 42);
    // Moving rewrites the existing row, so the total stays at eight; a copy would make it nine.
    EXPECT_EQ(w.rows().size(), 8);
}

TEST(FawasilLimitSwatch, ShapeFollowsTheOwnLookElseTheGlobalStyle) {
    struct Case {
        std::optional<QString> look;
        std::optional<FasilStyle> global;
        FasilStyle shape;
    };
    // The own look counts only when it is exactly a style name. An empty one, the cloth name
    // velvet or a capitalised Ribbon falls through to the global style, and with no global style
    // to tint: velvet with none gives tint, Ribbon with tab gives tab.
    const Case cases[] = {
        {u"ribbon"_s, FasilStyle::tint, FasilStyle::ribbon}, {u"ribbon"_s, FasilStyle::tab, FasilStyle::ribbon},
        {std::nullopt, std::nullopt, FasilStyle::tint},      {u""_s, FasilStyle::tab, FasilStyle::tab},
        {u"velvet"_s, std::nullopt, FasilStyle::tint},  // not a style name
        {u"Ribbon"_s, FasilStyle::tab, FasilStyle::tab},
    };
    for (const Case& c : cases) {
        BookmarkSetRow row;
        row.look = c.look;
        FasilRowSwatch swatch(row, c.global);
        EXPECT_EQ(swatch.shape(), c.shape) << c.look.value_or(u"(none)"_s).toStdString();
    }
}

// ---- the move dialog

struct MoveBookmark : ::testing::Test {
    // Held by pointer so that a test can put in a world built with other options before calling
    // open().
    std::unique_ptr<test::FawasilWorld> w = std::make_unique<test::FawasilWorld>();
    // Guarded: a closed dialog is deleted later, while a wait below may still ask for it.
    QPointer<ContentDialog> dialog;
    // Finishes when the dialog is done: true after a move, false after a cancel.
    QFuture<bool> moved;
    qint64 id = 0;

    FasilMoveDialog* form() const { return dialog ? qobject_cast<FasilMoveDialog*>(dialog->content()) : nullptr; }
    void open(qint64 surah = 1, qint64 ayah = 1, qint64 page = 1) {
        id = w->add(u"Hifz"_s, surah, ayah, page);
        ASSERT_TRUE(w->listed(1));
        ContentDialog* opened = nullptr;
        moved = pickAndMoveBookmark(w->window.get(), w->container, *w->row(id), &opened);
        dialog = opened;
        ASSERT_NE(form(), nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return form()->surahBox() != nullptr; }));
    }
    // Returns when the dialog has closed or an error is showing. An error left over from an
    // earlier try ends the wait at once, so a test must clear it first or wait for the future
    // afterwards.
    void submit() {
        dialog->button(u"fasil-move-submit"_s)->click();
        test::waitUntil([&] { return !dialog || dialog->isClosed() || (form() && !form()->error().isEmpty()); });
    }
};

TEST_F(MoveBookmark, PageNumbersWithinTheEditionMoveToTheFirstVerseOfThePage) {
    open();
    EXPECT_EQ(form()->pageField()->text(), u"1"_s);
    // One below the first page, one past the last of 604, no text at all, and a number too large
    // for 64 bits. All four must show the error and leave the dialog open.
    for (const char* bad : {"0", "605", "", "99999999999999999999"}) {
        form()->choose(FasilMoveBy::page);  // clears the error of the one before
        form()->pageField()->setText(QString::fromLatin1(bad));
        submit();
        EXPECT_EQ(form()->error(), u"Not a valid place"_s) << bad;
        EXPECT_FALSE(dialog->isClosed()) << bad;
    }
    form()->pageField()->setText(u"604"_s);
    submit();
    ASSERT_TRUE(test::waitUntil([&] { return moved.isFinished(); }));
    EXPECT_TRUE(moved.result());
    const BookmarkSetRow row = *w->row(id);
    // Only a page was entered, so the verse has to be looked up: 112:1 is the first one on page
    // 604.
    EXPECT_EQ((VerseKey{row.surah, row.ayah}), (VerseKey{112, 1}));
    EXPECT_EQ(row.page, 604);
    EXPECT_EQ(w->message(), u"Bookmark moved"_s);
}

TEST_F(MoveBookmark, ShamarlyPagesEndAt522) {
    test::FawasilWorld::Options o;
    o.edition = MushafEdition::shamarly;
    // The bundled content has no shamarly pages; a page's verses are given here.
    o.overrides.push_back(overrideFamily(pageAyahsProvider, [](Ref&, const qint64& page) {
        // Every page answers with 114:1, so finding surah 114 in the moved row shows that the
        // place came from this lookup.
        AyahRow verse;
        verse.surah = 114;
        verse.number = 1;
        verse.pageShamarly = page;
        return QtFuture::makeReadyFuture(QList<AyahRow>{verse});
    }));
    w = std::make_unique<test::FawasilWorld>(std::move(o));
    open(1, 1, 600);
    // The stored page stands even where it belongs to another edition.
    EXPECT_EQ(form()->pageField()->text(), u"600"_s);
    EXPECT_EQ(form()->pageField()->helperText(), u"1 of 522"_s);
    form()->choose(FasilMoveBy::page);
    // The edition sets the upper limit: 523 is one too many here, though it would be within the
    // 604 pages of the default edition.
    form()->pageField()->setText(u"523"_s);
    submit();
    EXPECT_EQ(form()->error(), u"Not a valid place"_s);
    form()->pageField()->setText(u"522"_s);
    submit();
    ASSERT_TRUE(test::waitUntil([&] { return moved.isFinished(); }));
    EXPECT_EQ(w->row(id)->surah, 114);
}

TEST_F(MoveBookmark, VersesWithinTheSurahAndTheErrorsRules) {
    open();
    // Without a reading position the current place is not offered.
    EXPECT_EQ(form()->option(FasilMoveBy::current), nullptr);
    // With no current place to offer, choosing by verse is the preselected way.
    EXPECT_EQ(form()->selected(), FasilMoveBy::verse);
    form()->chooseSurah(2);
    // The box counts from zero, so surah 2 sits at index 1.
    EXPECT_EQ(form()->surahBox()->currentIndex(), 1);
    EXPECT_EQ(form()->ayahField()->helperText(), u"1 of 286"_s);
    form()->ayahField()->setText(u"287"_s);
    submit();
    EXPECT_EQ(form()->error(), u"Not a valid place"_s);
    // Another surah keeps the typed verse and the error; another way clears the error.
    form()->chooseSurah(3);
    EXPECT_EQ(form()->ayahField()->text(), u"287"_s);
    EXPECT_EQ(form()->error(), u"Not a valid place"_s);
    form()->choose(FasilMoveBy::page);
    EXPECT_TRUE(form()->error().isEmpty());
    form()->choose(FasilMoveBy::verse);
    form()->ayahField()->setText({});
    submit();
    EXPECT_EQ(form()->error(), u"Not a valid place"_s);
    form()->chooseSurah(2);
    // Arabic-Indic digits must be read as a number, here 255, even with the English interface.
    form()->ayahField()->setText(u"٢٥٥"_s);
    w->keep(*w->window, u"move-dialog-en"_s);
    submit();
    ASSERT_TRUE(test::waitUntil([&] { return moved.isFinished(); }));
    const BookmarkSetRow row = *w->row(id);
    EXPECT_EQ((VerseKey{row.surah, row.ayah}), (VerseKey{2, 255}));
    // The page was never entered; it is derived from the verse 2:255.
    EXPECT_EQ(row.page, 42);
}

TEST_F(MoveBookmark, TheReadingPositionIsOfferedFirstWhenThereIsOne) {
    test::await(w->user->saveReadingPosition(u"madina1441"_s, u"page"_s, 2, 255, 42));
    // The position has to reach the provider before the dialog opens, or the option for the
    // current place might not be offered.
    ASSERT_TRUE(test::waitUntil([&] { return w->container.read(readingPositionProvider).state().has_value(); }));
    open();
    ASSERT_NE(form()->option(FasilMoveBy::current), nullptr);
    EXPECT_EQ(form()->selected(), FasilMoveBy::current);
    ASSERT_TRUE(test::waitUntil(
        [&] { return form()->option(FasilMoveBy::current)->subtitle() == u"Last at: Al-Baqarah 255 · page 42"_s; }));
    // Nothing is chosen first: submitting at once uses the preselected reading position.
    submit();
    ASSERT_TRUE(test::waitUntil([&] { return moved.isFinished(); }));
    EXPECT_EQ(w->row(id)->ayah, 255);
}

TEST_F(MoveBookmark, CancelWritesNothing) {
    open(3, 7, 50);
    const BookmarkSetRow before = *w->row(id);
    dialog->close();
    ASSERT_TRUE(test::waitUntil([&] { return moved.isFinished(); }));
    EXPECT_FALSE(moved.result());
    // The whole row is compared, so a cancel may not touch any column.
    EXPECT_EQ(*w->row(id), before);
}

// ---- the look editor

struct FasilStyleEditorTest : ::testing::Test {
    std::unique_ptr<test::FawasilWorld> w = std::make_unique<test::FawasilWorld>();
    // Belongs to the window of the current world, so after w is replaced it must not be used until
    // open() has set it again.
    FasilStyleEditor* editor = nullptr;
    qint64 id = 0;

    // The global style and the bookmark's own look are stored before the editor opens, so it
    // starts from them. An argument left out writes nothing, which differs from storing an empty
    // value.
    void open(std::optional<FasilStyle> global, std::optional<QString> look = {}, std::optional<QString> cloth = {}) {
        if (global) test::await(w->container.read(settingsProvider).setFasilStyle(*global));
        id = w->add(u"Review"_s);
        if (look || cloth) test::await(w->user->setBookmarkSetLook(id, look, cloth));
        ASSERT_TRUE(w->listed(1));
        BottomSheet* sheet = nullptr;
        (void)showFasilStyleEditor(w->window.get(), w->container, *w->row(id), &sheet);
        ASSERT_NE(sheet, nullptr);
        editor = sheet->findChild<FasilStyleEditor*>();
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return editor->followDefault() != nullptr; }));
    }
    // Waits for the stored row and for the editor to have its button again, so a test can go on
    // using the editor's children straight afterwards.
    bool waitFor(std::function<bool(const BookmarkSetRow&)> done) {
        return test::waitUntil([&] {
            const auto row = w->row(id);
            return row && done(*row) && editor->followDefault();
        });
    }
};

TEST_F(FasilStyleEditorTest, TheClothGroupShowsOnlyForRibbons) {
    open(FasilStyle::tint);
    EXPECT_FALSE(editor->showsCloth());
    EXPECT_EQ(editor->chip(u"fasil-own-look-default"_s)->text(), u"Default · Tinted verse"_s);
    EXPECT_TRUE(editor->chip(u"fasil-own-look-default"_s)->isChecked());
    editor->chip(u"fasil-own-look-ribbon"_s)->click();
    ASSERT_TRUE(waitFor([](const BookmarkSetRow& r) { return r.look == u"ribbon"_s; }));
    EXPECT_EQ(w->row(id)->material, std::nullopt);
    // A second wait is needed because the row can be written before the editor has redrawn itself
    // from it.
    ASSERT_TRUE(test::waitUntil([&] { return editor->showsCloth(); }));
    // The global cloth is silk until set.
    EXPECT_EQ(editor->chip(u"fasil-own-cloth-default"_s)->text(), u"Default · Silk"_s);
    EXPECT_TRUE(editor->chip(u"fasil-own-look-ribbon"_s)->isChecked());
    w->keep(*w->window, u"style-editor-en"_s);

    w = std::make_unique<test::FawasilWorld>();
    // The reverse case: the global style is ribbon, but the bookmark's own tab wins and hides the
    // cloth choice.
    open(FasilStyle::ribbon, u"tab"_s);
    EXPECT_FALSE(editor->showsCloth());
}

TEST_F(FasilStyleEditorTest, FollowTheDefaultDropsTheOwnStyleAndCloth) {
    open(FasilStyle::ribbon);
    EXPECT_FALSE(editor->followDefault()->isEnabled());
    w = std::make_unique<test::FawasilWorld>();
    // Only a cloth of its own is set here, with no style, and that alone must enable the button.
    open(FasilStyle::ribbon, std::nullopt, u"velvet"_s);
    EXPECT_TRUE(editor->chip(u"fasil-own-cloth-velvet"_s)->isChecked());
    ASSERT_TRUE(editor->followDefault()->isEnabled());
    editor->followDefault()->click();
    ASSERT_TRUE(waitFor([](const BookmarkSetRow& r) { return !r.material; }));
    EXPECT_EQ(w->row(id)->look, std::nullopt);
    ASSERT_TRUE(test::waitUntil([&] { return editor->followDefault() && !editor->followDefault()->isEnabled(); }));
}

TEST_F(FasilStyleEditorTest, ASwatchWritesOnlyTheColour) {
    open(FasilStyle::tab, u"ribbon"_s, u"linen"_s);
    ASSERT_EQ(editor->swatches().size(), 12);
    EXPECT_EQ(editor->swatches()[5]->accessibleName(), u"Colour 6 of 12"_s);
    const BookmarkSetRow before = *w->row(id);
    EXPECT_TRUE(editor->swatches()[6]->isCurrent());  // 0xFFB23A3A, the seventh
    editor->swatches()[1]->click();
    // The cast keeps the low 32 bits, so the stored number is compared as a plain ARGB value.
    ASSERT_TRUE(waitFor([](const BookmarkSetRow& r) { return quint32(r.color) == 0xFFC69A3A; }));
    BookmarkSetRow after = *w->row(id);
    EXPECT_GE(after.updatedAt, before.updatedAt);
    // Colour and time are the two columns allowed to differ. Setting them back lets one comparison
    // cover all the rest, including the ribbon style and linen cloth.
    after.color = before.color;
    after.updatedAt = before.updatedAt;
    EXPECT_EQ(after, before);
    // The size is checked first so that index 1 is valid if the swatches are being rebuilt during
    // the wait.
    ASSERT_TRUE(test::waitUntil([&] { return editor->swatches().size() == 12 && editor->swatches()[1]->isCurrent(); }));

    w = std::make_unique<test::FawasilWorld>(test::FawasilWorld::Options{.arabic = true});
    open(FasilStyle::tab);
    EXPECT_EQ(editor->swatches()[5]->accessibleName(), u"اللون ٦ من ١٢"_s);
    w->keep(*w->window, u"style-editor-ar"_s);
}

TEST(FasilStyleEditorWrites, SetBookmarkSetLookWritesBothColumnsInOneUpdate) {
    test::FawasilWorld w;
    const qint64 id = w.add(u"A"_s);
    const BookmarkSetRow before = *w.row(id);
    // The result is the number of rows changed: 1 for this bookmark, and 0 for the unknown id 999
    // at the end.
    EXPECT_EQ(test::await(w.user->setBookmarkSetLook(id, u"ribbon"_s, u"velvet"_s)), 1);
    EXPECT_EQ(w.row(id)->look, u"ribbon"_s);
    EXPECT_EQ(w.row(id)->material, u"velvet"_s);
    // None and empty both clear the column.
    EXPECT_EQ(test::await(w.user->setBookmarkSetLook(id, std::nullopt, u""_s)), 1);
    BookmarkSetRow after = *w.row(id);
    EXPECT_EQ(after.look, std::nullopt);
    EXPECT_EQ(after.material, std::nullopt);
    // The time may change with each write, so it is levelled before the comparison shows that
    // clearing both columns restores the original row.
    after.updatedAt = before.updatedAt;
    EXPECT_EQ(after, before);
    EXPECT_EQ(test::await(w.user->setBookmarkSetLook(999, u"tab"_s, {})), 0);
}

}  // namespace
}  // namespace norvex
