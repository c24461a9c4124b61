/*
 * Compile-time pairs of Arabic and English, from which the screens take one with l10n.pick().
 */
#pragma once

// The fixed texts of the memorisation map and of the verse states, in both languages.

#include "l10n/bilingual_text.h"

namespace norvex::hifz_map_texts {

// The map screen's build() brings these short names in with a using directive, so a local variable
// of the same name there would hide the text.
inline constexpr BilingualText title{.ar = u"خريطة الحفظ", .en = u"Hifz map"};
inline constexpr BilingualText zoomOut{.ar = u"تصغير", .en = u"Zoom out"};
inline constexpr BilingualText zoomIn{.ar = u"تكبير", .en = u"Zoom in"};
inline constexpr BilingualText pages{.ar = u"الصفحات", .en = u"Pages"};
inline constexpr BilingualText surahs{.ar = u"السور", .en = u"Surahs"};
inline constexpr BilingualText strength{.ar = u"القوة", .en = u"Strength"};
inline constexpr BilingualText mastery{.ar = u"الإتقان", .en = u"Mastery"};
// The closing space belongs to the text, as the parts are joined to be spoken: "Page " + "3" + ":
// " + "Weak" gives "Page 3: Weak".
inline constexpr BilingualText cellPage{.ar = u"الصفحة ", .en = u"Page "};
inline constexpr BilingualText cellSurah{.ar = u"سورة ", .en = u"Surah "};
inline constexpr BilingualText cellSeparator{.ar = u": ", .en = u": "};

inline constexpr BilingualText stateNone{.ar = u"لم يُحفظ", .en = u"Not memorized"};
inline constexpr BilingualText stateMemorized{.ar = u"محفوظ", .en = u"Memorized"};
inline constexpr BilingualText stateMastered{.ar = u"متقن", .en = u"Mastered"};
inline constexpr BilingualText stateNeedsReview{.ar = u"يحتاج مراجعة", .en = u"Needs review"};

}  // namespace norvex::hifz_map_texts
