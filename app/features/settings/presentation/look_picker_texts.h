/*
 * Holds the Arabic and English wording of the look pickers as compile-time constants, which the
 * pickers resolve to one language when they build their rows.
 */
#pragma once

// The fixed texts of the look pickers.

#include "l10n/bilingual_text.h"

namespace norvex::look_picker_texts {

inline constexpr BilingualText mode{.ar = u"وضع الإضاءة", .en = u"Mode"};
inline constexpr BilingualText automatic{.ar = u"تلقائي", .en = u"Automatic"};
// Goes with `automatic` in the mode picker's system row, the only one of its five rows that is
// given a second text.
inline constexpr BilingualText followsDevice{.ar = u"يتبع إعداد الجهاز", .en = u"Follows the device setting"};
inline constexpr BilingualText light{.ar = u"فاتح", .en = u"Light"};
inline constexpr BilingualText brightWhite{.ar = u"أبيض زاهي", .en = u"Bright white"};
inline constexpr BilingualText night{.ar = u"ليلي", .en = u"Night"};
inline constexpr BilingualText black{.ar = u"أسود", .en = u"Black"};

inline constexpr BilingualText deviceLanguage{.ar = u"لغة الجهاز", .en = u"Device language"};
// Each language is written in its own language, whatever the interface's.
inline constexpr BilingualText arabic{.ar = u"العربية", .en = u"العربية"};
// The same word in both languages, so that a reader who cannot read the current interface still
// finds their own.
inline constexpr BilingualText english{.ar = u"English", .en = u"English"};

inline constexpr BilingualText plex{.ar = u"آي بي إم بلكس عربي", .en = u"IBM Plex Sans Arabic"};
inline constexpr BilingualText kfgqpcAn{.ar = u"خط المجمع (AN)", .en = u"KFGQPC font (AN)"};
// Written in Latin letters in both languages, unlike the two font names above.
inline constexpr BilingualText changa{.ar = u"Changa", .en = u"Changa"};

inline constexpr BilingualText noColour{.ar = u"بلا لون", .en = u"No colour"};

}  // namespace norvex::look_picker_texts
