#pragma once

// The texts of the Shamarly edition's cover: the printed edition's own words, Arabic in both
// interface languages.

#include "l10n/bilingual_text.h"

namespace norvex::cover_texts {

inline constexpr BilingualText shamarlyTitle{.ar = u"مصحف الشمرلي", .en = u"مصحف الشمرلي"};
// Followed by the calligrapher's name, when the edition's sources credit one.
inline constexpr BilingualText writtenBy{.ar = u"بخط", .en = u"بخط"};
inline constexpr BilingualText usageNotice{
    .ar = u"هذا المصحف مجاني ويجوز نسخه وتداوله على أن يعامل بكل احترام و لا يجوز استخدامه في الأغراض التجارية",
    .en = u"هذا المصحف مجاني ويجوز نسخه وتداوله على أن يعامل بكل احترام و لا يجوز استخدامه في الأغراض التجارية"};
inline constexpr BilingualText secondIssue{.ar = u"الإصدار الثاني", .en = u"الإصدار الثاني"};
inline constexpr BilingualText issueDate{.ar = u"العاشر من جمادى الأول عام ١٤٣١ هـ",
                                         .en = u"العاشر من جمادى الأول عام ١٤٣١ هـ"};

}  // namespace norvex::cover_texts
