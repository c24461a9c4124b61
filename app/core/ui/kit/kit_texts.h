/*
 * Holds the short labels of the UI kit as compile-time pairs, the Arabic wording beside the
 * English. No language is chosen here: a widget picks one when it needs the text, as the wordmark
 * does through AppLocalizations for its accessible name.
 */
#pragma once

// The fixed texts of the UI kit.

#include "l10n/bilingual_text.h"

namespace norvex::kit_texts {

inline constexpr BilingualText cancel{.ar = u"إلغاء", .en = u"Cancel"};
inline constexpr BilingualText deleteAction{.ar = u"حذف", .en = u"Delete"};
inline constexpr BilingualText ok{.ar = u"حسنًا", .en = u"OK"};
// The trailing space belongs to the text, and megabytesUnit starts with one, so a number placed
// between the two needs no spacing of its own: "Size: " + "12" + " MB".
inline constexpr BilingualText sizePrefix{.ar = u"الحجم: ", .en = u"Size: "};
inline constexpr BilingualText megabytesUnit{.ar = u" ميجا", .en = u" MB"};
inline constexpr BilingualText removedFromDevice{
    .ar = u"سيُحذف من جهازك ويمكنك تنزيله مرة أخرى في أي وقت.",
    .en = u"It will be removed from your device. You can download it again at any time."};
inline constexpr BilingualText back{.ar = u"رجوع", .en = u"Back"};
inline constexpr BilingualText close{.ar = u"إغلاق", .en = u"Close"};
inline constexpr BilingualText dragHandle{.ar = u"مقبض السحب", .en = u"Drag handle"};
inline constexpr BilingualText expandSidebar{.ar = u"توسيع الشريط الجانبي", .en = u"Expand sidebar"};
inline constexpr BilingualText collapseSidebar{.ar = u"طيّ الشريط الجانبي", .en = u"Collapse sidebar"};
inline constexpr BilingualText moveUp{.ar = u"نقل لأعلى", .en = u"Move up"};
inline constexpr BilingualText moveDown{.ar = u"نقل لأسفل", .en = u"Move down"};
inline constexpr BilingualText copy{.ar = u"نسخ", .en = u"Copy"};
inline constexpr BilingualText copiedToClipboard{.ar = u"نُسخ النص إلى الحافظة", .en = u"Copied to the clipboard"};
// Used as the accessible name of the wordmark, and also drawn in its place when the logo file is
// absent.
inline constexpr BilingualText wordmark{.ar = u"نورفكس", .en = u"Norvex"};

}  // namespace norvex::kit_texts
