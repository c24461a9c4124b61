#pragma once

// Choosing the grammatical-number form of a message for a count.

#include "l10n/app_locale.h"

#include <QString>

#include <optional>

namespace norvex {

enum class PluralCategory { zero, one, two, few, many, other };

constexpr auto enumNames(PluralCategory) {
    return std::to_array<EnumName<PluralCategory>>({{PluralCategory::zero, "zero"},
                                                    {PluralCategory::one, "one"},
                                                    {PluralCategory::two, "two"},
                                                    {PluralCategory::few, "few"},
                                                    {PluralCategory::many, "many"},
                                                    {PluralCategory::other, "other"}});
}

// The CLDR plural category of a whole number (its magnitude counts). Arabic: zero for 0, one
// for 1, two for 2, few when the number modulo 100 is 3..10, many when it is 11..99, other
// otherwise (100..102, 200..202, ...). English: one for 1, other otherwise.
PluralCategory pluralCategory(AppLocale language, qint64 count);

// The forms a message defines. Every message has an `other` form; Arabic messages may define
// all six, English ones `one` and `other` and now and then `zero`.
struct PluralForms {
    std::optional<QString> zero{};
    std::optional<QString> one{};
    std::optional<QString> two{};
    std::optional<QString> few{};
    std::optional<QString> many{};
    QString other{};
};

// The form for `count`: an exact zero, one or two form first when the count is 0, 1 or 2;
// otherwise the form of the count's category, where a missing form falls back to `other` (and a
// missing `two` to `few` before `other`).
QString selectPlural(AppLocale language, qint64 count, const PluralForms& forms);

}  // namespace norvex
