#pragma once

// The audio front end of a recitation check: the recorder's bytes become 20 ms frames, and every
// frame goes to the spectrum (`onFrame`), to the voice-activity detector, and, while the detector
// hears speech, to the recogniser (`onSpeech`, with 300 ms from before the speech began, and
// `onSpeechEnd` when a run of speech ends). `onLevel` reports the frame level at most every
// 80 ms. All callbacks run on the UI thread, synchronously and in frame order.

#include "core/async/clock.h"
#include "features/tasmee/audio/audio_recorder.h"
#include "features/tasmee/audio/speech_activity_detector.h"

#include <QDateTime>
#include <QFuture>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace norvex {

// Each callback is optional.
struct TasmeeCaptureCallbacks {
    std::function<void(std::exception_ptr)> onError;
    std::function<void(const PcmSamples&)> onFrame;
    std::function<void(double)> onLevel;
    std::function<void(const PcmSamples&)> onSpeech;
    std::function<void()> onSpeechEnd;
};

class TasmeeAudioCapture final : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 kLevelIntervalMs = 80;

    explicit TasmeeAudioCapture(std::unique_ptr<AudioRecorder> recorder, Clock& clock = SystemClock::instance(),
                                QObject* parent = nullptr);
    ~TasmeeAudioCapture() override;

    // Completes when audio flows. Fails with StateError after `dispose`, MicrophonePermissionDenied
    // when the microphone may not be used, UnsupportedOperationError without 16-bit PCM, or the
    // recorder's own failure. While running (or starting) it returns at once and keeps the
    // callbacks it has.
    QFuture<void> start(TasmeeCaptureCallbacks callbacks);
    // Stops the recorder and closes a run of speech (`onSpeechEnd`); nothing when not running.
    QFuture<void> stop();
    // Final: stops, then releases the recorder and drops the callbacks, also when stopping failed
    // (that failure is then the future's).
    QFuture<void> dispose();

    bool running() const { return running_; }
    bool disposed() const { return disposed_; }

private:
    void beginStream();
    void consume(const QByteArray& bytes);
    void disconnectStream();
    void clearPending();

    std::unique_ptr<AudioRecorder> recorder_;
    Clock& clock_;
    SpeechActivityDetector detector_;
    std::optional<quint8> pendingByte_;
    PcmSamples pendingSamples_;
    std::vector<QMetaObject::Connection> stream_;
    TasmeeCaptureCallbacks callbacks_;
    bool disposed_ = false;
    bool running_ = false;
    std::optional<QFuture<void>> starting_;
    QDateTime lastLevel_;
};

}  // namespace norvex
