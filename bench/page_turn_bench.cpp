// Page turns: one turn frame per style (both items drawn, pictures held) at 1280 x 820, one turn
// frame per style between two spreads at 1920 x 1080 (pictures and halves held), the fold at the
// reader benchmark's sizes (a spread at 1280 x 820, a page at 800 x 1000) whole and by its
// parts, the page picture and its halves. The pages are a printed pattern of the item's size; the device pixel
// ratio is the platform's (run with QT_SCALE_FACTOR=2 for ratio 2); NORVEX_BENCH_FRAMES sets the
// number of frames (bench_frame_count.h).

#include "bench_frame_count.h"
#include "core/ui/frame_scheduler.h"
#include "core/ui/pager/stand_in_pager.h"
#include "features/mushaf/presentation/widgets/page_turn/page_curl_programs.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_effect.h"
#include "features/mushaf/presentation/widgets/page_turn/page_turn_shapes.h"
#include "features/mushaf/presentation/widgets/page_turn/spread_turn_painters.h"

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

// Paper with lines of print.
QImage printedPicture(QSize size) {
    QImage print(size, QImage::Format_ARGB32_Premultiplied);
    print.fill(QColor(0xFB, 0xF6, 0xEC));
    QPainter p(&print);
    p.setPen(QPen(QColor(0x2A, 0x24, 0x20), 3));
    for (int y = 60; y < size.height() - 40; y += 48) p.drawLine(80, y, size.width() - 80, y);
    return print;
}

// A page that paints a fixed picture, as a baked page does.
class PrintedPage : public QWidget {
public:
    explicit PrintedPage(QSize size = kSize) : print_(printedPicture(size)) {}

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

// The fold is the reading screen's turn for a reader who had the program before the turn styles'
// defaults changed, the reader benchmarks' among them.
void PageTurnReaderFold(benchmark::State& state) {
    const bool spread = state.range(0) == 1;
    runTurnFrames(state, PageTurn::fold, spread ? QSize(1280, 820) : QSize(800, 1000), spread);
}
BENCHMARK(PageTurnReaderFold)->ArgName("spread")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Apply(timed);

// The parts of a fold frame's paint at the reader benchmark's sizes, drawn straight into an image
// across the middle of the turn: 0 the spread's flap (its shadow, the beneath right page on it
// and the crease), 1 the flap's shadow alone, 2 the fold shadow; 3 to 5 the same of a single page.
void PageTurnFoldParts(benchmark::State& state) {
    const int part = int(state.range(0));
    const bool spread = part < 3;
    const QSize size = spread ? QSize(1280, 820) : QSize(800, 1000);
    const QSizeF leaf = spread ? QSizeF(size.width() / 2.0, size.height()) : QSizeF(size);
    const QImage print = printedPicture(size);
    QImage target(size, QImage::Format_ARGB32_Premultiplied);
    target.fill(QColor(0xFB, 0xF6, 0xEC));
    int i = 0;
    for (auto _ : state) {
        const Fold fold(leaf, true, 0.3 + 0.4 * ((i++ % 16) / 16.0));
        // As the turn's item paints: the painters set their own hints.
        QPainter p(&target);
        switch (part % 3) {
            case 0:
                if (spread)
                    SpreadFlapPainter{fold, print, leaf.width()}.paint(p, size);
                else
                    FlapPainter{fold, print}.paint(p, size);
                break;
            case 1:
                paintFlapShadow(p, size, fold, closedPolygonPath(fold.flap()));
                break;
            case 2:
                FoldShadow{fold}.paint(p, size);
                break;
        }
        p.end();
        benchmark::DoNotOptimize(target.constBits());
    }
    static const char* const names[] = {"flap", "flap shadow", "fold shadow"};
    state.SetLabel(std::string(spread ? "spread " : "page ") + names[part % 3]);
}
BENCHMARK(PageTurnFoldParts)->ArgName("part")->DenseRange(0, 5)->Unit(benchmark::kMillisecond)->Apply(timed);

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
