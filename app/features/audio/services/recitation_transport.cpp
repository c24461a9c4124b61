// Steering a loaded recitation: pause and resume, stop, skip, jump to a tapped verse, change of
// reciter, and the playback settings (speed, repetitions, silence, sleep timer).

#include "features/audio/data/audio_providers.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/services/recitation_controller.h"
#include "features/audio/services/recitation_failure.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QPointer>

namespace norvex {

using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::seconds;

// Without ref_ the call is a finished no-op. The check stands outside the coroutine, which reads
// providers through ref_.
QFuture<void> RecitationController::toggle() {
    if (!ref_) return readyFuture();
    return toggleAsync();
}

Async<void> RecitationController::toggleAsync() {
    if (!state_->active || state_->loading) co_return;
    // A silence between repetitions also shows as playing, so a toggle during it pauses instead of
    // starting the verse early.
    if (state_->playing) {
        const auto paused = pauseStep();
        co_await on(this, paused);
        co_return;
    }
    RecitationAudio& audio = ensureAudio();
    if (sajdahPaused_) {
        const std::optional<QPair<qint64, qint64>> s = lastSajdah_;
        dismissListeningSajdah();
        // Playback goes on with the verse after the prostration. If that verse has no end in the
        // timings and the source has completed, the surah end is run instead.
        if (s && ayahEnd(s->first + 1)) {
            const auto resumed = resumeAt(s->first + 1);
            co_await on(this, resumed);
            co_return;
        }
        if (audio.processingState() == ProcessingState::completed) {
            const auto ended = onSurahEnd();
            co_await on(this, ended);
            co_return;
        }
    }
    if (!clipPlaying()) {
        // Taken and cleared in one step, so a position remembered by pauseStep() is used for one
        // resume only.
        const std::optional<Duration> r = std::exchange(resumePosition_, std::nullopt);
        if (r) {
            const auto sought = audio.seek(*r);
            co_await on(this, sought);
            const std::optional<qint64> again = restartAyah();
            publish({.ayah = [again] { return again; }});
        } else if (passageRepeatsDone() || audio.processingState() == ProcessingState::completed) {
            // A finished passage starts again at its first verse and a finished surah at verse 1,
            // with both counts at zero. An untimed recitation has no verse to show.
            const std::optional<qint64> a =
                state_->timed ? std::optional<qint64>(state_->rangeFrom.value_or(1)) : std::nullopt;
            doneAyah_.reset();
            const auto sought = audio.seek(ayahStart(a));
            co_await on(this, sought);
            publish({.ayah = [a] { return a; }, .repeatDone = 0, .verseRepeatDone = 0});
        }
        // A target left over from loading would make onPosition() drop everything before it.
        seekTargetMs_.reset();
    }
    audio.play();
}

Async<void> RecitationController::pauseStep() {
    // Makes a restart still waiting in its silence give up, so it cannot start the player after
    // the user paused.
    ++pauseToken_;
    if (inGap_) {
        inGap_ = false;
        // The player stands at the stop point during a silence. Resuming there would trigger the
        // stop again, so the start of the verse to repeat is remembered for toggleAsync().
        resumePosition_ = ayahStartNearSpeech(restartAyah());
    }
    if (audio_) {
        const QFuture<void> paused = audio_->pause();
        co_await on(this, paused);
    }
    // In a silence the player was already paused and may report no change, so the state is
    // corrected here.
    if (state_->playing) publish({.playing = false});
}

Async<void> RecitationController::resumeAt(qint64 verse) {
    RecitationAudio& audio = ensureAudio();
    const auto sought = audio.seek(ayahStartNearSpeech(verse));
    co_await on(this, sought);
    // The seek has already been waited for, so positions need no further filtering against an
    // older target.
    seekTargetMs_.reset();
    audio.play();
}

QFuture<void> RecitationController::stop() {
    if (!ref_) return readyFuture();
    return stopAsync();
}

// Tokens, flags and timers are cleared before the adapter is awaited, so a silence or a card
// callback that ends during the wait no longer matches and cannot start playback.
Async<void> RecitationController::stopAsync() {
    dismissListeningSajdah();
    lastSajdah_.reset();
    ++generation_;
    ++pauseToken_;
    loadingSource_ = false;
    inGap_ = false;
    resumePosition_.reset();
    seekTargetMs_.reset();
    clipEndMs_.reset();
    clipResumeAyah_.reset();
    if (sleepTimer_) sleepTimer_->stop();
    sleepTimer_.reset();
    // Tests audio_ instead of calling ensureAudio(): without a player there is nothing to stop.
    if (audio_) {
        try {
            const auto stopped = audio_->stop();
            co_await on(this, stopped);
        } catch (...) {
            // The player is stopped for the user whatever the adapter says.
            logRecitationFailure("adapter did not stop", std::current_exception());
        }
    }
    foreignReciter_.reset();
    // Reached even when the adapter fails, so the user always sees a stopped player.
    setState(initialRecitationState(settings()));
}

void RecitationController::setSpeed(double factor) {
    if (!ref_) return;
    // The player takes the speed at once; storing it runs detached and does not hold up the
    // caller.
    ensureAudio().setSpeed(factor);
    detach(ref_->read(settingsProvider).setPlaybackSpeed(factor), "speed not stored");
}

void RecitationController::setRepeat(qint64 count) {
    if (!ref_) return;
    // The rounds already done are kept. Going from 5 to 3 with 2 done makes the current round the
    // last, since the next stop point counts 3.
    publish({.repeat = count});
    detach(ref_->read(settingsProvider).setRepeat(count), "repeat not stored");
}

void RecitationController::setVerseRepeat(qint64 count) {
    if (!ref_) return;
    // Unlike setRepeat(), this starts the count again, so the verse now playing gets the full new
    // number.
    publish({.verseRepeat = count, .verseRepeatDone = 0});
    detach(ref_->read(settingsProvider).setVerseRepeat(count), "verse repeat not stored");
}

void RecitationController::setSilence(milliseconds silence) {
    if (!ref_) return;
    publish({.silence = Duration(silence)});
    // The state keeps milliseconds while the settings keep whole seconds, rounded down: 2500 ms is
    // stored as 2.
    detach(ref_->read(settingsProvider).setRepeatSilence(duration_cast<seconds>(silence).count()),
           "silence not stored");
}

void RecitationController::clearRange() {
    if (!ref_) return;
    // Leaves the same mark on the current verse that onStopPoint() leaves after its last
    // repetition.
    doneAyah_ = state_->ayah;
    // Nullable fields are passed as functions, which lets an update set a field to none as
    // distinct from not mentioning it.
    publish({.rangeFrom = [] { return std::optional<qint64>(); },
             .rangeTo = [] { return std::optional<qint64>(); },
             .repeatDone = 0,
             .verseRepeatDone = 0});
}

void RecitationController::repeatCurrentVerse() {
    if (!ref_ || !state_->timed || !state_->ayah) return;
    const std::optional<qint64> verse = state_->ayah;
    // Makes a passage of one verse. A repeat of 1 would end after a single hearing, so it becomes
    // 0, which is endless; other counts stay. verseRepeat is set to 1 so that the two counts do
    // not multiply. None of this is written to the settings.
    publish({.rangeFrom = [verse] { return verse; },
             .rangeTo = [verse] { return verse; },
             .repeat = state_->repeat == 1 ? 0 : state_->repeat,
             .repeatDone = 0,
             .verseRepeat = 1,
             .verseRepeatDone = 0});
}

void RecitationController::setSleep(std::optional<SleepTimer> timer) {
    if (!ref_) return;
    // The old timer goes first, so that it cannot pause playback after a new choice or after sleep
    // was turned off.
    if (sleepTimer_) sleepTimer_->stop();
    sleepTimer_.reset();
    publish({.sleep = [timer] { return timer; }});
    // Only a duration needs a timer; sleep at the surah's end is checked by onSurahEnd() from the
    // published state.
    if (timer && std::holds_alternative<SleepAfter>(*timer)) {
        sleepTimer_ = ref_->read(audioClockProvider)->createTimer();
        QPointer<RecitationController> self(this);
        sleepTimer_->start(duration_cast<milliseconds>(std::get<SleepAfter>(*timer).duration).count(), false, [self] {
            if (!self) return;
            self->publish({.sleep = [] { return std::optional<SleepTimer>(); }});
            // Goes through pauseStep() and not straight to the player, so a timer that runs out
            // during a silence also cancels the pending repetition.
            self->detach(self->pauseStep(), "sleep timer pause");
        });
    }
}

QFuture<void> RecitationController::changeReciter(qint64 reciterId) {
    if (!ref_) return readyFuture();
    return changeReciterAsync(reciterId);
}

Async<void> RecitationController::changeReciterAsync(qint64 reciterId) {
    foreignReciter_.reset();
    const QFuture<void> stored =
        ref_->read(settingsProvider).setReciter(reciterId, riwayaOfEdition(ref_->read(editionProvider)));
    co_await on(this, stored);
    // One snapshot, taken after the setting is stored and kept across the next wait, so that the
    // verse, passage and counts in the request belong to the same moment.
    const std::shared_ptr<const RecitationState> s = state_;
    // With nothing loaded, or with a standalone clip, there is no recitation to reload and the
    // choice is only stored.
    if (!s->active || (s->clip && s->clip->standalone)) co_return;
    const QFuture<QList<ReciterRow>> reciters = ref_->read(allRecitersProvider);
    const QList<ReciterRow> all = co_await on(this, reciters);
    PlayRequest request{.from = s->ayah,
                        .to = s->rangeTo,
                        .rangeFrom = s->rangeFrom,
                        .repeat = s->repeat,
                        .verseRepeat = s->verseRepeat,
                        .start = s->playing || s->loading};
    // An id missing from the list leaves the request without a reciter.
    for (const ReciterRow& row : all) {
        if (row.id == reciterId) {
            request.reciter = row;
            break;
        }
    }
    const QFuture<void> reloaded = play(s->surah, request);
    co_await on(this, reloaded);
}

QFuture<void> RecitationController::skipVerse(int delta) {
    if (!ref_) return readyFuture();
    return skipVerseAsync(delta);
}

Async<void> RecitationController::skipVerseAsync(int delta) {
    if (insertedClip()) {
        const RecitationClip clip = *state_->clip;
        // During an inserted clip a skip back replays the clip's own verse, and a skip forward
        // goes to the verse due after it. For a clip of verse 5 with no resume verse set, these
        // are 5 and 6. The clip is a different source, so the surah is loaded again through
        // play().
        const qint64 b = delta < 1 ? clip.ayah : clipResumeAyah_.value_or(clip.ayah + 1);
        if (ayahEnd(b)) {
            const QFuture<void> reloaded =
                play(clip.surah,
                     {.from = b, .repeat = state_->repeat, .silence = duration_cast<milliseconds>(state_->silence)});
            co_await on(this, reloaded);
        }
        co_return;
    }
    if (!state_->timed || !state_->ayah) co_return;
    const qint64 a = *state_->ayah + delta;
    // Skipping before verse 1 or past the last timed verse does nothing and leaves any silence or
    // card in place.
    if (a <= 0 || !ayahEnd(a)) co_return;
    // Read before the flags are cleared. In both cases the player is paused though the user did
    // not ask for it, so the skip starts it again; a pause by the user stays a pause.
    const bool resume = sajdahPaused_ || inGap_;
    dismissListeningSajdah();
    // The verse of prostration stays remembered: heard again right after a skip back, it shows
    // no second card until playback has gone beyond the verse after it.
    ++pauseToken_;
    inGap_ = false;
    resumePosition_.reset();
    seekTargetMs_.reset();
    doneAyah_.reset();
    // Keeps a position that arrives during the seek from crediting the verse being skipped.
    seeking_ = true;
    RecitationAudio& audio = ensureAudio();
    try {
        const auto sought = audio.seek(ayahStart(a));
        co_await on(this, sought);
    } catch (...) {
        seeking_ = false;
        throw;
    }
    RecitationState::Changes update{.ayah = [a] { return std::optional<qint64>(a); }, .verseRepeatDone = 0};
    // In a passage repeatDone counts whole rounds, which a skip inside it does not undo.
    if (!state_->rangeTo) update.repeatDone = 0;
    publish(update);
    // Cleared after the publish, when state_->ayah already names the new verse and the move no
    // longer looks like one that was heard.
    seeking_ = false;
    if (resume) audio.play();
}

QFuture<VerseJump> RecitationController::jumpTo(qint64 surah, qint64 ayah, std::optional<qint64> word) {
    if (!ref_) return readyFuture(VerseJump::ignored);
    return jumpToAsync(surah, ayah, word);
}

Async<VerseJump> RecitationController::jumpToAsync(qint64 surah, qint64 ayah, std::optional<qint64> word) {
    if (!state_->active || standaloneClip() || state_->foreign) co_return VerseJump::ignored;
    // With a passage from 5 to 10, a jump to 7 keeps it and a jump to 12 drops it.
    const bool inRange =
        state_->rangeTo && state_->surah == surah && state_->rangeFrom.value_or(1) <= ayah && ayah <= *state_->rangeTo;
    // Leaving a passage goes back to the stored repeat count, because the passage may have had its
    // own, such as the endless one from repeatCurrentVerse().
    const qint64 reps = !state_->rangeTo || inRange ? state_->repeat : settings().repeat;
    // A seek works only within the loaded surah file; another surah, an inserted clip or a load
    // under way needs a new play().
    if (surah != state_->surah || insertedClip() || state_->loading || loadingSource_) {
        const auto current = currentReciterAsync();
        const std::optional<ReciterRow> reciter = co_await on(this, current);
        if (!reciter) co_return VerseJump::ignored;
        const QFuture<QList<AyahTimingRow>> timingRows =
            ref_->read(mushafRepositoryProvider).ayahTimings(reciter->id, surah);
        const QList<AyahTimingRow> timings = co_await on(this, timingRows);
        const bool known =
            std::any_of(timings.begin(), timings.end(), [ayah](const AyahTimingRow& row) { return row.ayah == ayah; });
        // Checked before anything is loaded, so a verse without timing leaves the current playback
        // as it was.
        if (!known) co_return VerseJump::noTiming;
        // The recitation may have been stopped during the waits above, and a jump must not bring
        // it back.
        if (!state_->active) co_return VerseJump::ignored;
        PlayRequest request{.from = ayah,
                            .repeat = reps,
                            .verseRepeat = state_->verseRepeat,
                            .silence = duration_cast<milliseconds>(state_->silence),
                            .nearSpeech = true,
                            .word = word};
        if (inRange) {
            request.to = state_->rangeTo;
            request.rangeFrom = state_->rangeFrom;
        }
        const auto reloaded = play(surah, request);
        co_await on(this, reloaded);
        co_return VerseJump::jumped;
    }
    if (!state_->timed || !ayahEnd(ayah)) co_return VerseJump::noTiming;
    dismissListeningSajdah();
    lastSajdah_.reset();
    // Kept for the end of the jump, since the flag is cleared before the seek.
    const bool wasGap = inGap_;
    ++pauseToken_;
    inGap_ = false;
    resumePosition_.reset();
    seekTargetMs_.reset();
    // A silence cut still pending would hold back further cuts until its old target is reached,
    // which after a jump backwards may be far off.
    gapSkipMs_.reset();
    doneAyah_.reset();
    seeking_ = true;
    RecitationAudio& audio = ensureAudio();
    // Read before the update: a passage that had ended starts its rounds again, while one still
    // running keeps its count.
    const bool repeatsDone = passageRepeatsDone();
    try {
        const std::optional<Duration> at = wordStart(ayah, word);
        // Without a start time for the word, the jump falls back to the start of the verse.
        const auto sought = audio.seek(at ? *at : ayahStartNearSpeech(ayah));
        co_await on(this, sought);
    } catch (...) {
        seeking_ = false;
        throw;
    }
    RecitationState::Changes update{.ayah = [ayah] { return std::optional<qint64>(ayah); },
                                    .word = [] { return std::optional<qint64>(); },
                                    .repeat = reps,
                                    .verseRepeatDone = 0};
    if (inRange) {
        if (repeatsDone) update.repeatDone = 0;
    } else {
        update.rangeFrom = [] { return std::optional<qint64>(); };
        update.rangeTo = [] { return std::optional<qint64>(); };
        update.repeatDone = 0;
    }
    publish(update);
    seeking_ = false;
    // A jump also starts a paused recitation. During a silence state_->playing is true although
    // the player is paused, so that case is tested separately.
    if (wasGap || !state_->playing) audio.play();
    co_return VerseJump::jumped;
}

void RecitationController::onMediaCommand(MediaCommand command) {
    switch (command) {
        case MediaCommand::toggle:
            detach(toggle(), "media toggle");
            break;
        case MediaCommand::play:
            // Play and pause both go through toggle(), so each first checks the state; otherwise a
            // second play command would pause.
            if (!state_->playing) detach(toggle(), "media play");
            break;
        case MediaCommand::pause:
            if (state_->playing) detach(toggle(), "media pause");
            break;
        case MediaCommand::next:
            detach(skipVerse(1), "media next");
            break;
        case MediaCommand::previous:
            detach(skipVerse(-1), "media previous");
            break;
        case MediaCommand::stop:
            detach(stop(), "media stop");
            break;
    }
}

}  // namespace norvex
