#pragma once

// The recitation player's fixed texts and the names it gives reciters and readings.

#include "core/db/content/content_tables.h"
#include "core/settings/settings_enums.h"
#include "l10n/app_localizations.h"
#include "l10n/bilingual_text.h"

#include <QString>

namespace norvex {

namespace audio_texts {
inline constexpr BilingualText murattal{.ar = u"مرتل", .en = u"Murattal"};
inline constexpr BilingualText riwayaHafs{.ar = u"رواية حفص عن عاصم", .en = u"Hafs from Asim"};
inline constexpr BilingualText riwayaWarsh{.ar = u"رواية ورش عن نافع", .en = u"Warsh from Nafi"};
inline constexpr BilingualText riwayaQalun{.ar = u"رواية قالون عن نافع", .en = u"Qalun from Nafi"};
inline constexpr BilingualText riwayaDouri{.ar = u"رواية الدوري عن أبي عمرو", .en = u"al-Duri from Abu Amr"};
inline constexpr BilingualText riwayaShubah{.ar = u"رواية شعبة عن عاصم", .en = u"Shu'bah from Asim"};
}  // namespace audio_texts

// The reciter's name in the interface language, " · " and "Murattal": how the program names a
// reciter everywhere.
QString reciterTitle(const AppLocalizations& l10n, const ReciterRow& reciter);

// The label of a reading in the interface language.
QString riwayaLabel(const AppLocalizations& l10n, Riwaya riwaya);

}  // namespace norvex
