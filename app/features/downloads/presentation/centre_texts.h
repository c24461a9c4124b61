/*
 * Holds the texts as Arabic and English pairs fixed at compile time; the centre's code picks one
 * through the localizations when it writes a line. Several are fragments joined directly to
 * numbers, so their leading and trailing blanks are part of the text. The named initialisers have
 * to keep .ar before .en, the order in which the fields are declared.
 */
#pragma once

// The fixed texts of the downloads centre: its hub, its section pages and the running downloads
// page, Arabic and English.

#include "l10n/bilingual_text.h"

namespace norvex::centre_texts {

// Section titles.
inline constexpr BilingualText mushafs{.ar = u"المصاحف", .en = u"Mushafs"};
// Serves both as the section's title and as the label of its share in the storage figures, so a
// new wording changes both.
inline constexpr BilingualText recitations{.ar = u"القراءات الصوتية", .en = u"Recitations"};
inline constexpr BilingualText tafsir{.ar = u"التفاسير ومعاني القرآن", .en = u"Tafsir and meanings of the Quran"};
inline constexpr BilingualText adhan{.ar = u"الأذان", .en = u"Adhan"};
// The title of DownloadsSection::resources, which goes by another name in the code.
inline constexpr BilingualText tools{.ar = u"أدوات", .en = u"Tools"};

// A section page.
inline constexpr BilingualText searchSection{.ar = u"ابحث في هذا القسم…", .en = u"Search this section…"};
// Stands between two numbers with its own blanks: 3 and 12 become "3 of 12".
inline constexpr BilingualText of{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText all{.ar = u"الكل", .en = u"All"};
inline constexpr BilingualText onMyDevice{.ar = u"على جهازي", .en = u"On my device"};
inline constexpr BilingualText downloadAll{.ar = u"تحميل الكل", .en = u"Download all"};
inline constexpr BilingualText onYourDevice{.ar = u"على جهازك", .en = u"On your device"};
inline constexpr BilingualText availableToDownload{.ar = u"متاح للتنزيل", .en = u"Available to download"};
inline constexpr BilingualText noResults{.ar = u"لا نتائج", .en = u"No results"};
// A section this version's catalogue has no entries for.
inline constexpr BilingualText nothingInSection{.ar = u"لا يقدّم هذا الإصدار شيئًا للتحميل في هذا القسم بعد.",
                                                .en = u"This version has nothing to download in this section yet."};

// The hub.
inline constexpr BilingualText centreTitle{.ar = u"مركز التحميلات", .en = u"Downloads Center"};
inline constexpr BilingualText searchAll{.ar = u"ابحث في كل التحميلات…", .en = u"Search all downloads…"};
inline constexpr BilingualText leaveAnyTime{
    .ar = u"يمكنك الخروج من التطبيق: التحميل يكمل في الخلفية، ويصلك إشعار عند انتهائه.",
    .en =
        u"You can leave the app: the download goes on in the background, and a notification tells you when it is "
        u"done."};
inline constexpr BilingualText done{.ar = u"تم", .en = u"Done"};
// Follows a figure with one decimal, as in "2.3 GB".
inline constexpr BilingualText gigabytesUnit{.ar = u" جيجا", .en = u" GB"};
inline constexpr BilingualText storageUsed{.ar = u"المساحة المستخدمة", .en = u"Storage used"};
inline constexpr BilingualText onYourDeviceSuffix{.ar = u" على جهازك", .en = u" on your device"};
// The storage kind that gathers tafsir, adhan and tools into one share.
inline constexpr BilingualText other{.ar = u"أخرى", .en = u"Other"};
inline constexpr BilingualText kindSeparator{.ar = u" · ", .en = u" · "};
// The running count goes before it and the mean percentage after it.
inline constexpr BilingualText downloadingDot{.ar = u" قيد التحميل · ", .en = u" downloading · "};
inline constexpr BilingualText view{.ar = u"عرض", .en = u"View"};
// For a tile with something installed: the count before, the total size after, as in "2 on your
// device · 1.5 GB".
inline constexpr BilingualText onYourDeviceDot{.ar = u" على جهازك · ", .en = u" on your device · "};
// For a tile with items but none installed; the number before it counts the whole section.
inline constexpr BilingualText availableSuffix{.ar = u" متاح للتنزيل", .en = u" available"};
inline constexpr BilingualText nothingInVersion{.ar = u"لا شيء للتحميل في هذا الإصدار بعد",
                                                .en = u"Nothing to download in this version yet"};
inline constexpr BilingualText leaveNotice{.ar = u"يكمل التحميل في الخلفية",
                                           .en = u"The download goes on in the background"};

// The running downloads page.
inline constexpr BilingualText runningDownloads{.ar = u"التحميلات الجارية", .en = u"Running downloads"};
inline constexpr BilingualText nothingDownloading{.ar = u"لا تحميلات جارية الآن", .en = u"Nothing is downloading now"};

}  // namespace norvex::centre_texts
