/*
 * Drives the go-to-page dialog with simulated keys and clicks, checking digit conversion, input
 * filtering, the range error, page stepping and the page finally returned. Each dialog test opens
 * a real window through open(), which hands back an Opened holding the window, the dialog and the
 * future that carries the answer. Typed text usually goes in through retypeGoToPageDialog(), so
 * the field's own filtering runs as it would for a user. Events are processed after opening and
 * after closing, before the outcome is read.
 */
#include "features/mushaf/presentation/widgets/go_to_page_dialog.h"

#include "core/ui/kit/content_dialog.h"
#include "core/ui/kit/kit_button.h"
#include "core/ui/kit/kit_test_support.h"
#include "core/ui/kit/text_field.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;

struct Opened {
    std::unique_ptr<QWidget> window;
    ContentDialog* dialog = nullptr;
    QFuture<std::optional<int>> result;
    // The cast yields null if the dialog's content is another type, and edit() would then
    // dereference it.
    GoToPageContent* content() const { return qobject_cast<GoToPageContent*>(dialog->content()); }
    QLineEdit* edit() const { return content()->field()->lineEdit(); }
    KitButton* go() const { return dialog->button(QStringLiteral("go-to-page-go")); }
};

Opened open(bool arabic, int current = 42, int last = 604) {
    Opened o;
    o.window = kitWindow({.arabic = arabic});
    o.window->show();
    // Keyboard focus exists only in an active window, and a later test expects the edit to have it
    // on opening.
    QApplication::setActiveWindow(o.window.get());
    o.result = showGoToPageDialog(o.window.get(), current, last, &o.dialog);
    QApplication::processEvents();
    return o;
}

// Selecting everything lets one Backspace clear the opening page number; without it the typed
// digits would mix with the old ones. An empty string leaves the field empty.
void retypeGoToPageDialog(Opened& o, const QString& typed) {
    o.edit()->selectAll();
    test::keyClick(o.edit(), Qt::Key_Backspace);
    if (!typed.isEmpty()) test::typeText(o.edit(), typed);
}

TEST(GoToPageDialog, DigitHelpers) {
    EXPECT_EQ(westernDigits(u"٠١٢٣٤٥٦٧٨٩ ۰۱۲۳۴۵۶۷۸۹ a9"), QStringLiteral("0123456789 0123456789 a9"));
    // The input mixes a Western 1, an extended Arabic-Indic 2 and an Arabic-Indic 3; the flag
    // alone picks the output digits.
    EXPECT_EQ(AppDigitsFormatter{true}.format(QStringLiteral("1۲٣")), QStringLiteral("١٢٣"));
    EXPECT_EQ(AppDigitsFormatter{false}.format(QStringLiteral("1۲٣")), QStringLiteral("123"));
    EXPECT_EQ(decimalDigits(604), 3);
    EXPECT_EQ(decimalDigits(522), 3);
    EXPECT_EQ(decimalDigits(9), 1);
    // The outer spaces are ignored and the last page itself is valid, whereas a plus sign or a
    // number one past the last page gives no page.
    EXPECT_EQ(validPageOf(QStringLiteral(" ٦٠٤ "), 604), 604);
    EXPECT_EQ(validPageOf(QStringLiteral("+5"), 604), std::nullopt);
    EXPECT_EQ(validPageOf(QStringLiteral("523"), 522), std::nullopt);
}

// An empty field has no page yet shows no error, so page and error are separate expectations. Text
// that filters down to nothing, such as "ab -+ .", counts as empty.
struct TypedCase {
    bool arabic;
    QString typed;
    QString shown;
    std::optional<int> page;
    bool error;
};

TEST(GoToPageDialog, TypedTexts) {
    const QString en = QStringLiteral("Page number, 1 to 604");
    const QString ar = QStringLiteral("رقم الصفحة من ١ إلى ٦٠٤");
    const TypedCase cases[] = {
        {false, QStringLiteral("0"), QStringLiteral("0"), std::nullopt, true},
        {false, QString(), QString(), std::nullopt, false},
        {false, QStringLiteral("605"), QStringLiteral("605"), std::nullopt, true},
        {false, QStringLiteral("ab -+ ."), QString(), std::nullopt, false},
        {false, QStringLiteral("1234"), QStringLiteral("123"), 123, false},
        {false, QStringLiteral("۱۲۳"), QStringLiteral("123"), 123, false},
        {false, QStringLiteral("١٢٣"), QStringLiteral("123"), 123, false},
        {true, QStringLiteral("۱۲۳"), QStringLiteral("١٢٣"), 123, false},
        {true, QStringLiteral("123"), QStringLiteral("١٢٣"), 123, false},
        {true, QStringLiteral("0"), QStringLiteral("٠"), std::nullopt, true},
        {true, QStringLiteral("7x"), QStringLiteral("٧"), 7, false},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE((c.arabic ? "ar " : "en ") + c.typed.toStdString());
        Opened o = open(c.arabic);
        retypeGoToPageDialog(o, c.typed);
        EXPECT_EQ(o.edit()->text(), c.shown);
        EXPECT_EQ(o.content()->page(), c.page);
        EXPECT_EQ(o.go()->isEnabled(), c.page.has_value());
        // The error repeats the label's wording, so both are compared with the same string.
        EXPECT_EQ(o.content()->field()->errorText(), c.error ? (c.arabic ? ar : en) : QString());
        EXPECT_EQ(o.content()->field()->label(), c.arabic ? ar : en);
        // Enter closes only with a valid page (a closed dialog may already be gone).
        const QPointer<ContentDialog> dialog = o.dialog;
        // The QPointer turns null if closing deletes the dialog, so null counts as closed below.
        test::keyClick(o.edit(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(!dialog || dialog->isClosed(), c.page.has_value());
        // result() blocks until the future has a value, so it is read only when Enter should have
        // closed the dialog.
        if (c.page) {
            EXPECT_EQ(o.result.result(), c.page);
        }
    }
}

TEST(GoToPageDialog, OpensOnTheCurrentPageAndPastedTextKeepsToTheLimit) {
    Opened o = open(true, 42);
    EXPECT_EQ(o.edit()->text(), QStringLiteral("٤٢"));
    EXPECT_TRUE(o.edit()->hasFocus());
    EXPECT_TRUE(o.go()->isEnabled());
    // The field is as wide as its label, so the range is never cut and needs no tooltip.
    EXPECT_GE(o.content()->field()->width(), o.content()->field()->wholeLabelWidth());
    EXPECT_TRUE(o.edit()->toolTip().isEmpty());
    o.edit()->selectAll();
    // Letters and spaces go before the length limit applies: the text becomes 1234567, then 123.
    // Cutting to three characters first would leave only 12.
    o.edit()->insert(QStringLiteral("1a2 b34567"));  // as a paste arrives
    EXPECT_EQ(o.edit()->text(), QStringLiteral("١٢٣"));
    EXPECT_EQ(o.content()->page(), 123);
}

// Only the sign of by matters: it picks the minus or plus button, which is clicked once.
struct StepCase {
    int current;
    QString typed;
    int by;
    QString shown;
};

// Steps stop at 1 and at the last page. From unusable text they start at the page the dialog
// opened on, not at the last valid number typed: 700 passes through 70, yet minus gives 49 from
// 50.
TEST(GoToPageDialog, Steps) {
    const StepCase cases[] = {
        {1, QStringLiteral("1"), -1, QStringLiteral("1")},     {604, QStringLiteral("604"), +1, QStringLiteral("604")},
        {50, QStringLiteral("0"), +1, QStringLiteral("51")},   {50, QString(), -1, QStringLiteral("49")},
        {50, QStringLiteral("700"), -1, QStringLiteral("49")}, {50, QStringLiteral("10"), +1, QStringLiteral("11")},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Opened o = open(false, c.current);
        retypeGoToPageDialog(o, c.typed);
        (c.by < 0 ? o.content()->minusButton() : o.content()->plusButton())->click();
        EXPECT_EQ(o.edit()->text(), c.shown);
        EXPECT_TRUE(o.go()->isEnabled());
        EXPECT_TRUE(o.content()->field()->errorText().isEmpty());
    }
    Opened o = open(true, 9, 522);
    o.content()->plusButton()->click();
    EXPECT_EQ(o.edit()->text(), QStringLiteral("١٠"));
    EXPECT_EQ(o.content()->minusButton()->toolTip(), QStringLiteral("الصفحة السابقة"));
    EXPECT_EQ(o.content()->plusButton()->toolTip(), QStringLiteral("الصفحة التالية"));
}

TEST(GoToPageDialog, GoAndCancel) {
    {
        Opened o = open(false, 42);
        retypeGoToPageDialog(o, QStringLiteral("300"));
        o.go()->click();
        QApplication::processEvents();
        // Asserting first keeps the test from blocking in result() if the dialog did not close.
        ASSERT_TRUE(o.result.isFinished());
        EXPECT_EQ(o.result.result(), 300);
    }
    {
        Opened o = open(false, 42);
        o.dialog->button(QStringLiteral("go-to-page-cancel"))->click();
        QApplication::processEvents();
        ASSERT_TRUE(o.result.isFinished());
        // The field still holds the valid page 42, but cancelling must not return it.
        EXPECT_EQ(o.result.result(), std::nullopt);
    }
    {
        Opened o = open(false, 42);
        test::keyClick(o.dialog, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(o.result.isFinished());
        EXPECT_EQ(o.result.result(), std::nullopt);
    }
}

}  // namespace
}  // namespace norvex
