#pragma once

// The one recitation player of the program. Screens ask it to play a surah from a verse or a
// passage with repetitions, to pause, resume, stop, skip, jump to a tapped verse, change the
// reciter, the speed, the repetitions, the silence and the sleep timer, and to play clips (a
// verse's commentary audio; translation audio after each verse); they watch its state and never
// change it. It owns the audio adapter and the timing data of the loaded surah, follows the
// positions the adapter reports to publish the verse and word being heard, repeats verses and
// passages after a silence, and decides what happens at the end of the surah.
//
// Everything runs on the UI thread. Every wait lets other requests run in between, and three
// things keep stale work from acting: the load counter (raised by every play, clip play and
// stop; a load that is no longer the newest ends silently), the pause counter (raised by every
// load, pause, stop, skip, jump and prostration pause; a pending continuation acts only while it
// is current) and a few flags (a source opening, a silence running, an end being handled, a seek
// running). The steps live in four files: loading (recitation_controller.cpp), following the
// audio (recitation_tracking.cpp), clips (recitation_clips.cpp) and the transport
// (recitation_transport.cpp).
//
// A controller made from a state alone has nothing behind it: every request does nothing. The
// reader's tests derive their recording player from it.

#include "core/async/clock.h"
#include "core/async/when_finished.h"
#include "core/db/content/content_tables.h"
#include "core/providers/provider_container.h"
#include "core/settings/settings_controller.h"
#include "features/audio/domain/queue_item.h"
#include "features/audio/domain/recitation_state.h"
#include "features/audio/services/recitation_async.h"
#include "features/audio/services/recitation_audio.h"
#include "features/audio/services/recitation_failure.h"
#include "features/audio/services/verse_jump.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPair>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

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
    std::optional<ReciterRow> reciter{};  // the reciter to play with; none: the current one
    bool start = true;                    // false: open the source without playing
    bool operator==(const PlayRequest&) const = default;
};

struct VerseAudioIndex;

class RecitationController : public QObject {
    Q_OBJECT
public:
    using Duration = std::chrono::microseconds;

    // The real player over the container's providers (recitationProvider makes it).
    explicit RecitationController(Ref& ref);
    // A player with nothing behind it: its requests do nothing.
    explicit RecitationController(std::shared_ptr<const RecitationState> initial);
    ~RecitationController() override;

    const std::shared_ptr<const RecitationState>& state() const { return state_; }

    // ----- loading (recitation_controller.cpp)
    // Starts playing `surah` from the request's verse. Completes when a source is open, every
    // source failed, or a newer request took over; fails when the timings, the speech spans or
    // the surah list cannot be read.
    virtual QFuture<void> play(qint64 surah, const PlayRequest& request = {});
    // The reciter a load would use: a foreign one when set, else the current reciter.
    virtual QFuture<std::optional<ReciterRow>> currentReciter();
    qint64 currentReciterId();

    // ----- transport and settings (recitation_transport.cpp)
    // Pauses a playing recitation or resumes a paused one; nothing while inactive or loading.
    virtual QFuture<void> toggle();
    QFuture<void> stop();
    void setSpeed(double factor);
    void setRepeat(qint64 count);
    void setVerseRepeat(qint64 count);
    void setSilence(std::chrono::milliseconds silence);
    void clearRange();
    void repeatCurrentVerse();
    void setSleep(std::optional<SleepTimer> timer);
    QFuture<void> changeReciter(qint64 reciterId);
    QFuture<void> skipVerse(int delta);
    virtual QFuture<VerseJump> jumpTo(qint64 surah, qint64 ayah, std::optional<qint64> word = std::nullopt);

    // ----- clips (recitation_clips.cpp)
    // Plays `span` of a clip; `resume` is the verse a recitation goes on with afterwards (an
    // inserted clip), none for a clip played on its own.
    QFuture<void> playClip(const RecitationClip& clip, const VerseAudioClip& span,
                           std::optional<qint64> resume = std::nullopt);
    // Plays the commentary audio of one verse from `index` on its own.
    virtual QFuture<void> playVerse(std::shared_ptr<const VerseAudioIndex> index, qint64 surah, qint64 ayah);
    QFuture<void> setTranslationAfterVerses(bool on);

    // Saves a surah heard from a remote source, so it plays from disk the next time; failures
    // are ignored.
    void keepStreamedSurah(const ReciterRow& reciter, qint64 surah);

Q_SIGNALS:
    void changed();

protected:
    void setState(std::shared_ptr<const RecitationState> next);

private:
    struct Speech {
        qint64 startMs = 0;
        qint64 endMs = 0;
    };

    // ----- building and loading
    void build();
    RecitationAudio& ensureAudio();
    const AppSettings& settings() const;
    void publish(const RecitationState::Changes& changes);
    Async<void> playAsync(qint64 surah, PlayRequest request);
    Async<void> playSurah(qint64 surah, PlayRequest request);
    Async<std::optional<ReciterRow>> currentReciterAsync();

    // Timing lookups over the loaded data.
    Duration ayahStart(std::optional<qint64> verse) const;
    Duration ayahStartNearSpeech(std::optional<qint64> verse) const;
    std::optional<qint64> ayahEnd(std::optional<qint64> verse) const;
    std::optional<Duration> wordStart(std::optional<qint64> verse, std::optional<qint64> word) const;
    bool passageRepeatsDone() const;
    bool verseRepeatPending() const;
    std::optional<qint64> restartAyah() const;
    std::optional<qint64> stopAyah() const;

    // ----- following the audio
    void onPlayerState(const PlayerState& state);
    void onPosition(Duration position);
    Async<bool> onStopPoint();
    Async<bool> restartAt(std::optional<qint64> verse, RecitationState::Changes update);
    Async<void> restartBody(qint64 token, std::optional<qint64> verse);
    Async<void> onSurahEnd();
    Async<void> advanceTo(qint64 surah);
    void creditListenedAyah(qint64 verse);
    bool maybeShowSajdah(qint64 verse, std::function<void()> onResume);
    void dismissListeningSajdah();
    std::optional<qint64> ayahAt(qint64 ms) const;
    std::optional<QPair<qint64, qint64>> wordAt(qint64 ms) const;
    std::optional<qint64> stopPointMs(qint64 verse, qint64 pause) const;
    std::optional<qint64> gapTarget(qint64 verse, qint64 ms, qint64 pause) const;
    void trimVerseGap(std::optional<qint64> verse, qint64 ms, qint64 pause, std::optional<qint64> stop);
    QFuture<void> silenceFor(Duration silence);
    // Starts a step from a listener: its failure is logged, never thrown out of the event.
    template <typename T>
    void detach(const Async<T>& work, const char* what) {
        detach(work.future(), what);
    }
    template <typename T>
    void detach(const QFuture<T>& work, const char* what) {
        whenFinished(work, this, [what](QFuture<T> done) {
            try {
                done.waitForFinished();
            } catch (...) {
                logRecitationFailure(what, std::current_exception());
            }
        });
    }

    // ----- clips
    Async<void> playClipAsync(RecitationClip clip, VerseAudioClip span, std::optional<qint64> resume);
    Async<void> onClipEnd();
    bool playTranslationClip(qint64 verse, qint64 resume);
    Async<std::shared_ptr<const VerseAudioIndex>> translationIndex();
    Async<void> setTranslationAfterVersesAsync(bool on);
    bool clipPlaying() const { return state_->clip.has_value(); }
    bool standaloneClip() const { return state_->clip && state_->clip->standalone; }
    bool insertedClip() const { return state_->clip && !state_->clip->standalone; }

    // ----- transport
    Async<void> toggleAsync();
    Async<void> pauseStep();
    Async<void> resumeAt(qint64 verse);
    Async<void> stopAsync();
    Async<void> changeReciterAsync(qint64 reciterId);
    Async<void> skipVerseAsync(int delta);
    Async<VerseJump> jumpToAsync(qint64 surah, qint64 ayah, std::optional<qint64> word);
    void onMediaCommand(MediaCommand command);

    Ref* ref_ = nullptr;
    std::shared_ptr<const RecitationState> state_;

    // The controller's fields, in their order.
    std::shared_ptr<RecitationAudio> audio_;
    QList<AyahTimingRow> ayahTimings_;
    QList<WordTimingRow> wordTimings_;  // ordered by start
    QHash<qint64, Speech> speech_;
    std::optional<qint64> gapSkipMs_;
    std::vector<QMetaObject::Connection> subscriptions_;
    std::unique_ptr<Timer> sleepTimer_;
    qint64 generation_ = 0;
    qint64 pauseToken_ = 0;
    bool loadingSource_ = false;
    std::optional<qint64> seekTargetMs_;
    bool inGap_ = false;
    bool endingRange_ = false;
    std::optional<Duration> resumePosition_;
    std::optional<qint64> doneAyah_;
    std::optional<ProcessingState> lastProcessing_;
    QMap<qint64, ClipItem> translationClips_;
    Duration clipStart_{0};
    std::optional<qint64> clipEndMs_;
    std::optional<qint64> clipResumeAyah_;
    bool endingClip_ = false;
    bool sajdahPaused_ = false;
    std::optional<QPair<qint64, qint64>> lastSajdah_;  // (ayah, surah)
    bool seeking_ = false;
    std::optional<QPair<qint64, qint64>> lastCredited_;  // (surah, ayah)
    std::optional<ReciterRow> foreignReciter_;
    std::optional<ReciterRow> pendingReciter_;

    // The silence before a repetition, on the clock; a newer silence ends the older one at once
    // (its continuation then finds the pause counter moved on).
    std::unique_ptr<Timer> silenceTimer_;
    std::shared_ptr<QPromise<void>> silenceDone_;
    bool disposed_ = false;
    std::vector<Subscription> providerSubscriptions_;
};

inline const NotifierProvider<RecitationController> recitationProvider{
    "recitationProvider", [](Ref& ref) { return std::make_shared<RecitationController>(ref); }};

// The state's reciter id alone, so the player's reciter is worked out again only when it changes.
class PlayingReciterId : public QObject {
    Q_OBJECT
public:
    explicit PlayingReciterId(Ref& ref);
    std::optional<qint64> state() const { return id_; }

Q_SIGNALS:
    void changed();

private:
    std::optional<qint64> id_;
    Subscription subscription_;
};
inline const NotifierProvider<PlayingReciterId> playingReciterIdProvider{
    "playingReciterIdProvider", [](Ref& ref) { return std::make_shared<PlayingReciterId>(ref); }};

// The reciter of the player: the row of the state's reciter id among all reciters, else the
// current reciter. It follows the state's reciter id alone.
QFuture<std::optional<ReciterRow>> playingReciterOf(Ref& ref);
inline const FutureProvider<std::optional<ReciterRow>> playingReciterProvider{"playingReciterProvider",
                                                                              &playingReciterOf};

}  // namespace norvex
