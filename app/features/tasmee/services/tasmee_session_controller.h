#pragma once

// One recitation check: the microphone capture, the recogniser in its worker, the stabilised
// word stream and the segment joiner feed the alignment engine, which settles every expected
// word. The controller publishes the phase, hints, the verse result banner, the error text, the
// listening time and (through its own notifier) the spectrum, and emits `changed` on every
// change of its own state; the spectrum notifies only its own listeners, so the bars can redraw
// about 30 times a second without the rest of the screen.
//
// Its capture, recogniser, haptics and clock come in through TasmeeSessionServices, so tests
// drive it with a scripted recogniser and a manual clock. Whatever ends the session (finish,
// dispose) stops and disposes the capture and recogniser it opened, also when a start or a
// closing verse is still waiting: no microphone stays open after a session ends.

#include "core/async/clock.h"
#include "core/platform/haptics.h"
#include "core/util/enum_names.h"
#include "features/tasmee/audio/spectrum_analyzer.h"
#include "features/tasmee/audio/tasmee_capture.h"
#include "features/tasmee/data/model_store.h"
#include "features/tasmee/domain/tasmee_engine.h"
#include "features/tasmee/domain/tasmee_session_request.h"
#include "features/tasmee/recognizer/recitation_recognizer.h"
#include "features/tasmee/recognizer/segment_joiner.h"

#include <QFuture>
#include <QObject>
#include <QSet>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace norvex {

struct TasmeeBackend;
class StabilisedWords;

enum class TasmeePhase { loading, needsModel, ready, listening, paused, micDenied, finishing, finished };
constexpr auto enumNames(TasmeePhase) {
    return std::to_array<EnumName<TasmeePhase>>({{TasmeePhase::loading, "loading"},
                                                 {TasmeePhase::needsModel, "needsModel"},
                                                 {TasmeePhase::ready, "ready"},
                                                 {TasmeePhase::listening, "listening"},
                                                 {TasmeePhase::paused, "paused"},
                                                 {TasmeePhase::micDenied, "micDenied"},
                                                 {TasmeePhase::finishing, "finishing"},
                                                 {TasmeePhase::finished, "finished"}});
}

// The 18 band levels (0 to 1) of the spectrum analyser, as a notifier of their own.
class TasmeeSpectrum final : public QObject {
    Q_OBJECT
public:
    using Bands = SpectrumAnalyzer::Bands;
    using QObject::QObject;

    const Bands& levels() const { return levels_; }
    // Notifies when the levels differ from the current ones.
    void set(const Bands& levels);
    // After this nothing is notified any more.
    void dispose() { disposed_ = true; }

Q_SIGNALS:
    void changed();

private:
    Bands levels_{};
    bool disposed_ = false;
};

// What a session is made of besides its request.
struct TasmeeSessionServices {
    std::function<QFuture<std::optional<InstalledModel>>()> installedModel;
    std::function<std::unique_ptr<TasmeeCapture>()> createCapture;
    // Made once per session (again only after a start that failed); may throw.
    std::function<std::unique_ptr<RecitationRecognizer>(const InstalledModel&)> createRecognizer;
    std::shared_ptr<const Haptics> haptics;
    Clock* clock = &SystemClock::instance();

    // The program's: the backend's model and microphone capture, and the sherpa recogniser.
    static TasmeeSessionServices of(const TasmeeBackend& backend, std::shared_ptr<const Haptics> haptics);
};

struct TasmeeSessionOptions {
    ErrorBehavior onError = ErrorBehavior::continueReading;
    MatchStrictness strictness = MatchStrictness::medium;
    int toastSeconds = 3;
    bool vibration = true;
};

class TasmeeSessionController final : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kDrainFirstWaitMs = 600;
    static constexpr qint64 kDrainRoundMs = 150;
    static constexpr int kDrainRounds = 23;
    static constexpr int kDrainQuietRounds = 5;

    TasmeeSessionController(TasmeeSessionServices services, TasmeeSessionRequest request, TasmeeSessionOptions options,
                            QObject* parent = nullptr);
    ~TasmeeSessionController() override;

    // Operations. Each returned future completes when the operation is over (never fails).
    QFuture<void> loadModel();
    void modelInstalled(const InstalledModel& model);
    QFuture<void> start();
    QFuture<void> pause();
    QFuture<void> verseDone();
    QFuture<void> finish();
    void hint();
    void skipWaiting();
    void dispose();
    // Completes once the capture and recogniser taken by the last release are disposed.
    QFuture<void> released() const { return released_; }

    // State.
    const TasmeeSessionRequest& request() const { return request_; }
    const TasmeeEngine& engine() const { return engine_; }
    TasmeePhase phase() const { return phase_; }
    const std::optional<InstalledModel>& model() const { return model_; }
    const QSet<qint64>& hinted() const { return hinted_; }
    TasmeeSpectrum& spectrum() { return spectrum_; }
    const std::optional<VerseReport>& verseResult() const { return verseResult_; }
    const std::optional<QString>& errorText() const { return errorText_; }
    bool disposed() const { return disposed_; }
    // A start or a closing verse is under way.
    bool busy() const { return busy_; }

    // Values.
    double progress() const;
    TasmeeReport report() const;
    std::chrono::milliseconds elapsed() const;
    bool awaitingCorrection() const;
    std::optional<qint64> hintCandidate() const;
    qint64 currentVerse() const;
    std::optional<ExpectedWord> currentWord() const;
    qint64 page() const;
    // The distinct verse ids of the request, in order.
    const QList<qint64>& verseIds() const { return verseIds_; }

Q_SIGNALS:
    void changed();
    // Every word the engine settles while the session runs (not those the closing commits).
    void wordSettled(const norvex::WordSettled& word);

private:
    using Done = std::function<void()>;
    void notify();
    bool stale() const;
    void openRecognizer(std::function<void(std::exception_ptr)> then);
    void startCapture(std::shared_ptr<QPromise<void>> done);
    void startFailed(std::exception_ptr error, const std::shared_ptr<QPromise<void>>& done);
    void endWaitingStart(const std::shared_ptr<QPromise<void>>& done);
    void accept(const QStringList& words);
    void applyEvents(const QList<TasmeeEvent>& events);
    void showVerseResult(qint64 verseId);
    void onFrame(const PcmSamples& frame);
    void stopListening(Done then);
    void drain(Done then);
    void drainRound(int round, int quiet, int lastCount, Done then);
    void closeVerse(const std::shared_ptr<QPromise<void>>& done);
    void completeFinish(const std::shared_ptr<QPromise<void>>& done);
    void release();

    TasmeeSessionServices services_;
    TasmeeSessionRequest request_;
    TasmeeSessionOptions options_;
    TasmeeEngine engine_;
    SegmentJoiner joiner_;
    TasmeePhase phase_ = TasmeePhase::loading;
    std::optional<InstalledModel> model_;
    QSet<qint64> hinted_;
    TasmeeSpectrum spectrum_;
    std::optional<VerseReport> verseResult_;
    std::unique_ptr<Timer> resultTimer_;
    std::optional<QString> errorText_;
    std::chrono::microseconds storedListening_{0};
    std::optional<std::chrono::microseconds> stretchStart_;
    std::unique_ptr<Timer> ticker_;
    QList<qint64> verseIds_;
    int versePosition_ = 0;
    std::unique_ptr<RecitationRecognizer> recognizer_;
    bool recognizerReady_ = false;
    std::unique_ptr<StabilisedWords> words_;
    std::unique_ptr<TasmeeCapture> capture_;
    int eventCount_ = 0;
    SpectrumAnalyzer analyser_;
    std::unique_ptr<Timer> drainTimer_;
    QFuture<void> released_;
    bool disposed_ = false;
    bool busy_ = false;
};

}  // namespace norvex
