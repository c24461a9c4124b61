/*
 * Arabic and English text pairs; masteryChangeSummary picks the language and builds the line shown
 * after a save from the first four.
 */
#pragma once

// The fixed texts of memorisation's data layer, in both languages.

#include "l10n/bilingual_text.h"

namespace norvex::hifz_texts {

inline constexpr BilingualText resultSaved{.ar = u"حُفظت النتيجة", .en = u"Result saved"};
// Ends in a colon and a space because the formatted number is appended directly; the next two do
// the same.
inline constexpr BilingualText masteredCount{.ar = u"متقن: ", .en = u"Mastered: "};
inline constexpr BilingualText newlyMastered{.ar = u"أُتقنت آيات جديدة: ", .en = u"Newly mastered verses: "};
inline constexpr BilingualText toReview{.ar = u"تحتاج مراجعة: ", .en = u"To review: "};

inline constexpr BilingualText strengthNone{.ar = u"لم يُحفظ", .en = u"Not memorized"};
inline constexpr BilingualText strengthWeak{.ar = u"ضعيف", .en = u"Weak"};
inline constexpr BilingualText strengthFair{.ar = u"متوسط", .en = u"Fair"};
inline constexpr BilingualText strengthGood{.ar = u"جيد", .en = u"Good"};
inline constexpr BilingualText strengthStrong{.ar = u"متقن", .en = u"Strong"};

}  // namespace norvex::hifz_texts
