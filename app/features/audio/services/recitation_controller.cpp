/*
 * Loads a surah into the player and answers timing questions about it. A play request settles the
 * reciter, reads the timings, speech spans and surah row, publishes the new state and then tries
 * the audio sources until one opens. Newer requests can come in during the waits, so the load
 * counter is compared before the rows read replace the shared ones and again after an open
 * attempt. The lookups further down use the lists filled by the load to find where a verse starts,
 * where a repetition restarts and where playback has to stop. State changes go through one setter,
 * which signals the watchers.
 */
#include "features/audio/services/recitation_controller.h"

#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/platform/platform_plugins.h"
#include "core/providers/provider_scope.h"
#include "core/util/enum_names.h"
#include "features/audio/data/audio_providers.h"
#include "features/audio/data/reciter_providers.h"
#include "features/audio/services/media_items.h"
#include "features/audio/services/recitation_failure.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/sajdah/services/sajdah_card.h"

#include <QUrl>

#include <algorithm>

namespace norvex {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

RecitationController::RecitationController(Ref& ref)
    : ref_(&ref), state_(initialRecitationState(ref.read(settingsProvider).state())) {
    build();
}

// Leaves ref_ null, which the public requests test before they read a provider.
RecitationController::RecitationController(std::shared_ptr<const RecitationState> initial)
    : state_(std::move(initial)) {}

// The listeners are disconnected and the timers stopped before the adapter is disposed, so nothing
// it reports on the way out reaches a controller that is being destroyed.
RecitationController::~RecitationController() {
    disposed_ = true;
    for (const QMetaObject::Connection& c : subscriptions_) QObject::disconnect(c);
    subscriptions_.clear();
    if (sleepTimer_) sleepTimer_->stop();
    if (silenceTimer_) silenceTimer_->stop();
    if (audio_) audio_->dispose();
}

void RecitationController::build() {
    ProviderContainer& container = ref_->container();
    // A change of the edition's narration ends a recitation of that narration; a foreign
    // reciter keeps playing.
    providerSubscriptions_.push_back(container.listenSelected(
        editionProvider, [](const MushafEdition& edition) { return riwayaOfEdition(edition); }, this,
        std::function<void(const Riwaya&)>([this](const Riwaya&) {
            // A listener cannot wait, so the stop runs detached and a failure is logged.
            if (state_->active && !state_->foreign) detach(stop(), "stop at a change of narration");
        })));
    // The session pointer may be null; media commands are then not connected.
    if (const auto& session = container.read(platformPluginsProvider).mediaSession) {
        connect(session.get(), &MediaSession::commandReceived, this,
                [this](MediaCommand command) { onMediaCommand(command); });
    }
}

// Creates the adapter at first use and connects its reports once; later calls return the same one.
// The provider holds a factory, hence the second pair of parentheses.
RecitationAudio& RecitationController::ensureAudio() {
    if (!audio_) {
        audio_ = ref_->read(recitationAudioProvider)();
        subscriptions_.push_back(audio_->positions().listen(this, [this](Duration position) { onPosition(position); }));
        subscriptions_.push_back(
            audio_->playerStates().listen(this, [this](const PlayerState& state) { onPlayerState(state); }));
    }
    return *audio_;
}

const AppSettings& RecitationController::settings() const {
    return ref_->read(settingsProvider).state();
}

void RecitationController::publish(const RecitationState::Changes& changes) {
    setState(state_->copyWith(changes));
}

// Compares pointers, not contents: a new object with equal values still signals. The state is
// replaced before the signal, so listeners already read the new one.
void RecitationController::setState(std::shared_ptr<const RecitationState> next) {
    if (next == state_) return;
    state_ = std::move(next);
    Q_EMIT changed();
}

// ----- loading

QFuture<void> RecitationController::play(qint64 surah, const PlayRequest& request) {
    if (!ref_) return readyFuture();
    // playAsync copies the request, since the default argument is a temporary that is gone once
    // this call returns.
    return playAsync(surah, request);
}

// Settles the reciter before the load. One of the edition's own narration is stored in the
// settings and ends any foreign choice; one of another narration is only held in foreignReciter_
// and not stored.
Async<void> RecitationController::playAsync(qint64 surah, PlayRequest request) {
    if (request.reciter) {
        const ReciterRow reciter = *request.reciter;
        // Hands the reciter straight to playSurah, so the load need not rely on the
        // current-reciter provider having caught up with the stored setting.
        pendingReciter_ = reciter;
        const Riwaya narration = riwayaOfEdition(ref_->read(editionProvider));
        if (reciter.riwaya == toName(narration)) {
            foreignReciter_.reset();
            const auto stored = ref_->read(settingsProvider).setReciter(reciter.id, narration);
            co_await on(this, stored);
        } else {
            foreignReciter_ = reciter;
        }
    }
    const auto loaded = playSurah(surah, std::move(request));
    co_await on(this, loaded);
}

// Works in three stages: it marks a load as running, reads the rows into locals, and replaces the
// shared data only if it is still the newest load. After that it opens a source. A load overtaken
// while reading therefore leaves the newer one's timings alone.
Async<void> RecitationController::playSurah(qint64 surah, PlayRequest request) {
    // Raised before the first wait, so older loads, clip openings and word fetches see themselves
    // as outdated from here on.
    const qint64 g = ++generation_;
    loadingSource_ = true;
    ++pauseToken_;
    inGap_ = false;
    resumePosition_.reset();
    dismissListeningSajdah();
    lastSajdah_.reset();

    // Taken at once, so a newer request's reciter is never taken by this one.
    std::optional<ReciterRow> reciter = std::exchange(pendingReciter_, std::nullopt);
    if (!reciter) {
        const Async<std::optional<ReciterRow>> current = currentReciterAsync();
        reciter = co_await on(this, current);
    }
    if (!reciter) {
        // Only the newest load may lower the flag; an older one would otherwise end the loading
        // phase of its successor.
        if (g == generation_) loadingSource_ = false;
        co_return;
    }
    (void)ref_->read(audioHostsProvider).warm(*reciter);

    const MushafRepository& repository = ref_->read(mushafRepositoryProvider);
    QList<AyahTimingRow> timings;
    QList<WordTimingRow> words;
    QList<AyahSpeechRow> spans;
    SurahRow row;
    row.id = surah;
    try {
        const auto timingRows = repository.ayahTimings(reciter->id, surah);
        timings = co_await on(this, timingRows);
        // Word timings are of use only beside verse timings, so an untimed surah skips this read.
        if (!timings.isEmpty()) {
            const QFuture<QList<WordTimingRow>> wordRows = repository.wordTimings(reciter->id, surah);
            words = co_await on(this, wordRows);
        }
        const auto speechRows = repository.ayahSpeech(reciter->id, surah);
        spans = co_await on(this, speechRows);
        const auto surahRows = ref_->read(surahsProvider);
        const QList<SurahRow> surahs = co_await on(this, surahRows);
        const auto found =
            std::find_if(surahs.begin(), surahs.end(), [surah](const SurahRow& r) { return r.id == surah; });
        if (found != surahs.end()) row = *found;
    } catch (...) {
        // Left set, the newest request's positions and the end of what still plays would be
        // ignored until the next request.
        if (g == generation_) loadingSource_ = false;
        logRecitationFailure("timings not read", std::current_exception());
        throw;
    }
    // Stays null for an untimed surah: with no verse ends known, there is no place to insert a
    // translation.
    std::shared_ptr<const VerseAudioIndex> index;
    if (!timings.isEmpty()) {
        const Async<std::shared_ptr<const VerseAudioIndex>> translation = translationIndex();
        index = co_await on(this, translation);
    }
    if (settings().sajdahTimer) {
        try {
            // The result is dropped; the wait only has the positions loaded before playback
            // starts.
            const auto prostrations = ref_->read(sajdahPositionsProvider);
            (void)co_await on(this, prostrations);
        } catch (...) {
            // Without the prostration verses no card is shown; playback goes on.
        }
    }
    if (g != generation_) co_return;

    // The sort is stable and the lookups take the first match, so of two rows for one verse the
    // one read first counts.
    std::stable_sort(timings.begin(), timings.end(),
                     [](const AyahTimingRow& a, const AyahTimingRow& b) { return a.ayah < b.ayah; });
    std::stable_sort(words.begin(), words.end(),
                     [](const WordTimingRow& a, const WordTimingRow& b) { return a.startMs < b.startMs; });
    ayahTimings_ = timings;
    wordTimings_ = words;
    speech_.clear();
    for (const AyahSpeechRow& span : spans) {
        // The first span of a verse wins: with 5000 to 7000 and then 7200 to 9000 for verse 3,
        // only the first is kept.
        if (!speech_.contains(span.ayah)) speech_.insert(span.ayah, Speech{span.startMs, span.endMs});
    }
    // Missing word timings are fetched in the background, so the audio does not wait for them;
    // verses can be followed in the meantime.
    if (!timings.isEmpty() && words.isEmpty()) {
        if (auto pending = repository.fetchWordTimings(reciter->id, surah)) {
            whenFinished(*pending, this, [this, g](QFuture<QList<WordTimingRow>> done) {
                try {
                    QList<WordTimingRow> rows = async_detail::outcome(done);
                    // Any later load or clip raises the counter, and these rows would then belong
                    // to a surah that is no longer loaded.
                    if (generation_ != g || rows.isEmpty()) return;
                    std::stable_sort(rows.begin(), rows.end(), [](const WordTimingRow& a, const WordTimingRow& b) {
                        return a.startMs < b.startMs;
                    });
                    wordTimings_ = rows;
                } catch (...) {
                    logRecitationFailure("word timings not fetched", std::current_exception());
                }
            });
        }
    }
    // Marks left by the previous surah or clip; an old clip end or finished verse would be
    // measured against the new audio.
    gapSkipMs_.reset();
    doneAyah_.reset();
    clipEndMs_.reset();
    clipResumeAyah_.reset();
    translationClips_ = clipItemsByVerse(buildVerseQueue(index, surah, row.ayahCount));

    const bool timed = !timings.isEmpty();
    // Verses, and so passages, exist only with timings; an untimed surah plays from its beginning.
    const std::optional<qint64> first = timed ? std::optional<qint64>(request.from.value_or(1)) : std::nullopt;
    // The passage starts at rangeFrom, else at from, else at verse 1. With from 6, rangeFrom 5 and
    // to 8, playback begins at verse 6 but the passage is 5 to 8; with only to set to 8 it is 1 to
    // 8.
    const std::optional<qint64> rangeFrom =
        timed && request.to ? std::optional<qint64>(request.rangeFrom.value_or(request.from.value_or(1)))
                            : std::nullopt;
    const std::optional<qint64> rangeTo = timed ? request.to : std::nullopt;
    const qint64 reciterId = reciter->id;
    const bool foreign = foreignReciter_.has_value();
    // Published before a source is open, so watchers see the new surah as loading. Verse, word,
    // range, error and clip are given as functions, which can also return none and so clear the
    // old value.
    publish({.reciterId = [reciterId] { return std::optional<qint64>(reciterId); },
             .foreign = foreign,
             .active = true,
             .loading = true,
             .surah = surah,
             .ayah = [first] { return first; },
             .word = [] { return std::optional<qint64>(); },
             .timed = timed,
             .rangeFrom = [rangeFrom] { return rangeFrom; },
             .rangeTo = [rangeTo] { return rangeTo; },
             .repeat = request.repeat,
             .repeatDone = 0,
             .verseRepeat = request.verseRepeat,
             .verseRepeatDone = 0,
             .silence = request.silence ? std::optional<Duration>(*request.silence) : std::nullopt,
             .error = [] { return std::optional<QString>(); },
             .clip = [] { return std::optional<RecitationClip>(); }});

    AudioFiles& files = ref_->read(audioFilesProvider);
    // A surah on disk is the only source tried; the web sources are listed only when there is no
    // file.
    const bool local = files.exists(reciterId, surah);
    const QList<QUrl> sources = local ? QList<QUrl>{QUrl::fromLocalFile(files.fileFor(reciterId, surah))}
                                      : ref_->read(audioHostsProvider).urlsFor(*reciter, surah);

    // The requested word comes first. If it is not given or has no timing, the start falls back to
    // the verse, close to its speech when asked.
    std::optional<Duration> startAt = wordStart(first, request.word);
    if (!startAt) startAt = request.nearSpeech ? ayahStartNearSpeech(first) : ayahStart(first);

    std::exception_ptr lastFailure;
    const MediaItem item = recitationMediaItem(*reciter, row);
    // Tried in order: a source that fails gives way to the next, and the first that opens ends the
    // load.
    for (const QUrl& source : sources) {
        try {
            const auto opened = ensureAudio().setUrl(source, item, *startAt);
            co_await on(this, opened);
        } catch (...) {
            // A failure of an outdated load is dropped, so it cannot show an error over the newer
            // request.
            if (g != generation_) co_return;
            lastFailure = std::current_exception();
            continue;
        }
        if (g != generation_) co_return;
        RecitationAudio& audio = ensureAudio();
        audio.setSpeed(settings().playbackSpeed);
        // Lowered before play, since reports that arrive while this flag is set are ignored.
        loadingSource_ = false;
        const qint64 startMs = duration_cast<milliseconds>(*startAt).count();
        // Remembers where the source was opened, such as 12500; a start at 0 leaves no target.
        seekTargetMs_ = startMs == 0 ? std::nullopt : std::optional<qint64>(startMs);
        publish({.loading = false});
        // onClipEnd passes false to leave a surah open and silent.
        if (request.start) audio.play();
        if (!local) keepStreamedSurah(*reciter, surah);
        co_return;
    }
    // A reciter without a web source whose surah is not on disk has nothing to open: that is
    // said as plainly as a failed open, instead of ending with nothing playing and no word.
    loadingSource_ = false;
    // Reports the failure of the last source tried; it is empty only if the list held no source.
    const QString error = lastFailure ? recitationFailureText(lastFailure) : QStringLiteral("No source");
    if (lastFailure) logRecitationFailure("no source opened", lastFailure);
    publish({.loading = false, .error = [error] { return std::optional<QString>(error); }});
}

// Runs beside the playback, and the caller does not wait for it.
void RecitationController::keepStreamedSurah(const ReciterRow& reciter, qint64 surah) {
    AudioFiles& files = ref_->read(audioFilesProvider);
    const QList<QUrl> urls = ref_->read(audioHostsProvider).urlsFor(reciter, surah);
    whenFinished(files.download(reciter, surah, ref_->read(audioHttpClientProvider), urls), this,
                 [](QFuture<void> done) {
                     try {
                         // The future has already finished; the call serves to rethrow a stored
                         // failure into the catch below.
                         done.waitForFinished();
                     } catch (...) {
                         // Played from the network again next time.
                     }
                 });
}

QFuture<std::optional<ReciterRow>> RecitationController::currentReciter() {
    if (!ref_) return readyFuture(std::optional<ReciterRow>());
    return currentReciterAsync();
}

// A foreign reciter wins over the provider, which follows the stored choice.
Async<std::optional<ReciterRow>> RecitationController::currentReciterAsync() {
    if (foreignReciter_) co_return foreignReciter_;
    const auto current = QFuture<std::optional<ReciterRow>>(ref_->read(currentReciterProvider));
    co_return co_await on(this, current);
}

// Answers at once, without waiting. It tries the foreign reciter, then the provider's result if it
// is there, then the id in the settings; a controller without providers gives 1.
qint64 RecitationController::currentReciterId() {
    if (foreignReciter_) return foreignReciter_->id;
    if (!ref_) return 1;
    const QFuture<std::optional<ReciterRow>> current = ref_->read(currentReciterProvider);
    // The checks come first because result() would block the UI thread on an unfinished future,
    // and a cancelled one may hold no result. The last test rules out a finished but empty answer.
    if (current.isFinished() && !current.isCanceled() && current.resultCount() > 0 && current.result())
        return current.result()->id;
    return settings().reciterId;
}

// ----- timing lookups

RecitationController::Duration RecitationController::ayahStart(std::optional<qint64> verse) const {
    // Verse 1 gives 0 even if its row starts later, so anything recorded before it is heard. A
    // verse without a row also gives 0.
    if (!verse || *verse <= 1 || ayahTimings_.isEmpty()) return Duration(0);
    for (const AyahTimingRow& row : ayahTimings_) {
        if (row.ayah == *verse) return milliseconds(row.startMs);
    }
    return Duration(0);
}

// Skips part of a long silence before a verse, leaving half the verse pause ahead of the speech.
// With a row start of 10000, speech at 12000 and a pause of 1000, it gives 11500. With speech at
// 10300 the result would be 9800, before the verse, so 10000 stays. A start of 0 is left alone.
RecitationController::Duration RecitationController::ayahStartNearSpeech(std::optional<qint64> verse) const {
    const Duration d = ayahStart(verse);
    const qint64 pause = settings().versePause;
    if (verse && pause > 0 && d != Duration(0) && speech_.contains(*verse)) {
        const qint64 t = speech_.value(*verse).startMs - pause / 2;
        if (d < milliseconds(t)) return milliseconds(t);
    }
    return d;
}

// None means that the verse has no row, which onClipEnd takes as the end of the surah.
std::optional<qint64> RecitationController::ayahEnd(std::optional<qint64> verse) const {
    if (!verse) return std::nullopt;
    for (const AyahTimingRow& row : ayahTimings_) {
        if (row.ayah == *verse) return row.endMs;
    }
    return std::nullopt;
}

// Needs an exact match of verse and word; none lets playSurah fall back to the verse's start.
std::optional<RecitationController::Duration> RecitationController::wordStart(std::optional<qint64> verse,
                                                                              std::optional<qint64> word) const {
    if (!verse || !word) return std::nullopt;
    for (const WordTimingRow& row : wordTimings_) {
        if (row.ayah == *verse && row.word == *word) return milliseconds(row.startMs);
    }
    return std::nullopt;
}

// A repeat of 0 is never done, so such a passage goes on without end. With 3, it is done once
// repeatDone reaches 3.
bool RecitationController::passageRepeatsDone() const {
    return state_->rangeTo && state_->repeat != 0 && state_->repeatDone >= state_->repeat;
}

// True while the current verse of a passage still has repetitions to come. An empty doneAyah_
// differs from any verse, so before the first verse is marked done this holds whenever verseRepeat
// is not 1.
bool RecitationController::verseRepeatPending() const {
    return state_->rangeTo && state_->verseRepeat != 1 && state_->ayah && state_->ayah != doneAyah_;
}

// Where a repetition starts again. In the passage 5 to 8 at verse 7, that is 7 while the verse's
// own repetitions are pending, else 5.
std::optional<qint64> RecitationController::restartAyah() const {
    if (!state_->rangeTo) return state_->ayah;
    return verseRepeatPending() ? state_->ayah : state_->rangeFrom;
}

// The verse whose end needs handling. Outside a passage it is the current verse, or none if it
// plays once or is already done. In the passage 5 to 8 at verse 6, it is 6 while that verse
// repeats, else 8.
std::optional<qint64> RecitationController::stopAyah() const {
    if (!state_->rangeTo) {
        if (state_->repeat == 1 || !state_->ayah || state_->ayah == doneAyah_) return std::nullopt;
        return state_->ayah;
    }
    return verseRepeatPending() ? state_->ayah : state_->rangeTo;
}

// ----- the player's reciter

QFuture<std::optional<ReciterRow>> playingReciterOf(Ref& ref) {
    const std::optional<qint64> id = ref.watch(playingReciterIdProvider).state();
    const QFuture<QList<ReciterRow>> all = ref.watch(allRecitersProvider);
    const QFuture<std::optional<ReciterRow>> current = ref.watch(currentReciterProvider);
    return whenReady(all, providerScope(ref), [id, current, scope = providerScope(ref)](const QList<ReciterRow>& rows) {
        if (id) {
            for (const ReciterRow& row : rows) {
                if (row.id == *id) return readyFuture(std::optional<ReciterRow>(row));
            }
        }
        // Waited for only here, so a row found by its id does not depend on the current reciter
        // being resolved.
        return whenReady(current, scope, [](const std::optional<ReciterRow>& reciter) { return reciter; });
    });
}

PlayingReciterId::PlayingReciterId(Ref& ref) {
    ProviderContainer& container = ref.container();
    // The first value is read directly; the subscription below then keeps it in step with the
    // player.
    id_ = container.read(recitationProvider).state()->reciterId;
    subscription_ = container.listenSelected(
        recitationProvider, [](RecitationController& player) { return player.state()->reciterId; }, this,
        std::function<void(const std::optional<qint64>&)>([this](const std::optional<qint64>& id) {
            id_ = id;
            Q_EMIT changed();
        }));
}

}  // namespace norvex
