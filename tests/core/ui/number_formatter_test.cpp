/*
 * Checks numbers in both directions: writing integers, decimals and percentages in the digits of
 * the language, and reading typed digits back. Writing depends on the language flag given to
 * NumberFormatter, while parseInt and the input validator are static or stand alone and accept
 * Western, Arabic-Indic and Persian digits in either language. Most tests are tables of input and
 * expected text, with the input as the trace so that a failing row can be found.
 */
#include "core/ui/number_formatter.h"
#include "core/ui/number_formats.h"
#include "l10n/app_localizations.h"
#include "l10n/shared_formats.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <limits>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

struct CallCase {
    bool arabic;
    qint64 value;
    const char16_t* expected;
};

TEST(NumberFormatterTest, CallWritesTheDigitsOfTheLanguage) {
    // The smallest qint64 is included because its positive counterpart does not fit in qint64, so
    // code that negates first and then writes the digits would overflow.
    const CallCase cases[] = {
        {false, 0, u"0"},
        {false, -5, u"-5"},
        {true, 0, u"٠"},
        {true, 114, u"١١٤"},
        {true, 2026, u"٢٠٢٦"},
        {true, -5, u"-٥"},
        {true, std::numeric_limits<qint64>::min(), u"-٩٢٢٣٣٧٢٠٣٦٨٥٤٧٧٥٨٠٨"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(NumberFormatter(c.arabic).call(c.value), QString::fromUtf16(c.expected));
        // The call operator is a second way to the same result and must agree with call().
        EXPECT_EQ(NumberFormatter(c.arabic)(c.value), QString::fromUtf16(c.expected));
    }
}

struct NumberFormatterTextCase {
    bool arabic;
    const char16_t* input;
    const char16_t* expected;
};

TEST(NumberFormatterTest, TextChangesOnlyDigitsAndTheDecimalPoint) {
    // Text is converted character by character in effect: "3:07 MB" keeps its colon, space and
    // letters, and only 3, 0 and 7 change. With the English formatter the text comes back as it
    // was.
    const NumberFormatterTextCase cases[] = {
        {false, u"3.5", u"3.5"},        {false, u"12.5 MB", u"12.5 MB"}, {true, u"3.5", u"٣٫٥"},
        {true, u"12.5", u"١٢٫٥"},       {true, u"1,234", u"١,٢٣٤"},  // thousands separators pass through
        {true, u"3:07 MB", u"٣:٠٧ MB"}, {true, u"-0.25", u"-٠٫٢٥"},      {true, u"", u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.input).toStdString());
        EXPECT_EQ(NumberFormatter(c.arabic).text(QString::fromUtf16(c.input)), QString::fromUtf16(c.expected));
    }
}

TEST(NumberFormatterTest, OnlyTheTextFormUsesTheArabicDecimalSeparator) {
    const NumberFormatter arabic(true);
    // U+066B is the Arabic decimal separator. A whole number has no use for it, and the four
    // digits of 1205 must not bring in a separator of this kind either.
    EXPECT_FALSE(arabic.call(-1205).contains(QChar(0x066B)));
    EXPECT_TRUE(arabic.text(u"0.5").contains(QChar(0x066B)));
}

TEST(NumberFormatterTest, DecimalsAndPercentagesTakeTheDigitsAndSignsOfTheLanguage) {
    const NumberFormatter ar(true), en(false);
    const AppLocalizations& arL10n = lookupAppLocalizations(AppLocale::ar);
    const AppLocalizations& enL10n = lookupAppLocalizations(AppLocale::en);
    struct Case {
        QString english, arabic;
        QString gotEnglish, gotArabic;
    };
    // The results are computed while the table is built, so each row can use a different function.
    // The row for 2 shows that a whole value gets no decimal point or trailing zeros.
    const Case cases[] = {
        {u"0.75"_s, u"٠٫٧٥"_s, decimalText(en, 0.75), decimalText(ar, 0.75)},
        {u"1.25"_s, u"١٫٢٥"_s, decimalText(en, 1.25), decimalText(ar, 1.25)},
        {u"2"_s, u"٢"_s, decimalText(en, 2), decimalText(ar, 2)},
        {u"0%"_s, u"٠٪"_s, percentText(0, enL10n), percentText(0, arL10n)},
        {u"42%"_s, u"٤٢٪"_s, percentText(42, enL10n), percentText(42, arL10n)},
        {u"100%"_s, u"١٠٠٪"_s, percentText(100, enL10n), percentText(100, arL10n)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.gotEnglish, c.english);
        EXPECT_EQ(c.gotArabic, c.arabic);
    }
}

TEST(NumberFormatterTest, AnArabicNumberHoldsNoWesternDigitAndNoLatinPercentSign) {
    const NumberFormatter ar(true);
    const AppLocalizations& arL10n = lookupAppLocalizations(AppLocale::ar);
    // Matches a Western digit, a Latin percent sign or a full stop, so one leftover character is
    // enough to fail. Inside the brackets the dot is literal.
    static const QRegularExpression western(u"[0-9%.]"_s);
    const QString formatted[] = {ar(0),
                                 ar(604),
                                 ar(-1205),
                                 ar.text(u"12.5"),
                                 ar.text(u"3:07"),
                                 decimalText(ar, 0.75),
                                 decimalText(ar, 1.5),
                                 decimalText(ar, 1e-3),
                                 percentText(7, arL10n),
                                 percentText(100, arL10n),
                                 percentText(-3, arL10n)};
    for (const QString& text : formatted) EXPECT_FALSE(text.contains(western)) << text.toStdString();
}

struct ParseCase {
    const char16_t* input;
    std::optional<qint64> expected;
};

TEST(NumberFormatterTest, ParseIntReadsTheThreeDigitScripts) {
    // Surrounding white space, a leading plus and leading zeros are accepted. The smallest qint64
    // must be read as a negative number from the start, since its magnitude is one more than the
    // largest value.
    const ParseCase cases[] = {
        {u"255", 255},
        {u"٢٥٥", 255},
        {u"۱۲", 12},
        {u" ٧ ", 7},
        {u"\t42\n", 42},
        {u"-٥", -5},
        {u"+12", 12},
        {u"1٢۳", 123},  // scripts mixed in one number
        {u"٠٠٧", 7},
        {u"۵٥5", 555},
        {u"9223372036854775807", std::numeric_limits<qint64>::max()},
        {u"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {u"-٩٢٢٣٣٧٢٠٣٦٨٥٤٧٧٥٨٠٨", std::numeric_limits<qint64>::min()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.input).toStdString());
        EXPECT_EQ(NumberFormatter::parseInt(QString::fromUtf16(c.input)), c.expected);
    }
}

TEST(NumberFormatterTest, ParseIntGivesNoneForAnythingButAWholeNumber) {
    // Three kinds of refusal: nothing to read, characters or signs out of place, and values out of
    // range. The range is tested one past each end, 9223372036854775808 and -9223372036854775809,
    // and then with twenty digits. None of them is clamped to the nearest limit.
    const char16_t* cases[] = {
        u"",
        u"   ",
        u"12a",
        u"٣.٥",
        u"١٢٫٥",
        u"1 2",
        u"+",
        u"-",
        u"--5",
        u"+-5",
        u"5-",
        u"−5",  // U+2212 is a display sign, not an input one
        u"0x1F",
        u"1e3",
        u"०१",  // Devanagari digits are not read
        u"9223372036854775808",
        u"-9223372036854775809",
        u"99999999999999999999",
        u"٩٩٩٩٩٩٩٩٩٩٩٩٩٩٩٩٩٩٩٩",
    };
    for (const char16_t* input : cases) {
        SCOPED_TRACE(QString::fromUtf16(input).toStdString());
        EXPECT_EQ(NumberFormatter::parseInt(QString::fromUtf16(input)), std::nullopt);
    }
}

TEST(NumberFormatterTest, DigitsInputDropsEverythingButDigits) {
    QLineEdit field;
    // QLineEdit does not take ownership of a validator, so this one has to stay alive while the
    // field uses it.
    field.setValidator(NumberFormatter::digitsInput());
    // Inserted one at a time, as typing would do, so each refused character has to leave the
    // digits before it in place.
    for (const QString& typed : {u"7"_s, u"a"_s, u"."_s, u"-"_s, u"٧"_s, u"۷"_s, u" "_s}) field.insert(typed);
    EXPECT_EQ(field.text(), u"7٧۷"_s);

    // Cleared first so that the paste is judged without the digits typed above.
    field.clear();
    field.insert(u"12ab-3.4٥"_s);  // a paste keeps its digits
    EXPECT_EQ(field.text(), u"1234٥"_s);
}

TEST(NumberFormatterTest, DigitsInputKeepsTheCursorAfterTheSameDigits) {
    DigitsInputValidator validator;
    QString input = u"1a2b|3"_s;
    // The bar is a real character of the input and is dropped like the letters. Two digits, 1 and
    // 2, stand before position 5, so the cursor ends at 2.
    int pos = 5;  // after "1a2b|"
    // validate() rewrites both arguments in place, and its answer describes the filtered text,
    // which is why input with letters in it is Acceptable.
    EXPECT_EQ(validator.validate(input, pos), QValidator::Acceptable);
    EXPECT_EQ(input, u"123"_s);
    EXPECT_EQ(pos, 2);
}

}  // namespace
}  // namespace norvex
