// Speed of the plan service on the real verse index and a temporary user.sqlite: the statuses of
// 20 open plans over 20,000 credits, and crediting one page read with 20 open plans.
//
//   norvex_bench --benchmark_filter=KhatmaService

#include "bench_content.h"
#include "plan_service_bench.h"

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

void KhatmaServiceStatuses(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    ServiceBench bench(*index, 10000, 2);  // 20,000 credits over 20 plans
    for (auto _ : state) settle(bench.service->statuses());
}
BENCHMARK(KhatmaServiceStatuses)->Unit(benchmark::kMillisecond)->UseRealTime();

void KhatmaServiceRecordPageRead(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    ServiceBench bench(*index, 0, 0);
    int n = 0;
    const QDateTime at(QDate(2024, 6, 1), QTime(10, 0), Qt::LocalTime);
    for (auto _ : state) {
        ++n;
        const PageCredit page{at.addSecs(n), QStringLiteral("madina1441"), 1 + n % 604,
                              QStringLiteral("bench-session-%1").arg(n)};
        settle(bench.service->recordPageRead(page, EntryPoint::other));
    }
}
BENCHMARK(KhatmaServiceRecordPageRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace norvex
