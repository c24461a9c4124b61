// Speed of the running program's home screen ("/"), offscreen: a whole-window frame after the
// first, in the wide layout at 1440 × 900 and the narrow one at 900 × 1000, over the bundled
// content and the empty user data of a first start.
//
//   norvex_bench --benchmark_filter=Home

#include "bench_program.h"
#include "core/router/app_router.h"
#include "features/home/presentation/home_screen.h"

#include <QElapsedTimer>
#include <QGraphicsEffect>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

void HomeFrame(benchmark::State& state) {
    const QSize size(int(state.range(0)), int(state.range(1)));
    screens::ProgramWindow* program = benchProgram(size);
    if (!program) {
        state.SkipWithError("the program did not start");
        return;
    }
    program->router().go(QStringLiteral("/"));
    const auto shownHome = [&]() -> HomeScreen* {
        const auto homes = program->window()->findChildren<HomeScreen*>();
        const auto it = std::find_if(homes.begin(), homes.end(), [](const HomeScreen* h) { return h->isVisible(); });
        return it == homes.end() ? nullptr : *it;
    };
    if (!benchSpinUntil([&] { return shownHome() != nullptr; })) {
        state.SkipWithError("home did not show");
        return;
    }
    // Home builds again as its data arrives, and fades in through an off-screen picture of
    // itself; a slow start (under a profiler) would otherwise measure a page still loading or
    // that picture. The frame is measured once the page has stayed the same for two seconds.
    const auto fading = [&] {
        const auto widgets = program->window()->findChildren<QWidget*>();
        return std::any_of(widgets.begin(), widgets.end(),
                           [](const QWidget* w) { return w->graphicsEffect() && w->isVisible(); });
    };
    int builds = -1;
    QElapsedTimer still;
    const bool settled = benchSpinUntil(
        [&] {
            const HomeScreen* home = shownHome();
            const int now = home ? home->builds() : -1;
            if (now != builds || fading()) {
                builds = now;
                still.restart();
            }
            return home && still.elapsed() >= 2000;
        },
        120000);
    if (!settled) {
        state.SkipWithError("home did not settle");
        return;
    }
    program->window()->repaint();
    for (auto _ : state) program->window()->repaint();
}
BENCHMARK(HomeFrame)->Args({1440, 900})->Args({900, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
