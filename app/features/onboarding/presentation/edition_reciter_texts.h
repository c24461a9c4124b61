/*
 * Holds the Arabic and English wording of the first-run edition and reciter steps as compile-time
 * pairs. Card titles and descriptions are whole sentences, while the download and progress lines
 * are cut where a number or name goes in. A prefix ends and a suffix begins with the space that
 * number needs, so the caller joins the pieces without adding any.
 */
#pragma once

// The fixed texts of the first-run edition and reciter steps.

#include "l10n/bilingual_text.h"

namespace norvex::edition_reciter_texts {

// The edition cards.
inline constexpr BilingualText madina1441Title{.ar = u"مصحف المدينة: الطبعة الحديثة",
                                               .en = u"Madina Mushaf: new edition"};
// The year is written out in each language's own digits, as part of the text; no number formatter
// touches it.
inline constexpr BilingualText madina1441Description{
    .ar = u"طبعة ١٤٤١هـ من مجمع سديم، مع تظليل الآية أثناء التلاوة.",
    .en = u"The 1441H print of the Sadeem Complex, with verse highlighting during recitation."};
// editionCardTexts puts this on the madina1441 card alone.
inline constexpr BilingualText defaultBadge{.ar = u"الافتراضية", .en = u"Default"};
inline constexpr BilingualText madina1405Title{.ar = u"مصحف المدينة: الطبعة القديمة",
                                               .en = u"Madina Mushaf: classic edition"};
inline constexpr BilingualText madina1405Description{
    .ar = u"طبعة ١٤٠٥هـ المشهورة في التطبيقات القديمة، مع تظليل الكلمة.",
    .en = u"The well-known 1405H print used by older apps, with word highlighting."};
inline constexpr BilingualText shamarlyTitle{.ar = u"مصحف الشمرلي (الطبعة المصرية)",
                                             .en = u"Shamarly (Egyptian edition)"};
// The English is two adjacent literals that the compiler joins, so the space that ends the first
// one keeps "in" and "many" apart.
inline constexpr BilingualText shamarlyDescription{
    .ar = u"طبعة الشمرلي المصرية المعروفة، ٥٢٢ صفحة، مع تظليل الآية وتظليل الكلمة في كثير من الآيات.",
    .en =
        u"The well-known Egyptian Shamarly print, 522 pages, with verse highlighting and word highlighting in "
        u"many verses."};

// The download note, around the megabytes (Western digits in both languages).
inline constexpr BilingualText notePrefix{.ar = u"صفحات هذا المصحف تُحمّل مرة واحدة (نحو ",
                                          .en = u"This edition's pages download once (about "};
// Closes the bracket that notePrefix opens: with 85 megabytes the English reads "(about 85 MB),
// then work offline".
inline constexpr BilingualText noteSuffix{
    .ar = u" ميجا)، ثم تعمل دون اتصال. وحتى يكتمل التحميل تقرأ في مصحف المدينة (الطبعة الحديثة) المدمج في التطبيق.",
    .en = u" MB), then work offline. Until then you read the new Madina edition, which comes with the app."};

// The reciter step.
inline constexpr BilingualText downloadWholeBy{.ar = u"نزّل المصحف كاملًا بصوت الشيخ ",
                                               .en = u"Download the whole mushaf recited by "};
// A whole label of its own, unlike the cut texts around it.
inline constexpr BilingualText skip{.ar = u"تخطَّ", .en = u"Skip"};
// "Downloading in the background: 12 of 114".
inline constexpr BilingualText downloadingPrefix{.ar = u"يُنزَّل في الخلفية: ", .en = u"Downloading in the background: "};
// Stands between two numbers, so it needs a space at both ends.
inline constexpr BilingualText downloadingOf{.ar = u" من ", .en = u" of "};
// "About 900 MB · carries on in the background".
inline constexpr BilingualText aboutPrefix{.ar = u"نحو ", .en = u"About "};
// The number comes straight before this text, so the unit brings its own leading space.
inline constexpr BilingualText aboutSuffix{.ar = u" ميجا · يكمل في الخلفية وأنت تتابع",
                                           .en = u" MB · carries on in the background"};
inline constexpr BilingualText listenOnline{.ar = u"تقدر تسمع أي شيخ أونلاين من غير تحميل",
                                            .en = u"You can listen to any reciter online without downloading"};
inline constexpr BilingualText otherReciter{.ar = u"اختر شيخًا آخر", .en = u"Choose another reciter"};
// The reciter list of a build whose content has no reciters.
inline constexpr BilingualText noReciters{.ar = u"لا يوجد قرّاء في هذا الإصدار بعد.",
                                          .en = u"No reciters are available in this version yet."};

}  // namespace norvex::edition_reciter_texts
