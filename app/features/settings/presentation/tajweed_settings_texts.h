/*
 * Holds the Arabic and English wording of the tajweed colours card as compile-time constants, from
 * the notice for other riwayat to the label of the reset button.
 */
#pragma once

// The fixed texts of the tajweed colours card of the settings.

#include "l10n/bilingual_text.h"

namespace norvex::tajweed_settings_texts {

inline constexpr BilingualText riwayaNotice{
    .ar =
        u"لا تلوين للتجويد في مصاحف الروايات (ورش وقالون والدوري وشعبة): لا توجد بعد بيانات أحكام موثوقة لهذه "
        u"الروايات، ولا نضع أحكاما بلا مصدر. التلوين يعمل في مصاحف حفص.",
    .en =
        u"No tajweed colouring in the riwaya mushafs (Warsh, Qalun, al-Duri, Shu\u2018bah): there is no reliable "
        u"rule data for these riwayat yet, and we add no rule without a source. The colouring works in the Hafs "
        u"mushafs."};
inline constexpr BilingualText colours{.ar = u"تلوين أحكام التجويد", .en = u"Tajweed colours"};
inline constexpr BilingualText coloursLine{
    .ar = u"تلوين الحروف التي يقع عليها الحكم فقط، بالألوان التي تختارها",
    .en = u"Colours only the letters a rule applies to, in the colours you choose"};
inline constexpr BilingualText keyLine{.ar = u"اضغط مطولا على زر التلوين في الصفحة لعرض هذا المفتاح.",
                                       .en = u"Long-press the colouring button on the page to show this key."};
inline constexpr BilingualText ruleColours{.ar = u"لون كل حكم", .en = u"Colour of each rule"};
inline constexpr BilingualText restoreDefaults{.ar = u"إعادة الألوان الافتراضية", .en = u"Restore the default colours"};

}  // namespace norvex::tajweed_settings_texts
