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

// A verse's spoken label: "Surah " + name + ", verse " + number.
inline constexpr BilingualText spokenSurah{.ar = u"سورة ", .en = u"Surah "};
inline constexpr BilingualText spokenVerse{.ar = u"، الآية ", .en = u", verse "};
// The marker tap that takes a verse's bookmarks away.
inline constexpr BilingualText markRemoved{.ar = u"أُزيل الفاصل", .en = u"Mark removed"};
inline constexpr BilingualText undo{.ar = u"تراجع", .en = u"Undo"};
inline constexpr BilingualText markNotRemoved{.ar = u"تعذّرت إزالة الفاصل", .en = u"The mark could not be removed"};
// A narration's word that is not the same word of Hafs.
inline constexpr BilingualText noWordStudy{
    .ar =
        u"لا دراسة لهذه الكلمة هنا: دراسة الكلمة مبنية على كلمات رواية حفص، وتُفتح لكلمة الرواية حين تكون هي كلمة "
        u"حفص نفسها في الآية نفسها، بحروفها.",
    .en =
        u"No word study for this word here: word study is built on the words of Hafs, and opens for a riwaya's "
        u"word only when it is the same word, letter for letter, in the same verse of Hafs."};

}  // namespace norvex::mushaf_screen_texts
