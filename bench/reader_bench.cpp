// Speed of the reading screen of the running program over the bundled pages, offscreen, at
// 1280 × 820 and 800 × 1000: the time from navigating to "/mushaf?page=N" to the page drawn,
// 200 drag steps of a turn each followed by a frame, and 50 quick "next page" keys each followed
// by a frame (per-frame percentiles as counters). A frame is drawn as the program's event loop
// draws it: the window paints what changed, once; a step that changed nothing on screen adds its
// time to the next frame drawn. The keys' turns move by one display frame's time per frame,
// however fast the benchmark runs. Each drag and each run of keys starts from the reader at rest,
// as a reader finds it a moment after the last turn (`atRest`).
//
//   norvex_bench --benchmark_filter=Reader

#include "bench_pages.h"
#include "bench_program.h"
#include "core/router/app_router.h"
#include "core/ui/pager/pager_controller.h"
#include "core/ui/pager/pager_view.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPointer>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

MushafScreen* readerOf(screens::ProgramWindow& program) {
    const auto screens = program.window()->findChildren<MushafScreen*>();
    for (MushafScreen* s : screens)
        if (s->isVisible() && s->pager() && s->pagerView()) return s;
    return nullptr;
}

// The current item's page views all loaded.
bool drawn(MushafScreen* screen) {
    QWidget* item = screen->pagerView()->itemAt(screen->pager()->currentIndex());
    if (!item) return false;
    const auto pages = item->findChildren<MushafPage*>();
    if (pages.isEmpty()) return false;
    return std::all_of(pages.begin(), pages.end(), [](const MushafPage* p) { return p->isLoaded(); });
}

MushafScreen* openReader(screens::ProgramWindow& program, int page) {
    program.router().go(QStringLiteral("/mushaf?page=%1").arg(page));
    MushafScreen* screen = nullptr;
    benchSpinUntil([&] {
        screen = readerOf(program);
        return screen && drawn(screen);
    });
    return screen;
}

// The reader as it is a moment after a turn has settled, before the next: every page the pager
// holds baked, and the settled item and the one before it pictured for the turns away from them
// (among spreads the one after it too; a single page beneath a turn is rendered for it).
bool atRest(MushafScreen* screen) {
    // What was let go meanwhile is deleted while the reader rests, as an event loop deletes it.
    benchEndFrame();
    PagerController* pager = screen->pager();
    if (pager->isScrolling() || !drawn(screen) || !benchPagesBaked(screen->pagerView())) return false;
    const int current = pager->currentIndex();
    const bool spreads = screen->pagerView()->itemAt(current)->findChildren<MushafPage*>().size() == 2;
    for (const int index : {current, current - 1, spreads ? current + 1 : current}) {
        const PageTurnEffect* item = PageTurnEffect::registered(pager, index);
        if (item && item->picture().isNull()) return false;
    }
    return true;
}

void leaveReader(screens::ProgramWindow& program) {
    program.router().go(QStringLiteral("/"));
    benchSpinUntil([&] { return readerOf(program) == nullptr; });
}

QSize sizeOf(const benchmark::State& state) {
    return QSize(int(state.range(0)), int(state.range(1)));
}

void ReaderOpenToDrawn(benchmark::State& state) {
    screens::ProgramWindow* program = benchProgram(sizeOf(state));
    if (!program) {
        state.SkipWithError("the program did not start");
        return;
    }
    int page = 40;
    for (auto _ : state) {
        state.PauseTiming();
        leaveReader(*program);
        page = page >= 600 ? 40 : page + 37;  // a page not drawn just before
        state.ResumeTiming();
        MushafScreen* screen = openReader(*program, page);
        if (!screen) {
            state.SkipWithError("the reader did not open");
            return;
        }
        program->window()->repaint();
        benchEndFrame();
    }
    leaveReader(*program);
}
BENCHMARK(ReaderOpenToDrawn)->Args({1280, 820})->Args({800, 1000})->Unit(benchmark::kMillisecond)->Iterations(8);

// The frames a window draws, timed: `step` runs the frame's input, then the posted events are
// delivered (the window's update request among them paints what changed since the last frame,
// and only that) and the widgets let go are deleted. The time of steps that painted nothing is
// carried over, so each frame counts all the work done between two frames on screen.
class FrameClock : public QObject {
public:
    explicit FrameClock(QWidget* window) : window_(window) { window->installEventFilter(this); }
    ~FrameClock() override {
        if (window_) window_->removeEventFilter(this);
    }

    void frame(const std::function<void()>& step) {
        QElapsedTimer timer;
        timer.start();
        painted_ = false;
        step();
        QCoreApplication::sendPostedEvents();
        benchEndFrame();
        carried_ += double(timer.nsecsElapsed()) / 1e6;
        if (!painted_) return;
        frames_.push_back(carried_);
        carried_ = 0;
    }
    const std::vector<double>& frames() const { return frames_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::UpdateRequest) painted_ = true;
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QWidget> window_;
    std::vector<double> frames_;
    double carried_ = 0;
    bool painted_ = false;
};

// The clock of Qt's animations, moved by hand one display frame at a time while it lives.
class SteppedAnimationClock : public QAnimationDriver {
public:
    static constexpr qint64 kFrameMs = 16;

    SteppedAnimationClock() { install(); }
    ~SteppedAnimationClock() override { uninstall(); }

    void step() {
        elapsed_ += kFrameMs;
        advance();
    }
    qint64 elapsed() const override { return elapsed_; }

private:
    qint64 elapsed_ = 0;
};

void reportFrames(benchmark::State& state, const std::vector<double>& frames) {
    state.counters["frame_p50_ms"] = benchPercentile(frames, 0.50);
    state.counters["frame_p99_ms"] = benchPercentile(frames, 0.99);
    state.counters["frame_max_ms"] = benchPercentile(frames, 1.0);
    state.counters["frames"] = double(frames.size());
}

// One turn dragged across in 200 steps, a frame after each.
void ReaderDragFrames(benchmark::State& state) {
    screens::ProgramWindow* program = benchProgram(sizeOf(state));
    MushafScreen* screen = program ? openReader(*program, 100) : nullptr;
    if (!screen) {
        state.SkipWithError("the reader did not open");
        return;
    }
    benchSpinUntil([screen] { return atRest(screen); });
    FrameClock clock(program->window());
    for (auto _ : state) {
        PagerController* pager = screen->pager();
        pager->beginDrag();
        for (int step = 0; step < 200; ++step) clock.frame([pager] { pager->dragBy(1.0 / 200); });
        pager->endDrag();
        state.PauseTiming();
        benchSpinUntil([screen] { return atRest(screen); });
        state.ResumeTiming();
    }
    reportFrames(state, clock.frames());
    leaveReader(*program);
}
BENCHMARK(ReaderDragFrames)->Args({1280, 820})->Args({800, 1000})->Unit(benchmark::kMillisecond)->Iterations(5);

// 50 "next page" keys in quick succession, as a held key repeats them, a frame after each.
void ReaderKeyRepeatFrames(benchmark::State& state) {
    screens::ProgramWindow* program = benchProgram(sizeOf(state));
    MushafScreen* screen = program ? openReader(*program, 200) : nullptr;
    if (!screen) {
        state.SkipWithError("the reader did not open");
        return;
    }
    benchSpinUntil([screen] { return atRest(screen); });
    FrameClock clock(program->window());
    SteppedAnimationClock animations;
    // With NORVEX_BENCH_PICTURES set to a folder, the window of a few frames of the first run is
    // saved there, to look at what the reader sees mid-turn as the frames run back to back.
    const QString pictures = qEnvironmentVariable("NORVEX_BENCH_PICTURES");
    bool forward = true;
    int run = 0;
    for (auto _ : state) {
        for (int i = 0; i < 50; ++i) {
            clock.frame([&] {
                QKeyEvent press(QEvent::KeyPress, forward ? Qt::Key_PageDown : Qt::Key_PageUp, Qt::NoModifier,
                                QString(), i > 0);
                QCoreApplication::sendEvent(screen, &press);
                QCoreApplication::processEvents();
                animations.step();
            });
            if (!pictures.isEmpty() && run == 0 && i % 4 == 1)
                program->window()->grab().save(QStringLiteral("%1/keys-%2x%3-%4.png")
                                                   .arg(pictures)
                                                   .arg(state.range(0))
                                                   .arg(state.range(1))
                                                   .arg(i, 2, 10, QLatin1Char('0')));
        }
        ++run;
        forward = !forward;
        state.PauseTiming();
        benchSpinUntil([&] {
            animations.step();
            return atRest(screen);
        });
        state.ResumeTiming();
    }
    reportFrames(state, clock.frames());
    leaveReader(*program);
}
BENCHMARK(ReaderKeyRepeatFrames)->Args({1280, 820})->Args({800, 1000})->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
}  // namespace norvex
