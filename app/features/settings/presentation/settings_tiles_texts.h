/*
 * Compile-time pairs of Arabic and English wording, which take no set-up at run time. A sentence
 * that carries a version or a percentage is cut where the value goes, and the code that shows it
 * joins the pieces.
 */
#pragma once

// The fixed texts of the shared settings tiles: the update tile and the book offer.

#include "l10n/bilingual_text.h"

namespace norvex::settings_tiles_texts {

inline constexpr BilingualText updateTitle{.ar = u"البحث عن تحديثات", .en = u"Check for updates"};
inline constexpr BilingualText updateChecking{.ar = u"جارٍ البحث عن تحديث…", .en = u"Checking for updates…"};
inline constexpr BilingualText updateUpToDate{.ar = u"لديك أحدث إصدار.", .en = u"You have the latest version."};
inline constexpr BilingualText updateFailed{.ar = u"تعذّر البحث عن تحديث. حاول لاحقًا.",
                                            .en = u"Couldn't check for updates. Try again later."};
// "Version " + version + " is ready to install."
inline constexpr BilingualText updateReadyLead{.ar = u"الإصدار ", .en = u"Version "};
// Opens with a space just as the lead ends with one, because joining adds none: "Version " + "2.1"
// + " is ready to install." reads "Version 2.1 is ready to install."
inline constexpr BilingualText updateReadyTail{.ar = u" جاهز للتثبيت.", .en = u" is ready to install."};
// "Downloading version " + version + " " + percent
inline constexpr BilingualText updateDownloadingLead{.ar = u"جارٍ تنزيل الإصدار ", .en = u"Downloading version "};
inline constexpr BilingualText updateRestart{.ar = u"أعد التشغيل للتحديث", .en = u"Restart to update"};

// "Downloading: " + n + "%"
inline constexpr BilingualText bookDownloadingLead{.ar = u"يُنزَّل: ", .en = u"Downloading: "};
// One text for two phases, verifying and installing, so it names both steps.
inline constexpr BilingualText bookInstalling{.ar = u"يُتحقَّق من الحزمة ويُثبَّت…",
                                              .en = u"Checking and installing the pack…"};
inline constexpr BilingualText bookFailed{.ar = u"تعذّر التنزيل. حاول مرة أخرى.",
                                          .en = u"The download failed. Please try again."};
// Stays the button's label after a failure too, when pressing it tries again.
inline constexpr BilingualText bookDownload{.ar = u"تنزيل", .en = u"Download"};

}  // namespace norvex::settings_tiles_texts
