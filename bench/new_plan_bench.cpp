// Speed of the new-plan screen's work on the UI thread: the summary of step 2, recomputed on every
// draw of that step (a page-a-day plan over a 522-page edition map, with rest days), and the
// rebuild of step 1 that follows every chip tap, built and laid out in a window.
//
//   norvex_bench --benchmark_filter=NewPlan
//
// The verse index and the surah list come from the content database the content builder wrote
// (bench_content.h).

#include "bench_content.h"
#include "bench_window.h"
#include "core/db/content/content_queries.h"
#include "features/khatma/domain/new_plan.h"
#include "features/khatma/generated_page_map.h"
#include "features/khatma/presentation/new_plan/new_plan_steps.h"
#include "l10n/app_localizations.h"

#include <QCoreApplication>
#include <QLayout>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

const Day kNewPlanToday{2025, 3, 1};

const QList<SurahRow>* benchSurahs() {
    static const QList<SurahRow>* rows = []() -> const QList<SurahRow>* {
        if (!QFileInfo::exists(benchContentDatabasePath())) return nullptr;
        auto db = ContentDatabase::forFile(benchContentDatabasePath());
        auto* loaded = new QList<SurahRow>(content::surahs(*db).result());
        db->close().waitForFinished();
        return loaded;
    }();
    return rows;
}

void NewPlanSummaryLines(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    const QList<SurahRow>* surahs = benchSurahs();
    if (!index || !surahs) return state.SkipWithError("no content database");
    const int pages = planPageCount(*index, testing::generatedPageMap(*index, 522));
    NewPlanForm form = withToSurah(withFromSurah(withKind(NewPlanForm{}, KhatmahKind::partial), 2), 60);
    form = withPlanBy(form, PlanBy::amount);
    form.restDays = {5, 6};
    const NewPlanContext context{.index = *index,
                                 .surahs = *surahs,
                                 .edition = MushafEdition::madina1441,
                                 .pageCount = pages,
                                 .today = kNewPlanToday};
    const AppLocalizations& l10n = lookupAppLocalizations(u"ar");
    for (auto _ : state) benchmark::DoNotOptimize(summaryLines(l10n, form, context));
}
BENCHMARK(NewPlanSummaryLines)->Unit(benchmark::kMicrosecond);

void NewPlanScheduleRebuild(benchmark::State& state) {
    const QuranIndex* index = benchQuranIndex();
    const QList<SurahRow>* surahs = benchSurahs();
    if (!index || !surahs) return state.SkipWithError("no content database");
    const auto window = benchWindow();
    NewPlanForm form;
    form.restDays = {5};
    const NewPlanEdits edits{.change = [](const NewPlanForm&) {},
                             .rename = [](const QString&) {},
                             .pickEndDate = [] {},
                             .switchReminder = [](bool) {}};
    int tap = 0;
    for (auto _ : state) {
        // A tap on the next plan length.
        form.days = kPlanLengths[std::size_t(tap++ % int(kPlanLengths.size()))];
        const NewPlanStepInputs in{.form = form,
                                   .index = index,
                                   .surahs = surahs,
                                   .edition = MushafEdition::madina1441,
                                   .today = kNewPlanToday};
        QWidget* step = buildScheduleStep(in, edits, window.get());
        step->resize(760, window->height());
        step->show();
        for (QLayout* l : step->findChildren<QLayout*>()) l->activate();
        step->layout()->activate();
        benchmark::DoNotOptimize(step->sizeHint());
        state.PauseTiming();
        delete step;
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(NewPlanScheduleRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
