/*
 * Opens the default input, pulls its bytes on readyRead, converts them and emits them as signals.
 * device_ holds what belongs to one open stream: start builds it, release drops it, and the
 * handlers do nothing without it. A failure to open is reported by the future that start returns,
 * while a later one comes through the failed signal.
 */
#include "features/tasmee/audio/qt_audio_recorder.h"

#include "core/async/future_utils.h"
#include "features/tasmee/audio/capture_texts.h"
#include "features/tasmee/audio/pcm_converter.h"
#include "features/tasmee/audio/tasmee_errors.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

#include <optional>

namespace norvex {

namespace {

std::optional<PcmSampleType> sampleTypeOf(QAudioFormat::SampleFormat format) {
    switch (format) {
        case QAudioFormat::UInt8:
            return PcmSampleType::uint8;
        case QAudioFormat::Int16:
            return PcmSampleType::int16;
        case QAudioFormat::Int32:
            return PcmSampleType::int32;
        case QAudioFormat::Float:
            return PcmSampleType::float32;
        default:
            return std::nullopt;
    }
}

}  // namespace

// One open input: the source, its pull device and the conversion to the capture's format.
class QtAudioRecorder::Device {
public:
    Device(const QAudioDevice& device, const QAudioFormat& format, PcmSourceFormat source)
        : source_(device, format), converter_(source) {}

    QAudioSource source_;
    PcmConverter converter_;
    // Belongs to source_ and goes with it, so it is not deleted here; null until start opens the
    // input.
    QIODevice* io = nullptr;
};

QtAudioRecorder::QtAudioRecorder(QObject* parent) : AudioRecorder(parent) {}

QtAudioRecorder::~QtAudioRecorder() {
    release();
}

QFuture<bool> QtAudioRecorder::hasPermission() {
    // No permission API before Qt 6.5: a refusal shows when the device opens.
    return readyFuture(true);
}

QFuture<bool> QtAudioRecorder::supportsPcm16() {
    // Any input format is converted to 16 kHz mono 16-bit.
    return readyFuture(true);
}

QFuture<void> QtAudioRecorder::start(const AudioRecordConfig& config) {
    // A second start replaces the open stream, without an ended signal for the old one.
    release();
    const QAudioDevice input = QMediaDevices::defaultAudioInput();
    if (input.isNull())
        return failedFuture(
            UserFacingError(capture_texts::noMicrophone.arabic(), capture_texts::noMicrophone.english()));
    QAudioFormat format;
    format.setSampleRate(config.sampleRate);
    format.setChannelCount(config.channels);
    format.setSampleFormat(QAudioFormat::Int16);
    // The preferred format may differ in rate, channel count and sample type; the converter is
    // built from the format chosen here, not from the request.
    if (!input.isFormatSupported(format)) format = input.preferredFormat();
    const std::optional<PcmSampleType> type = sampleTypeOf(format.sampleFormat());
    // A rate of zero would give the converter a step of zero, and its output loop would not end.
    if (!type || format.sampleRate() <= 0 || format.channelCount() <= 0)
        return failedFuture(UnsupportedOperationError(QStringLiteral("16 kHz PCM capture is not supported")));

    device_ =
        std::make_unique<Device>(input, format, PcmSourceFormat{format.sampleRate(), format.channelCount(), *type});
    QAudioSource& source = device_->source_;
    device_->io = source.start();
    if (device_->io == nullptr || source.error() != QAudio::NoError) {
        device_.reset();
        return failedFuture(MicrophonePermissionDenied());
    }
    // A delivery too short to yield an output sample emits nothing; its remainder waits in the
    // converter.
    connect(device_->io, &QIODevice::readyRead, this, [this] {
        if (!device_) return;
        const QByteArray converted = device_->converter_.convert(device_->io->readAll());
        if (!converted.isEmpty()) Q_EMIT bytes(converted);
    });
    // Connected only after the input has opened, so a refusal reaches the caller through the
    // future alone and not also as failed.
    connect(&source, &QAudioSource::stateChanged, this, [this](QAudio::State state) {
        if (!device_ || state != QAudio::StoppedState) return;
        const QAudio::Error error = device_->source_.error();
        if (error == QAudio::NoError) {
            Q_EMIT ended();
        } else {
            Q_EMIT failed(QStringLiteral("Recording failed (audio error %1)").arg(int(error)));
        }
    });
    return readyFuture();
}

// Leaves device_ in place; release is what frees it.
QFuture<void> QtAudioRecorder::stop() {
    if (device_) {
        // Stopping ourselves is no end of the stream to report.
        disconnect(&device_->source_, nullptr, this, nullptr);
        if (device_->io) disconnect(device_->io, nullptr, this, nullptr);
        device_->source_.stop();
    }
    return readyFuture();
}

void QtAudioRecorder::release() {
    // Goes first because it detaches the handlers before the source they use is destroyed.
    stop();
    device_.reset();
}

std::unique_ptr<AudioRecorder> makeMicrophoneRecorder() {
    return std::make_unique<QtAudioRecorder>();
}

}  // namespace norvex
