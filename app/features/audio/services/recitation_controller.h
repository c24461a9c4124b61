#pragma once

// The one recitation player as the screens see it: its state and the calls that start and
// pause it. The player itself arrives with the recitation controller; until then this stand-in
// holds a state that is never active and does nothing when asked to play. Tests override
// recitationProvider with a recording one.

#include "core/providers/provider_container.h"
#include "core/settings/settings_controller.h"
#include "features/audio/domain/recitation_state.h"

#include <QFuture>
#include <QObject>

#include <chrono>
#include <memory>
#include <optional>

namespace norvex {

// The named arguments of RecitationController::play.
struct PlayRequest {
    std::optional<qint64> from{};  // first verse; none: the surah's first
    std::optional<qint64> to{};
    std::optional<qint64> rangeFrom{};
    std::optional<qint64> repeat{};
    std::optional<qint64> verseRepeat{};
    std::optional<std::chrono::milliseconds> silence{};
    bool nearSpeech = false;
    std::optional<qint64> word{};
    bool operator==(const PlayRequest&) const = default;
};

class RecitationController : public QObject {
    Q_OBJECT
public:
    explicit RecitationController(std::shared_ptr<const RecitationState> initial);

    const std::shared_ptr<const RecitationState>& state() const { return state_; }

    // Starts playing `surah` from the request's verse.
    virtual QFuture<void> play(qint64 surah, const PlayRequest& request = {});
    // Pauses a playing recitation or resumes a paused one.
    virtual QFuture<void> toggle();
    // Plays the commentary audio clip `clipIndex` of a verse.
    virtual QFuture<void> playVerse(int clipIndex, qint64 surah, qint64 ayah);

Q_SIGNALS:
    void changed();

protected:
    void setState(std::shared_ptr<const RecitationState> next);

private:
    std::shared_ptr<const RecitationState> state_;
};

inline const NotifierProvider<RecitationController> recitationProvider{
    "recitationProvider", [](Ref& ref) {
        return std::make_shared<RecitationController>(initialRecitationState(ref.read(settingsProvider).state()));
    }};

}  // namespace norvex
