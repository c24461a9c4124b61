#pragma once

// The texts of the page frames, their labels and the reading bar.

#include "l10n/bilingual_text.h"

namespace norvex::frame_texts {

// Each followed by a number.
inline constexpr BilingualText juz{.ar = u"الجزء ", .en = u"Juz "};
inline constexpr BilingualText hizb{.ar = u"الحزب ", .en = u"Hizb "};
inline constexpr BilingualText page{.ar = u"الصفحة ", .en = u"Page "};
inline constexpr BilingualText quarterOfHizb{.ar = u"ربع الحزب ", .en = u"Quarter of hizb "};
inline constexpr BilingualText halfOfHizb{.ar = u"نصف الحزب ", .en = u"Half of hizb "};
inline constexpr BilingualText threeQuartersOfHizb{.ar = u"ثلاثة أرباع الحزب ", .en = u"Three quarters of hizb "};

// Surah banners: "(n) Surah name · Meccan", then the verse count, the revelation order and the
// surah revealed before.
inline constexpr BilingualText surah{.ar = u") سورة ", .en = u") Surah "};
inline constexpr BilingualText meccan{.ar = u"مكية", .en = u"Meccan"};
inline constexpr BilingualText medinan{.ar = u"مدنية", .en = u"Medinan"};
inline constexpr BilingualText versesBefore{.ar = u"آياتها ", .en = u""};
inline constexpr BilingualText versesAfter{.ar = u"", .en = u" verses"};
inline constexpr BilingualText revealedBefore{.ar = u" • ترتيبها في النزول ", .en = u" · revealed "};
inline constexpr BilingualText revealedAfter{.ar = u"", .en = u"th"};
inline constexpr BilingualText after{.ar = u" • نزلت بعد ", .en = u" · after "};

}  // namespace norvex::frame_texts
