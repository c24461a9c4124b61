#pragma once

// The platform's microphone as the recitation capture sees it: whether it may be used, whether
// it records 16-bit PCM, and a stream of little-endian 16-bit mono bytes as signals once started.
// `QtAudioRecorder` is the microphone; `WavFileRecorder` plays a file for tests and tools.

#include <QByteArray>
#include <QFuture>
#include <QObject>
#include <QString>

namespace norvex {

// What the capture asks the recorder for. Gain, echo, noise and interruption options are part
// of the request; recorders without such controls ignore them.
struct AudioRecordConfig {
    int sampleRate = 16000;
    int channels = 1;
    int bitRate = 128000;
    bool autoGain = false;
    bool echoCancel = false;
    bool noiseSuppress = false;
    bool pauseOnInterruption = true;

    bool operator==(const AudioRecordConfig&) const = default;
};

class AudioRecorder : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Whether the microphone may be used; the platform may ask the user.
    virtual QFuture<bool> hasPermission() = 0;
    // Whether 16-bit PCM can be recorded.
    virtual QFuture<bool> supportsPcm16() = 0;
    // Starts the byte stream; completes when audio flows. Bytes arrive through `bytes` on the
    // recorder's thread (the UI thread), then `failed` or `ended` once.
    virtual QFuture<void> start(const AudioRecordConfig& config) = 0;
    // Stops the stream; no byte arrives after the returned future completes.
    virtual QFuture<void> stop() = 0;
    // Frees the device; the recorder is not used again.
    virtual void release() = 0;

Q_SIGNALS:
    void bytes(const QByteArray& data);
    void failed(const QString& message);
    void ended();
};

}  // namespace norvex
