#pragma once

// A recogniser of recited speech: it takes the speech audio of the capture, transcribes it
// segment by segment off the UI thread, and reports each transcript as a signal on the UI
// thread. The event stream is the three signals: `transcript` for each `FinalTranscript`,
// `failed` for a failure after start, `closed` once, when the recogniser is disposed.

#include "features/tasmee/audio/pcm_frame.h"
#include "features/tasmee/recognizer/recognizer_event.h"

#include <QFuture>
#include <QObject>

#include <span>

namespace norvex {

class RecitationRecognizer : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Completes when the model is loaded; a second call returns at once.
    virtual QFuture<void> start() = 0;
    // Fails with StateError "start() was not called" before `start` completed.
    virtual void acceptAudio(std::span<const qint16> samples) = 0;
    // A run of speech ended: what is buffered goes to be transcribed.
    virtual void endOfSpeech() = 0;
    // Stops the work; nothing is reported afterwards. Completes once `closed` was emitted.
    virtual QFuture<void> dispose() = 0;

Q_SIGNALS:
    void transcript(const FinalTranscript& event);
    void failed(const QString& message);
    void closed();
};

}  // namespace norvex
