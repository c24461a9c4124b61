// Speed of the plan storage on a real file: rebuilding the coverage and daily caches over a busy
// history, one plan's ledger, and the pending credits of plans that ask.
//
//   norvex_bench --benchmark_filter=KhatmaStore

#include "bench_content.h"
#include "core/db/user/user_database.h"
#include "features/khatma/data/khatmah_book.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

using namespace khatmah_store;

// A user database with `plans` plans sharing `sessions` sessions of 20 verses each, and
// `creditsPerSession` credits per session spread over the plans.
struct History {
    QTemporaryDir dir{QDir::currentPath() + QStringLiteral("/khatma-bench-XXXXXX")};
    std::shared_ptr<UserDatabase> db;
    QList<Khatmah> plans;

    History(const QuranIndex& index, int planCount, int sessions, int creditsPerSession, CountingMode counting) {
        db = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
        const QDateTime start(QDate(2024, 1, 1), QTime(8, 0), Qt::LocalTime);
        db->transaction([&](sql::SqliteConnection& c) {
              for (int p = 0; p < planCount; ++p) {
                  Khatmah plan;
                  plan.uuid = QStringLiteral("plan-%1").arg(p);
                  plan.edition = QStringLiteral("madina1441");
                  plan.startDate = Day{2024, 1, 1};
                  plan.targetDate = Day{2024, 12, 31};
                  plan.counting = counting;
                  plan.createdAt = start.addSecs(-3600);
                  plans.append(createOn(c, plan, start));
              }
              for (int s = 0; s < sessions; ++s) {
                  const QDateTime at = start.addSecs(qint64(s) * 1800);
                  const int from = 1 + (s * 20) % 6200;
                  const IntervalSet verses = IntervalSet::range(from, from + 19);
                  const QString uuid = QStringLiteral("session-%1").arg(s);
                  saveSessionOn(
                      c, SessionRecord{.uuid = uuid, .startedAt = at, .endedAt = at.addSecs(600), .ranges = verses},
                      start);
                  for (int k = 0; k < creditsPerSession; ++k)
                      saveCreditOn(c,
                                   Credit{.sessionUuid = uuid,
                                          .khatmaUuid = plans[(s + k) % planCount].uuid,
                                          .ranges = verses,
                                          .newWeight = verses.weight(index.weightFunction()),
                                          .decidedBy = DecidedBy::automatic,
                                          .undone = false,
                                          .day = Day::fromDateTime(at),
                                          .at = at},
                                   start);
              }
          }).waitForFinished();
    }
    ~History() { db->close().waitForFinished(); }
};

void KhatmaStoreRebuildCache(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    History history(*index, 20, 10000, 2, CountingMode::automatic);  // 20,000 credits
    KhatmahStore store(*history.db);
    for (auto _ : state) store.rebuildCache(*index).waitForFinished();
}
BENCHMARK(KhatmaStoreRebuildCache)->Unit(benchmark::kMillisecond)->Iterations(3);

void KhatmaStoreLedgerOfOnePlan(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    History history(*index, 5, 10000, 1, CountingMode::automatic);  // 2,000 credits per plan
    KhatmahStore store(*history.db);
    for (auto _ : state) benchmark::DoNotOptimize(store.ledgerOf(history.plans.first(), *index).result());
}
BENCHMARK(KhatmaStoreLedgerOfOnePlan)->Unit(benchmark::kMillisecond);

void KhatmaStorePendingCredits(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("the built content database is missing");
    History history(*index, 5, 2000, 0, CountingMode::ask);
    KhatmahBook book(*history.db, *index, 3);
    for (auto _ : state) benchmark::DoNotOptimize(book.pendingCredits().result());
}
BENCHMARK(KhatmaStorePendingCredits)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
