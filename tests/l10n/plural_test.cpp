/*
 * Tests the two steps behind counted texts. The first sorts a count into a plural category by the
 * rule of the language; the second picks a text from the forms a message defines, honouring exact
 * 0, 1 and 2 and falling back where a form is missing.
 */
#include "l10n/plural.h"

#include <gtest/gtest.h>

#include <limits>

namespace norvex {
namespace {

using namespace Qt::Literals::StringLiterals;

struct CategoryCase {
    qint64 count;
    PluralCategory expected;
};

TEST(ArabicPluralTest, CategoriesFollowTheLastTwoDigits) {
    using enum PluralCategory;
    // Zero, one and two need the exact number. Otherwise the magnitude modulo 100 decides: 3 to 10
    // is few, 11 to 99 many, 0 to 2 other, so 1003 is few and 202 is other. The smallest qint64
    // cannot be negated without overflow, so its magnitude must be found another way.
    const CategoryCase cases[] = {
        {0, zero},
        {1, one},
        {2, two},
        {3, few},
        {10, few},
        {11, many},
        {99, many},
        {100, other},
        {101, other},
        {102, other},
        {103, few},
        {111, many},
        {200, other},
        {202, other},
        {1003, few},
        {1011, many},
        {-3, few},
        {-11, many},
        {std::numeric_limits<qint64>::min(), few},  // magnitude ends in 08
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(pluralCategory(AppLocale::ar, c.count), c.expected);
    }
}

TEST(EnglishPluralTest, OnlyOneIsSingular) {
    using enum PluralCategory;
    // The sign is ignored, so -1 is singular; 101 stays plural despite its last digit.
    const CategoryCase cases[] = {{0, other}, {1, one}, {2, other}, {11, other}, {101, other}, {-1, one}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(pluralCategory(AppLocale::en, c.count), c.expected);
    }
}

struct SelectCase {
    AppLocale language;
    qint64 count;
    const char16_t* expected;
};

TEST(ArabicPluralTest, MissingFormsFallBack) {
    // Only few and other: zero, one and many take other; two takes few.
    const PluralForms fewAndOther{.few = u"few"_s, .other = u"other"_s};
    // 102 ends in 2 but belongs to other, so it does not borrow few as 2 does. English 2 does not
    // borrow few either.
    const SelectCase cases[] = {
        {AppLocale::ar, 0, u"other"}, {AppLocale::ar, 1, u"other"},  {AppLocale::ar, 2, u"few"},
        {AppLocale::ar, 3, u"few"},   {AppLocale::ar, 11, u"other"}, {AppLocale::ar, 102, u"other"},
        {AppLocale::en, 2, u"other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(selectPlural(c.language, c.count, fewAndOther), QString::fromUtf16(c.expected));
    }
}

TEST(ArabicPluralTest, ExactCountsWinOverTheLanguageRule) {
    // English has no zero or two category, but a message that defines those forms uses them.
    const PluralForms all{
        .zero = u"zero"_s, .one = u"one"_s, .two = u"two"_s, .few = u"few"_s, .many = u"many"_s, .other = u"other"_s};
    // The exact match stops at 2: English 3 and 11 take other even though few and many are
    // defined.
    const SelectCase cases[] = {
        {AppLocale::en, 0, u"zero"},   {AppLocale::en, 1, u"one"},     {AppLocale::en, 2, u"two"},
        {AppLocale::en, 3, u"other"},  {AppLocale::en, 11, u"other"},  {AppLocale::ar, 103, u"few"},
        {AppLocale::ar, 111, u"many"}, {AppLocale::ar, 100, u"other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(selectPlural(c.language, c.count, all), QString::fromUtf16(c.expected));
    }
}

}  // namespace
}  // namespace norvex
