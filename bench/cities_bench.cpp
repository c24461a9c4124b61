// Speed of the city list: reading the built "assets/prayer/cities.tsv" (as its worker does, zone
// checks included) and searching the whole list with an empty, a one-letter and a five-letter
// query, in Latin and Arabic letters. Needs the list the build writes (tools/cities).
//
//   norvex_bench --benchmark_filter=Cities

#include "core/assets/asset_bundle.h"
#include "features/prayer/data/cities.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace norvex {
namespace {

const QByteArray& builtBytes() {
    static const QByteArray bytes = [] {
        const AssetBundle assets = AssetBundle::forApplication();
        return assets.exists(kCityListAssetKey) ? assets.load(kCityListAssetKey) : QByteArray();
    }();
    return bytes;
}

const CityList* builtList() {
    static const std::optional<CityList> list = []() -> std::optional<CityList> {
        if (builtBytes().isEmpty()) return std::nullopt;
        return CityList::parse(builtBytes());
    }();
    return list ? &*list : nullptr;
}

void BM_CitiesParse(benchmark::State& state) {
    if (builtBytes().isEmpty()) return state.SkipWithError("no built cities.tsv beside the benchmark");
    for (auto _ : state) benchmark::DoNotOptimize(CityList::parse(builtBytes()));
}
BENCHMARK(BM_CitiesParse)->Unit(benchmark::kMillisecond);

void BM_CitiesSearch(benchmark::State& state) {
    const CityList* list = builtList();
    if (!list) return state.SkipWithError("no built cities.tsv beside the benchmark");
    static const QString queries[] = {QString(), QStringLiteral("m"), QStringLiteral("makka"), QStringLiteral("م"),
                                      QStringLiteral("المدي")};
    const QString& query = queries[state.range(0)];
    state.SetLabel(query.isEmpty() ? "empty" : query.toStdString());
    for (auto _ : state) benchmark::DoNotOptimize(list->search(query));
}
BENCHMARK(BM_CitiesSearch)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
