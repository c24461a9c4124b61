// Speed of one rebuild of the download catalogue's items: 40 reciters with all 114 surah files
// each on the device, whose lengths are read at every rebuild, beside the editions, the adhan
// recordings, the speech model and the meaning-search pack (target: at most 5 ms).
//
//   norvex_bench --benchmark_filter=DownloadCatalogue

#include "features/mushaf/presentation/downloads/download_catalogue.h"
#include "features/mushaf/presentation/downloads/download_fakes.h"

#include <QWidget>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

constexpr int kReciters = 40;

// state.range(0): 1 = with the catalogue's cache of the reciters' files (as CatalogBuilder
// rebuilds while no surah file changes), 0 = every file read at every rebuild.
void BM_DownloadCatalogueRebuild(benchmark::State& state) {
    NorvexStyle plain;
    plain.id = QStringLiteral("plain");
    testing::DownloadsHarness::Options options;
    QList<ReciterRow> reciters;
    for (int i = 1; i <= kReciters; ++i)
        reciters.append(
            testing::fixtureReciter(i, QStringLiteral("قارئ %1").arg(i), QStringLiteral("Reciter %1").arg(i)));
    options.reciters = reciters;
    testing::DownloadsHarness h(options, ThemeRegistry(QStringLiteral("plain"), {plain}));
    for (const ReciterRow& reciter : reciters) h.storeSurahs(reciter.id, 114, 64);
    QWidget context;
    ReciterFilesCache cache;
    qint64 surahs = 0;
    for (auto _ : state) {
        const CatalogSections sections = catalogItemsOf(*h.container, &context, state.range(0) ? &cache : nullptr);
        surahs += sections[DownloadsSection::recitations].size();
        benchmark::DoNotOptimize(sections);
    }
    state.counters["reciters"] = double(surahs) / double(state.iterations());
}
BENCHMARK(BM_DownloadCatalogueRebuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
