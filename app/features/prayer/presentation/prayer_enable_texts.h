#pragma once

// The texts of the flow that turns prayer alerts on: the question about keeping the program in
// the tray.

#include "l10n/bilingual_text.h"

namespace norvex::prayer_enable_texts {

inline constexpr BilingualText trayTitle{.ar = u"الأذان على الكمبيوتر", .en = u"The adhan on your computer"};
inline constexpr BilingualText trayText{
    .ar =
        u"ليُسمع الأذان كاملًا يلزم أن يبقى التطبيق يعمل في شريط النظام. هل تريد إبقاءه هناك وتشغيله عند بدء "
        u"الجهاز؟",
    .en =
        u"To play the full adhan the app needs to keep running in the system tray. Keep it there and open it at "
        u"login?"};
inline constexpr BilingualText notNow{.ar = u"ليس الآن", .en = u"Not now"};
inline constexpr BilingualText yes{.ar = u"نعم", .en = u"Yes"};

}  // namespace norvex::prayer_enable_texts
