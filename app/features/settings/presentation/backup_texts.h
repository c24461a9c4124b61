#pragma once

// The fixed texts of the two backup tiles of the storage settings and of their actions.

#include "l10n/bilingual_text.h"

namespace norvex::backup_texts {

inline constexpr BilingualText saveTitle{.ar = u"حفظ نسخة احتياطية", .en = u"Save a backup"};
inline constexpr BilingualText saveSubtitle{
    .ar =
        u"ملف واحد فيه فواصلك وعلاماتك وموضع القراءة والختمة والتقارير وملاحظات التدبر وتقدم الحفظ، وإعداداتك. "
        u"احتفظ به أو أرسله لنفسك.",
    .en =
        u"One file with your bookmarks, marks, reading position, khatma, reports, tadabbur notes and hifz "
        u"progress, and your settings. Keep it, or send it to yourself."};
inline constexpr BilingualText restoreTitle{.ar = u"استعادة من نسخة", .en = u"Restore from a backup"};
inline constexpr BilingualText restoreSubtitle{
    .ar =
        u"يدمج النسخة مع ما على جهازك: لا يحذف شيئا، ويأخذ الأحدث عند التعارض، ويعيد الإعدادات كما كانت في "
        u"النسخة.",
    .en =
        u"Merges the backup with what is on this device: nothing is deleted, the newer copy wins where they "
        u"differ, and the settings come back as they were in the backup."};

inline constexpr BilingualText didNotWork{.ar = u"تعذرت العملية", .en = u"That did not work"};
inline constexpr BilingualText notABackup{.ar = u"هذا الملف ليس نسخة احتياطية من نورفكس",
                                          .en = u"This file is not a Norvex backup"};
// "Restored: " + added + " new, " + updated + " updated", and its Arabic form.
inline constexpr BilingualText restoredLead{.ar = u"تمت الاستعادة: ", .en = u"Restored: "};
inline constexpr BilingualText restoredNew{.ar = u" جديد، ", .en = u" new, "};
inline constexpr BilingualText restoredUpdated{.ar = u" محدَّث", .en = u" updated"};

// The file type the restore dialog offers.
inline constexpr char16_t fileFilter[] = u"Norvex backup (*.json)";

}  // namespace norvex::backup_texts
