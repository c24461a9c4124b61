// Page turns: one turn frame per style (both items drawn, pictures held) at 1280 x 820, one turn
// frame per style between two spreads at 1920 x 1080 (pictures and halves held), the page
// picture and its halves. The pages are a printed pattern of the item's size; the device pixel
// ratio is the platform's (run with QT_SCALE_FACTOR=2 for ratio 2); NORVEX_BENCH_FRAMES sets the
// number of frames (bench_frame_count.h).

#include "bench_frame_count.h"
#include "core/ui/frame_scheduler.h"
#include "core/ui/pager/stand_in_pager.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_programs.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace norvex {
namespace {

constexpr QSize kSize(1280, 820);

void timed(benchmark::internal::Benchmark* b) {
    bench::fixedFramesOr(b, 2.0);
}

// A page that paints a fixed picture, as a baked page does.
class PrintedPage : public QWidget {
public:
    explicit PrintedPage(QSize size = kSize) : print_(size, QImage::Format_ARGB32_Premultiplied) {
        print_.fill(QColor(0xFB, 0xF6, 0xEC));
        QPainter p(&print_);
        p.setPen(QPen(QColor(0x2A, 0x24, 0x20), 3));
        for (int y = 60; y < size.height() - 40; y += 48) p.drawLine(80, y, size.width() - 80, y);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(rect(), print_); }

private:
    QImage print_;
};

// Turn frames of two items of `size` in `style` (spreads or single pages) across the middle of
// the turn, with the 99th percentile of their wall times.
void runTurnFrames(benchmark::State& state, PageTurn turn, QSize size, bool spreads) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    // The curl programs' assets: beside the executable, or below NORVEX_ASSET_ROOT.
    if (qEnvironmentVariableIsSet("NORVEX_ASSET_ROOT"))
        PageCurlPrograms::instance().setAssetRoot(qEnvironmentVariable("NORVEX_ASSET_ROOT"));
    ManualFrameScheduler frames;
    StandInPager pager(
        2,
        [turn, size](int index, PagerPosition* position) -> QWidget* {
            return new PageTurnEffect(position, index, turn, new PrintedPage(size),
                                      StandInPager::of(position)->spreadTest());
        },
        nullptr, [spreads](int) { return spreads; });
    pager.setLayoutDirection(Qt::RightToLeft);
    pager.resize(size);
    pager.show();
    pager.setPage(0);
    frames.runFrame();
    const double ratio = pager.devicePixelRatioF();
    QImage target((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    int i = 0;
    std::vector<double> ms;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        pager.setPage(0.3 + 0.4 * ((i++ % 16) / 16.0));
        pager.render(&target);
        benchmark::DoNotOptimize(target.constBits());
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) state.counters["p99_ms"] = ms[size_t(double(ms.size() - 1) * 0.99)];
    const PageCurlPrograms& programs = PageCurlPrograms::instance();
    const bool program = spreads ? bool(programs.spread()) : bool(programs.single());
    state.SetLabel(toName(turn).toStdString() + " ratio " + std::to_string(ratio) +
                   (turn == PageTurn::bend && !program ? " (no program)" : ""));
}

void PageTurnFrame(benchmark::State& state) {
    runTurnFrames(state, PageTurn(state.range(0)), kSize, false);
}
BENCHMARK(PageTurnFrame)
    ->ArgName("style")
    ->DenseRange(int(PageTurn::curl), int(PageTurn::fade))
    ->Unit(benchmark::kMillisecond)
    ->Apply(timed);

void PageTurnSpreadFrame(benchmark::State& state) {
    runTurnFrames(state, PageTurn(state.range(0)), QSize(1920, 1080), true);
}
BENCHMARK(PageTurnSpreadFrame)
    ->ArgName("style")
    ->DenseRange(int(PageTurn::normal), int(PageTurn::fade))
    ->Unit(benchmark::kMillisecond)
    ->Apply(timed);

void PageTurnPictures(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    ManualFrameScheduler frames;
    PrintedPage* page = new PrintedPage;
    QWidget host;
    host.resize(kSize);
    PagerPosition* none = nullptr;
    auto* effect = new PageTurnEffect(none, 0, PageTurn::bend, page, {}, &host);
    effect->resize(kSize);
    host.show();
    const bool halves = state.range(0) == 1;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh picture each round: the state releases and takes again at rest.
        delete effect;
        effect = new PageTurnEffect(none, 0, PageTurn::bend, new PrintedPage, {}, &host);
        effect->resize(kSize);
        if (halves) effect->pageSnapshot();
        state.ResumeTiming();
        if (halves) {
            benchmark::DoNotOptimize(effect->halfSnapshot(true));
            benchmark::DoNotOptimize(effect->halfSnapshot(false));
        } else {
            benchmark::DoNotOptimize(effect->pageSnapshot());
        }
    }
    state.SetLabel(halves ? "both halves" : "page picture");
}
BENCHMARK(PageTurnPictures)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
