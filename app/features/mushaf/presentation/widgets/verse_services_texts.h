/*
 * Holds the Arabic and English wording of the verse services panel and the selection bars as
 * compile-time pairs; nothing is computed here. The code that shows a text picks the side for the
 * current language and joins fragments around names and numbers itself. The spaces and open
 * brackets at the edges of some texts are therefore part of the wording, and both languages of a
 * pair must keep the same ones.
 */
#pragma once

// The fixed texts of the verse services panel and of the two selection bars.

#include "l10n/bilingual_text.h"

namespace norvex::verse_services_texts {

inline constexpr BilingualText title{.ar = u"خدمات الآيات", .en = u"Verse services"};
// Header of one verse: surah + name + " | " + verse + number + selected.
inline constexpr BilingualText surah{.ar = u"سورة ", .en = u"Surah "};
// The trailing space parts the word from the number, while the text after the number brings its
// own leading space: for verse 5 the pieces join to "Verse 5 selected".
inline constexpr BilingualText verse{.ar = u"الآية ", .en = u"Verse "};
inline constexpr BilingualText selected{.ar = u" محددة", .en = u" selected"};

inline constexpr BilingualText listen{.ar = u"استماع", .en = u"Listen"};
inline constexpr BilingualText tafsir{.ar = u"التفسير والترجمة", .en = u"Tafsir and translation"};
inline constexpr BilingualText repeat{.ar = u"كرر للحفظ", .en = u"Repeat to memorize"};
inline constexpr BilingualText wordStudy{.ar = u"دراسة الكلمة", .en = u"Word study"};
inline constexpr BilingualText wordMeanings{.ar = u"معاني الكلمات", .en = u"Word meanings"};
inline constexpr BilingualText listenTafsir{.ar = u"استمع للتفسير", .en = u"Listen to the tafsir"};
// Followed by the count and ")".
inline constexpr BilingualText occasions{.ar = u"أسباب النزول (", .en = u"Occasions of revelation ("};
// Left open like the text above it: with 3 entries the caller adds "3)" and the English reads
// "Connections between verses (3)".
inline constexpr BilingualText connections{.ar = u"المناسبات (", .en = u"Connections between verses ("};
inline constexpr BilingualText similar{.ar = u"متشابهات (", .en = u"Similar ("};
inline constexpr BilingualText memorize{.ar = u"احفظ هذه الآيات", .en = u"Memorize these verses"};
inline constexpr BilingualText selectSeveral{.ar = u"تحديد عدة آيات", .en = u"Select several verses"};
inline constexpr BilingualText reflectionNote{.ar = u"ملاحظة تدبر", .en = u"Reflection note"};
inline constexpr BilingualText copy{.ar = u"نسخ", .en = u"Copy"};
inline constexpr BilingualText shareText{.ar = u"مشاركة نصًا", .en = u"Share as text"};
inline constexpr BilingualText shareImage{.ar = u"مشاركة كصورة", .en = u"Share as image"};
inline constexpr BilingualText shareVideo{.ar = u"مشاركة كمقطع فيديو", .en = u"Share as video"};
inline constexpr BilingualText saveToBookmark{.ar = u"احفظ الموضع الحالي في فاصل",
                                              .en = u"Save the current place to a bookmark"};
inline constexpr BilingualText copied{.ar = u"تم النسخ", .en = u"Copied"};

// The selection bars.
inline constexpr BilingualText multiSelectHint{
    .ar = u"اسحب المقبضين، أو اقلب الصفحة واضغط آية لتمديد التحديد إليها",
    .en = u"Drag the handles, or turn the page and tap a verse to extend the selection to it"};
inline constexpr BilingualText done{.ar = u"تم", .en = u"Done"};
inline constexpr BilingualText wordPickHint{.ar = u"اضغط على الكلمة التي تريد دراستها",
                                            .en = u"Tap the word you want to study"};
inline constexpr BilingualText cancel{.ar = u"إلغاء", .en = u"Cancel"};

}  // namespace norvex::verse_services_texts
