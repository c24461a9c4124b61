/*
 * Pairs each Arabic text with its English one as a compile-time constant, and a view picks the one
 * for the current language, as `l10n.pick` does in the new plan screen. Labels and sentences stand
 * alone, while fragments that begin or end with a space are made to be joined with a number, date,
 * name or error text. Constants set from `new_plan_texts` take their wording from that header, so
 * an edit there changes both places at once. Nothing here holds state or depends on an order of
 * calls.
 */
#pragma once

// The fixed texts of the plan screen: its top bar, the overview and empty state, one open plan
// with its catch-up sheet, the completed plans, the statistics tab, the plan settings sheet and
// the completion offer.

#include "features/khatma/domain/new_plan_texts.h"
#include "l10n/bilingual_text.h"

namespace norvex::khatma_screen_texts {

// The frame.
inline constexpr BilingualText title{.ar = u"الختمة", .en = u"Khatma"};
inline constexpr BilingualText groupKhatma{.ar = u"ختمة جماعية", .en = u"Group khatma"};
// The short forms here and below (`reportsShort`, `journalShort`) name the same thing as the
// longer text before them, so a change of term has to be made in both.
inline constexpr BilingualText groupShort{.ar = u"جماعية", .en = u"Group"};
inline constexpr BilingualText readingReports{.ar = u"تقارير القراءة", .en = u"Reading reports"};
inline constexpr BilingualText reportsShort{.ar = u"التقارير", .en = u"Reports"};
inline constexpr BilingualText journal{.ar = u"دفتر التدبر", .en = u"Tadabbur journal"};
inline constexpr BilingualText journalShort{.ar = u"التدبر", .en = u"Journal"};
// A complete sentence with no separator at its end, unlike `saveFailed` and `createFailed`, so no
// error text can be joined to it.
inline constexpr BilingualText loadFailed{.ar = u"تعذّر تحميل الختمات. أعد المحاولة بعد قليل.",
                                          .en = u"The khatmas could not be loaded. Try again shortly."};

// The overview and the empty state.
inline constexpr BilingualText primaryKhatma = new_plan_texts::primaryKhatma;
inline constexpr BilingualText otherKhatmas{.ar = u"ختمات أخرى", .en = u"Other khatmas"};
inline constexpr BilingualText newKhatma{.ar = u"ختمة جديدة", .en = u"New khatma"};
// The Arabic adjective is feminine to agree with the word for khatma; it would read wrongly beside
// a masculine noun.
inline constexpr BilingualText paused{.ar = u"متوقفة مؤقتا", .en = u"Paused"};
inline constexpr BilingualText todaysPortion{.ar = u"ورد اليوم", .en = u"Today's portion"};
// Joined with `pagesTo` around two page numbers: 12 and 15 give "Pages 12 to 15". The Arabic
// repeats the word for page in both fragments, so neither language can do without the spaces at
// the joins.
inline constexpr BilingualText pagesFrom{.ar = u"من صفحة ", .en = u"Pages "};
inline constexpr BilingualText pagesTo{.ar = u" إلى صفحة ", .en = u" to "};
inline constexpr BilingualText noKhatmaYet{.ar = u"لا ختمة الآن", .en = u"No khatma yet"};
// Names the end date and the daily amount as the ways to size a plan, so a further way would need
// a mention here too.
inline constexpr BilingualText emptyNote{
    .ar = u"ضع خطة لختم المصحف: حدد موعد الختم أو مقدار الورد اليومي. والصفحات التي تقرؤها في المصحف تُحسب تلقائيا.",
    .en =
        u"Plan a full reading of the mushaf: choose an end date or a daily amount. Pages you read in the mushaf are "
        u"counted automatically."};
inline constexpr BilingualText pastKhatmas{.ar = u"ختمات سابقة", .en = u"Past khatmas"};
// The Arabic already contains the word for day, so the date follows directly.
inline constexpr BilingualText completedOn{.ar = u"اكتملت يوم ", .en = u"Completed on "};

// One open plan.
inline constexpr BilingualText tabPlan{.ar = u"الخطة", .en = u"Plan"};
inline constexpr BilingualText tabStatistics{.ar = u"الإحصاءات", .en = u"Statistics"};
// The Arabic noun stands before the number and the English noun after it. Put this and
// `pagesCountSuffix` around the number whatever the language; leaving one out loses the noun in
// one of them.
inline constexpr BilingualText pagesCountPrefix{.ar = u"عدد الصفحات: ", .en = u""};
inline constexpr BilingualText pagesCountSuffix{.ar = u"", .en = u" pages"};
inline constexpr BilingualText readNow{.ar = u"اقرأ الآن", .en = u"Read now"};
inline constexpr BilingualText readElsewhere{.ar = u"قرأته في مصحف آخر", .en = u"I read it elsewhere"};
// Speaks of the whole plan, whereas `portionRead` speaks of today only. Swapping them would
// announce the end of the plan after one day's portion.
inline constexpr BilingualText khatmaComplete{.ar = u"اكتملت الختمة", .en = u"Khatma complete"};
inline constexpr BilingualText portionRead{.ar = u"ورد اليوم مقروء", .en = u"Today's portion is read"};
inline constexpr BilingualText keepReading{.ar = u"تابع القراءة", .en = u"Keep reading"};
inline constexpr BilingualText earlierPages{.ar = u"صفحات من الأيام الماضية: ", .en = u"Pages from earlier days: "};
// Lists four choices in the same order as the catch-up sheet's texts below: today, gradually,
// spread, move the end date. Adding, dropping or renaming one there makes this sentence untrue.
inline constexpr BilingualText catchUpNote{
    .ar = u"ينضم ما فات إلى ورد اليوم. اختر إنجازه اليوم، أو تعويضه تدريجيا، أو توزيع الباقي، أو مد موعد الختم.",
    .en =
        u"They join today's portion. Choose whether to finish them today, catch up gradually, spread the remaining "
        u"amount, or move the end date."};
inline constexpr BilingualText adjustPlan{.ar = u"تعديل الخطة", .en = u"Adjust the plan"};
inline constexpr BilingualText waitingReadings{.ar = u"قراءات تنتظر الاحتساب", .en = u"Readings waiting to be counted"};
// Ends in a space for a date to follow, like `endsOn`.
inline constexpr BilingualText readingOn{.ar = u"قراءة ", .en = u"Reading on "};
inline constexpr BilingualText inThePagesOf = new_plan_texts::inThePagesOf;
inline constexpr BilingualText endsOn{.ar = u"الختم يوم ", .en = u"Ends on "};
inline constexpr BilingualText daysLeft{.ar = u"الأيام الباقية: ", .en = u"Days left: "};
// Shares its wording with the new plan screen, where it is also the title of the time picker, so
// it has to work both as a label and as a title.
inline constexpr BilingualText dailyReminder = new_plan_texts::dailyReminder;
inline constexpr BilingualText noReminder = new_plan_texts::noReminder;
inline constexpr BilingualText setPrimary{.ar = u"تعيين كأساسية", .en = u"Set as primary"};
inline constexpr BilingualText pausePlan{.ar = u"إيقاف مؤقت", .en = u"Pause"};
inline constexpr BilingualText resumePlan{.ar = u"استئناف", .en = u"Resume"};
inline constexpr BilingualText settings{.ar = u"إعدادات الختمة", .en = u"Khatma settings"};
inline constexpr BilingualText deleteKhatma{.ar = u"حذف الختمة", .en = u"Delete the khatma"};
// Tells the user what deleting costs, so it has to change whenever the delete action removes more
// or less than the log.
inline constexpr BilingualText deleteNote{.ar = u"يُحذف سجل هذه الختمة.", .en = u"This khatma's log is removed."};
inline constexpr BilingualText deleteAction{.ar = u"حذف", .en = u"Delete"};
inline constexpr BilingualText cancel{.ar = u"إلغاء", .en = u"Cancel"};
// Ends in a colon and a space because the reason for the failure is appended to it.
inline constexpr BilingualText saveFailed{.ar = u"تعذر حفظ إعدادات الختمة: ", .en = u"Couldn't save khatma settings: "};

// The catch-up sheet.
inline constexpr BilingualText catchUpToday{.ar = u"إنجاز الورد الفائت اليوم",
                                            .en = u"Finish the missed portion today"};
inline constexpr BilingualText catchUpGradually{.ar = u"تعويض الورد تدريجيا", .en = u"Catch up gradually"};
// The Arabic verb carries a pronoun standing for the pages, so it only makes sense near a text
// that has named them.
inline constexpr BilingualText catchUpSpread{.ar = u"وزّعها على الأيام الباقية", .en = u"Spread over the days left"};
inline constexpr BilingualText catchUpExtend{.ar = u"أخّر موعد الختم", .en = u"Move the end date"};

// The completion offer.
inline constexpr BilingualText completeNote{.ar = u"أتممت هذه الختمة. تقبّل الله منك.",
                                            .en = u"You completed this khatma. May Allah accept it from you."};
inline constexpr BilingualText useAgain{.ar = u"استخدام هذه الخطة مرة أخرى", .en = u"Use this plan again"};
// `NewKhatmaScreen::start()` appends the failure text straight after this in its snack bar;
// without the closing space the two would run together.
inline constexpr BilingualText createFailed{.ar = u"تعذر إنشاء الختمة: ", .en = u"Couldn't create the khatma: "};

// The reflection journal and the reflection sheet.
inline constexpr BilingualText verseLabelPrefix{.ar = u"سورة ", .en = u""};
// Goes between the surah's name and the verse number, with its own spaces on both sides:
// "Al-Baqarah | verse 255".
inline constexpr BilingualText verseLabelVerse{.ar = u" | آية ", .en = u" | verse "};
inline constexpr BilingualText searchNotes{.ar = u"ابحث في ملاحظاتك", .en = u"Search your notes"};
// For a search without a match. `noNotesYet` is for a journal with no notes at all and explains
// how to write the first one, which would mislead someone who already has some.
inline constexpr BilingualText noMatchingNotes{.ar = u"لا ملاحظات فيها هذه الكلمات.",
                                               .en = u"No notes contain these words."};
// Quotes the menu entry by its wording in `reflectionNote`, in both languages; rename the two
// together or the instruction points to an entry that no longer exists.
inline constexpr BilingualText noNotesYet{
    .ar = u"لا ملاحظات بعد. اضغط مطولا على آية في المصحف واختر «ملاحظة تدبر».",
    .en = u"No notes yet. Long-press a verse in the mushaf and choose “Reflection note”."};
inline constexpr BilingualText addNote{.ar = u"أضف ملاحظة", .en = u"Add a note"};
inline constexpr BilingualText openVerse{.ar = u"افتح الآية", .en = u"Open the verse"};
inline constexpr BilingualText editNote{.ar = u"تعديل", .en = u"Edit"};
inline constexpr BilingualText saveNote{.ar = u"حفظ", .en = u"Save"};
inline constexpr BilingualText noteMenu{.ar = u"خيارات الملاحظة", .en = u"Note options"};
inline constexpr BilingualText reflectionNote{.ar = u"ملاحظة تدبر", .en = u"Reflection note"};
inline constexpr BilingualText writeYourNote{.ar = u"اكتب ملاحظتك على الآية", .en = u"Write your note on the verse"};
inline constexpr BilingualText noteSaved{.ar = u"حُفظت الملاحظة", .en = u"Note saved"};
inline constexpr BilingualText yourNotesOnVerse{.ar = u"ملاحظاتك على هذه الآية", .en = u"Your notes on this verse"};

// The statistics tab.
inline constexpr BilingualText week{.ar = u"الأسبوع", .en = u"Week"};
inline constexpr BilingualText month{.ar = u"الشهر", .en = u"Month"};
inline constexpr BilingualText year{.ar = u"السنة", .en = u"Year"};
// Names no unit, so the same label fits a week, a month and a year. `previousMonth` and
// `nextMonth` fit a month only.
inline constexpr BilingualText previousPeriod{.ar = u"الفترة السابقة", .en = u"Previous period"};
inline constexpr BilingualText nextPeriod{.ar = u"الفترة التالية", .en = u"Next period"};
inline constexpr BilingualText previousMonth{.ar = u"الشهر السابق", .en = u"Previous month"};
inline constexpr BilingualText nextMonth{.ar = u"الشهر التالي", .en = u"Next month"};
// True only while the rule that marks a day counts listening as well as reading.
inline constexpr BilingualText readingDay{.ar = u"يوم فيه قراءة أو استماع", .en = u"A day with reading or listening"};
// This and the next three labels follow the order of `KhatmaStatsTab::totals()`; a change of order
// in one place would put values under the wrong label.
inline constexpr BilingualText pageEquivalents{.ar = u"مكافئ الصفحات", .en = u"Page equivalents"};
inline constexpr BilingualText readingDaysLabel{.ar = u"أيام القراءة", .en = u"Reading days"};
inline constexpr BilingualText readingSessions{.ar = u"جلسات القراءة", .en = u"Reading sessions"};
inline constexpr BilingualText readingMinutesLabel{.ar = u"دقائق القراءة", .en = u"Reading minutes"};
// Limited to this khatma and the chosen period, since the reader may well have read outside
// either.
inline constexpr BilingualText noReading{.ar = u"لا توجد قراءة مسجلة لهذه الختمة في هذه الفترة.",
                                         .en = u"No khatma reading recorded in this period."};

// The plan settings sheet.
inline constexpr BilingualText name{.ar = u"الاسم", .en = u"Name"};
// The counting choices reuse the wording of the new plan steps, so a plan's settings read the same
// as when it was created.
inline constexpr BilingualText howReadingCounts = new_plan_texts::howReadingCounts;
inline constexpr BilingualText countingConfirm = new_plan_texts::countingConfirm;
inline constexpr BilingualText countingAuto = new_plan_texts::countingAuto;
inline constexpr BilingualText countingAsk = new_plan_texts::countingAsk;
inline constexpr BilingualText countingManual = new_plan_texts::countingManual;
inline constexpr BilingualText autoRestart{.ar = u"بدء الخطة من جديد عند إكمالها",
                                           .en = u"Start this plan again when it finishes"};
inline constexpr BilingualText restDays = new_plan_texts::restDays;
// States the rule that `NewKhatmaScreen::stepValid()` also applies: six rest days leave one day
// for reading, seven leave none.
inline constexpr BilingualText keepOneDay{.ar = u"اترك يوما واحدا على الأقل للقراءة كل أسبوع.",
                                          .en = u"Keep at least one reading day each week."};
inline constexpr BilingualText saveSettings{.ar = u"حفظ الإعدادات", .en = u"Save settings"};

}  // namespace norvex::khatma_screen_texts
