#pragma once

// The recitation player over libmpv. libmpv runs its own threads; its wake-up callback only
// posts one queued drain of the event queue to this object's thread, where every event is
// handled, so all state here lives on the UI thread without locks.

#include "features/audio/services/recitation_audio.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPromise>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

struct mpv_handle;
struct mpv_event;

namespace norvex {

class MpvWake;

struct MpvAudioOptions {
    // No sound device at all ("ao=null"): tests, and machines that must stay silent.
    bool nullOutput = false;
    // Where each source's label goes; none: nowhere.
    std::shared_ptr<MediaSession> session{};
};

class MpvAudio final : public RecitationAudio {
    Q_OBJECT
public:
    explicit MpvAudio(MpvAudioOptions options = {});
    ~MpvAudio() override;

    QFuture<void> setUrl(const QUrl& url, const MediaItem& item, Duration initialPosition) override;
    void play() override;
    QFuture<void> pause() override;
    QFuture<void> seek(Duration position) override;
    void setSpeed(double factor) override;
    QFuture<void> stop() override;
    void dispose() override;
    PlayerState playerState() const override { return published_; }

    // False when libmpv could not be started (every source then fails to open).
    bool isAvailable() const { return handle_ != nullptr; }
    // The source's duration once known.
    std::optional<Duration> duration() const { return duration_; }
    // The speed the engine plays at now (asked of the engine).
    double engineSpeed() const;
    // How often positions are reported for the current source.
    std::chrono::milliseconds positionInterval() const { return positionIntervalFor(duration_); }

    // A source's duration ÷ 800, kept within 60..120 ms (an unknown duration counts as 0).
    static std::chrono::milliseconds positionIntervalFor(std::optional<Duration> duration);
    // The speed the engine is given: a factor that is not finite or not above 0 plays at 1, the
    // rest is kept within 0.25..4.
    static double playableSpeed(double factor);

    // Handles every event waiting in the engine's queue, then publishes the state once.
    void drain();

private:
    struct Load {
        quint64 request = 0;
        std::optional<std::int64_t> entry{};  // the engine's playlist entry, from the command's reply
        bool fileLoaded = false;
        Duration start{0};  // where it was asked to open
        std::shared_ptr<QPromise<void>> promise{};
    };

    void handle(const mpv_event& event);
    void onCommandReply(std::uint64_t request, int error, std::optional<std::int64_t> entry);
    void onPropertyReply(std::uint64_t request, int error);
    void onEndFile(std::int64_t entry, int error, bool failed);
    void onProperty(std::uint64_t id, const void* data, bool present);
    void failLoad(const QString& message);
    void clearItem();
    void publish();
    void emitPosition();
    Duration currentPosition() const;
    QFuture<void> command(const char* const* args);
    QFuture<void> setPause(bool paused);
    std::shared_ptr<QPromise<void>> expectReply(std::uint64_t request);
    std::uint64_t nextRequest() { return ++requestSerial_; }

    MpvAudioOptions options_;
    mpv_handle* handle_ = nullptr;
    MpvWake* wake_ = nullptr;

    std::uint64_t requestSerial_ = 0;
    QHash<std::uint64_t, std::shared_ptr<QPromise<void>>> replies_;
    QHash<std::uint64_t, bool> pauseRequests_;  // request -> the pause value it sets
    std::optional<Load> load_;

    std::optional<std::int64_t> currentEntry_;
    bool fileLoaded_ = false;
    bool paused_ = true;
    bool eofReached_ = false;
    bool pausedForCache_ = false;
    bool seeking_ = false;
    double speed_ = 1.0;
    std::optional<Duration> duration_;
    std::optional<Duration> timePos_;
    QElapsedTimer sinceTimePos_;
    std::optional<MediaItem> item_;

    PlayerState published_;
    QTimer positionTimer_;
};

}  // namespace norvex
