// Speed of the reader's controls in the running program over the bundled pages, offscreen: one
// rebuild of the shown bars and reading tools (the page label changing, as a slider drag does,
// with the layouts it asks for; the page views held loaded and baked first, their count and the
// baked ones as counters),
// and ten seconds of auto-scroll at speed 10, 60 frames a second, each frame a tick and a paint
// (per-frame percentiles and the most pages the strip held as counters), and the frames while a
// new page scrolls in after the strip rested.
//
//   norvex_bench --benchmark_filter=ReaderControls

#include "bench_pages.h"
#include "bench_program.h"
#include "core/settings/settings_controller.h"
#include "features/mushaf/presentation/auto_scroll.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/reader_controls.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"

#include <QElapsedTimer>

#include <algorithm>

#include <functional>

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
    // A rebuild hands the page views what changed, and a loaded page lays its drawing out again
    // for each new bundle: the views the screen holds (the spread and the built neighbours) are
    // measured loaded and baked, as a reader sees them, however long that takes on this machine.
    const auto views = [screen] { return screen->findChildren<MushafPage*>(); };
    benchSpinUntil([screen] { return benchPagesBaked(screen); });
    const auto held = views();
    state.counters["pages"] = double(held.size());
    state.counters["pages_baked"] =
        double(std::count_if(held.begin(), held.end(), [](const MushafPage* p) { return p->isBaked(); }));
    int page = 50;
    for (auto _ : state) {
        page = page == 50 ? 51 : 50;
        screen->update([page](MushafScreenState& s) { s.sliderPage = page; });
        // The layouts the rebuild asked for are its own; the rest of what it posted (the paint,
        // queued calls, deferred deletes) runs as the event loop would run it after the frame,
        // untimed: left to pile up, every later post would search an ever longer queue.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        state.PauseTiming();
        QCoreApplication::sendPostedEvents();
        benchEndFrame();
        state.ResumeTiming();
    }
    screen->update([](MushafScreenState& s) { s.sliderPage.reset(); });
    screen->setChromeVisible(false);
    leave(*program);
}
BENCHMARK(ReaderControlsRebuild)->Args({1280, 820})->Args({800, 1000})->Unit(benchmark::kMicrosecond);

// `count` frames of auto-scroll, one every 1/60 s of reader time, each a tick and a paint, timed
// into `frames`; `afterFrame` looks at the strip after each.
void scrollFrames(screens::ProgramWindow& program, ReaderControls& controls, int count, std::vector<double>& frames,
                  const std::function<void()>& afterFrame = {}) {
    QElapsedTimer timer;
    for (int frame = 1; frame <= count; ++frame) {
        timer.start();
        controls.autoScroll().tick(qint64(frame) * 1'000'000 / 60);
        QCoreApplication::sendPostedEvents();
        program.window()->repaint();
        benchEndFrame();
        frames.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (afterFrame) afterFrame();
    }
}

void reportFrames(benchmark::State& state, const std::vector<double>& frames) {
    state.counters["frame_p50_ms"] = benchPercentile(frames, 0.50);
    state.counters["frame_p99_ms"] = benchPercentile(frames, 0.99);
    state.counters["frame_max_ms"] = benchPercentile(frames, 1.0);
}

// The program showing the reader at page 100 with auto-scroll at speed 10; a null screen when
// the benchmark was skipped.
struct ScrollingReader {
    screens::ProgramWindow* program = nullptr;
    MushafScreen* screen = nullptr;
};
ScrollingReader scrollingReader(benchmark::State& state) {
    screens::ProgramWindow* program = benchProgram(QSize(1280, 820));
    MushafScreen* screen = program ? openReaderAt(*program, 100) : nullptr;
    if (!screen) {
        state.SkipWithError("the reader did not open");
        return {};
    }
    (void)program->container()->read(settingsProvider).setAutoScrollSpeed(10);
    return {program, screen};
}

// Auto-scroll started with its timer stopped: the benchmark drives the frames (the first of them
// while the strip waits out of view for its pages).
ReaderControls& startDriven(MushafScreen& screen) {
    ReaderControls& controls = *screen.controls();
    controls.startAutoScroll();
    controls.autoScroll().stop();
    benchEndFrame();
    return controls;
}

void ReaderControlsAutoScrollFrames(benchmark::State& state) {
    const auto [program, screen] = scrollingReader(state);
    if (!screen) return;
    std::vector<double> frames;
    int mostBuilt = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ReaderControls& controls = startDriven(*screen);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        scrollFrames(*program, controls, 600, frames, [&] {
            if (controls.strip()) mostBuilt = std::max(mostBuilt, int(controls.strip()->builtPages().size()));
        });
        state.PauseTiming();
        controls.stopAutoScroll();
        benchEndFrame();
        benchSpinUntil([] { return false; }, 100);
        state.ResumeTiming();
    }
    reportFrames(state, frames);
    state.counters["pages_built_max"] = mostBuilt;
    leave(*program);
}
BENCHMARK(ReaderControlsAutoScrollFrames)->Unit(benchmark::kMillisecond)->Iterations(3);

// The frames while a new page scrolls in: the strip rests with one page exactly in view (as after
// the first seconds of a scroll) until the pages it holds have baked, then 60 frames at speed 10
// bring the next page in.
void ReaderControlsAutoScrollPageEnters(benchmark::State& state) {
    const auto [program, screen] = scrollingReader(state);
    if (!screen) return;
    std::vector<double> frames;
    for (auto _ : state) {
        state.PauseTiming();
        ReaderControls& controls = startDriven(*screen);
        AutoScrollStrip* strip = controls.strip();
        strip->setOffset(strip->offset() + strip->extent());
        // Every page the strip holds has loaded and baked.
        benchSpinUntil([strip] { return benchPagesBaked(strip); });
        state.ResumeTiming();
        scrollFrames(*program, controls, 60, frames);
        state.PauseTiming();
        controls.stopAutoScroll();
        benchEndFrame();
        benchSpinUntil([] { return false; }, 100);
        state.ResumeTiming();
    }
    reportFrames(state, frames);
    leave(*program);
}
BENCHMARK(ReaderControlsAutoScrollPageEnters)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace norvex
