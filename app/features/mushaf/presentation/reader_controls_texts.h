#pragma once

// The texts of the reader's controls: the top and bottom bars, the reading tools, focus mode and
// its page tools dialog, and the auto-scroll bar.

#include "l10n/bilingual_text.h"

namespace norvex::reader_controls_texts {

// The top bar and the page tools dialog's navigation row.
inline constexpr BilingualText index{.ar = u"الفهرس", .en = u"Index"};
inline constexpr BilingualText listenTop{.ar = u"الاستماع", .en = u"Listen"};
inline constexpr BilingualText home{.ar = u"الرئيسية", .en = u"Home"};
inline constexpr BilingualText search{.ar = u"البحث", .en = u"Search"};
inline constexpr BilingualText settings{.ar = u"الإعدادات", .en = u"Settings"};

// The bottom bar.
inline constexpr BilingualText reciteMode{.ar = u"وضع التسميع", .en = u"Recitation mode"};
inline constexpr BilingualText memorize{.ar = u"وضع الحفظ", .en = u"Memorize"};
inline constexpr BilingualText listen{.ar = u"استماع", .en = u"Listen"};
inline constexpr BilingualText goToPage{.ar = u"انتقال إلى صفحة", .en = u"Go to page"};
inline constexpr BilingualText oneVerse{.ar = u"آية آية", .en = u"Verse by verse"};
inline constexpr BilingualText continuous{.ar = u"عرض متتالي", .en = u"Continuous view"};
inline constexpr BilingualText autoScroll{.ar = u"التمرير التلقائي", .en = u"Auto-scroll"};
inline constexpr BilingualText touchReading{.ar = u"القراءة اللمسية", .en = u"Touch reading"};
// The page slider's spoken value and the focus bar's page numbers: this, then the page.
inline constexpr BilingualText pagePrefix{.ar = u"الصفحة ", .en = u"Page "};

// The reading tools.
inline constexpr BilingualText listenFromTop{.ar = u"استمع من أول الصفحة", .en = u"Listen from the top of the page"};
inline constexpr BilingualText tajweed{.ar = u"تلوين أحكام التجويد", .en = u"Tajweed colours"};
inline constexpr BilingualText focusMode{.ar = u"وضع التركيز", .en = u"Focus mode"};
inline constexpr BilingualText exitFocus{.ar = u"إنهاء التركيز", .en = u"Exit focus"};
// The compact face of the tajweed tool.
inline constexpr BilingualText tajweedLetter{.ar = u"ج", .en = u"ج"};

// Focus mode.
inline constexpr BilingualText hideTools{.ar = u"إخفاء الأدوات", .en = u"Hide the tools"};
inline constexpr BilingualText showTools{.ar = u"إظهار الأدوات", .en = u"Show the tools"};
inline constexpr BilingualText showMenus{.ar = u"إظهار القوائم", .en = u"Show the menus"};
inline constexpr BilingualText juzPrefix{.ar = u"الجزء ", .en = u"Juz "};
inline constexpr BilingualText hizbPrefix{.ar = u"الحزب ", .en = u"Hizb "};
inline constexpr BilingualText pageTools{.ar = u"أدوات الصفحة", .en = u"Page tools"};

// Auto-scroll and touch reading.
inline constexpr BilingualText pause{.ar = u"إيقاف مؤقت", .en = u"Pause"};
inline constexpr BilingualText resume{.ar = u"متابعة", .en = u"Resume"};
inline constexpr BilingualText speedPrefix{.ar = u"السرعة ", .en = u"Speed "};
inline constexpr BilingualText slower{.ar = u"أبطأ", .en = u"Slower"};
inline constexpr BilingualText faster{.ar = u"أسرع", .en = u"Faster"};
inline constexpr BilingualText stopScrolling{.ar = u"إيقاف التمرير", .en = u"Stop scrolling"};
inline constexpr BilingualText touchReadingOn{.ar = u"القراءة اللمسية: المس الآية التي تقرؤها",
                                              .en = u"Touch reading: tap the verse you are reading"};

}  // namespace norvex::reader_controls_texts
