/*
 * Holds each text as an Arabic and English pair and maps the enum values of a plan to those pairs.
 * The label functions return the pair, not a string, so the language is chosen by the caller, as
 * `summaryLines` does with `l10n.pick`. Everything is `constexpr`, and the `inline` constants can
 * be included in many sources without clashing definitions.
 */
#pragma once

// The fixed texts of a new plan: the labels of kinds, units, schedules, counting modes and
// templates, and the words of its summary. The new-plan screen and the plan screen's settings
// sheet show the same labels.

#include "core/settings/counting_mode.h"
#include "features/khatma/domain/khatmah_enums.h"
#include "l10n/bilingual_text.h"

namespace norvex::new_plan_texts {

// Partial and custom have labels of their own, although `isRangeKind` treats them alike.
inline constexpr BilingualText kindFullQuran{.ar = u"القرآن كاملا", .en = u"Full Quran"};
inline constexpr BilingualText kindPartial{.ar = u"نطاق محدد", .en = u"Selected range"};
inline constexpr BilingualText kindDailyWird{.ar = u"ورد يومي", .en = u"Daily wird"};
inline constexpr BilingualText kindCustom{.ar = u"نطاق مخصص", .en = u"Custom range"};

inline constexpr BilingualText unitPage{.ar = u"صفحة", .en = u"Pages"};
inline constexpr BilingualText unitRub{.ar = u"ربع حزب", .en = u"Quarter hizb"};
inline constexpr BilingualText unitHizb{.ar = u"حزب", .en = u"Hizb"};
inline constexpr BilingualText unitJuz{.ar = u"جزء", .en = u"Juz"};

inline constexpr BilingualText scheduleAdaptive{.ar = u"متغير حسب التقدم", .en = u"Adaptive"};
inline constexpr BilingualText scheduleFixed{.ar = u"جدول ثابت", .en = u"Fixed"};

inline constexpr BilingualText countingConfirm{.ar = u"تأكيد إتمام الورد (الموصى به)",
                                               .en = u"Confirm Wird (Recommended)"};
inline constexpr BilingualText countingAuto{.ar = u"احتساب تلقائي", .en = u"Count automatically"};
inline constexpr BilingualText countingAsk{.ar = u"السؤال في كل مرة", .en = u"Ask each time"};
inline constexpr BilingualText countingManual{.ar = u"عند تحديدها كمقروءة فقط", .en = u"Only when I mark it"};

// The 30-day Ramadan template has no constant here: its label contains a number, so `presetLabel`
// takes it from `l10n.ramadanDays`.
inline constexpr BilingualText presetMonth{.ar = u"ختمة في شهر", .en = u"One month"};
inline constexpr BilingualText presetRamadanTwice{.ar = u"ختمتان في رمضان", .en = u"Two khatmas in Ramadan"};
inline constexpr BilingualText presetBeforeLastTen{.ar = u"قبل العشر الأواخر", .en = u"Before the last ten nights"};
inline constexpr BilingualText presetWeekly{.ar = u"ختمة في أسبوع", .en = u"One week"};
inline constexpr BilingualText presetDailyJuz{.ar = u"جزء يوميا", .en = u"A juz a day"};

// The words of the summary, some also labels of the screen's controls.
inline constexpr BilingualText defaultName{.ar = u"ختمتي", .en = u"My khatma"};
// The colon and the closing space are part of the text, because `rangeText` puts the first surah's
// name straight after it.
inline constexpr BilingualText rangePrefix{.ar = u"النطاق: ", .en = u"Range: "};
inline constexpr BilingualText schedule{.ar = u"طريقة توزيع الورد", .en = u"Schedule"};
// Ends in a space for the same reason: the edition's title follows directly.
inline constexpr BilingualText inThePagesOf{.ar = u"بصفحات ", .en = u"In the pages of "};
inline constexpr BilingualText howReadingCounts{.ar = u"طريقة احتساب القراءة", .en = u"How reading counts"};
inline constexpr BilingualText restDays{.ar = u"أيام راحة (اختياري)", .en = u"Rest days (optional)"};
inline constexpr BilingualText dailyReminder{.ar = u"تذكير يومي", .en = u"Daily reminder"};
inline constexpr BilingualText noReminder{.ar = u"بلا تذكير", .en = u"No reminder"};
inline constexpr BilingualText primaryKhatma{.ar = u"الختمة الأساسية", .en = u"Primary khatma"};
// Joins a label to its value in the summary, so labels used that way, such as `schedule` and
// `dailyReminder`, carry no colon themselves.
inline constexpr BilingualText labelSeparator{.ar = u": ", .en = u": "};
inline constexpr BilingualText listSeparator{.ar = u", ", .en = u", "};

// The switch has no default case, so a compiler can warn when a new kind lacks a label. The return
// after it serves values outside the enumerators.
constexpr BilingualText kindLabel(KhatmahKind kind) {
    switch (kind) {
        case KhatmahKind::fullQuran:
            return kindFullQuran;
        case KhatmahKind::partial:
            return kindPartial;
        case KhatmahKind::dailyWird:
            return kindDailyWird;
        case KhatmahKind::custom:
            return kindCustom;
    }
    return kindFullQuran;
}

constexpr BilingualText unitLabel(WirdUnit unit) {
    switch (unit) {
        case WirdUnit::page:
            return unitPage;
        case WirdUnit::rub:
            return unitRub;
        case WirdUnit::hizb:
            return unitHizb;
        case WirdUnit::juz:
            return unitJuz;
    }
    return unitPage;
}

// Every mode other than fixed reads as adaptive, so a third mode would need its own case here.
constexpr BilingualText scheduleLabel(ScheduleMode mode) {
    return mode == ScheduleMode::fixed ? scheduleFixed : scheduleAdaptive;
}

constexpr BilingualText countingLabel(CountingMode mode) {
    switch (mode) {
        case CountingMode::wirdConfirm:
            return countingConfirm;
        case CountingMode::automatic:
            return countingAuto;
        case CountingMode::ask:
            return countingAsk;
        case CountingMode::manual:
            return countingManual;
    }
    // The fallback here is automatic counting, not the first case as in the functions for kinds
    // and units.
    return countingAuto;
}

}  // namespace norvex::new_plan_texts
