#pragma once

// The display title of an edition: the text of edition lists and the display name of its
// download in notifications and notices.

#include "core/settings/settings_enums.h"
#include "l10n/bilingual_text.h"

#include <QString>

namespace norvex {

class AppLocalizations;

BilingualText editionTitleTexts(MushafEdition edition);
QString editionTitle(const AppLocalizations& texts, MushafEdition edition);

}  // namespace norvex
