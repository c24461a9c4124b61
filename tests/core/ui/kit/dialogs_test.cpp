/*
 * Opens dialogs, sheets and snack bars inside a test window, answers or dismisses them, and checks
 * the outcome. Dialogs and sheets return a QFuture at once while the overlay is already in the
 * window, so a test finds the overlay, acts on it, runs the event loop and only then reads the
 * answer. Closing without a choice gives false for the delete question and an invalid QVariant for
 * a sheet. Snack bars belong to the window, so they outlive the sheet they were shown from.
 */
#include "core/ui/kit/alert_dialog.h"
#include "core/ui/kit/bottom_sheet.h"
#include "core/ui/kit/confirm_delete_download.h"
#include "core/ui/kit/kit_label.h"
#include "core/ui/kit/overlay_layer.h"
#include "core/ui/kit/snack_bar.h"
#include "kit_test_support.h"
#include "l10n/app_localizations.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;

// The dialog is found by its object name anywhere below the window, which works because it is a
// child widget. The result is null when none is open.
AlertDialog* openDialog(QWidget* w) {
    return w->findChild<AlertDialog*>(QStringLiteral("confirm-delete-download"));
}

struct SizeCase {
    bool arabic;
    // An empty optional stands for a size that is not known; the message then has no size line,
    // just as for 0 bytes.
    std::optional<qint64> bytes;
    QString expected;
};

TEST(ConfirmDeleteDownload, MessageLines) {
    const QString removalEn =
        QStringLiteral("It will be removed from your device. You can download it again at any time.");
    const QString removalAr = QStringLiteral("سيُحذف من جهازك ويمكنك تنزيله مرة أخرى في أي وقت.");
    // A megabyte is 1,000,000 bytes here: 3,400,000 gives 3.4, while 12,345,678 is shown without a
    // decimal as 12. The Arabic cases use Arabic digits and the Arabic decimal sign.
    const SizeCase cases[] = {
        {false, std::nullopt, removalEn},
        {false, 0, removalEn},
        {false, 12'345'678, QStringLiteral("Size: 12 MB\n") + removalEn},
        {false, 3'400'000, QStringLiteral("Size: 3.4 MB\n") + removalEn},
        {true, 3'400'000, QStringLiteral("الحجم: ٣٫٤ ميجا\n") + removalAr},
        {true, 12'345'678, QStringLiteral("الحجم: ١٢ ميجا\n") + removalAr},
    };
    for (const SizeCase& c : cases) {
        auto w = kitWindow({.arabic = c.arabic});
        EXPECT_EQ(confirmDeleteMessage(AppLocalizations::of(*w), c.bytes), c.expected);
    }
}

TEST(ConfirmDeleteDownload, TitlesAndInWindowOverlay) {
    for (const bool arabic : {false, true}) {
        auto w = kitWindow({.arabic = arabic});
        w->show();
        QFuture<bool> answer = confirmDeleteDownload(w.get(), 5'000'000, QStringLiteral("Juz 30"));
        AlertDialog* d = openDialog(w.get());
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->isWindow());  // a child of the window, not a window of its own
        EXPECT_TRUE(OverlayLayer::of(w.get())->entries().contains(d));
        const auto* title = d->findChild<QLabel*>(QStringLiteral("dialog-title"));
        EXPECT_EQ(title->text(), arabic ? QStringLiteral("حذف «Juz 30»؟") : QStringLiteral("Delete “Juz 30”?"));
        // The size is asserted first because the lines below index both buttons: Cancel comes
        // first, Delete second.
        ASSERT_EQ(d->buttons().size(), 2);
        EXPECT_EQ(d->buttons()[0]->text(), arabic ? QStringLiteral("إلغاء") : QStringLiteral("Cancel"));
        EXPECT_EQ(d->buttons()[1]->text(), arabic ? QStringLiteral("حذف") : QStringLiteral("Delete"));
        d->buttons()[1]->click();
        // The answer may arrive through the event loop, so pending events run before the future is
        // read. Asking an unfinished future for its result would block the test.
        QCoreApplication::processEvents();
        ASSERT_TRUE(answer.isFinished());
        EXPECT_TRUE(answer.result());
    }
}

// Of these ways only tapDelete may answer true; a new way of closing the dialog needs a value
// here, a row in the table and a branch in the switch.
enum class Answer { enterKey, escapeKey, tapOutside, tapDelete, tapCancel };

TEST(ConfirmDeleteDownload, EveryWayOfAnswering) {
    const std::pair<Answer, bool> cases[] = {{Answer::enterKey, false},
                                             {Answer::escapeKey, false},
                                             {Answer::tapOutside, false},
                                             {Answer::tapDelete, true},
                                             {Answer::tapCancel, false}};
    for (const auto& [how, expected] : cases) {
        auto w = kitWindow();
        w->show();
        // Without an active window there would be no focus widget, and both the focus check and
        // the two key cases depend on one.
        QApplication::setActiveWindow(w.get());
        QFuture<bool> answer = confirmDeleteDownload(w.get(), std::nullopt, QStringLiteral("Pack"));
        AlertDialog* d = openDialog(w.get());
        ASSERT_NE(d, nullptr);
        // Cancel has the focus, so Enter right away cancels.
        EXPECT_EQ(QApplication::focusWidget(), d->buttons()[0]);
        switch (how) {
            case Answer::enterKey:
                test::keyClick(QApplication::focusWidget(), Qt::Key_Return);
                break;
            case Answer::escapeKey:
                test::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                break;
            case Answer::tapOutside:
                // The dialog widget reaches beyond its visible panel, so a click in its own corner
                // counts as a tap outside the panel.
                test::mouseClick(d, QPoint(3, 3));
                break;
            case Answer::tapDelete:
                test::mouseClick(d->buttons()[1]);
                break;
            case Answer::tapCancel:
                test::mouseClick(d->buttons()[0]);
                break;
        }
        QCoreApplication::processEvents();
        // A scoped enum has no stream output, so the failing case is printed as its number.
        ASSERT_TRUE(answer.isFinished()) << int(how);
        EXPECT_EQ(answer.result(), expected) << int(how);
    }
}

// The button behind could take the focus as well, so it is what Tab would reach if the dialog let
// the focus out. Four Tabs are more than the two buttons, so the focus has to go round.
TEST(AlertDialog, TabStaysInsideTheDialog) {
    auto w = kitWindow();
    auto* behind = new KitButton(ButtonKind::filled, QStringLiteral("Behind"), w.get());
    w->show();
    QApplication::setActiveWindow(w.get());
    AlertDialog* d = nullptr;
    AlertDialogSpec spec{QStringLiteral("d"),
                         QStringLiteral("Title"),
                         QStringLiteral("Body"),
                         {{QStringLiteral("A"), ButtonKind::text, 1, true, {}},
                          {QStringLiteral("B"), ButtonKind::filled, 2, false, {}}}};
    QFuture<QVariant> r = showAlertDialog(w.get(), spec, &d);
    for (int i = 0; i < 4; ++i) {
        test::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), behind);
        EXPECT_TRUE(d->isAncestorOf(QApplication::focusWidget()));
    }
    // Space presses whichever button the Tabs ended on, so the test asks only for a valid result
    // and not for 1 or 2.
    test::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCoreApplication::processEvents();
    ASSERT_TRUE(r.isFinished());
    EXPECT_TRUE(r.result().isValid());
}

// The label is made without a parent because the sheet takes it in; its parent widget is then the
// panel that the tests measure. The minimum height gives the panel at least 200 pixels to drag.
QWidget* sheetContent() {
    auto* c = new QLabel(QStringLiteral("content"));
    c->setMinimumHeight(200);
    return c;
}

TEST(BottomSheet, OpensAtTheBottomAndClosesByEscapeOrDrag) {
    // Way 0 closes by Escape, way 1 by a drag of half the panel's height, and way 2 by a tap
    // outside after a drag too short to close.
    for (const int way : {0, 1, 2}) {
        auto w = kitWindow();
        w->show();
        QApplication::setActiveWindow(w.get());
        BottomSheet* sheet = nullptr;
        QFuture<QVariant> r = showBottomSheet(w.get(), sheetContent(), {.key = QStringLiteral("s")}, &sheet);
        ASSERT_NE(sheet, nullptr);
        EXPECT_FALSE(sheet->isWindow());
        const QRect panel = sheet->content()->parentWidget()->geometry();
        // QRect::bottom() is the last row inside the rectangle, so a panel flush with the window
        // ends at height - 1.
        EXPECT_EQ(panel.bottom(), w->height() - 1);
        EXPECT_GE(panel.height(), 200);
        if (way == 0) test::keyClick(sheet, Qt::Key_Escape);
        if (way == 1) sheet->dragBy(panel.height() / 2.0);
        if (way == 2) {
            sheet->dragBy(panel.height() / 5.0);  // a short drag springs back
            EXPECT_FALSE(r.isFinished());
            EXPECT_EQ(sheet->content()->parentWidget()->geometry(), panel);
            test::mouseClick(sheet, QPoint(5, 5));
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(r.isFinished()) << way;
        EXPECT_FALSE(r.result().isValid());
    }
}

TEST(BottomSheet, DraggableSheetSnapsToTheNearestSize) {
    // The window is 1000 high, so a size of 0.6 is 600 pixels and each 100 pixels dragged change
    // it by 0.1. Positive drags go down. The snap sizes are given out of order, so the nearest one
    // must be found whatever their order.
    auto w = kitWindow({.size = {800, 1000}});
    w->show();
    BottomSheet* sheet = nullptr;
    QFuture<QVariant> r =
        showBottomSheet(w.get(), sheetContent(),
                        {.key = QStringLiteral("d"), .snapSizes = {0.9, 0.3, 0.6}, .initialSize = 0.6}, &sheet);
    EXPECT_DOUBLE_EQ(sheet->currentSize(), 0.6);
    EXPECT_EQ(sheet->content()->parentWidget()->height(), 600);
    sheet->dragBy(-250);  // up to 0.85: nearest 0.9
    EXPECT_DOUBLE_EQ(sheet->currentSize(), 0.9);
    sheet->dragBy(520);  // down to 0.38: nearest 0.3
    EXPECT_DOUBLE_EQ(sheet->currentSize(), 0.3);
    EXPECT_FALSE(r.isFinished());
    // From 300 pixels this leaves 100, a size of 0.1, which is under 0.15, half of the smallest
    // size 0.3.
    sheet->dragBy(200);  // below half the smallest size: closes
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.isFinished());
}

TEST(SnackBar, ActionOutlivesTheSheetThatShowedIt) {
    auto w = kitWindow();
    w->show();
    BottomSheet* sheet = nullptr;
    QWidget* content = sheetContent();
    QFuture<QVariant> r = showBottomSheet(w.get(), content, {}, &sheet);
    int undone = 0;
    // The bar is asked for from the sheet's content but must attach to the window, or it would be
    // deleted along with the sheet.
    SnackBar* bar = showSnackBar(content, {QStringLiteral("Deleted"), QStringLiteral("Undo"), [&] { ++undone; }});
    EXPECT_EQ(bar->parentWidget(), w.get());
    test::keyClick(sheet, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(r.isFinished());
    // processEvents leaves deleteLater requests pending here, so they are sent by hand. The closed
    // sheet and its content may be gone after this line and must not be used again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(bar->isVisible());
    EXPECT_GT(bar->geometry().top(), w->height() / 2);  // floats at the bottom
    test::mouseClick(bar->actionButton());
    EXPECT_EQ(undone, 1);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(bar);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::AlertMessage);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Deleted"));
}

TEST(SnackBar, ANewOneReplacesTheOneShown) {
    auto w = kitWindow();
    w->show();
    // A QPointer turns null when its object is deleted, so the check below tells a deleted bar
    // from one merely hidden.
    QPointer<SnackBar> first = showSnackBar(w.get(), {QStringLiteral("One")});
    SnackBar* second = showSnackBar(w.get(), {QStringLiteral("Two")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second->isVisible());
}

}  // namespace
}  // namespace norvex
