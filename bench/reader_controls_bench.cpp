// Speed of the reader's controls in the running program over the bundled pages, offscreen: one
// rebuild of the shown bars and reading tools (the page label changing, as a slider drag does),
// and ten seconds of auto-scroll at speed 10, 60 frames a second, each frame a tick and a paint
// (per-frame percentiles and the most pages the strip held as counters).
//
//   norvex_bench --benchmark_filter=ReaderControls

#include "bench_program.h"
#include "core/settings/settings_controller.h"
#include "features/mushaf/presentation/auto_scroll.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/reader_controls.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

MushafScreen* openReaderAt(screens::ProgramWindow& program, int page) {
    program.router().go(QStringLiteral("/mushaf?page=%1").arg(page));
    MushafScreen* screen = nullptr;
    benchSpinUntil([&] {
        for (MushafScreen* s : program.window()->findChildren<MushafScreen*>())
            if (s->isVisible() && s->pager()) screen = s;
        return screen != nullptr;
    });
    benchSpinUntil([] { return false; }, 500);  // the page and its frame data settle
    return screen;
}

void leave(screens::ProgramWindow& program) {
    program.router().go(QStringLiteral("/"));
    benchSpinUntil([] { return false; }, 200);
}

void ReaderControlsRebuild(benchmark::State& state) {
    screens::ProgramWindow* program = benchProgram(QSize(int(state.range(0)), int(state.range(1))));
    MushafScreen* screen = program ? openReaderAt(*program, 50) : nullptr;
    if (!screen) {
        state.SkipWithError("the reader did not open");
        return;
    }
    screen->setChromeVisible(true);
    benchSpinUntil([] { return false; }, 300);
    int page = 50;
    for (auto _ : state) {
        page = page == 50 ? 51 : 50;
        screen->update([page](MushafScreenState& s) { s.sliderPage = page; });
    }
    screen->update([](MushafScreenState& s) { s.sliderPage.reset(); });
    screen->setChromeVisible(false);
    leave(*program);
}
BENCHMARK(ReaderControlsRebuild)->Args({1280, 820})->Args({800, 1000})->Unit(benchmark::kMicrosecond);

void ReaderControlsAutoScrollFrames(benchmark::State& state) {
    screens::ProgramWindow* program = benchProgram(QSize(1280, 820));
    MushafScreen* screen = program ? openReaderAt(*program, 100) : nullptr;
    if (!screen) {
        state.SkipWithError("the reader did not open");
        return;
    }
    (void)program->container()->read(settingsProvider).setAutoScrollSpeed(10);
    std::vector<double> frames;
    int mostBuilt = 0;
    QElapsedTimer timer;
    for (auto _ : state) {
        state.PauseTiming();
        ReaderControls& controls = *screen->controls();
        controls.startAutoScroll();
        // The frames are driven here, one every 1/60 s of reader time.
        controls.autoScroll().stop();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        for (int frame = 1; frame <= 600; ++frame) {
            timer.start();
            controls.autoScroll().tick(qint64(frame) * 1'000'000 / 60);
            QCoreApplication::sendPostedEvents();
            program->window()->repaint();
            frames.push_back(double(timer.nsecsElapsed()) / 1e6);
            if (controls.strip()) mostBuilt = std::max(mostBuilt, int(controls.strip()->builtPages().size()));
        }
        state.PauseTiming();
        controls.stopAutoScroll();
        benchSpinUntil([] { return false; }, 100);
        state.ResumeTiming();
    }
    state.counters["frame_p50_ms"] = benchPercentile(frames, 0.50);
    state.counters["frame_p99_ms"] = benchPercentile(frames, 0.99);
    state.counters["frame_max_ms"] = benchPercentile(frames, 1.0);
    state.counters["pages_built_max"] = mostBuilt;
    leave(*program);
}
BENCHMARK(ReaderControlsAutoScrollFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace norvex
