/*
 * Edits a KitTextField inside a test window through its inner line edit, the route a user's typing
 * takes, and checks the resulting text, caret and signals. The first test is driven by a table,
 * and a fresh window and field for each row keep state from passing between rows. The second test
 * follows one field in an Arabic window from helper text to error to submit, so its steps depend
 * on their order.
 */
#include "core/ui/kit/text_field.h"

#include "kit_test_support.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace norvex {
namespace {

using test::kitWindow;

struct EditCase {
    const char* name;
    QString start;
    int cursor;  // where the caret stands before the edit
    QString inserted;
    QString text;
    // Expected caret, just after the last accepted character: "1c2" put at 1 in "AB" keeps only
    // the c, so it ends at 2. When nothing is accepted it stays where it was.
    int caret;
};

// Letters only, at most 5, shown upper-case.
TEST(KitTextField, EveryEditPassesFilterLimitAndFixup) {
    const EditCase cases[] = {
        {"typed", QString(), 0, QStringLiteral("ab"), QStringLiteral("AB"), 2},
        {"refused characters drop", QStringLiteral("AB"), 1, QStringLiteral("1c2"), QStringLiteral("ACB"), 2},
        {"fix-up keeps the caret", QStringLiteral("ABCD"), 1, QStringLiteral("x"), QStringLiteral("AXBCD"), 2},
        {"a full field refuses more", QStringLiteral("ABCDE"), 2, QStringLiteral("x"), QStringLiteral("ABCDE"), 2},
        {"a paste is cut at the limit", QStringLiteral("AB"), 2, QStringLiteral("cdefgh"), QStringLiteral("ABCDE"), 5},
    };
    for (const EditCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto w = kitWindow();
        auto* field = new KitTextField(QStringLiteral("Name"), w.get());
        field->setCharacterFilter([](QChar ch) { return ch.isLetter(); });
        field->setMaxLength(5);
        field->setFixup([](const QString& t) { return t.toUpper(); });
        w->show();
        // The start text goes in before the signal is connected, so `changed` records only what
        // the insert below emits.
        field->setText(c.start);
        field->lineEdit()->setCursorPosition(c.cursor);
        QStringList changed;
        QObject::connect(field, &KitTextField::textChanged, [&](const QString& t) { changed << t; });
        field->lineEdit()->insert(c.inserted);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(field->lineEdit()->cursorPosition(), c.caret);
        // At least one signal is expected even when a full field refuses the edit. Earlier signals
        // may carry other texts; only the last has to match the final one.
        ASSERT_FALSE(changed.isEmpty());
        EXPECT_EQ(changed.last(), c.text);
    }
}

TEST(KitTextField, TheErrorWrapsUnderTheBoxAndEnterSubmits) {
    auto w = kitWindow({.arabic = true});
    auto* field = new KitTextField(QStringLiteral("الاسم"), w.get());
    field->setMaxLength(80);
    field->setShowCounter(true);
    field->setHelperText(QStringLiteral("help"));
    w->show();
    // Baseline height with helper text and counter but no error. It has to be taken before
    // setErrorText.
    const int plain = field->heightForWidth(300);
    field->setText(QStringLiteral("abc"));
    EXPECT_EQ(field->lineEdit()->accessibleName(), QStringLiteral("الاسم"));
    field->setErrorText(QStringLiteral("a long error text that takes more than one line in a narrow field"));
    EXPECT_GT(field->heightForWidth(120), plain);  // the error wraps
    EXPECT_EQ(field->lineEdit()->accessibleDescription(), field->errorText());
    int submitted = 0;
    QObject::connect(field, &KitTextField::submitted, [&] { ++submitted; });
    test::keyClick(field->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(submitted, 1);
}

}  // namespace
}  // namespace norvex
