#pragma once

// The texts of the reader's plan prompts: the ask-to-count line, the end-of-portion banner and
// the portion indicator.

#include "l10n/bilingual_text.h"

#include <QString>

namespace norvex {

namespace reader_prompt_texts {

inline constexpr BilingualText askBefore{.ar = u"قراءتك الأخيرة تدخل في «", .en = u"Your last reading is part of “"};
inline constexpr BilingualText askAfter{.ar = u"». أتُحتسب لها؟", .en = u"”. Count it?"};
inline constexpr BilingualText no{.ar = u"لا", .en = u"No"};
inline constexpr BilingualText countIt{.ar = u"احتسب", .en = u"Count it"};

inline constexpr BilingualText bannerTitle{.ar = u"وصلت لنهاية ورد اليوم", .en = u"End of today's wird reached"};
inline constexpr BilingualText bannerQuestion{.ar = u"هل أتممت قراءة ورد اليوم؟",
                                              .en = u"Have you completed today's wird?"};
inline constexpr BilingualText later{.ar = u"لاحقاً", .en = u"Later"};
inline constexpr BilingualText confirmWird{.ar = u"تأكيد إتمام الورد", .en = u"Confirm wird completion"};
inline constexpr BilingualText confirmed{.ar = u"مبارك! سُجِّل إتمام ورد اليوم",
                                         .en = u"Congratulations! Today's wird is marked complete"};

inline constexpr BilingualText portion{.ar = u"ورد اليوم: ", .en = u"Today's portion: "};
inline constexpr BilingualText of{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText wirdDone{.ar = u"تم إتمام ورد اليوم", .en = u"Today's wird completed"};
inline constexpr BilingualText continueKhatma{.ar = u"متابعة ختمتي", .en = u"Continue my khatma"};

}  // namespace reader_prompt_texts

// "Your last reading is part of “title”. Count it?", the title as it stands.
QString askCreditText(const QString& title, bool arabic);
// "Today's portion: 3 of 5" in the interface's digits.
QString portionText(int read, int total, bool arabic);
// The indicator's one accessible label: the portion text + ". " + "Continue my khatma".
QString wirdIndicatorLabel(int read, int total, bool arabic);

}  // namespace norvex
