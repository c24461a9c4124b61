// Speed of the prayer settings screen in the real program: building the whole list offscreen
// (the screen made, shown and laid out), building its sections again as a change of the
// settings or the recordings does, and opening a prayer's alert sheet.
//
//   norvex_bench --benchmark_filter=PrayerSettings

#include "bench_program.h"
#include "core/ui/kit/bottom_sheet.h"
#include "features/prayer/presentation/prayer_alert_sheet.h"
#include "features/prayer/presentation/prayer_settings_screen.h"
#include "features/prayer/presentation/settings/prayer_settings_list.h"
#include "features/prayer/services/adhan_downloads.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

bool benchReady(benchmark::State& state, screens::ProgramWindow*& program) {
    program = qobject_cast<QApplication*>(QCoreApplication::instance()) ? benchProgram(QSize(1280, 820)) : nullptr;
    if (!program) state.SkipWithError("needs a QApplication and the program's assets");
    return program != nullptr;
}

void PrayerSettingsScreenBuild(benchmark::State& state) {
    screens::ProgramWindow* program = nullptr;
    if (!benchReady(state, program)) return;
    for (auto _ : state) {
        auto* screen = new PrayerSettingsScreen(*program->container(), program->window());
        screen->resize(program->window()->size());
        screen->show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(screen->list());
        state.PauseTiming();
        delete screen;
        benchEndFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(PrayerSettingsScreenBuild)->Unit(benchmark::kMillisecond);

void PrayerSettingsScreenRebuildOnChange(benchmark::State& state) {
    screens::ProgramWindow* program = nullptr;
    if (!benchReady(state, program)) return;
    auto* screen = new PrayerSettingsScreen(*program->container(), program->window());
    screen->resize(program->window()->size());
    screen->show();
    QCoreApplication::processEvents();
    PrayerSettingsList* list = screen->list();
    const PrayerSettings settings = program->container()->read(prayerSettingsProvider).state();
    PrayerSettingsInputs inputs{.settings = settings};
    for (auto _ : state) {
        // What a recording's change does when the muezzin's row reads differently after it.
        inputs.generalInstalled = !inputs.generalInstalled;
        list->setInputs(inputs);
        QCoreApplication::processEvents();
        state.PauseTiming();
        benchEndFrame();
        state.ResumeTiming();
    }
    state.counters["builds"] = double(list->builds());
    delete screen;
    benchEndFrame();
}
BENCHMARK(PrayerSettingsScreenRebuildOnChange)->Unit(benchmark::kMillisecond);

void PrayerSettingsAlertSheetOpen(benchmark::State& state) {
    screens::ProgramWindow* program = nullptr;
    if (!benchReady(state, program)) return;
    for (auto _ : state) {
        (void)openPrayerAlertSheet(program->window(), *program->container(), PrayerKind::asr);
        QCoreApplication::processEvents();
        state.PauseTiming();
        // The sheet closes and goes once its exit is over.
        const auto open = [&] {
            for (BottomSheet* sheet : program->window()->findChildren<BottomSheet*>())
                if (!sheet->isClosed()) return sheet;
            return static_cast<BottomSheet*>(nullptr);
        };
        while (BottomSheet* sheet = open()) sheet->close();
        benchSpinUntil([&] { return program->window()->findChildren<PrayerAlertSheet*>().isEmpty(); }, 500);
        benchEndFrame();
        state.ResumeTiming();
    }
}
BENCHMARK(PrayerSettingsAlertSheetOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
