/*
 * Holds the fixed words of the list as Arabic and English pairs. Sentences with a number or a name
 * in them are split into a prefix and a suffix, which the callers join around the value without
 * adding spaces, so a space at the edge of a text is part of it.
 */
#pragma once

// The texts of the commentary downloads list, Arabic and English.

#include "l10n/bilingual_text.h"

namespace norvex::tafsir_downloads_texts {

inline constexpr BilingualText groupTafsir{.ar = u"التفاسير", .en = u"Tafsir"};
inline constexpr BilingualText groupSciences{.ar = u"علوم القرآن", .en = u"Quranic sciences"};
inline constexpr BilingualText groupTranslations{.ar = u"الترجمات", .en = u"Translations"};
inline constexpr BilingualText downloadAll{.ar = u"تنزيل الكل", .en = u"Download all"};
// Century 2 reads "Century 2 AH" once joined by tafsirCenturyTitle.
inline constexpr BilingualText centuryPrefix{.ar = u"القرن ", .en = u"Century "};
inline constexpr BilingualText centurySuffix{.ar = u" الهجري", .en = u" AH"};
inline constexpr BilingualText noResults{.ar = u"لا نتائج", .en = u"No results"};
inline constexpr BilingualText searchHint{.ar = u"ابحث بالاسم أو المؤلف", .en = u"Search by title or author"};
inline constexpr BilingualText filterAll{.ar = u"الكل", .en = u"All"};
inline constexpr BilingualText filterOnDevice{.ar = u"على الجهاز", .en = u"On device"};
inline constexpr BilingualText filterAvailable{.ar = u"متاح", .en = u"Available"};

// Follows the author directly, hence the leading space: year 310 adds " (d. 310 AH)".
inline constexpr BilingualText deathPrefix{.ar = u" (ت ", .en = u" (d. "};
inline constexpr BilingualText deathSuffix{.ar = u"هـ)", .en = u" AH)"};
// Same words as the filter chips, but these begin a row's status line, so either can change
// without the other.
inline constexpr BilingualText onDevice{.ar = u"على الجهاز", .en = u"On device"};
inline constexpr BilingualText available{.ar = u"متاح", .en = u"Available"};
inline constexpr BilingualText downloadingPrefix{.ar = u"يُنزَّل: ", .en = u"Downloading: "};
// Closes both the download progress and the coverage figure.
inline constexpr BilingualText percent{.ar = u"٪", .en = u"%"};
inline constexpr BilingualText coveragePrefix{.ar = u"التغطية ", .en = u"Coverage "};
inline constexpr BilingualText wholeQuran{.ar = u"القرآن كاملًا", .en = u"The whole Quran"};

inline constexpr BilingualText deletePrefix{.ar = u"حذف ", .en = u"Delete "};
inline constexpr BilingualText cancelPrefix{.ar = u"إلغاء تنزيل ", .en = u"Cancel downloading "};
inline constexpr BilingualText downloadPrefix{.ar = u"تنزيل ", .en = u"Download "};
// Shown after a confirmed delete that did not report a complete removal.
inline constexpr BilingualText notFullyRemoved{.ar = u"تعذر حذف الحزمة كاملة",
                                               .en = u"The pack could not be fully removed"};

// The question is asked for two or more rows only, so the plural fits.
inline constexpr BilingualText allTitlePrefix{.ar = u"تنزيل ", .en = u"Download "};
inline constexpr BilingualText allTitleSuffix{.ar = u" من الكتب؟", .en = u" books?"};
inline constexpr BilingualText allTotalPrefix{.ar = u"الحجم الإجمالي: ", .en = u"Total size: "};
// Begins with the full stop that ends the size sentence before it.
inline constexpr BilingualText allTotalSuffix{
    .ar = u". يُنزَّل في الخلفية، ويمكنك إيقافه في أي وقت.",
    .en = u". It downloads in the background, and you can stop it at any time."};
inline constexpr BilingualText cancel{.ar = u"إلغاء", .en = u"Cancel"};
inline constexpr BilingualText download{.ar = u"تنزيل", .en = u"Download"};

}  // namespace norvex::tafsir_downloads_texts
