/*
 * Pairs of Arabic and English words fixed at compile time; the step builders hand a pair to the
 * localisation object's pick and show the string they get back. The pairs hold no state and take
 * no arguments, so any changing part, such as an error's text, is joined on where the pair is
 * used.
 */
#pragma once

// The fixed texts of the new-plan screen beside the labels and summary words of a new plan
// (features/khatma/domain/new_plan_texts.h) and those it shares with the plan screen.

#include "l10n/bilingual_text.h"

namespace norvex::new_khatma_texts {

inline constexpr BilingualText stepPlan{.ar = u"الخطة", .en = u"Plan"};
inline constexpr BilingualText stepSchedule{.ar = u"الجدول", .en = u"Schedule"};
inline constexpr BilingualText stepReview{.ar = u"المراجعة", .en = u"Review"};
inline constexpr BilingualText continueLabel{.ar = u"متابعة", .en = u"Continue"};
inline constexpr BilingualText startLabel{.ar = u"ابدأ الختمة", .en = u"Start the khatma"};

inline constexpr BilingualText loading{.ar = u"جارٍ التحميل…", .en = u"Loading…"};
// Ends in a colon and a space in both languages because buildLoadFailure appends the error text
// straight after it.
inline constexpr BilingualText loadFailed{.ar = u"تعذر تحميل بيانات إعداد الختمة: ",
                                          .en = u"Couldn't load khatma setup data: "};
inline constexpr BilingualText tryAgain{.ar = u"إعادة المحاولة", .en = u"Try again"};

inline constexpr BilingualText planType{.ar = u"نوع الخطة", .en = u"Plan type"};
inline constexpr BilingualText templateLabel{.ar = u"قالب جاهز", .en = u"Template"};
// Entry 0 of the template drop-down, ahead of the presets; choosing it clears the form's preset.
inline constexpr BilingualText customPlan{.ar = u"خطة مخصصة", .en = u"Custom plan"};
inline constexpr BilingualText fromSurah{.ar = u"من سورة", .en = u"From surah"};
inline constexpr BilingualText toSurah{.ar = u"إلى سورة", .en = u"To surah"};
inline constexpr BilingualText fromVerse{.ar = u"من آية", .en = u"From verse"};
inline constexpr BilingualText toVerse{.ar = u"إلى آية", .en = u"To verse"};
// Shown under the four range drop-downs while validRange refuses the form's range.
inline constexpr BilingualText invalidRange{.ar = u"اختر آية بداية تسبق آية النهاية.",
                                            .en = u"Choose a start verse before the end verse."};

inline constexpr BilingualText byEndDate{.ar = u"حسب موعد الختم", .en = u"By end date"};
// Serves twice: as the second pacing segment and as the caption under the amount chips when the
// plan is not a daily wird.
inline constexpr BilingualText byDailyAmount{.ar = u"حسب الورد اليومي", .en = u"By daily amount"};
inline constexpr BilingualText amountADay{.ar = u"المقدار في اليوم", .en = u"Amount a day"};
inline constexpr BilingualText endDate{.ar = u"موعد الختم", .en = u"End date"};
inline constexpr BilingualText makePrimary{.ar = u"جعلها الختمة الأساسية", .en = u"Make this the primary khatma"};

}  // namespace norvex::new_khatma_texts
