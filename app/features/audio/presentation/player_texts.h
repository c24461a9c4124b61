#pragma once

// The fixed texts of the player's forms: the bar, the full player, the pill and the button.

#include "l10n/bilingual_text.h"

namespace norvex::player_texts {
inline constexpr BilingualText stopListening{.ar = u"إيقاف الاستماع", .en = u"Stop listening"};
inline constexpr BilingualText previousVerse{.ar = u"الآية السابقة", .en = u"Previous verse"};
inline constexpr BilingualText nextVerse{.ar = u"الآية التالية", .en = u"Next verse"};
inline constexpr BilingualText pause{.ar = u"إيقاف مؤقت", .en = u"Pause"};
inline constexpr BilingualText resume{.ar = u"متابعة", .en = u"Resume"};
inline constexpr BilingualText loading{.ar = u"جارٍ التحميل…", .en = u"Loading…"};
inline constexpr BilingualText fullPlayer{.ar = u"المشغل كاملًا", .en = u"Full player"};
inline constexpr BilingualText surah{.ar = u"سورة ", .en = u"Surah "};
inline constexpr BilingualText translationOfVerse{.ar = u"ترجمة الآية ", .en = u"Translation of verse "};
inline constexpr BilingualText verse{.ar = u"الآية ", .en = u"Verse "};
inline constexpr BilingualText andRepeat{.ar = u" • التكرار ", .en = u" · Repeat "};
inline constexpr BilingualText repeat{.ar = u"التكرار ", .en = u"Repeat "};
inline constexpr BilingualText of{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText cannotJump{.ar = u"هذه التلاوة لا تدعم الانتقال إلى آية",
                                          .en = u"This recitation can't jump to a verse"};
}  // namespace norvex::player_texts
