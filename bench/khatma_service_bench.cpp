// Speed of the plan service on the real verse index and a temporary user.sqlite: the statuses of
// 20 open plans over 20,000 credits, and crediting one page read with 20 open plans.
//
//   norvex_bench --benchmark_filter=KhatmaService

#include "bench_content.h"
#include "core/prefs/preference_store.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "features/khatma/services/khatma_service.h"
#include "plan_history.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// Runs the event loop until the future is done (the service's steps continue on this thread).
template <typename T>
void settle(QFuture<T> future) {
    QDeadlineTimer deadline(60'000);
    while (!future.isFinished() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    future.waitForFinished();
}

ThemeRegistry plainRegistry() {
    NorvexStyle plain;
    plain.id = QStringLiteral("plain");
    return ThemeRegistry(QStringLiteral("plain"), {plain});
}

struct ServiceBench {
    PlanHistory history;
    std::unique_ptr<ProviderContainer> container;
    KhatmaService* service = nullptr;

    ServiceBench(const QuranIndex& index, int sessions, int creditsPerSession)
        : history(index, 20, sessions, creditsPerSession, CountingMode::automatic) {
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(userDatabaseProvider, history.db),
            overrideValue(sharedPreferencesProvider, std::make_shared<PreferenceStore>()),
            overrideValue(themeRegistryProvider, plainRegistry()),
            overrideValue(quranIndexProvider, QtFuture::makeReadyFuture(index)),
            overrideValue(editionProvider, MushafEdition::madina1441),
            overrideValue(packsDirProvider, history.dir.filePath(QStringLiteral("packs"))),
        });
        service = container->read(khatmaServiceProvider).get();
        settle(service->statuses());  // the one-time preparation
    }
    ~ServiceBench() {
        QCoreApplication::processEvents();
        container.reset();
    }
};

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
        const PageCreditRecord page{at.addSecs(n), QStringLiteral("madina1441"), 1 + n % 604,
                                    QStringLiteral("bench-session-%1").arg(n)};
        settle(bench.service->recordPageRead(page, EntryPoint::other));
    }
}
BENCHMARK(KhatmaServiceRecordPageRead)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace norvex
