#pragma once

#include "l10n/bilingual_text.h"

namespace norvex::counter_styles_texts {

inline constexpr BilingualText count{.ar = u"عد", .en = u"Count"};
inline constexpr BilingualText resetRound{.ar = u"ابدأ الدورة من جديد", .en = u"Start the round again"};
inline constexpr BilingualText resetHint{.ar = u"اضغط مطولًا على R لتصفير الدورة",
                                         .en = u"Long-press R to reset the round"};
// The small key's label is the same letter in both languages.
inline constexpr char16_t resetLabel[] = u"R";

}  // namespace norvex::counter_styles_texts
