// Speed of the reading-plan engine, which runs on the UI thread for every status: a whole
// status of a whole-mushaf plan with 2,000 credits, a fixed schedule of 365 reading days, and
// loading the verse index from the real content database.
//
//   norvex_bench --benchmark_filter=Khatma
//
// The content database is NORVEX_CONTENT_DB when set, else the one the content builder wrote
// into the build tree (tools/content_builder/content.db beside bin/).

#include "bench_content.h"
#include "core/db/content/content_database.h"
#include "features/khatma/domain/khatma_status.h"
#include "features/khatma/domain/quran_index_loader.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

const QuranIndex* sharedIndex() {
    return benchQuranIndex();
}

const Day kStart{2025, 1, 4};

Khatmah wholeMushafPlan() {
    Khatmah plan;
    plan.uuid = QStringLiteral("plan");
    plan.edition = QStringLiteral("madina1441");
    plan.startDate = kStart;
    plan.targetDate = kStart.add(399);
    plan.restWeekdays = {5};
    plan.unit = WirdUnit::juz;
    return plan;
}

// 2,000 credits over 250 days, eight sessions a day: two verses each with a verse skipped
// between them, so the read set is as broken up as it gets (2,000 ranges); every tenth credit
// repeats an earlier one.
QList<Credit> manyCredits() {
    QList<Credit> credits;
    for (int i = 0; i < 2000; ++i) {
        const Day day = kStart.add(i / 8);
        const int k = i % 10 == 9 ? i - 5 : i;
        credits.append(Credit{.sessionUuid = QStringLiteral("s%1").arg(i / 2),
                              .khatmaUuid = QStringLiteral("plan"),
                              .ranges = IntervalSet::range(3 * k + 1, 3 * k + 2),
                              .day = day,
                              .at = day.toDateTime().addSecs(i % 8 * 600)});
    }
    return credits;
}

void KhatmaFullStatus(benchmark::State& state) {
    const QuranIndex* index = sharedIndex();
    if (!index) return state.SkipWithError("no content database");
    const Khatmah plan = wholeMushafPlan();
    const QList<Credit> credits = manyCredits();
    const KhatmahEngine engine(*index, [] { return QStringLiteral("next"); });
    const Recovery recovery{Planner(*index)};
    const Day today = kStart.add(260);
    for (auto _ : state) {
        const Ledger ledger = Ledger::build(plan, credits, *index);
        const KhatmaStatus status = KhatmaStatus::assemble(KhatmaRow{}, plan, ledger, MushafEdition::madina1441,
                                                           index->madina1441(), today, engine, recovery);
        benchmark::DoNotOptimize(status.wirdProgress());
        benchmark::DoNotOptimize(status.readPages().size());
        benchmark::DoNotOptimize(status.catchUpPages());
        benchmark::DoNotOptimize(status.daysLeft());
        benchmark::DoNotOptimize(status.currentPage());
    }
    state.SetLabel(QStringLiteral("%1 read ranges")
                       .arg(Ledger::build(plan, credits, *index).read().ranges().size())
                       .toStdString());
}
BENCHMARK(KhatmaFullStatus)->Unit(benchmark::kMillisecond);

// A fresh planner each time, so the layout is computed rather than remembered.
void KhatmaFixedSchedule(benchmark::State& state) {
    const QuranIndex* index = sharedIndex();
    if (!index) return state.SkipWithError("no content database");
    Khatmah plan = wholeMushafPlan();
    plan.schedule = ScheduleMode::fixed;
    plan.restWeekdays = {};
    plan.targetDate = kStart.add(364);
    plan.unit = static_cast<WirdUnit>(state.range(0));
    const Ledger ledger = Ledger::build(plan, {}, *index);
    const Snapper snapper(*index, index->madina1441(), true);
    for (auto _ : state) {
        const auto ends = Planner(*index).fixedEnds(plan, ledger, snapper);
        if (ends.size() != 365) state.SkipWithError("not 365 days");
        benchmark::DoNotOptimize(ends);
    }
    state.SetLabel(toName(plan.unit).toStdString());
}
BENCHMARK(KhatmaFixedSchedule)->Arg(int(WirdUnit::page))->Arg(int(WirdUnit::juz))->Unit(benchmark::kMillisecond);

void KhatmaLoadQuranIndex(benchmark::State& state) {
    if (!QFileInfo::exists(benchContentDatabasePath())) return state.SkipWithError("no content database");
    auto db = ContentDatabase::forFile(benchContentDatabasePath());
    db->customSelect(QStringLiteral("SELECT 1")).waitForFinished();  // the open is not measured
    for (auto _ : state) {
        const QuranIndex index = loadQuranIndex(*db).result();
        if (index.count() != 6236) state.SkipWithError("not the whole verse table");
        benchmark::DoNotOptimize(index);
    }
    db->close().waitForFinished();
}
BENCHMARK(KhatmaLoadQuranIndex)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
