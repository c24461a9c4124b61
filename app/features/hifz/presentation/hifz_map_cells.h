#pragma once

// The cells of the memorisation map from what the screen watches: their numbers, texts, the
// strength or verse state each shows and what assistive technology reads for it.

#include "features/hifz/presentation/hifz_display.h"
#include "features/hifz/presentation/hifz_map_grid.h"

#include <optional>

namespace norvex {

struct MapInputs {
    MushafEdition edition = MushafEdition::madina1441;
    bool bySurah = false;
    bool showStates = false;
    VerseStrengthMap strengths{};
    QList<VerseCell> verseCells{};
    SurahRows surahs{};
    // The verse states of the progress report (Mastery view); none while it is computed.
    std::optional<QHash<qint64, VerseState>> states{};
};

QList<MapCell> buildMapCells(const AppLocalizations& l10n, const MapInputs& in);

}  // namespace norvex
