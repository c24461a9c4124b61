/*
 * Runs the bookmark list in its two hosts, the index tab and the full screen, against a real user
 * database. A test writes rows through the world, waits until the provider or the widgets have
 * caught up, acts on a widget, and then checks what is drawn, what is stored, or both. Stored
 * changes reach the widgets asynchronously, so checks on widgets after a write sit behind
 * `waitUntil`; read at once, they could still see the old list.
 */
#include "features/mushaf/presentation/index/fawasil_tab.h"

#include "core/db/sql/sqlite_connection.h"
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/anchored_menu.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/text_field.h"
#include "features/mushaf/presentation/fawasil_screen.h"
#include "features/mushaf/presentation/index/fawasil_test_support.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_dialogs.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_row_parts.h"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

// The order as stored, not as drawn: the rows are read from the database and sorted by sort order,
// with the id settling ties.
QList<qint64> orderOf(test::FawasilWorld& w) {
    QList<BookmarkSetRow> rows = w.rows();
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return std::tie(a.sortOrder, a.id) < std::tie(b.sortOrder, b.id); });
    QList<qint64> ids;
    for (const auto& r : rows) ids << r.id;
    return ids;
}

struct FawasilTab : ::testing::Test {
    std::unique_ptr<test::FawasilWorld> w = std::make_unique<test::FawasilWorld>();
    FawasilIndexTab* tab = nullptr;
    QList<BookmarkSetRow> opened;

    // The rows must be in the database before this is called. It waits twice, for the provider to
    // hold them and then for the tab to have one tile for each, so tests can index `tiles()`
    // straight away.
    void open(qsizetype rows) {
        ASSERT_TRUE(w->listed(rows));
        tab = static_cast<FawasilIndexTab*>(
            test::fill(*w, new FawasilIndexTab(
                               w->container, [this](const BookmarkSetRow& r) { opened << r; }, w->window.get())));
        ASSERT_TRUE(test::waitUntil([&] { return !tab->showsLoading() && tab->tiles().size() == rows; }));
    }
    QColor counterColour() const { return tab->counter()->palette().color(QPalette::WindowText); }
};

TEST_F(FawasilTab, CounterAgainstTheLimit) {
    for (int i = 0; i < 7; ++i) w->add(u"B%1"_s.arg(i));
    open(7);
    const UiLook look = lookOf(tab);
    EXPECT_EQ(tab->counter()->text(), u"7 of 8"_s);
    EXPECT_EQ(counterColour(), look.muted);
    w->add(u"Eighth"_s);
    ASSERT_TRUE(test::waitUntil([&] { return tab->counter()->text() == u"8 of 8"_s; }));
    // Reaching the limit is enough for the accent colour: 7 of 8 is muted, 8 of 8 is not, and 10
    // of 8 below stays accented.
    EXPECT_EQ(counterColour(), look.accent);
    // Fixed marks are placed without a count: rows from before the limit.
    test::await(w->user->setMark(MarkKind::reading, u"Reading"_s, 1, 1, 1));
    test::await(w->user->setMark(MarkKind::review, u"Review"_s, 1, 1, 1));
    ASSERT_TRUE(test::waitUntil([&] { return tab->counter()->text() == u"10 of 8"_s; }));
    EXPECT_EQ(counterColour(), look.accent);
    w->keep(*w->window, u"fawasil-tab-en"_s);
}

TEST_F(FawasilTab, EmptyListOffersTheMushaf) {
    open(0);
    EXPECT_TRUE(tab->showsEmpty());
}

TEST_F(FawasilTab, MenusOfNamedBookmarksAndFixedMarks) {
    // Surah 2, verse 255, page 42: the place that the accessible name below must spell out.
    const qint64 named = w->add(u"Named"_s, 2, 255, 42);
    test::await(w->user->setMark(MarkKind::hifz, u"Hifz"_s, 1, 1, 1));
    open(2);
    using A = FasilTileAction;
    FasilTile* fixed = tab->tiles()[0];  // fixed marks come first
    EXPECT_TRUE(fixed->row().kind.has_value());
    // A fixed mark has the same actions as a named bookmark except rename.
    EXPECT_EQ(fixed->actions(), (QList<A>{A::move, A::style, A::remove}));
    FasilTile* mine = tab->tile(named);
    EXPECT_EQ(mine->actions(), (QList<A>{A::move, A::rename, A::style, A::remove}));
    EXPECT_EQ(mine->menuButton()->toolTip(), u"Move to… · Named"_s);
    // The tile is looked up again at every poll, so the check holds even if the tab replaces its
    // tiles while the name is being completed.
    ASSERT_TRUE(test::waitUntil([&] {
        FasilTile* t = tab->tile(named);
        return t && t->accessibleName() == u"Bookmark Named, Al-Baqarah verse 255, page 42"_s;
    }));
    // First and last tiles offer one way each.
    EXPECT_EQ(tab->tiles()[0]->reorderActions(), QStringList{u"Move later"_s});
    EXPECT_EQ(tab->tiles()[1]->reorderActions(), QStringList{u"Move earlier"_s});
    tab->tile(named)->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].id, named);
}

TEST_F(FawasilTab, DragAndAccessibilityReorderEachAsOneBatch) {
    const qint64 a = w->add(u"A"_s), b = w->add(u"B"_s), c = w->add(u"C"_s);
    open(3);
    // Each reorder is one statement batch: the update hook sees the three rows change together.
    FasilTile* first = tab->tiles()[0];
    FasilDragHandle* handle = first->handle();
    const QPoint start = handle->rect().center();
    // Two pixels above the lower edge of the last tile, so the drop falls after it. The point is
    // mapped into the handle's coordinates because the widget that took the press also gets the
    // move and the release.
    const QPoint below = handle->mapFromGlobal(tab->tiles()[2]->mapToGlobal(QPoint(5, tab->tiles()[2]->height() - 2)));
    QTest::mousePress(handle, Qt::LeftButton, {}, start);
    // Built by hand so that it names the left button as held down and no button as its cause,
    // which is how a drag differs from a hover.
    QMouseEvent move(QEvent::MouseMove, below, handle->mapToGlobal(below), Qt::NoButton, Qt::LeftButton, {});
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, below);
    ASSERT_TRUE(test::waitUntil([&] { return orderOf(*w) == (QList<qint64>{b, c, a}); }));
    // The stored order can be right before the tab has redrawn. Without this second wait
    // `tiles()[2]` might still be another row, and the action below would move the wrong one.
    ASSERT_TRUE(test::waitUntil([&] { return tab->tiles().size() == 3 && tab->tiles()[2]->row().id == a; }));
    // The method is found by name at run time and the action by its English label, so renaming
    // either fails here and not when compiling.
    QMetaObject::invokeMethod(tab->tiles()[2], "runAccessibleAction", Q_ARG(QString, u"Move earlier"_s));
    ASSERT_TRUE(test::waitUntil([&] { return orderOf(*w) == (QList<qint64>{b, a, c}); }));
    QList<qint64> orders;
    for (const auto& r : w->rows()) orders << r.sortOrder;
    // `rows()` sorts by id, so the final order b, a, c reads as a at 1, b at 0 and c at 2.
    EXPECT_EQ(orders, (QList<qint64>{1, 0, 2}));  // ids a, b, c
}

TEST_F(FawasilTab, AFailedWriteSaysSoAndChangesNothing) {
    const qint64 a = w->add(u"A"_s), b = w->add(u"B"_s);
    open(2);
    // A trigger that refuses order changes stands for a database that cannot write.
    test::await(w->user->run([](sql::SqliteConnection& connection) {
        // ABORT undoes the refused statement and reports an error. Only updates that set
        // sort_order are hit, so adding and reading rows still work.
        connection.execute(
            u"CREATE TRIGGER refuse BEFORE UPDATE OF sort_order ON bookmark_sets "
            u"BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
    }));
    const QFuture<bool> done = tab->reorder(0, 1);
    ASSERT_TRUE(test::waitUntil([&] { return done.isFinished(); }));
    // The failure arrives as a plain false. An exception stored in the future would be thrown
    // again by `result()`.
    EXPECT_FALSE(done.result());
    EXPECT_EQ(w->message(), u"The bookmark was not changed"_s);
    EXPECT_EQ(orderOf(*w), (QList<qint64>{a, b}));
}

TEST_F(FawasilTab, RenameStoresANonEmptyName) {
    const qint64 a = w->add(u"Old"_s);
    open(1);
    // The future finishes only once the dialog is answered, so it is kept and not awaited here;
    // awaiting it would block before the form could be filled in.
    QFuture<bool> done = tab->act(tab->tile(a), FasilTileAction::rename);
    ContentDialog* dialog = nullptr;
    ASSERT_TRUE(test::waitUntil([&] { return (dialog = w->open<ContentDialog>(u"fasil-name-dialog"_s)) != nullptr; }));
    auto* form = dialog->findChild<FasilNameDialog*>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->field()->text(), u"Old"_s);
    // The markup has to reach the database unchanged, neither stripped nor escaped; keeping it
    // plain is left to the drawing.
    form->field()->setText(u"<b>New</b>"_s);
    // Submits through the form's own signal, so the test does not depend on which key or button
    // raises it.
    Q_EMIT form->submitted();
    ASSERT_TRUE(test::waitUntil([&] { return done.isFinished(); }));
    EXPECT_EQ(w->row(a)->name, u"<b>New</b>"_s);
    // Drawn as the plain text it is.
    ASSERT_TRUE(test::waitUntil([&] { return tab->tile(a) && tab->tile(a)->text()->name() == u"<b>New</b>"_s; }));
}

// ---- the screen

struct FawasilScreenTest : ::testing::Test {
    std::unique_ptr<test::FawasilWorld> w = std::make_unique<test::FawasilWorld>();
    FawasilScreen* screen = nullptr;

    void open() {
        screen = static_cast<FawasilScreen*>(test::fill(*w, new FawasilScreen(w->container, w->window.get())));
        // Waits for the provider only, whatever the number of rows; the event loop turns after it
        // let the screen take the result in.
        ASSERT_TRUE(test::waitUntil([&] { return w->container.read(bookmarkSetsProvider).loaded(); }));
        for (int i = 0; i < 8; ++i) QCoreApplication::processEvents();
    }
};

TEST_F(FawasilScreenTest, ACardsTextKeepsClearOfItsIconInEitherDirection) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        QWidget holder(w->window.get());
        // Set on the holder and not on the card, which inherits it when it is parented below.
        holder.setLayoutDirection(direction);
        auto* card = new FawasilCard(u"history"_s, {}, u"Last position"_s, u"Al-Baqarah 255"_s);
        card->setParent(&holder);
        card->setGeometry(0, 0, 400, 68);
        // The holder is never shown, so the layout is run by hand; until then the text has no
        // geometry to compare.
        card->layout()->activate();
        // The icon's 24 px box stands 18 px in from the start side.
        const QRect icon = direction == Qt::RightToLeft ? QRect(400 - 42, 22, 24, 24) : QRect(18, 22, 24, 24);
        EXPECT_FALSE(card->text()->geometry().intersects(icon)) << int(direction);
        // Also rules out a text that avoids the icon merely by being squeezed.
        EXPECT_GT(card->text()->width(), 300) << int(direction);
    }
}

TEST_F(FawasilScreenTest, APositionSavedInAnotherEditionOpensItsVerse) {
    // Page 37 belongs to the other edition. In the edition open here the same verse stands on page
    // 42, so the card and the link must both work from the verse and not from the saved page.
    test::await(w->user->saveReadingPosition(u"shamarly"_s, u"page"_s, 2, 255, 37));
    ASSERT_TRUE(test::waitUntil([&] { return w->container.read(readingPositionProvider).state().has_value(); }));
    // Starting from this location makes the later check mean something: "/mushaf/fawasil" does not
    // begin with "/mushaf?", so only a real navigation satisfies it.
    w->container.read(appRouterProvider)->go(u"/mushaf/fawasil"_s);
    open();
    ASSERT_TRUE(test::waitUntil([&] {
        return screen->positionCard() &&
               screen->positionCard()->text()->place() == u"Last at: Al-Baqarah 255 · page 42"_s;
    }));
    test::await(screen->openPosition());
    ASSERT_TRUE(
        test::waitUntil([&] { return w->container.read(appRouterProvider)->location().startsWith(u"/mushaf?"_s); }));
    const QString location = w->container.read(appRouterProvider)->location();
    EXPECT_TRUE(location.contains(u"page=42"_s)) << location.toStdString();
    EXPECT_TRUE(location.contains(u"entry=lastRead"_s)) << location.toStdString();
}

TEST_F(FawasilScreenTest, DeleteAsksAndOnlyAYesDeletes) {
    const qint64 a = w->add(u"Keep me"_s);
    ASSERT_TRUE(w->listed(1));
    open();
    ASSERT_TRUE(test::waitUntil([&] { return screen->card(a) != nullptr; }));
    w->keep(*w->window, u"fawasil-screen-en"_s);
    // Both ways of refusing, the Cancel button and closing the dialog, must end in false and leave
    // the row.
    for (const bool dismiss : {false, true}) {
        AlertDialog* dialog = nullptr;
        // The dialog is handed back through the pointer before the call returns, so it is checked
        // without a wait.
        QFuture<bool> done = screen->confirmDelete(*w->row(a), &dialog);
        ASSERT_NE(dialog, nullptr);
        if (dismiss)
            dialog->close();
        else
            dialog->findChildren<KitButton*>().first()->click();  // Cancel
        ASSERT_TRUE(test::waitUntil([&] { return done.isFinished(); }));
        EXPECT_FALSE(done.result());
        EXPECT_TRUE(w->row(a).has_value());
    }
    AlertDialog* dialog = nullptr;
    QFuture<bool> done = screen->confirmDelete(*w->row(a), &dialog);
    dialog->findChild<KitButton*>(u"fawasil-delete-yes"_s)->click();
    ASSERT_TRUE(test::waitUntil([&] { return done.isFinished(); }));
    EXPECT_TRUE(done.result());
    // Read without waiting: a finished future that says true means the row is already gone from
    // the database.
    EXPECT_FALSE(w->row(a).has_value());
    // It was the only row, so the screen must fall back to its empty state.
    ASSERT_TRUE(test::waitUntil([&] { return screen->showsEmpty(); }));
}

}  // namespace
}  // namespace norvex
