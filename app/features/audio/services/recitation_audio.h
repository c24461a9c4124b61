#pragma once

// What the recitation controller needs of an audio player: open a source labelled for the
// media session, play, pause, seek, speed, stop, and two streams (positions, player states).
// The controller makes its player through recitationAudioProvider, so tests put another in.

#include "core/errors/errors.h"
#include "core/platform/media_session.h"
#include "core/providers/provider_container.h"

#include <QFuture>
#include <QObject>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

namespace norvex {

enum class ProcessingState { idle, loading, buffering, ready, completed };

struct PlayerState {
    bool playing = false;
    ProcessingState processingState = ProcessingState::idle;
    bool operator==(const PlayerState&) const = default;
};

// A source that could not be opened; the message is the engine's ("loading failed") or
// "unsupported address" for an address the player does not open.
class AudioSourceError : public NorvexError {
public:
    using NorvexError::NorvexError;
};

class RecitationAudio : public QObject {
    Q_OBJECT
public:
    using Duration = std::chrono::microseconds;

    // Opens `url` as the current source at `initialPosition`; completes once it is open there
    // and fails with AudioSourceError when it cannot be. A newer setUrl overtakes it: it then
    // fails too, never completing as a success.
    virtual QFuture<void> setUrl(const QUrl& url, const MediaItem& item, Duration initialPosition) = 0;
    virtual void play() = 0;
    virtual QFuture<void> pause() = 0;
    virtual QFuture<void> seek(Duration position) = 0;
    // For the current and later sources.
    virtual void setSpeed(double factor) = 0;
    // Stops and releases the source.
    virtual QFuture<void> stop() = 0;
    // Releases the player; nothing it does afterwards reaches a listener.
    virtual void dispose() = 0;

    virtual PlayerState playerState() const = 0;
    ProcessingState processingState() const { return playerState().processingState; }

    // The stream of playback positions, from the start of the source.
    class Positions {
    public:
        QMetaObject::Connection listen(QObject* context, std::function<void(Duration)> callback) const;

    private:
        friend class RecitationAudio;
        explicit Positions(const RecitationAudio* audio) : audio_(audio) {}
        const RecitationAudio* audio_;
    };
    // The stream of player states; a new listener gets the latest state at once.
    class PlayerStates {
    public:
        QMetaObject::Connection listen(QObject* context, std::function<void(const PlayerState&)> callback) const;

    private:
        friend class RecitationAudio;
        explicit PlayerStates(const RecitationAudio* audio) : audio_(audio) {}
        const RecitationAudio* audio_;
    };
    Positions positions() const { return Positions(this); }
    PlayerStates playerStates() const { return PlayerStates(this); }

Q_SIGNALS:
    void positionChanged(std::chrono::microseconds position);
    void playerStateChanged(const norvex::PlayerState& state);
};

// Makes the controller's player.
using RecitationAudioFactory = std::function<std::shared_ptr<RecitationAudio>()>;

// The libmpv player over the platform's media session.
std::shared_ptr<RecitationAudio> makeRecitationAudio();

inline const Provider<RecitationAudioFactory> recitationAudioProvider{
    "recitationAudioProvider", [](Ref&) { return RecitationAudioFactory(makeRecitationAudio); }};

}  // namespace norvex
