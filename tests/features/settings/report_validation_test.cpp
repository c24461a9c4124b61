/*
 * Runs the problem report form's three field checks over one table of inputs. Each row names a
 * field, a text and the message expected for it; errorOf() routes the text to that field's check,
 * and no value means the text is accepted. Rows sit on both sides of the limits, so a changed rule
 * shows up as a named row.
 */
#include "features/settings/presentation/report/report_validation.h"
#include "features/settings/presentation/report/report_texts.h"

#include <gtest/gtest.h>

namespace norvex {
namespace {

enum class Field { description, phone, email };

std::optional<BilingualText> errorOf(Field field, const QString& text) {
    switch (field) {
        case Field::description:
            return reportDescriptionError(text);
        case Field::phone:
            return reportPhoneError(text);
        case Field::email:
            return reportEmailError(text);
    }
    // Reached by no enumerator, since each case returns; it gives the function a value on every
    // path.
    return std::nullopt;
}

TEST(ReportValidation, EachFieldIsCheckedByItsRuleWithUnicodeSpacesAsSpaces) {
    struct Case {
        const char* name;
        Field field;
        QString text;
        std::optional<BilingualText> error;
    };
    const auto tooShort = report_texts::descriptionTooShort;
    const auto badPhone = report_texts::invalidPhone;
    const auto badEmail = report_texts::invalidEmail;
    // Descriptions are measured after trimming: "   abcd  " leaves four characters and fails, " ab
    // cd " leaves five with the inner space counted and passes. A phone may start with a plus; of
    // bare digits 20 pass and 21 fail. An email needs a point after the @ and more than one letter
    // behind it. Phone and email may be left empty, the description may not.
    const Case cases[] = {
        {"four letters inside spaces", Field::description, QStringLiteral("   abcd  "), tooShort},
        {"five letters", Field::description, QStringLiteral("abcde"), std::nullopt},
        {"five with a space inside", Field::description, QStringLiteral(" ab cd "), std::nullopt},
        {"empty description", Field::description, QString(), tooShort},

        {"plus, groups, 15 after it", Field::phone, QStringLiteral("+20 100-200-3004"), std::nullopt},
        {"five digits", Field::phone, QStringLiteral("12345"), badPhone},
        {"twenty digits", Field::phone, QString(20, u'7'), std::nullopt},
        {"twenty-one digits", Field::phone, QString(21, u'7'), badPhone},
        {"a letter", Field::phone, QStringLiteral("0100 2003x"), badPhone},
        {"Arabic-Indic digits are not the pattern's digits", Field::phone, QStringLiteral("٠١٠٠٢٠٠٣٠٠"), badPhone},
        {"empty phone", Field::phone, QString(), std::nullopt},
        {"spaces only", Field::phone, QStringLiteral("    "), std::nullopt},
        {"no-break and thin spaces between groups", Field::phone, QString::fromUtf16(u"+20\u00a0100\u2009200\u202f300"),
         std::nullopt},
        {"a plus inside", Field::phone, QStringLiteral("20+100200300"), badPhone},

        {"shortest address", Field::email, QStringLiteral("a@b.cd"), std::nullopt},
        {"last label of one letter", Field::email, QStringLiteral("a@b.c"), badEmail},
        {"a space before the @", Field::email, QStringLiteral("a @b.cd"), badEmail},
        {"a no-break space inside", Field::email, QString::fromUtf16(u"a\u00a0b@c.de"), badEmail},
        {"two @ in a row", Field::email, QStringLiteral("a@@b.cd"), badEmail},
        {"no point after the @", Field::email, QStringLiteral("a@bcd"), badEmail},
        {"upper case", Field::email, QStringLiteral("Reader@Example.ORG"), std::nullopt},
        {"surrounding spaces", Field::email, QStringLiteral("  a@b.cd  "), std::nullopt},
        {"empty email", Field::email, QString(), std::nullopt},
    };
    for (const Case& c : cases) {
        // All rows fail on the same source line, so the name is what tells them apart.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf(c.field, c.text), c.error);
    }
}

}  // namespace
}  // namespace norvex
