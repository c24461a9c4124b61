// Speed of one rebuild of the download catalogue's items: 40 reciters with all 114 surah files
// each on the device, whose lengths are read at every rebuild, beside the editions, the adhan
// recordings, the speech model and the meaning-search pack (target: at most 5 ms).
//
//   norvex_bench --benchmark_filter=DownloadCatalogue

#include "bench_downloads_catalogue.h"
#include "features/downloads/presentation/download_catalogue.h"

#include <QWidget>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// state.range(0): 1 = with the catalogue's cache of the reciters' files (as CatalogBuilder
// rebuilds while no surah file changes), 0 = every file read at every rebuild.
void BM_DownloadCatalogueRebuild(benchmark::State& state) {
    const auto h = bench::downloadsCatalogue(bench::catalogueReciters());
    QWidget context;
    ReciterFilesCache cache;
    qint64 surahs = 0;
    for (auto _ : state) {
        const CatalogSections sections = catalogItemsOf(*h->container, &context, state.range(0) ? &cache : nullptr);
        surahs += sections[DownloadsSection::recitations].size();
        benchmark::DoNotOptimize(sections);
    }
    state.counters["reciters"] = double(surahs) / double(state.iterations());
}
BENCHMARK(BM_DownloadCatalogueRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
