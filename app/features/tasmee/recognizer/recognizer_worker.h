#pragma once

// The thread that owns a session's transcriber. It loads the model first (after checking the
// files once per process), reports `ready` or `failed`, then transcribes each segment posted to
// it, in the order posted, answering with `text` (only when the trimmed text is not empty) or
// `failed`, and `segmentDone` after each. Segments are moved in, never copied. A stop request
// lets a decode under way finish, skips the segments still queued, frees the transcriber and
// ends the thread; the thread object then deletes itself. Its signals are emitted on the worker
// thread and reach receivers on the UI thread queued, in order.

#include "features/tasmee/recognizer/speech_transcriber.h"

#include "features/tasmee/audio/pcm_frame.h"

#include <QThread>

#include <atomic>
#include <memory>
#include <optional>

namespace norvex {

class RecognizerWorker final : public QThread {
    Q_OBJECT

public:
    struct Init {
        SherpaModelFiles files;
        std::optional<InstalledModel> model;  // its files are checked before the first load
        int threads = 2;
        TranscriberLoader load;
    };

    // Starts the thread. Call from the UI thread.
    static RecognizerWorker* spawn(Init init);

    // From the UI thread only. False, and the segment dropped, once the worker was asked to stop
    // (by its owner or by program exit).
    bool post(PcmSamples segment);
    void requestStop();

    // Waits at most `timeoutMs` in all for the workers still running (program exit).
    static void waitForAll(int timeoutMs);

Q_SIGNALS:
    void ready();
    void text(const QString& text);
    void failed(const QString& message);
    void segmentDone();

protected:
    void run() override;

private:
    class Inbox;
    explicit RecognizerWorker(Init init);

    Init init_;
    Inbox* inbox_;
    std::atomic<bool> stopping_{false};
};

}  // namespace norvex
