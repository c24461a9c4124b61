// Clips: a verse's commentary audio played on its own, and translation audio inserted after
// each verse of a recitation that plays once through.

#include "features/audio/domain/verse_audio_index.h"
#include "features/audio/services/media_items.h"
#include "features/audio/services/recitation_controller.h"
#include "features/audio/services/recitation_failure.h"
#include "features/audio/services/recitation_keep_alive.h"
#include "features/audio/services/translation_audio_choice.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/riwaya_data.h"
#include "features/mushaf/domain/source_credits.h"
#include "features/mushaf/packs/pack_providers.h"

#include <QPointer>

#include <algorithm>

namespace norvex {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

// The coroutine behind this takes its arguments by value, so the caller's references may end while
// the clip is still opening.
QFuture<void> RecitationController::playClip(const RecitationClip& clip, const VerseAudioClip& span,
                                             std::optional<qint64> resume) {
    if (!ref_) return readyFuture();
    return playClipAsync(clip, span, resume);
}

// Opens the clip's source at the span's start and plays it. Raising the load counter first makes
// older loads end silently, and the comparisons after the wait do the same to this one. On failure
// the resume verse decides: without one the error is published, with one the recitation continues
// through onClipEnd.
Async<void> RecitationController::playClipAsync(RecitationClip clip, VerseAudioClip span,
                                                std::optional<qint64> resume) {
    const qint64 g = ++generation_;
    loadingSource_ = true;
    ++pauseToken_;
    inGap_ = false;
    resumePosition_.reset();
    seekTargetMs_.reset();
    clipStart_ = span.start;
    // Kept in whole milliseconds, with the rest cut off: 12.3457 s becomes 12345. A span without
    // an end leaves this empty.
    clipEndMs_ = span.end ? std::optional<qint64>(duration_cast<milliseconds>(*span.end).count()) : std::nullopt;
    clipResumeAyah_ = resume;
    publish({.loading = true,
             .error = [] { return std::optional<QString>(); },
             .clip = [clip] { return std::optional<RecitationClip>(clip); }});
    // C++ allows no co_await inside a catch handler, so the handler only sets this flag and the
    // wait follows after it.
    bool skipped = false;
    try {
        const auto surahRows = ref_->read(surahsProvider);
        const QList<SurahRow> surahs = co_await on(this, surahRows);
        // If the surah list has no row for this surah, the media item is still built from a row
        // that carries its number.
        SurahRow row;
        row.id = clip.surah;
        const auto found =
            std::find_if(surahs.begin(), surahs.end(), [&clip](const SurahRow& r) { return r.id == clip.surah; });
        if (found != surahs.end()) row = *found;
        const MediaItem item = clipMediaItem(clip, row, sourceCreditLine(clip.source, u"ar"));
        const auto opened = ensureAudio().setUrl(QUrl(span.url), item, span.start);
        co_await on(this, opened);
        // A newer request has taken over; the loading flag and the published state now belong to
        // it and must not be touched.
        if (g != generation_) co_return;
    } catch (...) {
        if (g != generation_) co_return;
        const std::exception_ptr failure = std::current_exception();
        // Lowered before the skip below, because onClipEnd returns at once while a source is
        // loading.
        loadingSource_ = false;
        publish({.loading = false});
        if (!resume) {
            const QString error = recitationFailureText(failure);
            logRecitationFailure("clip not opened", failure);
            publish({.error = [error] { return std::optional<QString>(error); }});
            co_return;
        }
        // An inserted clip that cannot be opened is skipped: the recitation goes on.
        skipped = true;
    }
    // The clip published above is still in the state, so onClipEnd treats the skipped clip like
    // one that was heard to its end.
    if (skipped) {
        const auto clipEnded = onClipEnd();
        co_await on(this, clipEnded);
        co_return;
    }
    loadingSource_ = false;
    publish({.loading = false});
    ensureAudio().play();
}

// Ends a clip in one of two ways: an inserted clip hands over to the recitation, at the next verse
// or the next surah, while a standalone one is paused and rewound. Without a clip, during a load
// or while an end is already being handled it does nothing.
Async<void> RecitationController::onClipEnd() {
    const std::optional<RecitationClip> c = state_->clip;
    if (!c || loadingSource_ || endingClip_) co_return;
    endingClip_ = true;
    try {
        if (!c->standalone) {
            // The verse given when the clip started, else the one after the clip's own: a clip for
            // verse 5 goes on at 6.
            const qint64 a = clipResumeAyah_.value_or(c->ayah + 1);
            clipResumeAyah_.reset();
            clipEndMs_.reset();
            // No timing row for the verse means the surah is over. With seven timed verses, a clip
            // after verse 7 asks for 8 and finds none.
            if (!ayahEnd(a)) {
                // 114 is the last surah, so nothing follows it. In both cases the surah is opened
                // again without playing, and the sleep timer is then cleared.
                if ((state_->sleep && std::holds_alternative<SleepAtSurahEnd>(*state_->sleep)) || c->surah >= 114) {
                    const auto reloaded = play(c->surah, {.start = false});
                    co_await on(this, reloaded);
                    publish({.sleep = [] { return std::optional<SleepTimer>(); }});
                } else {
                    const auto advanced = advanceTo(c->surah + 1);
                    co_await on(this, advanced);
                }
            } else {
                QPointer<RecitationController> self(this);
                // These values are copied now, because the function below may run after the state
                // has changed or the controller is gone.
                const qint64 surah = c->surah;
                const qint64 repeat = state_->repeat;
                const auto silence = duration_cast<milliseconds>(state_->silence);
                const std::function<QFuture<void>()> back = [self, surah, a, repeat, silence]() -> QFuture<void> {
                    if (!self) return readyFuture();
                    return self->play(surah, {.from = a, .repeat = repeat, .silence = silence, .nearSpeech = true});
                };
                const auto held = ref_->read(keepAliveProvider).run<void>(back);
                co_await on(this, held);
            }
        } else {
            // The clip stays in the state and the source stays open, so it can be played again
            // from its start.
            RecitationAudio& audio = ensureAudio();
            const auto paused = audio.pause();
            co_await on(this, paused);
            const auto sought = audio.seek(clipStart_);
            co_await on(this, sought);
        }
    } catch (...) {
        // Left set, this flag would make the end of later clips go unhandled.
        endingClip_ = false;
        throw;
    }
    endingClip_ = false;
}

// Without an index, or when the index has no clip for the verse, the current playback is left as
// it is. Otherwise the loaded surah's timings and inserted clips are dropped, so verse lookups
// find nothing while the clip plays.
QFuture<void> RecitationController::playVerse(std::shared_ptr<const VerseAudioIndex> index, qint64 surah, qint64 ayah) {
    if (!ref_ || !index) return readyFuture();
    const std::optional<VerseAudioClip> span = index->clipFor(surah, ayah, true);
    if (!span) return readyFuture();
    ayahTimings_.clear();
    wordTimings_.clear();
    speech_.clear();
    translationClips_.clear();
    gapSkipMs_.reset();
    doneAyah_.reset();
    // Built anew instead of copied, so a passage or word from the earlier recitation does not
    // carry over; repeat, silence and sleep are taken along by hand.
    auto next = std::make_shared<RecitationState>();
    next->active = true;
    next->surah = surah;
    next->ayah = ayah;
    next->repeat = state_->repeat;
    next->verseRepeat = 1;
    next->silence = state_->silence;
    next->sleep = state_->sleep;
    setState(next);
    const RecitationClip clip{.kind = index->kind,
                              .surah = surah,
                              .ayah = ayah,
                              .titleAr = index->titleAr,
                              .titleEn = index->titleEn,
                              .source = index->source,
                              .wholeSurah = span->wholeSurah,
                              .standalone = true};
    return playClipAsync(clip, *span, std::nullopt);
}

// Returns true when a clip takes over, with the resume verse kept for onClipEnd. Repeated
// recitations and passages get no inserted clips.
bool RecitationController::playTranslationClip(qint64 verse, qint64 resume) {
    if (state_->repeat != 1 || state_->rangeTo) return false;
    const auto found = translationClips_.constFind(verse);
    if (found == translationClips_.constEnd()) return false;
    const ClipItem& item = found.value();
    const RecitationClip clip{.kind = item.index ? item.index->kind : QString(),
                              .surah = item.surah,
                              .ayah = item.ayah,
                              .titleAr = item.index ? item.index->titleAr : QString(),
                              .titleEn = item.index ? item.index->titleEn : QString(),
                              .source = item.index ? item.index->source : QString(),
                              .wholeSurah = item.clip.wholeSurah,
                              .standalone = false};
    // The opening is not waited for; true means that it was started, not that it succeeded.
    detach(playClipAsync(clip, item.clip, resume), "translation clip");
    return true;
}

// Gives null when the choice is off, the edition is not Hafs or the index cannot be read. A read
// failure is only logged, so playSurah still loads the recitation.
Async<std::shared_ptr<const VerseAudioIndex>> RecitationController::translationIndex() {
    if (!ref_->read(translationAudioChoiceProvider).state() || isNonHafsEdition(ref_->read(editionProvider))) {
        co_return nullptr;
    }
    try {
        const auto indexRead = ref_->read(translationAudioIndexProvider);
        const std::optional<VerseAudioIndex> index = co_await on(this, indexRead);
        if (index) co_return std::make_shared<const VerseAudioIndex>(*index);
    } catch (...) {
        logRecitationFailure("translation audio index not read", std::current_exception());
    }
    co_return nullptr;
}

QFuture<void> RecitationController::setTranslationAfterVerses(bool on) {
    if (!ref_) return readyFuture();
    return setTranslationAfterVersesAsync(on);
}

Async<void> RecitationController::setTranslationAfterVersesAsync(bool enabled) {
    // Stored before the checks, so the choice also holds for a surah loaded later; the rest only
    // updates the one already loaded.
    ref_->read(translationAudioChoiceProvider).set(enabled);
    if (!state_->active || ayahTimings_.isEmpty()) co_return;
    const qint64 s = state_->surah;
    const auto translation = translationIndex();
    const std::shared_ptr<const VerseAudioIndex> index = co_await on(this, translation);
    const auto surahRows = ref_->read(surahsProvider);
    const QList<SurahRow> surahs = co_await on(this, surahRows);
    qint64 count = 0;
    for (const SurahRow& row : surahs) {
        if (row.id == s) count = row.ayahCount;
    }
    // Another surah may have been loaded during the waits, with clips of its own that must not be
    // replaced.
    if (state_->surah == s && !ayahTimings_.isEmpty())
        translationClips_ = clipItemsByVerse(buildVerseQueue(index, s, count));
}

}  // namespace norvex
