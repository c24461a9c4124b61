#pragma once

// What the player bar says, worked out from the player's state alone: the title (what is being
// heard), the subtitle (an error, a clip's credit, the repetition progress or the reciter) and
// which of the optional controls stand. A plain value, so the bar builds again only when it
// changes and tests can read the rules without widgets.

#include "core/db/content/content_tables.h"
#include "features/audio/domain/recitation_state.h"
#include "l10n/app_localizations.h"

#include <QString>

#include <optional>

namespace norvex {

struct PlayerBarLines {
    QString title;
    QString subtitle;
    bool skips = false;   // previous and next verse: only with verse timings
    bool avatar = false;  // the reciter's picture: a known reciter and no clip
    bool operator==(const PlayerBarLines&) const = default;
};

// `surahName` is empty while the surah rows are not loaded; `reciter` none while unknown.
PlayerBarLines playerBarLines(const RecitationState& state, const QString& surahName,
                              const std::optional<ReciterRow>& reciter, const AppLocalizations& l10n);

}  // namespace norvex
