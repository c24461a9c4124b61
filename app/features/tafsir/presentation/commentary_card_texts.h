/*
 * Holds constant text pairs that the widgets resolve to one language at the moment they need a
 * string, so a change of language needs a new pick.
 */
#pragma once

// The fixed texts of the commentary card and the verse card, in both languages.

#include "l10n/bilingual_text.h"

namespace norvex::commentary_card_texts {

// This text and `version` end in a space because creditLine appends the value directly: "Version "
// and "3" give "Version 3".
inline constexpr BilingualText copyOf{.ar = u"نسخة ", .en = u"Copy of "};
inline constexpr BilingualText version{.ar = u"الإصدار ", .en = u"Version "};
inline constexpr BilingualText copyText{.ar = u"نسخ النص", .en = u"Copy text"};
inline constexpr BilingualText shareText{.ar = u"مشاركة النص", .en = u"Share text"};
inline constexpr BilingualText copied{.ar = u"تم النسخ", .en = u"Copied"};
inline constexpr BilingualText footnotes{.ar = u"الحواشي", .en = u"Footnotes"};
// readMore and showLess take turns on one button, chosen by FoldedBody::retitle from the fold
// state.
inline constexpr BilingualText readMore{.ar = u"اقرأ المزيد", .en = u"Read more"};
inline constexpr BilingualText showLess{.ar = u"عرض أقل", .en = u"Show less"};

inline constexpr BilingualText surahPrefix{.ar = u"سورة ", .en = u"Surah "};
// Carries its own separator and spaces, so it can be joined on both sides without adding any.
inline constexpr BilingualText versePrefix{.ar = u" · الآية ", .en = u" · Verse "};
inline constexpr BilingualText pause{.ar = u"إيقاف مؤقت", .en = u"Pause"};
inline constexpr BilingualText playVerse{.ar = u"استمع للآية", .en = u"Play this verse"};
inline constexpr BilingualText repeatVerse{.ar = u"كرّر الآية", .en = u"Repeat verse"};

}  // namespace norvex::commentary_card_texts
