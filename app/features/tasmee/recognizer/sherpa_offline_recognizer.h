#pragma once

// The system's recogniser: speech audio goes through a SpeechSegmentBuffer, and each segment is
// moved to a worker thread that transcribes it with sherpa-onnx, so decoding never holds up the
// UI thread. Transcripts come back as `transcript` signals, in the order the segments were sent.

#include "features/tasmee/recognizer/recitation_recognizer.h"
#include "features/tasmee/recognizer/recognizer_worker.h"
#include "features/tasmee/recognizer/speech_segment_buffer.h"

#include <QPointer>
#include <QPromise>

#include <memory>
#include <optional>
#include <vector>

namespace norvex {

class SherpaOfflineRecognizer final : public RecitationRecognizer {
    Q_OBJECT

public:
    static constexpr int kThreads = 2;

    // Over the files of the installed model (which are checked before the first load); fails
    // like SherpaModelFiles::of. Not started.
    static std::unique_ptr<SherpaOfflineRecognizer> forModel(const InstalledModel& model, QObject* parent = nullptr);

    explicit SherpaOfflineRecognizer(SherpaModelFiles files, std::optional<InstalledModel> model = std::nullopt,
                                     TranscriberLoader load = {}, QObject* parent = nullptr);
    ~SherpaOfflineRecognizer() override;

    QFuture<void> start() override;
    void acceptAudio(std::span<const qint16> samples) override;
    void endOfSpeech() override;
    QFuture<void> dispose() override;

    const SherpaModelFiles& files() const { return files_; }
    bool started() const { return ready_; }
    // Segments sent and not yet answered (answered with a text, a failure or nothing).
    int segmentsInFlight() const { return inFlight_; }

Q_SIGNALS:
    // Every segment sent has been answered.
    void idle();

private:
    void send(PcmSamples segment);
    void onReady();
    void onFailed(const QString& message);
    void onSegmentDone();
    void settleStart(std::exception_ptr error);

    SherpaModelFiles files_;
    std::optional<InstalledModel> model_;
    TranscriberLoader load_;
    SpeechSegmentBuffer buffer_;
    // The worker deletes itself once stopped (also by program exit).
    QPointer<RecognizerWorker> worker_;
    std::vector<std::shared_ptr<QPromise<void>>> startWaiters_;
    bool ready_ = false;
    bool disposed_ = false;
    int inFlight_ = 0;
};

}  // namespace norvex
