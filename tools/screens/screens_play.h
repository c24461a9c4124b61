#pragma once

// "--play SURAH[:AYAH]": the recitation player started with the current reciter after start-up,
// before the first route, and its state printed after each screen while it is active, so a
// picture can be checked against what the player was doing.

#include "core/providers/provider_container.h"
#include "features/audio/domain/recitation_state.h"

#include <QFuture>
#include <QString>

#include <optional>
#include <variant>

namespace norvex::screens {

struct PlayTarget {
    qint64 surah = 1;
    std::optional<qint64> ayah{};
    bool operator==(const PlayTarget&) const = default;
};

// "SURAH" or "SURAH:AYAH" (surah 1..114, verse from 1), or the line that says what is wrong.
std::variant<PlayTarget, QString> parsePlayArgument(const QString& value);

// Asks the player to play the target; the future ends when its source is open or failed.
QFuture<void> startPlay(ProviderContainer& container, const PlayTarget& target);

// "recitation: active=<0|1> playing=<0|1> loading=<0|1> surah=<n> ayah=<n|-> timed=<0|1>
// error=<text|->" while the player is active; none otherwise.
std::optional<QString> recitationLine(const RecitationState& state);
std::optional<QString> recitationLine(ProviderContainer& container);

}  // namespace norvex::screens
