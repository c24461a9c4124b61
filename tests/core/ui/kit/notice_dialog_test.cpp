/*
 * Checks that a notice dialog takes its message, title and button text from the window's language,
 * and that pressing OK finishes the returned future with true. The call returns just the future,
 * so the dialog is looked up in the window by its object name.
 */
#include "core/ui/kit/notice_dialog.h"
#include "core/ui/kit/alert_dialog.h"
#include "kit_test_support.h"

#include <QApplication>
#include <QLabel>

#include <gtest/gtest.h>

namespace norvex {
namespace {

TEST(NoticeDialog, ShowsTheSideOfTheInterfaceLanguageWithOneOk) {
    const UserFacingError notice(QStringLiteral("نص عربي /home/u/user.sqlite.damaged-1"),
                                 QStringLiteral("English text /home/u/user.sqlite.damaged-1"));
    for (const bool arabic : {true, false}) {
        SCOPED_TRACE(arabic ? "Arabic" : "English");
        auto w = test::kitWindow({.arabic = arabic});
        w->show();
        QFuture<QVariant> result =
            showNoticeDialog(w.get(), {.ar = u"عنوان", .en = u"Title"}, notice, QStringLiteral("user-data-notice"));
        auto* dialog = w->findChild<AlertDialog*>(QStringLiteral("user-data-notice"));
        ASSERT_NE(dialog, nullptr);
        QStringList texts;
        // Gathering the text of all labels lets the test prove that the other language is absent,
        // without knowing which label holds the message.
        for (const QLabel* label : dialog->findChildren<QLabel*>()) texts << label->text();
        EXPECT_TRUE(texts.contains(arabic ? notice.arabic() : notice.english())) << texts.join('|').toStdString();
        EXPECT_FALSE(texts.contains(arabic ? notice.english() : notice.arabic()));
        EXPECT_TRUE(texts.contains(arabic ? QStringLiteral("عنوان") : QStringLiteral("Title")));
        ASSERT_EQ(dialog->buttons().size(), 1);
        EXPECT_EQ(dialog->buttons().first()->text(), arabic ? QStringLiteral("حسنًا") : QStringLiteral("OK"));
        dialog->buttons().first()->click();
        // Lets queued work finish the future. The check after it matters, since result() on an
        // unfinished future would block.
        QCoreApplication::processEvents();
        ASSERT_TRUE(result.isFinished());
        EXPECT_TRUE(result.result().toBool());
    }
}

}  // namespace
}  // namespace norvex
