// Speed of the running program's home screen ("/"), offscreen: a whole-window frame after the
// first, in the wide layout at 1440 × 900 and the narrow one at 900 × 1000, over the bundled
// content and the empty user data of a first start.
//
//   norvex_bench --benchmark_filter=Home

#include "bench_program.h"
#include "core/router/app_router.h"
#include "features/home/presentation/home_screen.h"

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
    const auto homeShown = [&] {
        const auto homes = program->window()->findChildren<HomeScreen*>();
        return std::any_of(homes.begin(), homes.end(), [](const HomeScreen* h) { return h->isVisible(); });
    };
    if (!benchSpinUntil(homeShown)) {
        state.SkipWithError("home did not show");
        return;
    }
    // The layout settles and the cached pictures are made by the first frames.
    benchSpinUntil([] { return false; }, 500);
    program->window()->repaint();
    for (auto _ : state) program->window()->repaint();
}
BENCHMARK(HomeFrame)->Args({1440, 900})->Args({900, 1000})->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
