#pragma once

// The fixed texts of the page views.

#include "l10n/bilingual_text.h"

namespace norvex::page_texts {

// Followed by the page number.
inline constexpr BilingualText loadingPage{.ar = u"تُحمَّل الصفحة ", .en = u"Loading page "};
// Followed by the page number.
inline constexpr BilingualText pageLabel{.ar = u"الصفحة ", .en = u"Page "};
inline constexpr BilingualText listenFromVerse{.ar = u"استمع من هذه الآية", .en = u"Listen from this verse"};
inline constexpr BilingualText readingMarkAction{.ar = u"ضع علامة القراءة عند هذه الآية أو أزلها",
                                                 .en = u"Set or remove the reading mark at this verse"};
inline constexpr BilingualText tafsirAction{.ar = u"التفسير والترجمة", .en = u"Tafsir and translation"};
inline constexpr BilingualText selectionStart{.ar = u"بداية التحديد", .en = u"Start of selection"};
inline constexpr BilingualText selectionEnd{.ar = u"نهاية التحديد", .en = u"End of selection"};

}  // namespace norvex::page_texts
