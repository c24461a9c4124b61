#pragma once

// The texts every download row shares, Arabic and English: its size and progress, its phases and
// the names of its actions.

#include "l10n/bilingual_text.h"

#include <QString>

namespace norvex {

class NumberFormatter;

// Bytes ÷ 1,000,000 with exactly one decimal, in the interface's digits ("65.6", "٦٥٫٦").
QString megabytesText(qint64 bytes, const NumberFormatter& numbers);
// How far a download has come, "12.3 of 65.6 MB", in the interface's language and digits.
QString megabytesOfText(qint64 done, qint64 total, bool arabic);
// The subtitle of a failed download row: "Download failed: " and why. A failure that brought no
// reason of its own says that the download could not be completed, so the prefix never stands
// alone.
QString downloadFailedText(const QString& reason, bool arabic);
QString downloadFailedText(const BilingualText& reason, bool arabic);

namespace download_texts {

inline constexpr BilingualText of{.ar = u" من ", .en = u" of "};
inline constexpr BilingualText megabytes{.ar = u" ميجا", .en = u" MB"};
inline constexpr BilingualText verifying{.ar = u"جارٍ التحقق من سلامة الملفات…", .en = u"Checking the files…"};
inline constexpr BilingualText installing{.ar = u"جارٍ تجهيز الصفحات…", .en = u"Preparing the pages…"};
inline constexpr BilingualText installed{.ar = u"اكتمل التحميل", .en = u"Download complete"};
inline constexpr BilingualText failedPrefix{.ar = u"تعذّر التحميل: ", .en = u"Download failed: "};
inline constexpr BilingualText start{.ar = u"ابدأ التحميل", .en = u"Start download"};
inline constexpr BilingualText resume{.ar = u"متابعة التحميل", .en = u"Resume download"};
inline constexpr BilingualText pause{.ar = u"إيقاف مؤقت", .en = u"Pause"};
inline constexpr BilingualText retry{.ar = u"إعادة المحاولة", .en = u"Try again"};

}  // namespace download_texts

}  // namespace norvex
