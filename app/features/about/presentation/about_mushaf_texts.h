/*
 * Holds the page's fixed wording as pairs of Arabic and English, from which the screen picks the
 * one for the current language. The pairs are compile-time constants, and being inline they can be
 * included from several source files without duplicate definitions. Several texts state licences
 * or where material comes from, so they have to change together with the material they describe.
 */
#pragma once

// The fixed texts of the "About this mushaf" screen.

#include "l10n/bilingual_text.h"

namespace norvex::about_texts {

inline constexpr BilingualText title{.ar = u"عن هذا المصحف", .en = u"About this mushaf"};
inline constexpr BilingualText intro{
    .ar = u"كل نص في نورفكس منقول من مصدر موثق، ولا يُعدَّل بأيدينا. وهذه مصادر المصحف في التطبيق:",
    .en =
        u"Every text in Norvex comes from a verified source and is never edited by us. These are the mushaf's "
        u"sources:"};
inline constexpr BilingualText underReview{.ar = u"مسائل معروضة على المراجعة", .en = u"Questions under review"};
// This label and the three after it end in a colon and a space, so a value can follow directly:
// "Version: " and "1.2" give "Version: 1.2". Trimming the space would run the two together.
inline constexpr BilingualText version{.ar = u"الإصدار: ", .en = u"Version: "};
inline constexpr BilingualText installedVersion{.ar = u"الإصدار المثبّت: ", .en = u"Installed version: "};
inline constexpr BilingualText license{.ar = u"الرخصة: ", .en = u"License: "};
inline constexpr BilingualText alsoCredited{.ar = u"ويُنسب أيضًا إلى: ", .en = u"Also credited: "};
// Arabic has its own comma character, so names are joined with the mark of the interface language:
// "A, B" in English, "A، B" in Arabic.
inline constexpr BilingualText listComma{.ar = u"، ", .en = u", "};
// The title of a bundled translation's card; %1 is the language's name.
inline constexpr BilingualText translationInto{.ar = u"ترجمة معاني القرآن إلى %1", .en = u"The Quran: %1 translation"};

inline constexpr BilingualText photosTitle{.ar = u"صور القرّاء", .en = u"Reciter photos"};
inline constexpr BilingualText photosSubtitle{.ar = u"من ويكيميديا كومنز، مصغّرة ومقصوصة في نورفكس.",
                                              .en = u"From Wikimedia Commons, resized and cropped by Norvex."};
// Corresponds to a photo credit marked `anonymous`, which differs from one whose author is simply
// not known here.
inline constexpr BilingualText unknownAuthor{.ar = u"مصوّر غير معروف", .en = u"Unknown author"};
inline constexpr BilingualText creativeCommonsPhotos{.ar = u"صور بترخيص المشاع الإبداعي",
                                                     .en = u"Creative Commons–licensed photos"};

inline constexpr BilingualText adhkarTitle{.ar = u"مصدر أذكار المسبحة", .en = u"Misbaha adhkar source"};
inline constexpr BilingualText beadClick{
    .ar = u"صوت نقرة الحبة مُولَّد برمجيًا داخل المشروع، وهو برخصة CC0.",
    .en = u"The bead click is synthesized within the project and released under CC0."};

inline constexpr BilingualText adhanTitle{.ar = u"مكتبة الأذان", .en = u"Adhan library"};
// The licence code is the same in both languages but is still a pair, so it is picked like the
// other texts. The paragraph and the muezzin line below repeat the code, and the address further
// down points to the same licence and version, so all four must agree.
inline constexpr BilingualText adhanLicence{.ar = u"CC BY-NC-SA 4.0", .en = u"CC BY-NC-SA 4.0"};
inline constexpr BilingualText adhanParagraph{
    .ar = u"تسجيلات الأذان والدعاء من مكتبة نورفكس، تحت رخصة المشاع الإبداعي CC BY-NC-SA 4.0.",
    .en =
        u"The adhan and dua recordings come from Norvex's library, under a Creative Commons licence, CC "
        u"BY-NC-SA 4.0."};
inline constexpr BilingualText muezzinLicence{.ar = u"تحت رخصة المشاع الإبداعي CC BY-NC-SA 4.0",
                                              .en = u"Under a Creative Commons licence, CC BY-NC-SA 4.0"};
inline constexpr BilingualText adhanLicenceAddress{.ar = u"https://creativecommons.org/licenses/by-nc-sa/4.0/",
                                                   .en = u"https://creativecommons.org/licenses/by-nc-sa/4.0/"};

inline constexpr BilingualText citiesTitle{.ar = u"قائمة المدن", .en = u"City list"};

// The font name in brackets appears again in both versions of the paragraph below; a renamed font
// has to be changed in each place.
inline constexpr BilingualText digitsTitle{.ar = u"خط الأرقام في الواجهة (Norvex Digits)",
                                           .en = u"Interface digits font (Norvex Digits)"};
// The face that ships (see the README's font table): a digits-only cut of Noto Sans Arabic.
inline constexpr BilingualText digitsParagraph{
    .ar =
        u"تُكتب كل أرقام الواجهة بخط واحد واضح: مجموعة جزئية للأرقام وحدها من خط Noto Sans Arabic، مع "
        u"إشعار حقوق Google، أُعطيت اسمًا جديدًا هو Norvex Digits، تحت رخصة SIL Open Font License 1.1 التي "
        u"تجيز الاقتطاع والتعديل تحت اسم جديد وبالرخصة نفسها.",
    .en =
        u"Every digit in the interface uses one clear font: a digits-only subset of Noto Sans Arabic, with "
        u"Google's copyright notice, given the new name Norvex Digits, under the SIL Open Font License 1.1, "
        u"which permits subsetting and modification under a new name and the same licence."};

}  // namespace norvex::about_texts
