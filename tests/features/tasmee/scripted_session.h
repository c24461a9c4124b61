#pragma once

// A recitation session without a microphone or a model: a scripted recogniser (one transcript
// or failure per speech segment, a start that fails or waits on demand) and a capture the test
// drives, both counting what was done to them.

#include "core/async/clock.h"
#include "features/tasmee/audio/tasmee_capture.h"
#include "features/tasmee/recognizer/recitation_recognizer.h"
#include "features/tasmee/services/tasmee_session_controller.h"

#include <QPromise>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <variant>

namespace norvex::testing {

// What the scripted parts did, shared by every recogniser and capture one rig makes.
struct ScriptLog {
    int recognizersMade = 0;
    int recognizersDisposed = 0;
    int recognizerStarts = 0;  // by recogniser number (1 = the first made) of the last start
    int lastStartedRecognizer = 0;
    int capturesMade = 0;
    int captureStarts = 0;
    int captureStops = 0;
    int capturesDisposed = 0;
    bool captureRunning = false;
    bool answerOnDispose = false;  // the recogniser answers its next segment while disposed
};

struct SegmentFailure {
    QString message;
};
using ScriptedSegment = std::variant<QString, SegmentFailure>;

class ScriptedRecognizer final : public RecitationRecognizer {
public:
    ScriptedRecognizer(std::shared_ptr<ScriptLog> log, std::deque<ScriptedSegment>* segments, int number,
                       std::optional<QString> startError, std::shared_ptr<QPromise<void>> startGate);

    QFuture<void> start() override;
    void acceptAudio(std::span<const qint16> samples) override;
    void endOfSpeech() override;
    QFuture<void> dispose() override;

private:
    std::shared_ptr<ScriptLog> log_;
    std::deque<ScriptedSegment>* segments_;
    int number_;
    std::optional<QString> startError_;
    std::shared_ptr<QPromise<void>> startGate_;
    qint64 buffered_ = 0;
    bool disposed_ = false;
};

class ScriptedCapture final : public TasmeeCapture {
public:
    ScriptedCapture(std::shared_ptr<ScriptLog> log, std::deque<std::exception_ptr>* startFailures,
                    TasmeeCaptureCallbacks* live);
    QFuture<void> start(TasmeeCaptureCallbacks callbacks) override;
    QFuture<void> stop() override;
    QFuture<void> dispose() override;

private:
    std::shared_ptr<ScriptLog> log_;
    std::deque<std::exception_ptr>* startFailures_;
    TasmeeCaptureCallbacks* live_;
};

// Makes controllers over the scripted parts and a manual clock.
struct SessionRig {
    ManualClock clock{QDateTime(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC)};
    std::shared_ptr<ScriptLog> log = std::make_shared<ScriptLog>();
    std::deque<ScriptedSegment> segments;
    std::deque<std::exception_ptr> captureStartFailures;
    std::deque<QString> recognizerStartErrors;       // "" = a start that succeeds
    std::shared_ptr<QPromise<void>> recognizerGate;  // set: the next recogniser's start waits on it
    TasmeeCaptureCallbacks live;                     // the running capture's callbacks
    std::optional<InstalledModel> model = InstalledModel{};
    struct Recorder : Haptics {
        mutable int medium = 0;
        void mediumImpact() const override { ++medium; }
    };
    std::shared_ptr<Recorder> haptics = std::make_shared<Recorder>();

    TasmeeSessionServices services();
    std::unique_ptr<TasmeeSessionController> make(const TasmeeSessionRequest& request,
                                                  TasmeeSessionOptions options = {});
    // One run of speech that the recogniser answers with its next scripted segment.
    void speak(const QString& words);
    // Lets queued continuations run.
    static void settle();
};

}  // namespace norvex::testing
