#pragma once

// What the program tells the user about its preference file.

#include "l10n/bilingual_text.h"

namespace norvex::preference_texts {

// Shown once at start when the preference file's place cannot be used (see
// PreferenceStore::isMemoryOnly), and once per spell of failed saves (a full disk).
inline constexpr BilingualText settingsNotSaved{
    .ar = u"تعذّر حفظ الإعدادات على هذا الجهاز، فستبقى تغييراتك حتى إغلاق التطبيق فقط.",
    .en = u"Settings could not be saved on this computer: your changes last only until the app is closed."};

}  // namespace norvex::preference_texts
