/*
 * Drives one recitation session from finding the model to the final report. Audio goes from the
 * capture to the recogniser, whose transcripts come back as stabilised words to accept; the joiner
 * and the engine judge them, and the engine's events become signals, vibration and verse banners.
 * busy_ keeps a start and the closing of a verse from overlapping, and stale keeps a late one from
 * changing a session that is closing. Closing while listening stops the capture, drains the
 * recogniser, feeds the last words and only then releases, since words still arrive after the
 * microphone has stopped.
 */
#include "features/tasmee/services/tasmee_session_controller.h"

#include "core/async/future_utils.h"
#include "core/async/when_finished.h"
#include "core/errors/exception_text.h"
#include "features/tasmee/audio/tasmee_errors.h"
#include "features/tasmee/domain/tasmee_normalizer.h"
#include "features/tasmee/recognizer/sherpa_offline_recognizer.h"
#include "features/tasmee/recognizer/transcript_stabilizer.h"
#include "features/tasmee/services/tasmee_backend.h"

#include <QPointer>
#include <QPromise>

#include <algorithm>

namespace norvex {

namespace {

// Only strictness and error behaviour vary from session to session; the limits are the same for
// all.
TasmeeEngineOptions sessionEngineOptions(const TasmeeSessionOptions& options) {
    TasmeeEngineOptions engine;
    engine.strictness = options.strictness;
    engine.errorBehavior = options.onError;
    engine.longSkip = 5;
    engine.maxSkip = 40;
    engine.longSkipConfirmations = 3;
    engine.repeatLookback = 20;
    engine.maxPending = 6;
    engine.flag1 = true;
    engine.flag2 = true;
    return engine;
}

// Keeps the order of first appearance, which versePosition_ walks through: words of verses 7, 7,
// 8, 7 give 7, 8.
QList<qint64> distinctVerseIds(const QList<ExpectedWord>& words) {
    QList<qint64> ids;
    for (const ExpectedWord& word : words)
        if (!ids.contains(word.verseId)) ids.append(word.verseId);
    return ids;
}

std::shared_ptr<QPromise<void>> startedPromise() {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    return promise;
}

void settle(const std::shared_ptr<QPromise<void>>& done) {
    done->finish();
}

// Disposes the capture first (which ends a run of speech), then the recogniser, then drops the
// word stream; lives on its own so that it ends also when the controller is deleted at once.
class SessionRelease final : public QObject {
public:
    SessionRelease(std::unique_ptr<TasmeeCapture> capture, std::unique_ptr<RecitationRecognizer> recognizer,
                   std::unique_ptr<StabilisedWords> words)
        : capture_(std::move(capture)), recognizer_(std::move(recognizer)), words_(std::move(words)) {
        done_.start();
    }

    // To be called once, on an object made with new, since end deletes it. The capture or the
    // recogniser may be null, and its step is then skipped.
    QFuture<void> run() {
        QFuture<void> future = done_.future();
        if (!capture_) {
            disposeRecognizer();
        } else {
            // The outcome of the disposal is ignored: a capture that fails to close must not keep
            // the recogniser from being disposed.
            whenFinished(capture_->dispose(), this, [this](const QFuture<void>&) { disposeRecognizer(); });
        }
        return future;
    }

private:
    void disposeRecognizer() {
        if (!recognizer_) return end();
        whenFinished(recognizer_->dispose(), this, [this](const QFuture<void>&) { end(); });
    }
    void end() {
        // The word stream was built on a reference to the recogniser, so it goes first.
        words_.reset();
        recognizer_.reset();
        capture_.reset();
        done_.finish();
        deleteLater();
    }

    std::unique_ptr<TasmeeCapture> capture_;
    std::unique_ptr<RecitationRecognizer> recognizer_;
    std::unique_ptr<StabilisedWords> words_;
    QPromise<void> done_;
};

}  // namespace

void TasmeeSpectrum::set(const Bands& levels) {
    // Equal levels are dropped, so unchanged bands do not signal on every frame.
    if (disposed_ || levels == levels_) return;
    levels_ = levels;
    Q_EMIT changed();
}

TasmeeSessionServices TasmeeSessionServices::of(const TasmeeBackend& backend, std::shared_ptr<const Haptics> haptics) {
    TasmeeSessionServices services;
    // The callbacks hold copies of the backend, so they stay valid after the caller's own is gone;
    // the copies share one background download.
    services.installedModel = [backend] { return backend.installedModel(); };
    services.createCapture = [backend] { return backend.createCapture(); };
    services.createRecognizer = [](const InstalledModel& model) -> std::unique_ptr<RecitationRecognizer> {
        return SherpaOfflineRecognizer::forModel(model);
    };
    services.haptics = std::move(haptics);
    return services;
}

// The joiner asks the engine, through `this`, how well a joined word fits the words expected at
// that moment. released_ starts as a finished future, so waiting on it before anything was
// released ends at once.
TasmeeSessionController::TasmeeSessionController(TasmeeSessionServices services, TasmeeSessionRequest request,
                                                 TasmeeSessionOptions options, QObject* parent)
    : QObject(parent),
      services_(std::move(services)),
      request_(std::move(request)),
      options_(options),
      engine_(request_.words, sessionEngineOptions(options_)),
      joiner_([this](const QString& normalized) { return engine_.expectedSimilarity(normalized); },
              thresholdOf(options_.strictness)),
      verseIds_(distinctVerseIds(request_.words)),
      analyser_([clock = services_.clock] {
          return qint64(std::chrono::duration_cast<std::chrono::milliseconds>(clock->monotonic()).count());
      }),
      released_(readyFuture()) {
    if (!services_.clock) services_.clock = &SystemClock::instance();
}

TasmeeSessionController::~TasmeeSessionController() {
    dispose();
}

void TasmeeSessionController::notify() {
    if (!disposed_) Q_EMIT changed();
}

// A start or a closing verse that was still waiting when the session began to close, or was
// disposed, changes nothing more.
bool TasmeeSessionController::stale() const {
    return disposed_ || phase_ == TasmeePhase::finishing || phase_ == TasmeePhase::finished;
}

// A lookup that fails sets the error text and counts as no model; the returned future still
// finishes normally.
QFuture<void> TasmeeSessionController::loadModel() {
    auto done = startedPromise();
    QFuture<void> future = done->future();
    whenFinished(services_.installedModel(), this, [this, done](QFuture<std::optional<InstalledModel>> f) {
        try {
            model_ = f.result();
        } catch (...) {
            errorText_ = exceptionText(std::current_exception());
            model_.reset();
        }
        // Only a session that has not begun takes its phase from the lookup. In the other phases
        // model_ changes and the phase stays.
        if (phase_ == TasmeePhase::loading || phase_ == TasmeePhase::needsModel || phase_ == TasmeePhase::ready)
            phase_ = model_ ? TasmeePhase::ready : TasmeePhase::needsModel;
        notify();
        settle(done);
    });
    return future;
}

void TasmeeSessionController::modelInstalled(const InstalledModel& model) {
    model_ = model;
    if (phase_ == TasmeePhase::needsModel) {
        phase_ = TasmeePhase::ready;
        notify();
    }
}

// --- Starting ---

QFuture<void> TasmeeSessionController::start() {
    // Also resumes a paused session and tries again after a denied microphone. From here busy_
    // stays true through openRecognizer and startCapture, until the capture runs, startFailed or
    // endWaitingStart; each of these clears it and settles `done`, and a new way out has to do
    // both as well.
    if (disposed_ || busy_ || !model_ || phase_ == TasmeePhase::listening || phase_ == TasmeePhase::finishing ||
        phase_ == TasmeePhase::finished)
        return readyFuture();
    busy_ = true;
    errorText_.reset();
    auto done = startedPromise();
    QFuture<void> future = done->future();
    openRecognizer([this, done](std::exception_ptr error) {
        if (error) return startFailed(error, done);
        if (stale()) return endWaitingStart(done);
        startCapture(done);
    });
    return future;
}

void TasmeeSessionController::openRecognizer(std::function<void(std::exception_ptr)> then) {
    // Resuming keeps the recogniser opened by the first start; `then` runs at once in that case.
    if (recognizer_ && recognizerReady_) return then(nullptr);
    try {
        recognizer_ = services_.createRecognizer(*model_);
    } catch (...) {
        return then(std::current_exception());
    }
    RecitationRecognizer* recognizer = recognizer_.get();
    // Transcripts and failures both count as activity. drain watches this counter to tell when the
    // recogniser has gone quiet.
    connect(recognizer, &RecitationRecognizer::transcript, this, [this] { ++eventCount_; });
    connect(recognizer, &RecitationRecognizer::failed, this, [this] { ++eventCount_; });
    words_ = std::make_unique<StabilisedWords>(*recognizer);
    connect(words_.get(), &StabilisedWords::words, this, &TasmeeSessionController::accept);
    connect(words_.get(), &StabilisedWords::error, this, [this](const QString& message) {
        errorText_ = message;
        notify();
    });
    whenFinished(recognizer->start(), this, [this, recognizer, then = std::move(then)](QFuture<void> f) {
        std::exception_ptr error;
        try {
            // The future has already finished; waiting on it serves only to rethrow its exception.
            // The other waits in this class do the same.
            f.waitForFinished();
        } catch (...) {
            error = std::current_exception();
        }
        // release may have moved the recogniser out while it was starting. The bare pointer is
        // then only compared, never followed, and the SessionRelease that owns the recogniser
        // disposes it.
        if (recognizer_.get() == recognizer) {
            if (!error) {
                recognizerReady_ = true;
            } else {
                // Not kept: the next start opens a new one.
                released_ = (new SessionRelease(nullptr, std::move(recognizer_), std::move(words_)))->run();
            }
        }
        then(error);
    });
}

void TasmeeSessionController::startCapture(std::shared_ptr<QPromise<void>> done) {
    try {
        // Made by the first start and used again after a pause.
        if (!capture_) capture_ = services_.createCapture();
    } catch (...) {
        return startFailed(std::current_exception(), done);
    }
    // The callbacks have no context object, and SessionRelease may still be disposing the capture
    // when the controller is gone, so each of them tests this guarded pointer first.
    QPointer<TasmeeSessionController> self(this);
    TasmeeCaptureCallbacks callbacks;
    callbacks.onError = [self](std::exception_ptr error) {
        if (!self || self->disposed_) return;
        self->errorText_ = exceptionText(error);
        self->notify();
    };
    callbacks.onFrame = [self](const PcmSamples& frame) {
        if (self) self->onFrame(frame);
    };
    callbacks.onSpeech = [self](const PcmSamples& samples) {
        // Audio goes on only while the controller owns a started recogniser; release ends that by
        // clearing recognizerReady_.
        if (self && self->recognizer_ && self->recognizerReady_) self->recognizer_->acceptAudio(samples);
    };
    callbacks.onSpeechEnd = [self] {
        if (self && self->recognizer_ && self->recognizerReady_) self->recognizer_->endOfSpeech();
    };
    whenFinished(capture_->start(std::move(callbacks)), this, [this, done](QFuture<void> f) {
        try {
            f.waitForFinished();
        } catch (...) {
            return startFailed(std::current_exception(), done);
        }
        if (stale()) return endWaitingStart(done);
        // Counted from here, so the time spent opening the recogniser and the microphone is not
        // listening time.
        stretchStart_ = services_.clock->monotonic();
        // Made once and kept through pauses. It makes the shown time advance every second, and
        // does nothing while no stretch is running.
        if (!ticker_) {
            ticker_ = services_.clock->createTimer();
            ticker_->start(1000, true, [this] {
                if (stretchStart_) notify();
            });
        }
        phase_ = TasmeePhase::listening;
        busy_ = false;
        notify();
        settle(done);
    });
}

void TasmeeSessionController::startFailed(std::exception_ptr error, const std::shared_ptr<QPromise<void>>& done) {
    busy_ = false;
    if (stale()) return endWaitingStart(done);
    // A denied microphone gets a phase of its own, from which start may be called again. Any other
    // error leaves the phase as it was, ready or paused, and only sets the text.
    try {
        std::rethrow_exception(error);
    } catch (const MicrophonePermissionDenied&) {
        phase_ = TasmeePhase::micDenied;
    } catch (...) {
        errorText_ = exceptionText(std::current_exception());
    }
    notify();
    settle(done);
}

// The session closed while this start waited: it leaves the state as it is and makes sure the
// microphone it may have opened is closed.
void TasmeeSessionController::endWaitingStart(const std::shared_ptr<QPromise<void>>& done) {
    busy_ = false;
    if (phase_ == TasmeePhase::finishing) {
        // finish releases everything once its drain is over; until then no audio may flow.
        if (capture_) (void)capture_->stop();
    } else {
        // Does nothing when the closing has already taken everything.
        release();
    }
    settle(done);
}

// --- Listening ---

void TasmeeSessionController::accept(const QStringList& words) {
    // Paused and finishing pass this test, because the words of the last speech arrive while the
    // recogniser drains.
    if (disposed_ || words.isEmpty() || phase_ == TasmeePhase::finished) return;
    applyEvents(engine_.feed(joiner_.add(words)));
    // The joiner judged the held-back last word against the words near the cursor before this
    // segment moved it: one that matches exactly now is a whole word, and the last word of the
    // range must not wait for speech that will never come.
    if (const std::optional<QString>& held = joiner_.pending();
        held && engine_.expectedSimilarity(normalizeForTasmee(*held)) >= 1.0)
        applyEvents(engine_.feed(joiner_.flush()));
    // The verse closes by itself once none of its words is hidden. Words that arrive during the
    // drain find the phase paused, so they cannot close it a second time.
    if (request_.mode == TasmeeMode::verseByVerse && phase_ == TasmeePhase::listening) {
        const qint64 verse = currentVerse();
        const bool allShown = std::all_of(request_.words.cbegin(), request_.words.cend(), [&](const ExpectedWord& w) {
            return w.verseId != verse || engine_.statusOf(w.index) != WordStatus::hidden;
        });
        if (allShown) (void)verseDone();
    }
    if (request_.mode == TasmeeMode::continuous && engine_.isDone() && phase_ == TasmeePhase::listening) (void)finish();
    notify();
}

void TasmeeSessionController::applyEvents(const QList<TasmeeEvent>& events) {
    for (const TasmeeEvent& event : events) {
        if (const auto* settled = std::get_if<WordSettled>(&event)) {
            Q_EMIT wordSettled(*settled);
            if (options_.vibration && services_.haptics &&
                (settled->status == WordStatus::wrong || settled->status == WordStatus::skipped))
                services_.haptics->mediumImpact();
        } else if (const auto* completed = std::get_if<VerseCompleted>(&event)) {
            // In verse-by-verse mode closeVerse shows the result itself.
            if (request_.mode == TasmeeMode::continuous) showVerseResult(completed->score.verseId);
        }
    }
}

void TasmeeSessionController::showVerseResult(qint64 verseId) {
    verseResult_ = report().forVerse(verseId);
    // Replacing the timer drops the earlier banner's timeout. With toastSeconds at 3, a verse
    // completed at 0 s and another at 2 s, the second result stays until 5 s instead of vanishing
    // at 3 s.
    resultTimer_ = services_.clock->createTimer();
    resultTimer_->start(qint64(options_.toastSeconds) * 1000, false, [this] {
        verseResult_.reset();
        notify();
    });
}

void TasmeeSessionController::onFrame(const PcmSamples& frame) {
    const std::optional<SpectrumAnalyzer::Bands> bands = analyser_.add(frame);
    if (bands && !disposed_) spectrum_.set(*bands);
}

void TasmeeSessionController::stopListening(Done then) {
    // The running stretch is added before the capture stops, so the time taken to stop is not
    // counted. With 40 s stored and 15 s running, 55 s are stored and no stretch is left, so
    // elapsed cannot count it twice.
    if (stretchStart_) {
        storedListening_ += services_.clock->monotonic() - *stretchStart_;
        stretchStart_.reset();
    }
    // The spectrum is cleared only after the stop has finished, since frames may arrive until
    // then. A failing stop is noted in the error text and `then` still runs; otherwise the futures
    // of pause, verseDone and finish would stay open.
    const auto after = [this, then = std::move(then)] {
        analyser_.reset();
        spectrum_.set(TasmeeSpectrum::Bands{});
        then();
    };
    if (!capture_) return after();
    whenFinished(capture_->stop(), this, [this, after](QFuture<void> f) {
        try {
            f.waitForFinished();
        } catch (...) {
            errorText_ = exceptionText(std::current_exception());
        }
        after();
    });
}

// Gives the recogniser time to deliver what it is still working on. It is not asked whether it is
// done; its silence over several rounds is taken as the answer.
void TasmeeSessionController::drain(Done then) {
    drainTimer_ = services_.clock->createTimer();
    drainTimer_->start(kDrainFirstWaitMs, false,
                       [this, then = std::move(then)] { drainRound(0, 0, eventCount_, std::move(then)); });
}

// `quiet` counts rounds in a row without an event. If the counter stood at 3 and the next rounds
// read 4, 4, 4, quiet becomes 0, 1, 2. The drain ends at kDrainQuietRounds, or after kDrainRounds
// even if events keep coming. Disposal ends it early, so what runs next has to check for that
// itself, as closeVerse and completeFinish do.
void TasmeeSessionController::drainRound(int round, int quiet, int lastCount, Done then) {
    if (disposed_ || round >= kDrainRounds || quiet >= kDrainQuietRounds) return then();
    drainTimer_ = services_.clock->createTimer();
    drainTimer_->start(kDrainRoundMs, false, [this, round, quiet, lastCount, then = std::move(then)] {
        const int count = eventCount_;
        drainRound(round + 1, count == lastCount ? quiet + 1 : 0, count, then);
    });
}

QFuture<void> TasmeeSessionController::pause() {
    // Verse-by-verse sessions pause only by closing a verse. There is no drain here: late words
    // are still accepted while paused.
    if (disposed_ || request_.mode != TasmeeMode::continuous || phase_ != TasmeePhase::listening) return readyFuture();
    phase_ = TasmeePhase::paused;
    notify();
    auto done = startedPromise();
    QFuture<void> future = done->future();
    stopListening([this, done] {
        notify();
        settle(done);
    });
    return future;
}

// --- Closing a verse and the session ---

QFuture<void> TasmeeSessionController::verseDone() {
    if (disposed_ || request_.mode != TasmeeMode::verseByVerse || phase_ != TasmeePhase::listening || busy_)
        return readyFuture();
    // Held until closeVerse, so that start cannot open the microphone again during the drain.
    // finish does not look at busy_, which is why closeVerse checks stale first.
    busy_ = true;
    phase_ = TasmeePhase::paused;
    notify();
    auto done = startedPromise();
    QFuture<void> future = done->future();
    stopListening([this, done] { drain([this, done] { closeVerse(done); }); });
    return future;
}

void TasmeeSessionController::closeVerse(const std::shared_ptr<QPromise<void>>& done) {
    busy_ = false;
    if (stale()) return settle(done);
    const qint64 verse = currentVerse();
    // The joiner's held-back word has to reach the engine before finishVerse closes the verse it
    // belongs to. versePosition_ moves only after the result is shown, so these steps all concern
    // the same verse.
    applyEvents(engine_.feed(joiner_.flush()));
    applyEvents(engine_.finishVerse(verse));
    showVerseResult(verse);
    ++versePosition_;
    // With verses left the session stays paused, and the next one begins when start is called
    // again.
    if (versePosition_ < verseIds_.size()) {
        notify();
        return settle(done);
    }
    // After the last of 3 verses the position is 3 and goes back to 2, so currentVerse stays on
    // the last verse while the session finishes. The lower bound covers an empty range.
    versePosition_ = std::max(0, int(verseIds_.size()) - 1);
    whenFinished(finish(), this, [done](const QFuture<void>&) { settle(done); });
}

QFuture<void> TasmeeSessionController::finish() {
    if (disposed_ || phase_ == TasmeePhase::finishing || phase_ == TasmeePhase::finished) return readyFuture();
    const bool wasListening = phase_ == TasmeePhase::listening;
    // Set before anything stops: it makes a waiting start stale, and keeps accept from closing a
    // verse or finishing again while it still takes the words of the drain.
    phase_ = TasmeePhase::finishing;
    notify();
    auto done = startedPromise();
    QFuture<void> future = done->future();
    stopListening([this, done, wasListening] {
        // Only a session that was still listening drains; from any other phase it completes as
        // soon as the capture has stopped.
        if (wasListening) return drain([this, done] { completeFinish(done); });
        completeFinish(done);
    });
    return future;
}

void TasmeeSessionController::completeFinish(const std::shared_ptr<QPromise<void>>& done) {
    // The events of these last words are dropped, so wordSettled is not emitted for them;
    // listeners find them in the report after changed.
    if (disposed_) return settle(done);
    // The last words are committed without a vibration or a banner: the session is over.
    (void)engine_.feed(joiner_.flush());
    (void)engine_.flush();
    // Neither timer may signal a change once the session is over.
    resultTimer_.reset();
    verseResult_.reset();
    ticker_.reset();
    phase_ = TasmeePhase::finished;
    notify();
    release();
    settle(done);
}

// Each call reveals one more word, since hintCandidate passes over those already hinted. The
// hinted words also go into the report.
void TasmeeSessionController::hint() {
    if (phase_ == TasmeePhase::finished) return;
    const std::optional<qint64> candidate = hintCandidate();
    if (!candidate) return;
    hinted_.insert(*candidate);
    notify();
}

void TasmeeSessionController::skipWaiting() {
    applyEvents(engine_.skipAwaited());
    notify();
}

// Moves all three parts out, so a second call finds nothing and returns, leaving released_ on the
// earlier release. The new object finishes the work without the controller.
void TasmeeSessionController::release() {
    if (!capture_ && !recognizer_ && !words_) return;
    recognizerReady_ = false;
    released_ = (new SessionRelease(std::move(capture_), std::move(recognizer_), std::move(words_)))->run();
}

void TasmeeSessionController::dispose() {
    if (disposed_) return;
    // Set before the release, so that callbacks arriving from here on change nothing and notify
    // stays silent. The destructor comes through here too, and a second call returns above.
    disposed_ = true;
    ticker_.reset();
    resultTimer_.reset();
    release();
    spectrum_.dispose();
}

// --- Values ---

double TasmeeSessionController::progress() const {
    // A word that is both shown and hinted counts once: of 10 words, 4 no longer hidden and 1
    // hinted but still hidden give 0.5. An empty range gives 0.0.
    const qsizetype n = request_.words.size();
    if (n == 0) return 0.0;
    qsizetype shown = 0;
    for (qsizetype i = 0; i < n; ++i)
        if (engine_.statusOf(i) != WordStatus::hidden || hinted_.contains(i)) ++shown;
    return double(shown) / double(n);
}

TasmeeReport TasmeeSessionController::report() const {
    return engine_.report(hinted_);
}

std::chrono::milliseconds TasmeeSessionController::elapsed() const {
    // Summed in microseconds and cut to milliseconds only at the end, so pauses do not each lose a
    // fraction.
    std::chrono::microseconds total = storedListening_;
    if (stretchStart_) total += services_.clock->monotonic() - *stretchStart_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(total);
}

bool TasmeeSessionController::awaitingCorrection() const {
    return phase_ == TasmeePhase::listening && engine_.awaited().has_value();
}

// The first word from the cursor on that has not been hinted. With the cursor at 12 and words 12
// and 13 hinted it is 14, or none in verse-by-verse mode if 14 belongs to another verse.
std::optional<qint64> TasmeeSessionController::hintCandidate() const {
    if (phase_ == TasmeePhase::finished) return std::nullopt;
    const qint64 n = request_.words.size();
    for (qint64 i = engine_.cursor(); i < n; ++i) {
        if (hinted_.contains(i)) continue;
        if (request_.mode == TasmeeMode::verseByVerse && request_.words.at(i).verseId != currentVerse())
            return std::nullopt;
        return i;
    }
    return std::nullopt;
}

qint64 TasmeeSessionController::currentVerse() const {
    if (request_.mode == TasmeeMode::verseByVerse) {
        if (verseIds_.isEmpty()) return 0;
        return verseIds_.at(std::clamp<qsizetype>(versePosition_, 0, verseIds_.size() - 1));
    }
    if (request_.words.isEmpty()) return 0;
    // A word awaiting correction goes before the cursor. The cursor may stand past the last word,
    // so it is clamped to the last one.
    const qint64 at = engine_.awaited().value_or(engine_.cursor());
    return request_.words.at(std::clamp<qint64>(at, 0, request_.words.size() - 1)).verseId;
}

// The first word of the current verse, not the word at the cursor.
std::optional<ExpectedWord> TasmeeSessionController::currentWord() const {
    const qint64 verse = currentVerse();
    for (const ExpectedWord& word : request_.words)
        if (word.verseId == verse) return word;
    return std::nullopt;
}

qint64 TasmeeSessionController::page() const {
    if (request_.words.isEmpty()) return 0;
    // Follows the next word to be hinted, so the page turns in the middle of a verse that spans
    // two pages. With no word left to hint, the verse's first word decides. A finished session
    // uses the cursor, as continuous mode does.
    if (request_.mode == TasmeeMode::verseByVerse && phase_ != TasmeePhase::finished) {
        if (const std::optional<qint64> candidate = hintCandidate()) return request_.words.at(*candidate).page;
        return currentWord() ? currentWord()->page : 0;
    }
    const qint64 at = engine_.awaited().value_or(engine_.cursor());
    return request_.words.at(std::clamp<qint64>(at, 0, request_.words.size() - 1)).page;
}

}  // namespace norvex
