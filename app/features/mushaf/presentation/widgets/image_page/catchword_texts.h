#pragma once

// The spoken texts of the catchword view.

#include "l10n/bilingual_text.h"

namespace norvex::catchword_texts {

inline constexpr BilingualText firstWordOfNextPage{.ar = u"الكلمة الأولى في الصفحة التالية",
                                                   .en = u"The first word of the next page"};
// Followed by the word.
inline constexpr BilingualText firstWordIs{.ar = u"الكلمة الأولى في الصفحة التالية: ",
                                           .en = u"First word of the next page: "};

}  // namespace norvex::catchword_texts
