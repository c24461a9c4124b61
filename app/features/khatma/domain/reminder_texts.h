/*
 * Supplies Arabic and English wording as compile-time constants, some whole and some cut where a
 * plan name or page number goes in. The spaces beside such a cut belong to the pieces, so trimming
 * one would run the text into the name or number.
 */
#pragma once

// The texts of plan and memorisation reminders; a name or numbers follow each piece.

#include "l10n/bilingual_text.h"

namespace norvex::reminder_texts {

inline constexpr BilingualText completionTitle{.ar = u"أتممت ختمة ", .en = u"Khatma completed: "};
inline constexpr BilingualText completionBody{.ar = u"أتممت الختمة. تقبّل الله منك.",
                                              .en = u"You completed the khatma. May Allah accept it from you."};
inline constexpr BilingualText recoveryTitle{.ar = u"خطة تعويض لطيفة لختمة ", .en = u"A catch-up plan for "};
// With pagesTo and recoveryBodyEnd this makes one body: pages 12 and 14 give "Today's portion is
// pages 12 to 14. Open the plan to review gentle catch-up options."
inline constexpr BilingualText recoveryBodyFrom{.ar = u"ورد اليوم من صفحة ", .en = u"Today's portion is pages "};
// Between the first and the last page of every body.
inline constexpr BilingualText pagesTo{.ar = u" إلى صفحة ", .en = u" to "};
inline constexpr BilingualText recoveryBodyEnd{.ar = u". افتح الخطة للاطلاع على خيارات التعويض.",
                                               .en = u". Open the plan to review gentle catch-up options."};
// The name stands between this piece and targetTitleEnd, because the English sentence goes on
// after it.
inline constexpr BilingualText targetTitleStart{.ar = u"بقي يوم على موعد ختمة ", .en = u"One day until "};
inline constexpr BilingualText targetTitleEnd{.ar = u"", .en = u" is due"};
inline constexpr BilingualText targetBody{.ar = u"راجع تقدمك وخطتك قبل الموعد.",
                                          .en = u"Review your progress and plan before the target date."};
inline constexpr BilingualText portionTitle{.ar = u"الختمة: ", .en = u"Khatma: "};
inline constexpr BilingualText portionBodyFrom{.ar = u"ورد اليوم: من صفحة ", .en = u"Today: pages "};
inline constexpr BilingualText missedTitle{.ar = u"ما زال هناك وقت لورد ", .en = u"Still time for "};
inline constexpr BilingualText missedBodyFrom{.ar = u"ورد اليوم: من صفحة ", .en = u"Today's portion: pages "};
inline constexpr BilingualText missedBodyEnd{.ar = u"", .en = u"."};
inline constexpr BilingualText goalTitle{.ar = u"ورد الحفظ", .en = u"Hifz portion"};
inline constexpr BilingualText goalBody{.ar = u"احفظ: الصفحات ", .en = u"Memorize: pages "};

}  // namespace norvex::reminder_texts
