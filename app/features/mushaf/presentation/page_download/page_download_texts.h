/*
 * Holds the wording as compile-time pairs, an Arabic literal and an English one, from which the
 * code that shows a text picks a side by language. Sentences with a number in them are cut into
 * two pieces, and the pieces carry the spaces, brackets and units that join them to the number.
 */
#pragma once

// The fixed texts of the page-pack download screen, Arabic and English; the progress texts it
// shares with every download row are in core/ui/kit/download_texts.h.

#include "l10n/bilingual_text.h"

namespace norvex::page_download_texts {

inline constexpr BilingualText title{.ar = u"تحميل صفحات المصحف", .en = u"Download mushaf pages"};
// Ends in an open bracket and a space that introEnd closes after the number, so the two must stay
// in step in both languages: with 120 between them the English reads "(about 120 MB), then work
// offline".
inline constexpr BilingualText introStart{.ar = u"صفحات هذا المصحف تُحمّل مرة واحدة (نحو ",
                                          .en = u"This edition's pages download once (about "};
inline constexpr BilingualText introEnd{
    .ar = u" ميجا)، ثم تعمل دون اتصال. وحتى يكتمل التحميل تقرأ في مصحف المدينة (الطبعة الحديثة) المدمج في التطبيق.",
    .en = u" MB), then work offline. Until then you read the new Madina edition, which comes with the app."};
inline constexpr BilingualText idleNote{.ar = u"يكمل التحميل من حيث توقف إذا انقطع الاتصال. يُفضّل الاتصال بشبكة Wi-Fi.",
                                        .en =
                                            u"The download continues where it stopped if the connection drops. Wi-Fi "
                                            u"is recommended."};
// Empty in English because the number comes first there: 45 gives "45% downloaded", while the
// Arabic sets a word before the number as well as after it.
inline constexpr BilingualText downloadedPrefix{.ar = u"اكتمل ", .en = u""};
inline constexpr BilingualText downloadedSuffix{.ar = u"٪ من التحميل", .en = u"% downloaded"};
inline constexpr BilingualText open{.ar = u"افتح المصحف", .en = u"Open the mushaf"};
inline constexpr BilingualText leaveNote{
    .ar = u"يمكنك الخروج من التطبيق: التحميل يكمل في الخلفية، ويصلك إشعار عند انتهائه.",
    .en =
        u"You can leave the app: the download goes on in the background, and a notification tells you when it is "
        u"done."};
inline constexpr BilingualText readBuiltIn{.ar = u"اقرأ في مصحف المدينة (الطبعة الحديثة) حتى يكتمل التحميل",
                                           .en = u"Read the new Madina edition until the download finishes"};
// The source line of downloaded page packs: only what this build knows of them.
inline constexpr BilingualText fromServer{.ar = u"تُنزَّل الصفحات من خادم نورفكس.",
                                          .en = u"The pages are downloaded from the Norvex server."};

}  // namespace norvex::page_download_texts
