// Speed of the prayer-bead chain: one three-dimensional frame at 600x600 through the bead
// program on the GPU (skipped where there is no GL context: run it under a virtual display for
// the software renderer's figure), one flat frame at 600x600, and one frame update of the motion
// with the joint crossing and the imam swinging.
//
//   norvex_bench --benchmark_filter=BeadChain

#include "features/tasbih/presentation/styles/bead_shader.h"
#include "features/tasbih/presentation/styles/misbaha_chain.h"
#include "features/tasbih/presentation/styles/misbaha_glow.h"
#include "features/tasbih/presentation/styles/real_misbaha_painter.h"
#include "features/tasbih/presentation/styles/suggested_misbaha_painter.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// A motion part way through the joint's crossing, where the imam swings.
std::unique_ptr<MisbahaMotion> crossingMotion(bool real) {
    auto motion = std::make_unique<MisbahaMotion>(real, 32, false);
    motion->step();
    for (int i = 0; i < 20; ++i) motion->tick(1.0 / 60);
    return motion;
}

void BeadChainRealFrame(benchmark::State& state) {
    BeadShader& shader = BeadShader::instance();
    shader.load();
    while (!shader.available().has_value()) QCoreApplication::processEvents();
    const std::shared_ptr<BeadProgram> program = shader.program();
    if (!program) {
        state.SkipWithError("no GL context here");
        return;
    }
    const auto motion = crossingMotion(true);
    MisbahaGlow glow;
    const RealMisbahaPainter painter{.glow = &glow,
                                     .motion = motion.get(),
                                     .look = &beadLookOf(BeadMaterial::amber),
                                     .color = Qt::white,
                                     .program = program};
    const QSizeF size(600, 600);
    QImage target(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter p(&target);
        if (!program->drawFrame(p, size, [&](QPainter& q) { painter.paint(q, size); })) {
            state.SkipWithError("the frame failed");
            return;
        }
    }
}
BENCHMARK(BeadChainRealFrame)->Unit(benchmark::kMillisecond);

void BeadChainFlatFrame(benchmark::State& state) {
    const auto motion = crossingMotion(false);
    MisbahaGlow glow;
    glow.setValue(0.5);
    const SuggestedMisbahaPainter painter{
        .glow = &glow,
        .motion = motion.get(),
        .look = &beadLookOf(BeadMaterial::turquoise),
        .color = Qt::gray,
        .terminalTest = std::make_shared<const std::function<bool(long long)>>([](long long i) { return i == 2; })};
    const QSizeF size(600, 600);
    QImage target(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter p(&target);
        painter.paint(p, size);
    }
}
BENCHMARK(BeadChainFlatFrame)->Unit(benchmark::kMillisecond);

void BeadChainMotionTick(benchmark::State& state) {
    auto motion = crossingMotion(true);
    for (auto _ : state) {
        if (!motion->busy()) {
            state.PauseTiming();
            motion = crossingMotion(true);
            state.ResumeTiming();
        }
        motion->tick(1.0 / 60);
        benchmark::DoNotOptimize(motion->positions());
    }
}
BENCHMARK(BeadChainMotionTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
