/*
 * Holds the Arabic and English wording of the interface style picker as compile-time constants:
 * its heading, its explanation and one name per style. The language is chosen where a text is
 * used, so nothing here depends on the locale.
 */
#pragma once

// The fixed texts of the look pickers.

#include "l10n/bilingual_text.h"

namespace norvex::style_picker_texts {

inline constexpr BilingualText interfaceStyle{.ar = u"شكل الواجهة", .en = u"Interface style"};
inline constexpr BilingualText interfaceStyleHint{
    .ar = u"شكل الرئيسية والفهرس والإعدادات والنوافذ، ولا يغيّر شكل صفحة المصحف",
    .en = u"The look of home, the index, settings and dialogs; the mushaf page keeps its own style"};
inline constexpr BilingualText makhtuta{.ar = u"مخطوطة", .en = u"Manuscript"};
inline constexpr BilingualText handasi{.ar = u"هندسي", .en = u"Geometric"};
inline constexpr BilingualText layli{.ar = u"ليلي ذهبي", .en = u"Night gold"};

}  // namespace norvex::style_picker_texts
