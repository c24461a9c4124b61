/*
 * Each constant pairs an Arabic wording with an English one, and the screens resolve a pair
 * through AppLocalizations::pick when they build a widget, as the start-test and similar-verses
 * sheets do. A wording that ends in a space is a prefix: a value is joined straight after it, so
 * the space must survive any edit, in both languages. The others stand alone as titles, labels or
 * notes.
 */
#pragma once

// The fixed texts of the memorisation screen, its Today tab and its sheets, in both languages.

#include "l10n/bilingual_text.h"

namespace norvex::hifz_screen_texts {

inline constexpr BilingualText title{.ar = u"الحفظ", .en = u"Memorization"};
inline constexpr BilingualText tabToday{.ar = u"اليوم", .en = u"Today"};
inline constexpr BilingualText tabProgress{.ar = u"التقدّم", .en = u"Progress"};
inline constexpr BilingualText tabHistory{.ar = u"السجل", .en = u"History"};
inline constexpr BilingualText tabHardWords{.ar = u"الكلمات الصعبة", .en = u"Hard words"};
inline constexpr BilingualText tabGoals{.ar = u"الأهداف", .en = u"Goals"};

inline constexpr BilingualText startTest{.ar = u"ابدأ تسميعا", .en = u"Start a test"};
inline constexpr BilingualText memorizeHidden{.ar = u"الحفظ بإخفاء الكلمات", .en = u"Memorize with hidden words"};
inline constexpr BilingualText todaysReview{.ar = u"مراجعة اليوم", .en = u"Today's review"};
inline constexpr BilingualText nothingDue{.ar = u"لا مراجعة مستحقة اليوم.", .en = u"Nothing is due today."};
inline constexpr BilingualText nothingDueNote{
    .ar = u"سمّع صفحة أو ربعا أو سورة ثم قيّم تسميعك، فتدخل المراجعة المتباعدة.",
    .en = u"Recite a page, a quarter or a surah and grade it; it then joins spaced review."};
inline constexpr BilingualText hifzMap{.ar = u"خريطة الحفظ", .en = u"Hifz map"};
inline constexpr BilingualText mapCardNote{
    .ar = u"كل صفحة ملوّنة بقوة حفظها، ومعها علامة تقرأ دون ألوان.",
    .en = u"Each page is coloured by how firmly it is memorized, with a mark that reads without colour."};
inline constexpr BilingualText allReviewUnits{.ar = u"كل وحدات المراجعة", .en = u"All review units"};
inline constexpr BilingualText dueToday{.ar = u"مستحقة اليوم", .en = u"Due today"};
// Ends in a space in both languages so that whatever follows it does not run into the word.
inline constexpr BilingualText dueOn{.ar = u"موعدها ", .en = u"Due "};
inline constexpr BilingualText removeFromReview{.ar = u"احذف من المراجعة", .en = u"Remove from review"};

// These three are prefixes with a closing space, unlike kindPage, kindQuarter and kindSurah below,
// which name the same kinds as bare labels.
inline constexpr BilingualText unitPage{.ar = u"الصفحة ", .en = u"Page "};
inline constexpr BilingualText unitQuarter{.ar = u"الربع ", .en = u"Quarter "};
inline constexpr BilingualText unitSurah{.ar = u"سورة ", .en = u"Surah "};

inline constexpr BilingualText whatWillYouRecite{.ar = u"ماذا تسمّع؟", .en = u"What will you recite?"};
inline constexpr BilingualText kindPage{.ar = u"صفحة", .en = u"Page"};
inline constexpr BilingualText kindQuarter{.ar = u"ربع", .en = u"Quarter"};
// Serves StartTestForm twice: as the third segment of the kind choice and as the label of the
// surah dropdown.
inline constexpr BilingualText kindSurah{.ar = u"سورة", .en = u"Surah"};
// StartTestForm::refresh joins the formatted maximum to it, so a maximum of 20 reads "Number, 1 to
// 20". The lower bound is part of the wording, already in each language's own digits.
inline constexpr BilingualText numberUpTo{.ar = u"الرقم، من ١ إلى ", .en = u"Number, 1 to "};
// StartTestForm has a method of the same name, so code inside that class must write
// hifz_screen_texts::begin to reach this text.
inline constexpr BilingualText begin{.ar = u"ابدأ", .en = u"Begin"};

inline constexpr BilingualText howDidItGo{.ar = u"كيف كان تسميعك؟", .en = u"How did it go?"};
inline constexpr BilingualText gradeAgain{.ar = u"أعِدها", .en = u"Again"};
inline constexpr BilingualText gradeHard{.ar = u"صعبة", .en = u"Hard"};
inline constexpr BilingualText gradeGood{.ar = u"جيدة", .en = u"Good"};
inline constexpr BilingualText gradeEasy{.ar = u"سهلة", .en = u"Easy"};
inline constexpr BilingualText suggested{.ar = u"الاختيار المقترح من نتائج الآيات",
                                         .en = u"Suggested from the verse results"};

inline constexpr BilingualText similarVerses{.ar = u"المتشابهات", .en = u"Similar verses"};
inline constexpr BilingualText thisVerse{.ar = u"الآية", .en = u"This verse"};
// Stands on its own line between a passage and the verse that follows it, hence the lower-case
// start in English.
inline constexpr BilingualText andTheVerseAfter{.ar = u"والآية بعدها", .en = u"and the verse after it"};

}  // namespace norvex::hifz_screen_texts
