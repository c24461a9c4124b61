/*
 * Maps a count to its plural category for the language and picks the matching form of a message,
 * falling back where a message leaves a form out.
 */
#include "l10n/plural.h"

namespace norvex {

PluralCategory pluralCategory(AppLocale language, qint64 count) {
    // The magnitude, taken without overflowing at the smallest 64-bit value.
    const quint64 n = count < 0 ? 0 - quint64(count) : quint64(count);
    if (language == AppLocale::en) return n == 1 ? PluralCategory::one : PluralCategory::other;
    if (n == 0) return PluralCategory::zero;
    if (n == 1) return PluralCategory::one;
    if (n == 2) return PluralCategory::two;
    // Only the last two digits matter from here on: 103 gives 3 and is few, 111 gives 11 and is
    // many, 102 gives 2 and is other.
    const quint64 lastTwo = n % 100;
    if (lastTwo >= 3 && lastTwo <= 10) return PluralCategory::few;
    if (lastTwo >= 11) return PluralCategory::many;
    return PluralCategory::other;
}

QString selectPlural(AppLocale language, qint64 count, const PluralForms& forms) {
    // Exact forms go first because English has no zero category: a defined zero form would
    // otherwise never be used there.
    if (count == 0 && forms.zero) return *forms.zero;
    if (count == 1 && forms.one) return *forms.one;
    if (count == 2 && forms.two) return *forms.two;
    switch (pluralCategory(language, count)) {
        case PluralCategory::zero:
            return forms.zero.value_or(forms.other);
        case PluralCategory::one:
            return forms.one.value_or(forms.other);
        case PluralCategory::two:
            return forms.two ? *forms.two : forms.few.value_or(forms.other);
        case PluralCategory::few:
            return forms.few.value_or(forms.other);
        case PluralCategory::many:
            return forms.many.value_or(forms.other);
        case PluralCategory::other:
            break;
    }
    return forms.other;
}

}  // namespace norvex
