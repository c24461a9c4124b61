/*
 * Each text is a compile-time pair of an Arabic and an English string, and a caller gets one of
 * the two through AppLocalizations::pick. Some entries are whole labels, while others are
 * fragments that home_values.cpp joins with formatted numbers, so their leading and trailing
 * spaces are part of the wording. Because the constants are inline, the sources that include them
 * share one object per text.
 */
#pragma once

// The fixed texts of the home screen, its cards and tiles, in both languages.

#include "l10n/bilingual_text.h"

namespace norvex::home_texts {

// Feature tiles, in their order on the page.
inline constexpr BilingualText mushaf{.ar = u"المصحف", .en = u"Mushaf"};
inline constexpr BilingualText listen{.ar = u"الاستماع", .en = u"Listen"};
inline constexpr BilingualText tafsir{.ar = u"التفسير", .en = u"Tafsir"};
inline constexpr BilingualText khatma{.ar = u"الختمة", .en = u"Khatma"};
inline constexpr BilingualText memorize{.ar = u"الحفظ", .en = u"Memorize"};
inline constexpr BilingualText tasbih{.ar = u"المسبحة", .en = u"Tasbih"};
// The same Arabic word as recitationPractice below; the English of that one is longer.
inline constexpr BilingualText recitation{.ar = u"التسميع", .en = u"Recitation"};
inline constexpr BilingualText search{.ar = u"البحث", .en = u"Search"};
inline constexpr BilingualText prayerTimes{.ar = u"مواقيت الصلاة", .en = u"Prayer times"};
inline constexpr BilingualText qibla{.ar = u"القبلة", .en = u"Qibla"};
inline constexpr BilingualText myPrayers{.ar = u"صلواتي", .en = u"My prayers"};
inline constexpr BilingualText adhkar{.ar = u"الأذكار", .en = u"Adhkar"};

inline constexpr BilingualText bigSubtitle{.ar = u"القراءة في صفحات المصحف", .en = u"Read the mushaf's pages"};
inline constexpr BilingualText wideSubtitle{.ar = u"التلاوات والقرّاء", .en = u"Recitations and reciters"};

// Top bar.
inline constexpr BilingualText title{.ar = u"تفسير وتلاوة وحفظ القرآن",
                                     .en = u"Tafsir, recitation and memorization of the Quran"};
inline constexpr BilingualText openSettings{.ar = u"فتح الإعدادات", .en = u"Open settings"};
inline constexpr BilingualText settings{.ar = u"الإعدادات", .en = u"Settings"};

// Continue card.
inline constexpr BilingualText startReading{.ar = u"ابدأ القراءة", .en = u"Start reading"};
inline constexpr BilingualText continueReading{.ar = u"متابعة القراءة", .en = u"Continue reading"};
// Same English as continueReading, but the Arabic differs: this one is an imperative, the other a
// verbal noun. Merging the two would change the Arabic wording.
inline constexpr BilingualText continueButton{.ar = u"تابع القراءة", .en = u"Continue reading"};
// heroMeta puts this between the surah's name and the verse number, so it carries the spaces on
// both sides.
inline constexpr BilingualText metaVerse{.ar = u" | الآية ", .en = u" | verse "};
// Follows the verse number in heroMeta, as in " | verse 5 · page 3". The separator sign differs
// between the languages.
inline constexpr BilingualText metaPage{.ar = u" • صفحة ", .en = u" · page "};

// Today card.
inline constexpr BilingualText today{.ar = u"اليوم", .en = u"Today"};
// Carries no colon, since todaySubtitle adds ": " after it.
inline constexpr BilingualText todaysPortion{.ar = u"ورد اليوم", .en = u"Today's portion"};
// With pagesTo it frames two numbers: 3 and 7 give "Pages 3 to 7". The Arabic repeats the word for
// page before the second number.
inline constexpr BilingualText pagesFrom{.ar = u"من صفحة ", .en = u"Pages "};
inline constexpr BilingualText pagesTo{.ar = u" إلى صفحة ", .en = u" to "};
inline constexpr BilingualText portionRead{.ar = u"ورد اليوم مقروء", .en = u"Today's portion is read"};

// Journey card.
inline constexpr BilingualText hifzJourney{.ar = u"مسيرة الحفظ", .en = u"Hifz journey"};
// journeySummary returns this in place of the counts while no verse is memorized.
inline constexpr BilingualText journeyEmpty{.ar = u"سمّع ما تحفظ فيُحفظ هنا تقدّمك.",
                                            .en = u"Recite what you know and your progress is kept here."};
inline constexpr BilingualText memorized{.ar = u"محفوظ", .en = u"Memorized"};
inline constexpr BilingualText mastered{.ar = u"متقن", .en = u"Mastered"};
// The digits are written into each language's text and do not pass through a NumberFormatter.
inline constexpr BilingualText juzRange{.ar = u"من الجزء ١ إلى ٣٠", .en = u"Juz 1 to 30"};

// Elderly layout.
inline constexpr BilingualText tasbihToday{.ar = u"اليوم ", .en = u"Today "};
inline constexpr BilingualText recitationPractice{.ar = u"التسميع", .en = u"Recitation practice"};
inline constexpr BilingualText recitationNote{
    .ar =
        u"اقرأ من حفظك؛ يسمعك نورفكس على جهازك ويُظهر الكلمات ويعلّم مواضع الخطأ. لا يُرسل الصوت ولا يُقيَّم "
        u"التجويد.",
    .en =
        u"Recite from memory. Norvex listens on this device, reveals words, and marks possible mistakes. Audio "
        u"is not sent anywhere; tajweed is not graded."};

}  // namespace norvex::home_texts
