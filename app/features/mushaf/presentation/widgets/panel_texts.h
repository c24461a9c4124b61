#pragma once

// The fixed texts of the small page panels: the go-to-page dialog, the download-all button and
// the edition badge.

#include "l10n/bilingual_text.h"

namespace norvex::panel_texts {

inline constexpr BilingualText goToPage{.ar = u"انتقال إلى صفحة", .en = u"Go to page"};
inline constexpr BilingualText previousPage{.ar = u"الصفحة السابقة", .en = u"Previous page"};
inline constexpr BilingualText nextPage{.ar = u"الصفحة التالية", .en = u"Next page"};
// Followed by the last page in the interface's digits.
inline constexpr BilingualText pageRange{.ar = u"رقم الصفحة من ١ إلى ", .en = u"Page number, 1 to "};
inline constexpr BilingualText go{.ar = u"انتقال", .en = u"Go"};

// "Downloads Center (" + MB + " MB available)".
inline constexpr BilingualText downloadsCenterOpen{.ar = u"مركز التحميلات (", .en = u"Downloads Center ("};
inline constexpr BilingualText megabytesAvailable{.ar = u" ميجا متاحة)", .en = u" MB available)"};
inline constexpr BilingualText onThisDevice{.ar = u"على الجهاز", .en = u"On this device"};
// "Not downloaded · " + MB + kit_texts::megabytesUnit.
inline constexpr BilingualText notDownloaded{.ar = u"غير محمّل • ", .en = u"Not downloaded · "};

}  // namespace norvex::panel_texts
