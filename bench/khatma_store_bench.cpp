// Speed of the plan storage on a real file: rebuilding the coverage and daily caches over a busy
// history, one plan's ledger, and the pending credits of plans that ask.
//
//   norvex_bench --benchmark_filter=KhatmaStore

#include "bench_content.h"
#include "core/db/user/user_database.h"
#include "features/khatma/data/khatmah_book.h"
#include "plan_history.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

using namespace khatmah_store;

void KhatmaStoreRebuildCache(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    PlanHistory history(*index, 20, 10000, 2, CountingMode::automatic);  // 20,000 credits
    KhatmahStore store(*history.db);
    for (auto _ : state) store.rebuildCache(*index).waitForFinished();
}
BENCHMARK(KhatmaStoreRebuildCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void KhatmaStoreLedgerOfOnePlan(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    PlanHistory history(*index, 5, 10000, 1, CountingMode::automatic);  // 2,000 credits per plan
    KhatmahStore store(*history.db);
    for (auto _ : state) benchmark::DoNotOptimize(store.ledgerOf(history.plans.first(), *index).result());
}
BENCHMARK(KhatmaStoreLedgerOfOnePlan)->Unit(benchmark::kMillisecond);

void KhatmaStorePendingCredits(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    PlanHistory history(*index, 5, 2000, 0, CountingMode::ask);
    KhatmahBook book(*history.db, *index, 3);
    for (auto _ : state) benchmark::DoNotOptimize(book.pendingCredits().result());
}
BENCHMARK(KhatmaStorePendingCredits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
