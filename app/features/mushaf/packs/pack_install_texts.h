#pragma once

// The failures of a pack install. The English side is the exact message of the failure (the
// download screens show it after their own prefix); the Arabic side serves Arabic screens.
// Developer detail (paths, library messages) never reaches these texts; it goes to the log.

#include "core/downloads/download_failure_texts.h"
#include "l10n/bilingual_text.h"

namespace norvex::pack_install_texts {

inline constexpr const BilingualText& damagedDownload = download_failure_texts::damaged;
inline constexpr BilingualText missingManifest{.ar = u"ملف البيان مفقود", .en = u"Missing manifest"};
inline constexpr BilingualText pageFileDamaged{.ar = u"ملف صفحة تالف: ", .en = u"Page file damaged: "};
inline constexpr BilingualText missingFile{.ar = u"ملف مفقود: ", .en = u"Missing file: "};
inline constexpr BilingualText fileDamaged{.ar = u"ملف تالف: ", .en = u"File damaged: "};
inline constexpr BilingualText incompletePack{.ar = u"حزمة الصفحات ناقصة.", .en = u"The page pack is incomplete."};
inline constexpr BilingualText unsafeName{.ar = u"اسم ملف غير مقبول في الحزمة: ",
                                          .en = u"Unsafe file name in the pack: "};

// A full disk while the pack is written; the download is kept for another try. Every download
// says the same.
inline constexpr const BilingualText& diskFull = download_failure_texts::diskFull;
// Any other failure to write the pack's files (a folder that cannot be created, no permission).
inline constexpr BilingualText packNotSaved{.ar = u"تعذّر حفظ الحزمة على هذا الجهاز. يُرجى المحاولة مرة أخرى.",
                                            .en = u"The pack could not be saved on this computer. Please try again."};

}  // namespace norvex::pack_install_texts
