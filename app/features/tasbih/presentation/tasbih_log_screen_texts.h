/*
 * Holds the daily log's wording as compile-time Arabic and English pairs, from which
 * AppLocalizations::pick() chooses.
 */
#pragma once

#include "l10n/bilingual_text.h"

namespace norvex::tasbih_log_texts {

inline constexpr BilingualText title{.ar = u"سجل الأيام", .en = u"Daily log"};
// The thirty days are wording only, so a change to how long the log reaches back must be repeated
// in both languages.
inline constexpr BilingualText introduction{.ar = u"مجموع كل ذكر في يومه، لآخر ثلاثين يومًا.",
                                            .en = u"Each dhikr's total for its day, for the last thirty days."};
inline constexpr BilingualText nothingYet{.ar = u"لم تعدّ شيئًا بعد.", .en = u"Nothing counted yet."};
inline constexpr BilingualText startCounting{.ar = u"ابدأ التسبيح", .en = u"Start counting"};
inline constexpr BilingualText today{.ar = u"اليوم", .en = u"Today"};
inline constexpr BilingualText yesterday{.ar = u"أمس", .en = u"Yesterday"};
inline constexpr BilingualText deletedDhikr{.ar = u"ذكر محذوف", .en = u"Deleted dhikr"};

}  // namespace norvex::tasbih_log_texts
