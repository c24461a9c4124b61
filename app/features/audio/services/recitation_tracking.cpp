// Following the audio while it plays: the verse and word being heard, cutting long silences
// between verses, stopping at the end of a verse or passage to repeat it after a silence,
// crediting verses heard, the prostration pause, and the end of the surah file.

#include "features/audio/data/audio_providers.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/services/plan_listening.h"
#include "features/audio/services/recitation_controller.h"
#include "features/audio/services/recitation_keep_alive.h"
#include "features/sajdah/services/sajdah_card.h"

#include <QPointer>

#include <algorithm>

namespace norvex {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

namespace {

// Positions more than this before a fresh source's start are the old source's.
constexpr qint64 kSeekSlackMs = 300;
// A stop point is reached this long before the verse's end.
constexpr qint64 kStopLeadMs = 40;
// A silence cut has landed once a position is this close to its target.
constexpr qint64 kGapLandingMs = 50;
// A silence is cut only when it exceeds the verse pause by more than this.
constexpr qint64 kGapMarginMs = 250;
// A word stays the current word this long after its end.
constexpr qint64 kWordTailMs = 400;

}  // namespace

void RecitationController::onPlayerState(const PlayerState& player) {
    // A silence between repetitions counts as playing, so the pause made by restartBody() neither
    // flips the button nor tells the listening tracker that listening stopped.
    const bool shown = player.playing || inGap_;
    if (shown != state_->playing) {
        publish({.playing = shown});
        const bool listening = shown && !standaloneClip() && !state_->foreign;
        ref_->read(listeningTrackerProvider)->update(listening, currentReciterId());
        ref_->read(planListeningProvider)->onPlayerState(listening);
    }
    const std::optional<ProcessingState> previous = lastProcessing_;
    lastProcessing_ = player.processingState;
    // Only the change into completed acts. Without the previous value, a second report of the same
    // state would run the surah end twice.
    if (player.processingState == ProcessingState::completed && previous != ProcessingState::completed &&
        state_->active && !loadingSource_) {
        if (!clipPlaying()) {
            detach(onSurahEnd(), "surah end");
        } else {
            detach(onClipEnd(), "clip end");
        }
    }
}

void RecitationController::onPosition(Duration position) {
    // During a load, a repeat silence or a prostration pause, something else already decides what
    // plays next, so positions must not move the verse or trigger a stop.
    if (!state_->active || loadingSource_ || inGap_ || sajdahPaused_) return;
    const qint64 n = duration_cast<milliseconds>(position).count();
    if (clipPlaying()) {
        // A clip with a set end is ended by position; one without it ends through the completed
        // state in onPlayerState().
        if (clipEndMs_ && n >= *clipEndMs_) detach(onClipEnd(), "clip end");
        return;
    }
    if (ayahTimings_.isEmpty()) return;
    if (seekTargetMs_) {
        // With a target of 10000 ms, a position of 9600 is dropped as belonging to the old source,
        // while 9700 is accepted and clears the target.
        if (n < *seekTargetMs_ - kSeekSlackMs) return;
        seekTargetMs_.reset();
    }
    const qint64 pause = settings().versePause;
    const std::optional<qint64> stop = stopAyah();
    // Comes before the verse is updated: onStopPoint() reads state_->ayah, which must still be the
    // verse that is ending, even when a late position already lies in the next one.
    if (stop && !passageRepeatsDone()) {
        const std::optional<qint64> point = stopPointMs(*stop, pause);
        if (point && n >= *point - kStopLeadMs) {
            detach(onStopPoint(), "stop point");
            return;
        }
    }
    std::optional<qint64> v = ayahAt(n);
    if (pause > 0) trimVerseGap(v, n, pause, stop);
    std::optional<qint64> word;
    if (!wordTimings_.isEmpty()) {
        const auto w = wordAt(n);
        // A word's tail can reach into the next verse, so a word that belongs to another verse is
        // dropped.
        if (w && v && w->first == *v) word = w->second;
    }
    // Before the first timing row, or in a row numbered below 1, the verse shown so far stays.
    if (!v || *v < 1) v = state_->ayah;
    if (v == state_->ayah && word == state_->word) return;

    // The pair is (verse, surah). After a card at verse 15 the memory lasts through verses 15 and
    // 16 and is dropped at 14 or 17, so that a later hearing can show the card again.
    if (lastSajdah_ &&
        (lastSajdah_->second != state_->surah || (v != lastSajdah_->first && v != lastSajdah_->first + 1))) {
        lastSajdah_.reset();
    }
    const std::optional<qint64> c = state_->ayah;
    // Only a step of exactly one verse counts as heard to the end; going from 3 to 7 credits
    // nothing.
    if (c && v == *c + 1) {
        const qint64 passed = *c;
        creditListenedAyah(passed);
        QPointer<RecitationController> self(this);
        // Returning here leaves state_->ayah on the passed verse, so the first position in the
        // next verse after resumeAt() takes this step again. lastCredited_ and lastSajdah_ then
        // prevent a second credit or card, and the translation clip gets its turn.
        if (maybeShowSajdah(passed, [self, passed] {
                if (self) self->detach(self->resumeAt(passed + 1), "resume after prostration");
            })) {
            return;
        }
        if (playTranslationClip(passed, passed + 1)) return;
    }
    const bool changed = v != state_->ayah;
    // Without a passage, repeatDone counts hearings of one verse and starts over with the next. In
    // a passage it counts whole rounds and must survive the change; only the verse's own count is
    // reset.
    const bool resetVerse = changed && !state_->rangeTo;
    const bool resetPassageVerse = changed && state_->rangeTo && state_->verseRepeat != 1;
    if (resetVerse || resetPassageVerse) doneAyah_.reset();
    RecitationState::Changes update{.ayah = [v] { return v; }, .word = [word] { return word; }};
    if (resetVerse) update.repeatDone = 0;
    if (resetPassageVerse) update.verseRepeatDone = 0;
    publish(update);
}

// Finds the last row that starts at or before the position, so a verse lasts until the next one
// starts, silence included. With starts at 0, 4000 and 9000, position 5000 gives the second row.
// Rows must be sorted by start; before the first there is no verse.
std::optional<qint64> RecitationController::ayahAt(qint64 ms) const {
    std::optional<qint64> verse;
    for (const AyahTimingRow& row : ayahTimings_) {
        if (row.startMs > ms) break;
        verse = row.ayah;
    }
    return verse;
}

// upper_bound finds the first word that starts after the position, so the one before it is the
// candidate. A word ending at 1500 is still returned at 1900 but not at 1901. Rows must be sorted
// by start.
std::optional<QPair<qint64, qint64>> RecitationController::wordAt(qint64 ms) const {
    const auto after = std::upper_bound(wordTimings_.begin(), wordTimings_.end(), ms,
                                        [](qint64 value, const WordTimingRow& row) { return value < row.startMs; });
    if (after == wordTimings_.begin()) return std::nullopt;
    const WordTimingRow& row = *(after - 1);
    if (row.endMs + kWordTailMs >= ms) return QPair<qint64, qint64>(row.ayah, row.word);
    return std::nullopt;
}

// Stops one verse pause after the speech ends, but never beyond the verse's end. Speech ending at
// 8000 with a pause of 500 gives 8500 for a verse ending at 9000, and 8300 for one ending at 8300.
// Without a pause or speech data the verse's end is used, which may be none.
std::optional<qint64> RecitationController::stopPointMs(qint64 verse, qint64 pause) const {
    const std::optional<qint64> end = ayahEnd(verse);
    if (pause >= 1 && speech_.contains(verse)) {
        const qint64 t = speech_.value(verse).endMs + pause;
        if (end && t >= *end) return end;
        return t;
    }
    return end;
}

// Keeps half the pause on each side of the cut. With a pause of 400, speech ending at 10000 and
// resuming at 12000, positions from 10200 up to 11800 jump to 11800. A silence of 650 or less
// stays whole.
std::optional<qint64> RecitationController::gapTarget(qint64 verse, qint64 ms, qint64 pause) const {
    if (pause <= 0 || !speech_.contains(verse) || !speech_.contains(verse + 1)) return std::nullopt;
    const Speech a = speech_.value(verse);
    const Speech b = speech_.value(verse + 1);
    if (pause + kGapMarginMs >= b.startMs - a.endMs) return std::nullopt;
    const qint64 half = pause / 2;
    if (a.endMs + half <= ms && ms < b.startMs - half) return b.startMs - half;
    return std::nullopt;
}

void RecitationController::trimVerseGap(std::optional<qint64> verse, qint64 ms, qint64 pause,
                                        std::optional<qint64> stop) {
    // A cut is under way. Positions from before the seek took effect may still come in, and each
    // would start the same seek again.
    if (gapSkipMs_) {
        if (ms >= *gapSkipMs_ - kGapLandingMs) gapSkipMs_.reset();
        return;
    }
    // The silence after the verse to stop at is left alone, as the stop point falls there.
    if (!verse || *verse <= 0 || verse == stop) return;
    const std::optional<qint64> target = gapTarget(*verse, ms, pause);
    if (!target) return;
    gapSkipMs_ = target;
    detach(ensureAudio().seek(milliseconds(*target)), "silence cut");
}

// Settles the verse's own repetitions first, then those of the passage or single verse, and last
// the pause at the end of a finished passage. The result tells onSurahEnd() whether a restart took
// over.
Async<bool> RecitationController::onStopPoint() {
    // Positions keep arriving while the pause below is awaited; the flag keeps them from counting
    // the same round again.
    if (endingRange_) co_return !passageRepeatsDone();
    if (passageRepeatsDone()) co_return false;
    if (verseRepeatPending()) {
        const std::optional<qint64> r = state_->ayah;
        const qint64 k = state_->verseRepeatDone + 1;
        // The count includes the first hearing, and 0 repeats without end. With verseRepeat 3, k
        // is 1 and 2 for two restarts, and at 3 playback goes on.
        if (state_->verseRepeat == 0 || k < state_->verseRepeat) {
            const auto restarted = restartAt(r, {.verseRepeatDone = k});
            co_return co_await on(this, restarted);
        }
        doneAyah_ = r;
        publish({.verseRepeatDone = 0});
        // Only the passage's last verse goes on to the passage count below; after an earlier one,
        // playback runs into the next verse.
        if (r != state_->rangeTo) co_return false;
    }
    const std::optional<qint64> r = restartAyah();
    const qint64 k = state_->repeatDone + 1;
    if (state_->repeat == 0 || k < state_->repeat) {
        const Async<bool> restarted = restartAt(r, {.repeatDone = k});
        co_return co_await on(this, restarted);
    }
    if (!state_->rangeTo) {
        doneAyah_ = state_->ayah;
        publish({.repeatDone = 0});
        co_return false;
    }
    // No step to a following verse comes after the passage's end, so its last verse is credited
    // here.
    if (state_->ayah) creditListenedAyah(*state_->ayah);
    endingRange_ = true;
    try {
        const auto paused = ensureAudio().pause();
        co_await on(this, paused);
    } catch (...) {
        // Left set, the flag would make every later stop point return early.
        endingRange_ = false;
        throw;
    }
    endingRange_ = false;
    publish({.repeatDone = k});
    co_return false;
}

Async<bool> RecitationController::restartAt(std::optional<qint64> verse, RecitationState::Changes update) {
    // Pausing, stopping, skipping, jumping and the prostration pause raise pauseToken_. A restart
    // that finds another value after its silence gives up without seeking or playing.
    const qint64 token = pauseToken_;
    // Set before the player is paused, so that onPlayerState() keeps showing it as playing.
    inGap_ = true;
    publish(update);
    QPointer<RecitationController> self(this);
    // The body runs only after the host has answered begin(), by which time the controller may be
    // gone.
    const std::function<QFuture<void>()> body = [self, token, verse]() -> QFuture<void> {
        if (!self) return readyFuture();
        return self->restartBody(token, verse);
    };
    const auto held = ref_->read(keepAliveProvider).run<void>(body);
    co_await on(this, held);
    co_return true;
}

Async<void> RecitationController::restartBody(qint64 token, std::optional<qint64> verse) {
    RecitationAudio& audio = ensureAudio();
    try {
        const auto paused = audio.pause();
        co_await on(this, paused);
        if (state_->silence > Duration(0)) {
            const QFuture<void> silence = silenceFor(state_->silence);
            co_await on(this, silence);
        }
        if (pauseToken_ == token && state_->active) {
            const auto sought = audio.seek(ayahStartNearSpeech(verse));
            co_await on(this, sought);
            seekTargetMs_.reset();
            doneAyah_.reset();
            publish({.playing = true, .ayah = [verse] { return verse; }});
            // Cleared only after the seek: a position still at the stop point would otherwise
            // start the next repetition at once.
            inGap_ = false;
            audio.play();
        }
    } catch (...) {
        // Left set, the silence would never end: playing shown over a paused player and every
        // position ignored. The player is shown as the adapter has it.
        if (pauseToken_ == token && inGap_) {
            inGap_ = false;
            const bool playing = audio.playerState().playing;
            if (playing != state_->playing) publish({.playing = playing});
        }
        throw;
    }
}

QFuture<void> RecitationController::silenceFor(Duration silence) {
    // Finishing an earlier silence lets the restart waiting on it run on to its token check
    // instead of hanging.
    if (silenceDone_) silenceDone_->finish();
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    silenceDone_ = done;
    silenceTimer_ = ref_->read(audioClockProvider)->createTimer();
    silenceTimer_->start(duration_cast<milliseconds>(silence).count(), false, [done] { done->finish(); });
    return done->future();
}

Async<void> RecitationController::onSurahEnd() {
    // The file can complete before a position reaches the last stop point, so repetitions are
    // settled here too.
    if (!ayahTimings_.isEmpty() && stopAyah()) {
        const Async<bool> stopped = onStopPoint();
        if (co_await on(this, stopped)) co_return;
        // A passage that reaches the surah's end stops there and does not open the next surah.
        if (state_->rangeTo) co_return;
    }
    const std::optional<qint64> v = state_->ayah;
    if (v && !ayahTimings_.isEmpty()) creditListenedAyah(*v);
    if (v) {
        QPointer<RecitationController> self(this);
        // Once the card is done, this method runs again from the top; the remembered verse keeps
        // the card from showing twice, so it gets on to the clip or the next surah.
        if (maybeShowSajdah(*v, [self] {
                if (self) self->detach(self->onSurahEnd(), "surah end after prostration");
            })) {
            co_return;
        }
        if (playTranslationClip(*v, *v + 1)) co_return;
    }
    // Surah 114 is the last, so it is rewound and left paused, just as when sleep was set for the
    // surah's end.
    if ((state_->sleep && std::holds_alternative<SleepAtSurahEnd>(*state_->sleep)) || state_->surah >= 114) {
        RecitationAudio& audio = ensureAudio();
        const auto paused = audio.pause();
        co_await on(this, paused);
        const auto sought = audio.seek(Duration(0));
        co_await on(this, sought);
        publish({.sleep = [] { return std::optional<SleepTimer>(); }});
        co_return;
    }
    const auto advanced = advanceTo(state_->surah + 1);
    co_await on(this, advanced);
}

Async<void> RecitationController::advanceTo(qint64 surah) {
    QPointer<RecitationController> self(this);
    const std::function<QFuture<void>()> next = [self, surah]() -> QFuture<void> {
        if (!self) return readyFuture();
        return self->play(surah, {});
    };
    const auto held = ref_->read(keepAliveProvider).run<void>(next);
    co_await on(this, held);
}

void RecitationController::creditListenedAyah(qint64 verse) {
    // While a skip or jump is seeking, a step to the next verse was not heard.
    if (seeking_ || clipPlaying()) return;
    const QPair<qint64, qint64> key(state_->surah, verse);
    // A verse repeated in a row is credited once; it can count again after another verse has been
    // credited.
    if (lastCredited_ == key) return;
    lastCredited_ = key;
    ref_->read(planListeningProvider)->onListenedAyah(key.first, key.second);
}

// True means that playback was paused and handed to the card: the caller must return at once and
// leave the rest to onResume.
bool RecitationController::maybeShowSajdah(qint64 verse, std::function<void()> onResume) {
    if (!settings().sajdahTimer || clipPlaying() || ref_->read(sajdahMutedProvider).state()) return false;
    const QPair<qint64, qint64> key(verse, state_->surah);
    if (lastSajdah_ == key) return false;
    // In a repeated passage the card waits for the last round: with repeat 3 it shows only once
    // repeatDone is 2, and in an endless one it does not show.
    if (state_->rangeTo && (state_->repeat == 0 || state_->repeatDone < state_->repeat - 1)) return false;
    const QFuture<SajdahPositions> positions = ref_->read(sajdahPositionsProvider);
    // A position report cannot wait for the table, so no card is shown until it has loaded.
    if (!positions.isFinished() || positions.isCanceled() || positions.resultCount() == 0) return false;
    if (!positions.result().contains(state_->surah, verse)) return false;
    lastSajdah_ = key;
    sajdahPaused_ = true;
    const qint64 token = ++pauseToken_;
    detach(ensureAudio().pause(), "prostration pause");
    QPointer<RecitationController> self(this);
    ref_->read(sajdahCardProvider)
        .show(key.first, key.second, SajdahFrom::listening, [self, token, onResume = std::move(onResume)] {
            // The callback counts only while this same pause stands; after a skip, jump or stop it
            // must not start the player.
            if (!self || !self->sajdahPaused_ || self->pauseToken_ != token) return;
            self->sajdahPaused_ = false;
            if (self->state_->active) onResume();
        });
    return true;
}

void RecitationController::dismissListeningSajdah() {
    if (!sajdahPaused_) return;
    // Cleared before the card is closed, so that a resume callback run by the closing does
    // nothing.
    sajdahPaused_ = false;
    SajdahCardController& card = ref_->read(sajdahCardProvider);
    if (card.state() && card.state()->origin == SajdahFrom::listening) card.close();
}

}  // namespace norvex
