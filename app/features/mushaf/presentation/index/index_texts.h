/*
 * Holds Arabic and English text pairs as compile-time constants, from which the using code picks
 * one side by the interface language. The prefixes, "starts at" and the read-count pieces carry
 * their own spaces, so they are joined to names and numbers by plain concatenation. The pages map
 * draws on these for its loading note, legend, juz headers and the spoken labels of its cells.
 */
#pragma once

// The fixed texts of the index screen, Arabic and English.

#include "l10n/bilingual_text.h"

namespace norvex::index_texts {

inline constexpr BilingualText title{.ar = u"الفهرس", .en = u"Index"};
inline constexpr BilingualText tabSurahs{.ar = u"السور", .en = u"Surahs"};
inline constexpr BilingualText tabJuz{.ar = u"الأجزاء", .en = u"Juz"};
inline constexpr BilingualText tabHizb{.ar = u"الأحزاب", .en = u"Hizbs"};
inline constexpr BilingualText tabPages{.ar = u"الصفحات", .en = u"Pages"};
inline constexpr BilingualText tabFawasil{.ar = u"الفواصل", .en = u"Bookmarks"};
inline constexpr BilingualText loading{.ar = u"جارٍ التحميل…", .en = u"Loading…"};
inline constexpr BilingualText search{.ar = u"ابحث عن سورة أو صفحة أو آية", .en = u"Find a surah, page or verse"};
// The space at the end is part of the text: the juz header appends the formatted number directly,
// so 3 gives "Juz 3", and a trimmed prefix would give "Juz3".
inline constexpr BilingualText juzPrefix{.ar = u"الجزء ", .en = u"Juz "};
inline constexpr BilingualText hizbPrefix{.ar = u"الحزب ", .en = u"Hizb "};
inline constexpr BilingualText startsAt{.ar = u"يبدأ من ", .en = u"Starts at "};
// Goes before a range in the juz headers of the map: first page 22 and last page 41 read "p.
// 22–41".
inline constexpr BilingualText pageShort{.ar = u"ص ", .en = u"p. "};
inline constexpr BilingualText surahPrefix{.ar = u"سورة ", .en = u"Surah "};
inline constexpr BilingualText pagePrefix{.ar = u"الصفحة ", .en = u"Page "};
inline constexpr BilingualText meccan{.ar = u"مكية", .en = u"Meccan"};
inline constexpr BilingualText medinan{.ar = u"مدنية", .en = u"Medinan"};
inline constexpr BilingualText riwayaNote{
    .ar =
        u"في مصاحف الروايات: لا تظليل للكلمة أثناء التلاوة (تلاواتها موقّتة بالآيات وحدها)، ولا يظهر الحزب "
        u"وأرباعه في الإطار (الصفحة نفسها تحمل علاماتها المطبوعة).",
    .en =
        u"In the riwaya editions: no word highlighting while listening (their recitations are timed by verse "
        u"only), and no hizb or quarter in the frame (the page carries its own printed signs)."};
inline constexpr BilingualText noWordBoxesNote{
    .ar =
        u"صفحات هذه الرواية المنزّلة لا تحمل مربعات الكلمات، فلا تلوين فيها للفظ الجلالة ولا اختيار للكلمة. "
        u"تحملها حزمة الصفحات الأحدث.",
    .en =
        u"This riwaya's downloaded pages carry no word boxes, so the divine names are not coloured and words "
        u"cannot be picked. The newer page pack carries them."};

// The pages map.
inline constexpr BilingualText currentPage{.ar = u"الصفحة الحالية", .en = u"Current page"};
inline constexpr BilingualText readInKhatma{.ar = u"مقروءة في الختمة", .en = u"Read in the khatma"};
// Shown in the legend and also spoken in a cell's label, so a change of wording affects both.
inline constexpr BilingualText hasBookmark{.ar = u"فيها فاصل", .en = u"Has a bookmark"};
// English: R + " of " + T + " read"; Arabic: "قُرئ " + R + " من " + T.
inline constexpr BilingualText readCountOpen{.ar = u"قُرئ ", .en = u""};
// Needs its space on both sides, since the numbers come without any: 5 read of 20 gives "5 of 20
// read".
inline constexpr BilingualText readCountOf{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText readCountClose{.ar = u"", .en = u" read"};
// The parts of a cell's spoken label are joined with the Arabic comma in both languages.
inline constexpr std::u16string_view spokenSeparator = u"، ";

}  // namespace norvex::index_texts
