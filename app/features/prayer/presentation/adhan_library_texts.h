/*
 * Holds the wording that the adhan library's page and rows pick from by language. Some entries are
 * whole sentences or labels, others are fragments the callers join with a name or a number, so
 * their spaces and quotation marks are part of the result.
 */
#pragma once

// The texts of the adhan library, Arabic and English.

#include "l10n/bilingual_text.h"

namespace norvex::adhan_library_texts {

inline constexpr BilingualText title{.ar = u"مكتبة الأذان", .en = u"Adhan library"};
inline constexpr BilingualText introduction{
    .ar = u"اختر المؤذن، واستمع للمعاينة قبل التحميل. يُحمَّل كل أذان مرة واحدة ويعمل بعدها دون اتصال.",
    .en = u"Choose a muezzin and listen before downloading. Each adhan downloads once and then works offline."};
// Shown under the introduction in place of the rows when there are no muezzins.
inline constexpr BilingualText empty{.ar = u"لا تتوفر تسجيلات أذان في هذا الإصدار.",
                                     .en = u"No adhan recordings are available in this version."};
inline constexpr BilingualText licence{.ar = u"تحت رخصة المشاع الإبداعي CC BY-NC-SA 4.0",
                                       .en = u"Under a Creative Commons licence, CC BY-NC-SA 4.0"};
// The name is appended directly, here and for the preview, download and delete prefixes, so the
// space at the end must stay: "Preview " + name.
inline constexpr BilingualText cancelPrefix{.ar = u"إلغاء تنزيل ", .en = u"Cancel downloading "};
inline constexpr BilingualText previewPrefix{.ar = u"معاينة ", .en = u"Preview "};
inline constexpr BilingualText selected{.ar = u"المختار", .en = u"Selected"};
inline constexpr BilingualText choose{.ar = u"اختيار", .en = u"Choose"};
inline constexpr BilingualText notDownloaded{.ar = u"غير محمّل", .en = u"Not downloaded"};
inline constexpr BilingualText downloadingPrefix{.ar = u"جاري التحميل… ", .en = u"Downloading… "};
// Follows the rounded number without a space, as in "42٪".
inline constexpr BilingualText percentSign{.ar = u"٪", .en = u"٪"};
inline constexpr BilingualText paused{.ar = u"متوقف مؤقتًا", .en = u"Paused"};
inline constexpr BilingualText failed{.ar = u"تعذّر التحميل", .en = u"Download failed"};
inline constexpr BilingualText downloaded{.ar = u"محمّل", .en = u"Downloaded"};
// The leading space parts the unit from the number: "1.2" + " MB".
inline constexpr BilingualText megabytes{.ar = u" MB", .en = u" MB"};
inline constexpr BilingualText downloadPrefix{.ar = u"تحميل ", .en = u"Download "};
inline constexpr BilingualText pause{.ar = u"إيقاف مؤقت", .en = u"Pause"};
inline constexpr BilingualText resume{.ar = u"متابعة التحميل", .en = u"Resume download"};
inline constexpr BilingualText tryAgain{.ar = u"إعادة المحاولة", .en = u"Try again"};
inline constexpr BilingualText deletePrefix{.ar = u"حذف ", .en = u"Delete "};
// "Couldn’t download “" + name + "”"
inline constexpr BilingualText failureOpen{.ar = u"تعذّر تنزيل «", .en = u"Couldn’t download “"};
// Closes the quotation that failureOpen starts; the two must be changed as a pair.
inline constexpr BilingualText failureClose{.ar = u"»", .en = u"”"};

}  // namespace norvex::adhan_library_texts
