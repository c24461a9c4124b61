#pragma once

// The texts of the bookmarks on the reading screen: the fixed marks' names, the folded items'
// spoken labels and the message after a mark is placed.

#include "l10n/bilingual_text.h"

namespace norvex::mushaf_bookmark_texts {

inline constexpr BilingualText reading{.ar = u"قراءة", .en = u"Reading"};
inline constexpr BilingualText review{.ar = u"مراجعة", .en = u"Review"};
inline constexpr BilingualText hifz{.ar = u"حفظ", .en = u"Memorizing"};
inline constexpr BilingualText tadabbur{.ar = u"تدبر", .en = u"Reflection"};

// "Bookmark " + name + ", page " + page.
inline constexpr BilingualText foldedOpen{.ar = u"فاصلة ", .en = u"Bookmark "};
inline constexpr BilingualText foldedPage{.ar = u"، الصفحة ", .en = u", page "};

// "Reading mark set at " + surah + " " + verse.
inline constexpr BilingualText autoPlaced{.ar = u"فاصل تلقائي عند ", .en = u"Reading mark set at "};

}  // namespace norvex::mushaf_bookmark_texts
