#pragma once

// The texts of an adhan recording's preview button, Arabic and English.

#include "l10n/bilingual_text.h"

namespace norvex::adhan_preview_texts {

inline constexpr BilingualText stopAdhan{.ar = u"إيقاف الأذان", .en = u"Stop the adhan"};
inline constexpr BilingualText previewPrefix{.ar = u"معاينة ", .en = u"Preview "};

}  // namespace norvex::adhan_preview_texts
