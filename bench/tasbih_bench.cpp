// Speed of the dhikr counter: one step of the counter value, one recitation through the
// controller up to its queued day-row write, the day-row upsert on the database's worker, and
// the daily log of 30 days of 20 adhkar.
//
//   norvex_bench --benchmark_filter=Tasbih

#include "core/async/clock.h"
#include "core/db/user/user_database.h"
#include "core/db/user/user_defaults.h"
#include "core/settings/settings_controller.h"
#include "features/tasbih/data/tasbih_repository.h"
#include "features/tasbih/domain/tasbih_counter.h"
#include "features/tasbih/services/tasbih_controller.h"
#include "features/tasbih/tasbih_providers.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

// Runs the calling thread's event loop until the future ends, so continuations delivered to this
// thread can run while it waits. The 1 caps each pass at a millisecond. With no events pending the
// loop polls without sleeping, which keeps sleep time out of the figures.
template <typename T>
void drain(const QFuture<T>& future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

// Member order matters: dir must exist before db is opened inside it, and is removed only after db
// is gone.
struct BenchDatabase {
    QTemporaryDir dir;
    std::shared_ptr<UserDatabase> db = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    // Waits for the close to finish before the members are destroyed, so the directory is not
    // deleted under an open database.
    ~BenchDatabase() { db->close().waitForFinished(); }
};

void TasbihCounterIncrement(benchmark::State& state) {
    // The stages add up to 100 counts. The result of one step is the input of the next, so a long
    // run also measures the steps that cross from one stage to another.
    TasbihCounter counter = TasbihCounter().withStages(QList<int>{33, 33, 33, 1});
    for (auto _ : state) {
        counter = counter.increment().first;
        benchmark::DoNotOptimize(counter);
    }
}
BENCHMARK(TasbihCounterIncrement);

void TasbihControllerIncrement(benchmark::State& state) {
    BenchDatabase base;
    const QByteArray document = R"({"sources": [], "items": [{"id": "a", "text": "a"}]})";
    ProviderContainer container(
        {overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
         overrideValue(userDatabaseProvider, base.db), overrideFactory(appAdhkarProvider, [document](Ref&) {
             return std::make_shared<AppAdhkar>(QtFuture::makeReadyFuture(parseAdhkar(document)));
         })});
    // Declared after base, so the container and its controller are destroyed while the database is
    // still open.
    TasbihController& controller = container.read(tasbihCounterProvider);
    // The setup is asynchronous: counting starts only once the one-item document has loaded and a
    // current dhikr exists.
    while (!container.read(currentDhikrProvider) || container.read(appAdhkarProvider).loading())
        QCoreApplication::processEvents();
    for (auto _ : state) {
        QFuture<CountEvent> counted = controller.increment();
        // Only the call that returns the future is timed. Waiting for it with the timer paused
        // keeps writes from piling up across iterations.
        state.PauseTiming();
        while (!counted.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.ResumeTiming();
    }
}
BENCHMARK(TasbihControllerIncrement)->Unit(benchmark::kMicrosecond);

void TasbihStoreAddToDay(benchmark::State& state) {
    BenchDatabase base;
    const TasbihRepository repository(*base.db);
    // One identical call before timing, so first-use work stays out of the result.
    drain(repository.addToDay("app:a", 0, 1));
    for (auto _ : state) drain(repository.addToDay("app:a", 0, 1));
}
BENCHMARK(TasbihStoreAddToDay)->Unit(benchmark::kMicrosecond);

void TasbihStoreLog(benchmark::State& state) {
    BenchDatabase base;
    const TasbihRepository repository(*base.db);
    base.db
        ->run([](sql::SqliteConnection& connection) {
            // 30 days of 20 adhkar give 600 rows, written in one transaction rather than 600
            // separate commits. Days are padded to two digits, so 7 becomes 07. Counts stay within
            // 1 to 13: dhikr 19 gives 133 % 13 + 1 = 4.
            connection.transaction([&] {
                for (int day = 1; day <= 30; ++day)
                    for (int dhikr = 0; dhikr < 20; ++dhikr)
                        connection.execute(QStringLiteral("INSERT INTO tasbih_day (day, dhikr, \"count\", rounds, "
                                                          "updated_at) VALUES (?, ?, ?, 0, 0)"),
                                           {QStringLiteral("2026-03-%1").arg(day, 2, 10, QLatin1Char('0')),
                                            QStringLiteral("app:%1").arg(dhikr), qint64(dhikr * 7 % 13 + 1)});
            });
        })
        .waitForFinished();
    // Unlike drain, result() blocks without running the event loop, so the read has to finish
    // without this thread's help.
    for (auto _ : state) benchmark::DoNotOptimize(repository.log().result());
}
BENCHMARK(TasbihStoreLog)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
