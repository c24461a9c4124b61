/*
 * Constant pairs of Arabic and English wording, from which the caller picks one by the language in
 * force, as PrayerSettingsScreen and PrayerQadaCard do. Pieces meant to stand around a name or
 * number carry their own spaces and punctuation, so callers join them with nothing in between. The
 * order of joining is the same for both languages, so a change to one side of a pair must still
 * fit that order.
 */
#pragma once

// The texts of the prayer log's screens: the sheet that marks one prayer and "My prayers".
// Texts built around a name or a number are kept as their fixed pieces.

#include "l10n/bilingual_text.h"

namespace norvex::prayer_texts {

// The sheet: "How did you pray " + name + "?".
inline constexpr BilingualText howDidYouPray{.ar = u"كيف صليت ", .en = u"How did you pray "};
// A piece of its own because the mark differs: Arabic uses its mirrored form. For Asr the English
// reads "How did you pray Asr?".
inline constexpr BilingualText questionMark{.ar = u"؟", .en = u"?"};
inline constexpr BilingualText onTime{.ar = u"في وقتها", .en = u"On time"};
inline constexpr BilingualText late{.ar = u"متأخرة", .en = u"Late"};
inline constexpr BilingualText jamaah{.ar = u"في جماعة", .en = u"In congregation"};
inline constexpr BilingualText clear{.ar = u"إلغاء التسجيل", .en = u"Clear"};
// Speaks of saving in general; a settings write has its own wording in settingNotSaved.
inline constexpr BilingualText couldNotSave{.ar = u"تعذّر الحفظ.", .en = u"Could not save."};

// The page.
inline constexpr BilingualText myPrayers{.ar = u"صلواتي", .en = u"My prayers"};
// This and the next name the day and not a side, so they stay true when the layout is mirrored for
// Arabic.
inline constexpr BilingualText previousDay{.ar = u"اليوم السابق", .en = u"Previous day"};
inline constexpr BilingualText nextDay{.ar = u"اليوم التالي", .en = u"Next day"};
inline constexpr BilingualText notMarked{.ar = u"لم تُسجَّل", .en = u"Not marked"};
inline constexpr BilingualText couldNotRead{.ar = u"تعذّرت قراءة السجل.", .en = u"Could not read the log."};
inline constexpr BilingualText prayedThemAll{.ar = u"صلّيت الكل", .en = u"I prayed them all"};
// Isha is the last of the five, so before its time begins the whole day cannot have been prayed.
inline constexpr BilingualText afterIsha{.ar = u"يتاح بعد دخول وقت العشاء", .en = u"Available after isha time begins"};

// The week card: "You marked " + n + " of " + 35 + " prayers".
inline constexpr BilingualText lastSevenDays{.ar = u"آخر سبعة أيام", .en = u"The last seven days"};
// With 12 marks the pieces give "You marked 12 of 35 prayers". The middle piece has a space on
// both sides; dropping one would run a number into the word.
inline constexpr BilingualText youMarked{.ar = u"سجّلت ", .en = u"You marked "};
inline constexpr BilingualText markedOf{.ar = u" من ", .en = u" of "};
// The Arabic noun is singular, which is right after 35 (seven days of five prayers). A total from
// 3 to 10 would call for the plural.
inline constexpr BilingualText prayersTail{.ar = u" صلاة", .en = u" prayers"};
// This and the next two end in a space because a number follows. onTime, late and jamaah have the
// same words without it, so a change of wording belongs in both sets.
inline constexpr BilingualText onTimeCount{.ar = u"في وقتها ", .en = u"On time "};
inline constexpr BilingualText lateCount{.ar = u"متأخرة ", .en = u"Late "};
inline constexpr BilingualText jamaahCount{.ar = u"في جماعة ", .en = u"In congregation "};
// Names no number, so it fits any week, even one without a mark.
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
// The prayer's name follows directly; PrayerQadaCard uses the result as the text of the minus
// button.
inline constexpr BilingualText madeUpA{.ar = u"قضيت ", .en = u"Made up a "};
inline constexpr BilingualText addAMissed{.ar = u"أضف ", .en = u"Add a missed "};
// Arabic puts the word for "missed" after the name, while English has it in the piece before.
// PrayerQadaCard therefore joins all three pieces in both languages.
inline constexpr BilingualText missedTail{.ar = u" فائتة", .en = u""};

// The prayer settings screen.
inline constexpr BilingualText settingsTitle{.ar = u"إعدادات المواقيت", .en = u"Prayer time settings"};
inline constexpr BilingualText prayerAlerts{.ar = u"تنبيهات الصلاة", .en = u"Prayer alerts"};
// Several names here are common words, such as location, custom, none and clear. Reaching them
// through the namespace or an alias, as PrayerSettingsScreen does, keeps them from clashing with
// local names.
inline constexpr BilingualText location{.ar = u"الموقع", .en = u"Location"};
inline constexpr BilingualText chooseCity{.ar = u"اختر المدينة", .en = u"Choose a city"};
inline constexpr BilingualText calculation{.ar = u"الحساب", .en = u"Calculation"};
inline constexpr BilingualText calculationMethod{.ar = u"طريقة الحساب", .en = u"Calculation method"};
// "By country (" + the automatic method's label + ")".
inline constexpr BilingualText byCountryOpen{.ar = u"تلقائي حسب البلد (", .en = u"By country ("};
// The bracket is the same character in both languages; right-to-left display mirrors it, so it
// must not be swapped by hand in the Arabic.
inline constexpr BilingualText byCountryClose{.ar = u")", .en = u")"};
inline constexpr BilingualText asrCalculation{.ar = u"حساب العصر", .en = u"Asr calculation"};
inline constexpr BilingualText asrMajority{.ar = u"الجمهور (شافعي)", .en = u"Majority (Shafi'i)"};
inline constexpr BilingualText asrHanafi{.ar = u"حنفي", .en = u"Hanafi"};
inline constexpr BilingualText hijriAdjustment{.ar = u"تعديل التاريخ الهجري", .en = u"Hijri date adjustment"};
// Speaks of a day or two, so the text holds only while the adjustment on offer stays within two
// days either way.
inline constexpr BilingualText hijriAdjustmentNote{
    .ar = u"تقويم أم القرى، مع تعديل يوم أو يومين لمطابقة بلدك",
    .en = u"Umm al-Qura calendar, adjusted by a day or two to match your country"};
// Follows a number directly: 2 gives "2 days". The wording does not change with the number.
inline constexpr BilingualText daysTail{.ar = u" يوم", .en = u" days"};
inline constexpr BilingualText adhanHeading{.ar = u"الأذان", .en = u"Adhan"};
inline constexpr BilingualText muezzin{.ar = u"المؤذن", .en = u"Muezzin"};
inline constexpr BilingualText downloaded{.ar = u"محمّل", .en = u"Downloaded"};
inline constexpr BilingualText notDownloaded{.ar = u"غير محمّل", .en = u"Not downloaded"};
inline constexpr BilingualText noRecordings{.ar = u"لا تسجيلات متاحة", .en = u"No recordings available"};
inline constexpr BilingualText adhanLength{.ar = u"طول الأذان", .en = u"Adhan length"};
inline constexpr BilingualText fullAdhan{.ar = u"الأذان كاملًا", .en = u"The full adhan"};
// Names the phrase at which the short form ends, so it has to agree with the recordings that are
// played for it.
inline constexpr BilingualText shortAdhan{.ar = u"حتى «حي على الصلاة»", .en = u"Up to «Hayya ala as-salah»"};
inline constexpr BilingualText adhanVolume{.ar = u"مستوى صوت الأذان", .en = u"Adhan volume"};
inline constexpr BilingualText previewVolume{.ar = u"معاينة المستوى", .en = u"Preview the volume"};
inline constexpr BilingualText stopAdhan{.ar = u"إيقاف الأذان", .en = u"Stop the adhan"};
inline constexpr BilingualText tryAdhan{.ar = u"جرّب الأذان", .en = u"Try the adhan"};
// PrayerSettingsScreen shows this when the preview reports that nothing is playing.
inline constexpr BilingualText noRecordingYet{
    .ar = u"صوت المؤذن المختار غير محمّل على الجهاز. حمّله من مكتبة الأذان أولًا.",
    .en = u"The chosen muezzin's recording isn't on this device yet. Download it from the adhan library first."};
// The desktop's way of the volume note: the program's player takes this level of the computer's
// sound, and the computer's own volume is left as it is.
inline constexpr BilingualText volumeNote{
    .ar =
        u"يُسمع الأذان بهذا المستوى من صوت الجهاز، ولا يتغير مستوى صوت الجهاز نفسه. إن كان الجهاز صامتًا فلن يُسمع "
        u"الأذان.",
    .en =
        u"The adhan plays at this level of the computer's sound; the computer's own volume is not changed. "
        u"While the computer is muted the adhan is not heard."};
// Used twice: as a setting's name and, in PrayerSettingsScreen, as the label given to the download
// of the recording.
inline constexpr BilingualText duaAfter{.ar = u"الدعاء بعد الأذان", .en = u"Dua after the adhan"};
// "By Sheikh " + name + ", played when the adhan ends".
inline constexpr BilingualText duaByOpen{.ar = u"بصوت الشيخ ", .en = u"By Sheikh "};
// Begins with a comma, the Arabic one in Arabic, so the name before it must not end in a space or
// punctuation.
inline constexpr BilingualText duaByClose{.ar = u"، يُشغَّل بعد انتهاء الأذان", .en = u", played when the adhan ends"};
// The delay is written into both sentences, in Arabic with Arabic-Indic digits. Neither passes
// through a number formatter, so a change of the delay has to be made in both by hand.
inline constexpr BilingualText testStarts{
    .ar = u"يبدأ الأذان بعد ١٠ ثوانٍ. اقفل الشاشة لترى شاشة الأذان كما ستظهر وقت الصلاة.",
    .en =
        u"The adhan starts in 10 seconds. Lock the screen to see the adhan screen as it will appear at prayer "
        u"time."};
inline constexpr BilingualText eachPrayersAdhan{.ar = u"أذان كل صلاة", .en = u"Each prayer's adhan"};
inline constexpr BilingualText eachPrayerNote{
    .ar = u"لكل صلاة مؤذنها وطول أذانها إن شئت؛ وإلا فحسب الإعدادات العامة.",
    .en = u"Give a prayer its own muezzin and length if you like; otherwise it follows the general settings."};
inline constexpr BilingualText moreAlerts{.ar = u"تنبيهات إضافية", .en = u"More alerts"};
inline constexpr BilingualText sunriseAlert{.ar = u"تنبيه الشروق", .en = u"Sunrise alert"};
inline constexpr BilingualText duhaAlert{.ar = u"تنبيه الضحى", .en = u"Duha alert"};
// The interval is spelled out as words and does not follow the code that plans the alert; the two
// have to be changed together.
inline constexpr BilingualText duhaNote{.ar = u"بعد الشروق بعشرين دقيقة", .en = u"Twenty minutes after sunrise"};
inline constexpr BilingualText ramadan{.ar = u"رمضان", .en = u"Ramadan"};
inline constexpr BilingualText ramadanNote{.ar = u"تعمل هذه التنبيهات تلقائيًا في رمضان فقط",
                                           .en = u"These alerts work only in Ramadan, automatically"};
inline constexpr BilingualText suhoorReminder{.ar = u"تذكير قبل الإمساك", .en = u"Reminder before imsak"};
inline constexpr BilingualText iftarReminder{.ar = u"تذكير قبل الإفطار", .en = u"Reminder before iftar"};
// Shortened in both languages and led by a space, so 15 gives "15 min" and needs no plural form.
inline constexpr BilingualText minutesTail{.ar = u" د", .en = u" min"};
inline constexpr BilingualText desktop{.ar = u"سطح المكتب", .en = u"Desktop"};
inline constexpr BilingualText settingNotSaved{.ar = u"تعذّر حفظ الإعداد.", .en = u"The setting could not be saved."};

// The prayer alert sheet.
inline constexpr BilingualText followGeneral{.ar = u"حسب الإعدادات العامة", .en = u"Follow the general settings"};
inline constexpr BilingualText custom{.ar = u"إعداد خاص", .en = u"Custom"};
inline constexpr BilingualText soundWhenTimeComes{.ar = u"الصوت عند دخول الوقت", .en = u"Sound when the time comes"};
inline constexpr BilingualText sameAsGeneral{.ar = u"نفس العام", .en = u"Same as general"};
// "Download " + name.
inline constexpr BilingualText downloadPrefix{.ar = u"تنزيل ", .en = u"Download "};
// Promises an order of fallback: first the general muezzin, then the gentle tone. It suits a
// prayer that has a muezzin of its own.
inline constexpr BilingualText untilDownloadedOwn{
    .ar = u"حتى يكتمل تنزيله يُرفع الأذان بصوت المؤذن العام، ثم بالنغمة الهادئة.",
    .en = u"Until it is downloaded, the general muezzin plays, then the gentle tone."};
// The counterpart for the general muezzin, where no other voice is left to fall back on and only
// the tone remains.
inline constexpr BilingualText untilDownloadedGeneral{.ar = u"حتى يكتمل تحميل الأذان تُستعمل النغمة الهادئة.",
                                                      .en = u"Until the adhan is downloaded, the gentle tone is used."};
inline constexpr BilingualText tryIt{.ar = u"جرّب", .en = u"Try"};
inline constexpr BilingualText reminderBefore{.ar = u"تذكير قبل الأذان", .en = u"Reminder before the adhan"};
inline constexpr BilingualText none{.ar = u"بدون", .en = u"None"};
inline constexpr BilingualText adjustByHand{.ar = u"تعديل الوقت يدويًا", .en = u"Adjust the time by hand"};
inline constexpr BilingualText matchMosque{.ar = u"لمطابقة مسجد الحي", .en = u"To match your local mosque"};
// This and the next state the size of the step, so they are true only while one press moves the
// time by one minute.
inline constexpr BilingualText minuteEarlier{.ar = u"دقيقة أقل", .en = u"One minute earlier"};
inline constexpr BilingualText minuteLater{.ar = u"دقيقة أكثر", .en = u"One minute later"};
inline constexpr BilingualText applyToAll{.ar = u"تطبيق على كل الصلوات", .en = u"Apply to all prayers"};
// Confirms what applyToAll offers, in the past tense, so it belongs after the change and not on
// the button.
inline constexpr BilingualText appliedToAll{.ar = u"طُبّق على كل الصلوات", .en = u"Applied to all prayers"};

}  // namespace norvex::prayer_texts
