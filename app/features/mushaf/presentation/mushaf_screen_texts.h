#pragma once

// The reading screen's own texts.

#include "l10n/bilingual_text.h"

namespace norvex::mushaf_screen_texts {

inline constexpr BilingualText loading{.ar = u"جارٍ التحميل…", .en = u"Loading…"};
inline constexpr BilingualText hideMenus{.ar = u"إخفاء القوائم", .en = u"Hide the menus"};
// The downloading banner: before the title, between title and percentage, after the percentage.
inline constexpr BilingualText bannerLead{.ar = u"يُحمَّل ", .en = u"Downloading "};
inline constexpr BilingualText bannerTail{.ar = u"٪. تقرأ الآن في مصحف المدينة (الطبعة الحديثة)",
                                          .en = u"%. Reading the new Madina edition meanwhile"};

}  // namespace norvex::mushaf_screen_texts
