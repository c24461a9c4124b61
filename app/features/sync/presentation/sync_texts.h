/*
 * Supplies the Arabic and English wording that the sync screen and its view pick from by interface
 * language; the constants are inline, so several source files can include them.
 */
#pragma once

// The fixed texts of the sync screen.

#include "l10n/bilingual_text.h"

namespace norvex::sync_texts {

inline constexpr BilingualText title{.ar = u"المزامنة", .en = u"Sync"};
// Serves both as the title of the switch row and as the text handed to the switch itself.
inline constexpr BilingualText switchTitle{.ar = u"مزامنة بين أجهزتي", .en = u"Sync between my devices"};
inline constexpr BilingualText unavailable{.ar = u"المزامنة غير متاحة على هذا الجهاز.",
                                           .en = u"Sync is not available on this device."};
// The trailing space matters: lastSyncLine appends the time directly.
inline constexpr BilingualText lastSynced{.ar = u"آخر مزامنة: ", .en = u"Last synced: "};
inline constexpr BilingualText notSyncedYet{.ar = u"لم تتم المزامنة بعد", .en = u"Not synced yet"};
inline constexpr BilingualText syncNow{.ar = u"زامن الآن", .en = u"Sync now"};
// Adjacent literals join without a gap, so each piece that continues on the next line must end
// with its own space.
inline constexpr BilingualText whatIsSynced{
    .ar =
        u"يُزامَن: الفواصل والعلامات، والختمات وتقدمها، والمسبحة، وسجل الحفظ، وإعدادات المظهر وقلب الصفحات والقارئ. "
        u"لا تُزامَن التنزيلات ولا إعدادات الجهاز.",
    .en =
        u"Synced: bookmarks and marks, khatmas and their progress, the misbaha, the hifz record, and look, page "
        u"turn and reciter settings. Downloads and device settings are not synced."};
inline constexpr BilingualText privacy{
    .ar = u"تبقى البيانات في حسابك أنت، ولا يصل إليها نورفكس. وتعمل دون اتصال، وتُزامَن عند عودة الاتصال.",
    .en =
        u"The data stays in your own account; Norvex has no access to it. It works offline and syncs when you are "
        u"back online."};

}  // namespace norvex::sync_texts
