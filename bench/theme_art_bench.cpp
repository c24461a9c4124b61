// Speed of the theme art on the shipped styles: a cold build of each art style's pieces (drawing
// texts already read, so recolouring and compiling are measured), the art frame painted whole
// (Mishkat) and tiled (Handasa) at 1280 × 820, a frozen frame's image blitted at ratios 1 and 2
// against the live paint it replaces, and the opening body at 1280 × 1800.
//
//   norvex_bench --benchmark_filter=ThemeArt
// The assets are the build's bin/assets beside the benchmark.

#include "core/quran/verse_key.h"  // before the provider container

#include "core/theme/theme_registry.h"
#include "features/mushaf/data/pages/svg_compiler.h"
#include "features/mushaf/presentation/widgets/art/opening_art.h"
#include "features/mushaf/presentation/widgets/art/theme_art.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace norvex {
namespace {

const ThemeRegistry& registry() {
    static const ThemeRegistry r = loadThemeRegistrySync(AssetBundle::forApplication());
    return r;
}

template <typename T>
T turnUntil(const QFuture<T>& future) {
    while (!future.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    return future.result();
}

ThemeArtPtr builtArt(const QString& style, ThemeModeId mode) {
    ProviderContainer container({overrideValue(themeRegistryProvider, registry())});
    return turnUntil(container.read(themeArtProvider({mode, style})));
}

void ThemeArtColdBuild(benchmark::State& state, const char* style) {
    builtArt(style, ThemeModeId::light);  // reads the drawing texts once
    int mode = 0;
    for (auto _ : state) {
        state.PauseTiming();
        theme_art_testing::resetArtCaches();
        builtArt(style, ThemeModeId::light);  // texts cached again, as in a run
        theme_art_testing::resetArtCaches();
        builtArt(style, ThemeModeId::light);
        state.ResumeTiming();
        // Another mode each time, so no compile made ahead serves it.
        benchmark::DoNotOptimize(builtArt(style, ThemeModeId((++mode % 3) + 1)));
    }
}
BENCHMARK_CAPTURE(ThemeArtColdBuild, mishkat, "mishkat")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ThemeArtColdBuild, handasa, "handasa")->Unit(benchmark::kMillisecond);

void ThemeArtFramePaint(benchmark::State& state, const char* style) {
    const ThemeArtPtr art = builtArt(style, ThemeModeId::night);
    QImage image(1280, 820, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        ArtFramePainter{art, Qt::darkBlue}.paint(p, QSizeF(1280, 820));
    }
}
BENCHMARK_CAPTURE(ThemeArtFramePaint, whole, "mishkat")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ThemeArtFramePaint, tiled, "handasa")->Unit(benchmark::kMillisecond);

// The blit a frozen frame paints instead of its painter: its image drawn into the logical size.
void ThemeArtFrozenBlit(benchmark::State& state) {
    const double ratio = double(state.range(0));
    const ThemeArtPtr art = builtArt("handasa", ThemeModeId::night);
    QImage frozen(int(std::ceil(1280 * ratio)), int(std::ceil(820 * ratio)), QImage::Format_ARGB32_Premultiplied);
    frozen.fill(Qt::transparent);
    {
        QPainter p(&frozen);
        p.scale(ratio, ratio);
        ArtFramePainter{art, Qt::darkBlue}.paint(p, QSizeF(1280, 820));
    }
    frozen.setDevicePixelRatio(ratio);
    QImage screen(frozen.size(), QImage::Format_ARGB32_Premultiplied);
    screen.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter p(&screen);
        p.drawImage(QRectF(0, 0, 1280, 820), frozen);
    }
}
BENCHMARK(ThemeArtFrozenBlit)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// What the opening body paints of its own at 1280 × 1800: the paper window and the sliced
// picture (the cartouche and page views are the callers').
void ThemeArtOpeningBody(benchmark::State& state) {
    const NorvexStyle& style = registry().byId(QStringLiteral("mishkat"));
    const QImage picture = openingArtImage(AssetBundle::forApplication(), *style.opening);
    if (picture.isNull()) state.SkipWithError("no opening picture");
    const OpeningArtGeometry geometry = OpeningArtGeometry::fit(1280, 1800 - OpeningArtBody::kFooterReserve);
    const SlicedArtPainter painter{picture, geometry, style.modes[ThemeModeId::night].artTint};
    QImage image(1280, 1800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter p(&image);
        p.fillRect(geometry.mapRect(kOpeningTextWindow), style.modes[ThemeModeId::night].paper);
        painter.paint(p, QSizeF(1280, 1800));
    }
}
BENCHMARK(ThemeArtOpeningBody)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
