/*
 * Pairs each text of the card in both languages as compile-time constants, so the language is
 * chosen only where a text is shown.
 */
#pragma once

// The texts of the home screen's next-prayer card, Arabic and English.

#include "l10n/bilingual_text.h"

namespace norvex::next_prayer_texts {

inline constexpr BilingualText title{.ar = u"الصلاة القادمة", .en = u"Next prayer"};
inline constexpr BilingualText setupBody{
    .ar = u"اختر مدينتك لتظهر الصلاة القادمة والوقت المتبقي على أذانها.",
    .en = u"Choose your city to see the next prayer and the time left until its adhan."};
inline constexpr BilingualText chooseCity{.ar = u"اختر المدينة", .en = u"Choose a city"};
// Both forms end in a space, which keeps the word apart from text joined on after it.
inline constexpr BilingualText adhan{.ar = u"الأذان ", .en = u"Adhan "};
inline constexpr BilingualText opensPrayerTimes{.ar = u"يفتح مواقيت الصلاة", .en = u"Opens prayer times"};

}  // namespace norvex::next_prayer_texts
