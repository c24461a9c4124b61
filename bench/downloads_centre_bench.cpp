// Speed of the downloads centre's rebuilds over the catalogue of the catalogue benchmark (40
// reciters with all 114 surah files each, one of them downloading): the hub made again (storage
// card, running downloads banner, section tiles) and a section page made again with a query
// (target: each at most 5 ms). Each rebuild takes the items afresh from the catalogue, as a
// change of a source would.
//
//   norvex_bench --benchmark_filter=DownloadsCentre

#include "bench_downloads_catalogue.h"
#include "bench_frames.h"
#include "bench_window.h"
#include "features/downloads/presentation/download_catalogue.h"
#include "features/downloads/presentation/download_fakes.h"
#include "features/downloads/presentation/downloads_hub.h"
#include "features/downloads/presentation/downloads_section_screen.h"

#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

std::unique_ptr<testing::DownloadsHarness> centreCatalogue() {
    const QList<ReciterRow> reciters = bench::catalogueReciters();
    auto h = bench::downloadsCatalogue(reciters);
    h->progress(h->recitationTask(reciters.last(), 1), 0.5);
    return h;
}

// The page in a shown window, laid out once before the timing starts.
template <typename Page>
void measure(benchmark::State& state, Page* page, testing::DownloadsHarness&, std::unique_ptr<QWidget>& window) {
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page);
    testing::DownloadsHarness::settle();
    for (auto _ : state) {
        page->catalogue()->rebuild();
        benchmark::DoNotOptimize(page->catalogue()->view());
    }
}

void BM_DownloadsCentreHubRebuild(benchmark::State& state) {
    if (!bench::haveWidgets(state)) return;
    auto h = centreCatalogue();
    auto window = benchWindow();
    auto* hub = new downloads_centre::Hub(*h->container, window.get());
    measure(state, hub, *h, window);
}
BENCHMARK(BM_DownloadsCentreHubRebuild)->Unit(benchmark::kMillisecond);

void BM_DownloadsCentreSectionRebuild(benchmark::State& state) {
    if (!bench::haveWidgets(state)) return;
    auto h = centreCatalogue();
    auto window = benchWindow();
    // A query that keeps eleven of the forty reciters ("Reciter 1", "Reciter 10" to "Reciter 19").
    auto* section = new DownloadsSectionScreen(*h->container, DownloadsSection::recitations,
                                               QStringLiteral("reciter 1"), window.get());
    measure(state, section, *h, window);
}
BENCHMARK(BM_DownloadsCentreSectionRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
