// Speed of continuing to read: the UI-thread part of a capture of the reader's page column (the
// real program at 1280 × 820 on page 50 of the bundled edition) at pixel ratios 1.0 and 1.5, one frame
// of the zoom at 1280 × 820, encoding and writing the pair, loading and decoding it, and a
// prewarm of three bundled pages (page, next, previous; every round on pages not seen before).
//
//   norvex_bench --benchmark_filter=Continue

#include "bench_program.h"
#include "features/mushaf/presentation/continue_snapshot.h"
#include "features/mushaf/presentation/continue_snapshot_files.h"
#include "features/mushaf/presentation/continue_transition.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/services/prewarm_page.h"

#include <QBuffer>
#include <QPainter>
#include <QTemporaryDir>
#include <QVariantAnimation>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

const QSize kColumn(1280, 820);

// The real reader on page 50 in the program's window: its page column, once a page is drawn.
struct ColumnBench {
    static ColumnBench* instance(benchmark::State& state) {
        static ColumnBench* bench = [] {
            auto* b = new ColumnBench;
            b->program = benchProgram(kColumn);
            if (!b->program) return b;
            b->program->router().go(QStringLiteral("/mushaf?page=50"));
            b->column = nullptr;
            benchSpinUntil([b] {
                for (auto* page : b->program->window()->findChildren<MushafPage*>())
                    if (page->isVisible() && page->isLoaded())
                        b->column = b->program->window()->findChild<QWidget*>(QStringLiteral("mushaf-page-area"));
                return b->column != nullptr;
            });
            return b;
        }();
        if (!bench->column) {
            state.SkipWithError("the reader did not draw its page");
            return nullptr;
        }
        return bench;
    }

    QImage picture() const {
        QImage image(column->size(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        column->render(&painter);
        return image;
    }

    screens::ProgramWindow* program = nullptr;
    QWidget* column = nullptr;
    QTemporaryDir cache;
};

const SnapshotKey kKey{
    .edition = "madina1441", .page = 50, .look = "L", .landscape = true, .width = 1280, .height = 820};

QByteArray pngOf(const QImage& image) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The UI thread's part: the column drawn into a picture and held (the write is queued and,
// superseded by the next capture, skipped).
void ContinueCapture(benchmark::State& state) {
    ColumnBench* b = ColumnBench::instance(state);
    if (!b) return;
    const double ratio = double(state.range(0)) / 10;
    ContinueSnapshots store([p = b->cache.filePath("capture")] { return p; });
    for (auto _ : state) store.capture(kKey, b->column, ratio);
}
BENCHMARK(ContinueCapture)->Arg(10)->Arg(15)->Unit(benchmark::kMillisecond);

// One frame of the zoom at half time, over the page below.
void ContinueTransitionFrame(benchmark::State& state) {
    ColumnBench* b = ColumnBench::instance(state);
    if (!b) return;
    // Over a host of the column's size, so the column is pictured as it is.
    QWidget host;
    host.resize(b->column->size());
    auto* below = new QWidget(&host);
    below->resize(host.size());
    // The route's page is the column, pictured once as the transition does.
    ContinueTransition transition(&host, b->column, below, QRect(40, 300, 200, 90), RouteDirection::push, false);
    transition.animation()->stop();
    transition.setValue(0.5);
    transition.show();
    QImage frame(host.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&frame);
        transition.render(&painter);
    }
}
BENCHMARK(ContinueTransitionFrame)->Unit(benchmark::kMillisecond);

// The worker's part of a save at ratio 1.0: PNG encoding and both files written.
void ContinueEncodeAndWrite(benchmark::State& state) {
    ColumnBench* b = ColumnBench::instance(state);
    if (!b) return;
    const QImage image = b->picture();
    const QString folder = b->cache.filePath("write");
    for (auto _ : state) writeSnapshotFiles(folder, pngOf(image), snapshotKeyText(kKey));
}
BENCHMARK(ContinueEncodeAndWrite)->Unit(benchmark::kMillisecond);

// The start-up load: the key read, the header checked and the picture decoded.
void ContinueLoadAndDecode(benchmark::State& state) {
    ColumnBench* b = ColumnBench::instance(state);
    if (!b) return;
    const QImage image = b->picture();
    const QString folder = b->cache.filePath("load");
    writeSnapshotFiles(folder, pngOf(image), snapshotKeyText(kKey));
    for (auto _ : state) {
        const auto key = readSnapshotKey(folder);
        benchmark::DoNotOptimize(readSnapshotPicture(folder, *key));
    }
}
BENCHMARK(ContinueLoadAndDecode)->Unit(benchmark::kMillisecond);

// Three bundled pages prepared, workers included; each round on pages no cache holds yet.
void ContinuePrewarmThreePages(benchmark::State& state) {
    ColumnBench* b = ColumnBench::instance(state);
    if (!b) return;
    int page = 100;
    for (auto _ : state) {
        page = page + 3 > 600 ? 100 : page + 3;
        for (const int p : {page, page + 1, page - 1}) {
            QFuture<void> done = prewarmPage(*b->program->container(), MushafEdition::madina1441, p);
            if (!benchSpinUntil([&done] { return done.isFinished(); })) state.SkipWithError("a page was not prepared");
        }
    }
}
BENCHMARK(ContinuePrewarmThreePages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
