#pragma once

// The texts of the remembrances: their two pages and their reminders. Texts built around a
// number are kept as their fixed pieces.

#include "l10n/bilingual_text.h"

namespace norvex::adhkar_texts {

// The reminders' titles.
inline constexpr BilingualText morningReminderTitle{.ar = u"أذكار الصباح", .en = u"Morning adhkar"};
inline constexpr BilingualText eveningReminderTitle{.ar = u"أذكار المساء", .en = u"Evening adhkar"};

// The remembrances page.
inline constexpr BilingualText title{.ar = u"الأذكار", .en = u"Adhkar"};
inline constexpr BilingualText resetCount{.ar = u"إعادة العد", .en = u"Reset the count"};
inline constexpr BilingualText settings{.ar = u"إعدادات الأذكار", .en = u"Adhkar settings"};
inline constexpr BilingualText morning{.ar = u"الصباح", .en = u"Morning"};
inline constexpr BilingualText evening{.ar = u"المساء", .en = u"Evening"};
// English: done + " of " + total + " done"; Arabic: "أتممت " + done + " من " + total.
inline constexpr BilingualText progressLead{.ar = u"أتممت ", .en = u""};
inline constexpr BilingualText progressOf{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText progressTail{.ar = u"", .en = u" done"};
inline constexpr BilingualText virtueAndSource{.ar = u"الفضل والمصدر", .en = u"Virtue and source"};
inline constexpr BilingualText virtue{.ar = u"الفضل", .en = u"Virtue"};
inline constexpr BilingualText source{.ar = u"المصدر", .en = u"Source"};

// The settings page.
inline constexpr BilingualText morningReminder{.ar = u"تذكير بأذكار الصباح", .en = u"Morning adhkar reminder"};
inline constexpr BilingualText eveningReminder{.ar = u"تذكير بأذكار المساء", .en = u"Evening adhkar reminder"};
inline constexpr BilingualText timeLead{.ar = u"الوقت: ", .en = u"Time: "};
inline constexpr BilingualText reminderTime{.ar = u"وقت التذكير", .en = u"Reminder time"};
inline constexpr BilingualText salawatNote{
    .ar = u"تذكير «الصلاة على النبي» متاح على أندرويد وآيفون وماك.",
    .en = u"The «Salawat on the Prophet» reminder is available on Android, iPhone and Mac."};

}  // namespace norvex::adhkar_texts
