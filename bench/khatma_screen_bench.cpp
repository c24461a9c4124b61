// Speed of the plan screen's views, built on the UI thread whenever the plan providers change:
// the overview of 20 open plans and 50 completed ones, built and laid out in a window, and the
// year view of the statistics tab over a ledger of 2,000 credits.
//
//   norvex_bench --benchmark_filter=KhatmaScreen
//
// The verse index comes from the content database the content builder wrote (bench_content.h).

#include "bench_content.h"
#include "bench_window.h"
#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/presentation/khatma_overview.h"
#include "features/khatma/presentation/khatma_stats_tab.h"

#include <QCoreApplication>
#include <QLayout>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

const Day kBenchStart{2025, 1, 4};
const Day kBenchToday = kBenchStart.add(260);

Khatmah benchPlan(int i) {
    Khatmah plan;
    plan.uuid = QStringLiteral("plan-%1").arg(i);
    plan.title = QStringLiteral("Khatma %1").arg(i + 1);
    plan.edition = QStringLiteral("madina1441");
    plan.startDate = kBenchStart;
    plan.targetDate = kBenchStart.add(399);
    plan.isPrimary = i == 0;
    plan.status = i % 4 == 3 ? KhatmahStatus::paused : KhatmahStatus::active;
    return plan;
}

// 2,000 credits over 250 days, eight sessions a day, two verses each with a verse between them.
QList<Credit> benchCredits(const QString& uuid) {
    QList<Credit> credits;
    for (int i = 0; i < 2000; ++i) {
        const Day day = kBenchStart.add(i / 8);
        credits.append(Credit{.sessionUuid = QStringLiteral("s%1").arg(i / 2),
                              .khatmaUuid = uuid,
                              .ranges = IntervalSet::range(3 * i + 1, 3 * i + 2),
                              .day = day,
                              .at = day.toDateTime().addSecs(i % 8 * 600)});
    }
    return credits;
}

KhatmaStatus benchStatus(const QuranIndex& index, int i, const QList<Credit>& credits) {
    const Khatmah plan = benchPlan(i);
    const KhatmahEngine engine(index, [] { return QStringLiteral("next"); });
    const Recovery recovery{Planner(index)};
    KhatmaRow row;
    row.uuid = plan.uuid;
    row.title = plan.title;
    const Ledger ledger = Ledger::build(plan, credits, index, {});
    return KhatmaStatus::assemble(row, plan, ledger, MushafEdition::madina1441, index.madina1441(), kBenchToday, engine,
                                  recovery);
}

KhatmaActions quietActions() {
    KhatmaActions a;
    a.push = [](const QString&) {};
    a.openPlan = [](const QString&) {};
    return a;
}

void KhatmaScreenOverview(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("no content database");
    QList<KhatmaStatus> statuses;
    for (int i = 0; i < 20; ++i)
        statuses << benchStatus(*index, i, i < 5 ? benchCredits(benchPlan(i).uuid) : QList<Credit>{});
    // The cached page lists are part of the status the screen gets; made once, as the provider does.
    for (const KhatmaStatus& s : statuses) benchmark::DoNotOptimize(s.readPages().size());
    QList<KhatmaRow> completed;
    for (int i = 0; i < 50; ++i) {
        KhatmaRow row;
        row.uuid = QStringLiteral("done-%1").arg(i);
        row.title = QStringLiteral("Khatma %1").arg(100 + i);
        row.completedAt = kBenchStart.toDateTime().addDays(i);
        completed << row;
    }
    const auto window = benchWindow();
    const KhatmaActions actions = quietActions();
    for (auto _ : state) {
        QWidget* page = buildOverview(statuses, completed, actions, window.get());
        page->resize(window->size());
        page->show();
        page->layout()->activate();
        for (QLayout* l : page->findChildren<QLayout*>()) l->activate();
        benchmark::DoNotOptimize(page->sizeHint());
        state.PauseTiming();
        delete page;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(KhatmaScreenOverview)->Unit(benchmark::kMillisecond);

void KhatmaScreenYearStats(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    if (!index) return state.SkipWithError("no content database");
    const KhatmaStatus status = benchStatus(*index, 0, benchCredits(benchPlan(0).uuid));
    const auto window = benchWindow();
    auto stats = std::make_shared<KhatmaStatsState>();
    stats->period = KhatmaStatsPeriod::year;
    for (auto _ : state) {
        auto* tab = new KhatmaStatsTab(status, kBenchToday, stats, window.get());
        benchmark::DoNotOptimize(tab->totals().size());
        state.PauseTiming();
        delete tab;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(KhatmaScreenYearStats)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
