// Speed of the libmpv player on the UI thread: opening a local 10-minute recording up to its
// first reported position, and one drained batch of engine events while a recording plays.
// No sound device is used (ao=null), so the figures are the player's, not the sound card's.
//
//   norvex_bench --benchmark_filter=MpvAudio

#include "features/audio/services/audio_services.h"
#include "features/audio/services/mpv_audio.h"

// The recordings the player tests make, here ten minutes long.
#include "../tests/features/audio/support/test_wav.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QThread>

#include <benchmark/benchmark.h>

#include <functional>

namespace norvex {
namespace {

using namespace std::chrono_literals;

void spinUntil(const std::function<bool()>& done) {
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        QThread::usleep(50);
    }
}

// setUrl of a 10-minute local file, play, until the first position arrives.
void BM_MpvAudioOpenToFirstPosition(benchmark::State& state) {
    QTemporaryDir dir;
    const QUrl file = QUrl::fromLocalFile(audio_test::writeWav(dir.filePath(QStringLiteral("001.mp3")), 600s));
    initialiseAudioEngine();
    MpvAudio audio(MpvAudioOptions{.nullOutput = true});
    bool positioned = false;
    audio.positions().listen(&audio, [&](std::chrono::microseconds) { positioned = true; });
    for (auto _ : state) {
        positioned = false;
        QElapsedTimer clock;
        clock.start();
        QFuture<void> opened = audio.setUrl(file, MediaItem{.id = QStringLiteral("1/1")}, 0s);
        spinUntil([&] { return opened.isFinished(); });
        audio.play();
        spinUntil([&] { return positioned; });
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        (void)audio.pause();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MpvAudioOpenToFirstPosition)->UseManualTime()->Unit(benchmark::kMillisecond);

// Times each queued drain the engine's wake-up posts, by draining in its place.
class DrainTimer : public QObject {
public:
    explicit DrainTimer(MpvAudio& audio) : audio_(audio) { audio.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MetaCall && !measuring_) {
            measuring_ = true;
            QElapsedTimer clock;
            clock.start();
            audio_.drain();  // the queued drain then finds the queue empty
            last = double(clock.nsecsElapsed()) / 1e9;
            ++batches;
            measuring_ = false;
        }
        return false;
    }
    double last = 0;
    int batches = 0;

private:
    MpvAudio& audio_;
    bool measuring_ = false;
};

void BM_MpvAudioDrainWhilePlaying(benchmark::State& state) {
    QTemporaryDir dir;
    const QUrl file = QUrl::fromLocalFile(audio_test::writeWav(dir.filePath(QStringLiteral("001.mp3")), 600s));
    initialiseAudioEngine();
    MpvAudio audio(MpvAudioOptions{.nullOutput = true});
    QFuture<void> opened = audio.setUrl(file, MediaItem{.id = QStringLiteral("1/1")}, 0s);
    spinUntil([&] { return opened.isFinished(); });
    audio.play();
    DrainTimer timer(audio);
    for (auto _ : state) {
        const int seen = timer.batches;
        spinUntil([&] { return timer.batches > seen; });
        state.SetIterationTime(timer.last);
    }
}
BENCHMARK(BM_MpvAudioDrainWhilePlaying)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(100);

}  // namespace
}  // namespace norvex
