#pragma once

// The texts of the prayer log's screens: the sheet that marks one prayer and "My prayers".
// Texts built around a name or a number are kept as their fixed pieces.

#include "l10n/bilingual_text.h"

namespace norvex::prayer_texts {

// The sheet: "How did you pray " + name + "?".
inline constexpr BilingualText howDidYouPray{.ar = u"كيف صليت ", .en = u"How did you pray "};
inline constexpr BilingualText questionMark{.ar = u"؟", .en = u"?"};
inline constexpr BilingualText onTime{.ar = u"في وقتها", .en = u"On time"};
inline constexpr BilingualText late{.ar = u"متأخرة", .en = u"Late"};
inline constexpr BilingualText jamaah{.ar = u"في جماعة", .en = u"In congregation"};
inline constexpr BilingualText clear{.ar = u"إلغاء التسجيل", .en = u"Clear"};
inline constexpr BilingualText couldNotSave{.ar = u"تعذّر الحفظ.", .en = u"Could not save."};

// The page.
inline constexpr BilingualText myPrayers{.ar = u"صلواتي", .en = u"My prayers"};
inline constexpr BilingualText previousDay{.ar = u"اليوم السابق", .en = u"Previous day"};
inline constexpr BilingualText nextDay{.ar = u"اليوم التالي", .en = u"Next day"};
inline constexpr BilingualText notMarked{.ar = u"لم تُسجَّل", .en = u"Not marked"};
inline constexpr BilingualText couldNotRead{.ar = u"تعذّرت قراءة السجل.", .en = u"Could not read the log."};
inline constexpr BilingualText prayedThemAll{.ar = u"صلّيت الكل", .en = u"I prayed them all"};
inline constexpr BilingualText afterIsha{.ar = u"يتاح بعد دخول وقت العشاء", .en = u"Available after isha time begins"};

// The week card: "You marked " + n + " of " + 35 + " prayers".
inline constexpr BilingualText lastSevenDays{.ar = u"آخر سبعة أيام", .en = u"The last seven days"};
inline constexpr BilingualText youMarked{.ar = u"سجّلت ", .en = u"You marked "};
inline constexpr BilingualText markedOf{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText prayersTail{.ar = u" صلاة", .en = u" prayers"};
inline constexpr BilingualText onTimeCount{.ar = u"في وقتها ", .en = u"On time "};
inline constexpr BilingualText lateCount{.ar = u"متأخرة ", .en = u"Late "};
inline constexpr BilingualText jamaahCount{.ar = u"في جماعة ", .en = u"In congregation "};
inline constexpr BilingualText encouragement{.ar = u"كل صلاة تسجّلها تُحسب، ويمكنك البدء من جديد في أي يوم.",
                                             .en =
                                                 u"Every prayer you mark counts, and any day is a good day to "
                                                 u"start again."};

// The missed-prayer counts: "Made up a " + name, "Add a missed " + name ("أضف " + name + " فائتة").
inline constexpr BilingualText qada{.ar = u"القضاء", .en = u"Qada"};
inline constexpr BilingualText qadaNote{.ar = u"عدّاد خاص بك: أضف ما فاتك، وسجّل ما قضيته.",
                                        .en =
                                            u"Your own count: add what you missed, and record what you have made "
                                            u"up."};
inline constexpr BilingualText madeUpA{.ar = u"قضيت ", .en = u"Made up a "};
inline constexpr BilingualText addAMissed{.ar = u"أضف ", .en = u"Add a missed "};
inline constexpr BilingualText missedTail{.ar = u" فائتة", .en = u""};

}  // namespace norvex::prayer_texts
