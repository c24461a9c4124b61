#pragma once

// The microphone: Qt Multimedia's default audio input. Qt 6.4 has no permission API, so the
// permission question is answered when the device opens: a device that refuses to open counts as
// a refused microphone. A device that cannot record 16 kHz mono 16-bit is recorded in its own
// format and converted (mixed down to mono, resampled) before its bytes go out. Gain, echo,
// noise and interruption options have no counterpart here and are ignored.

#include "features/tasmee/audio/audio_recorder.h"

#include <memory>

namespace norvex {

class QtAudioRecorder final : public AudioRecorder {
    Q_OBJECT

public:
    explicit QtAudioRecorder(QObject* parent = nullptr);
    ~QtAudioRecorder() override;

    QFuture<bool> hasPermission() override;
    QFuture<bool> supportsPcm16() override;
    // Fails with UserFacingError "No microphone was found." without an input device, and with
    // MicrophonePermissionDenied when the device refuses to open.
    QFuture<void> start(const AudioRecordConfig& config) override;
    QFuture<void> stop() override;
    void release() override;

private:
    class Device;
    std::unique_ptr<Device> device_;
};

// The program's microphone recorder.
std::unique_ptr<AudioRecorder> makeMicrophoneRecorder();

}  // namespace norvex
