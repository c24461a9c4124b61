// Speed of the page frames at 1280 × 820: the illuminated frame's live first paint (the band of
// ornament images drawn by its painter) and the blit of its frozen image that replaces it (its
// border: the page over the paper paints its place), at ratios 1 and 2; an art page frame built
// with two surah banners; and 100 page changes of one illuminated frame at one size, counting the
// frame renders they ask for (one per distinct key).
//
//   norvex_bench --benchmark_filter=PageFrames
// The ornaments are the build's bin/assets beside the benchmark.

#include "core/quran/verse_key.h"  // before the provider container

#include "bench_frames.h"

#include "core/settings/settings_enums.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/widgets/art/raster_frame.h"
#include "features/mushaf/presentation/widgets/art/split_image.h"
#include "features/mushaf/presentation/widgets/frames/art_frame.h"
#include "features/mushaf/presentation/widgets/frames/frame_look.h"
#include "features/mushaf/presentation/widgets/frames/illuminated_frame.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace norvex {
namespace {

constexpr QSize kBox(1280, 820);

using bench::haveWidgets;
using bench::turnUntil;

const ThemeRegistry& registry() {
    return bench::shippedStyles();
}

FrameImagesPtr ornaments() {
    static const FrameImagesPtr images = [] {
        ProviderContainer container;
        return turnUntil(container.read(frameImagesProvider(FrameTint{})));
    }();
    return images;
}

void PageFramesLivePaint(benchmark::State& state) {
    const double ratio = double(state.range(0));
    const FramePainter painter{ornaments(), QColor(0xC29A48), QColor(0xFBF6EC), IlluminatedFrame::kBand, true};
    QImage image(int(kBox.width() * ratio), int(kBox.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter p(&image);
        painter.paint(p, QSizeF(kBox));
    }
}
BENCHMARK(PageFramesLivePaint)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void PageFramesFrozenBlit(benchmark::State& state) {
    const double ratio = double(state.range(0));
    QImage frozen(int(kBox.width() * ratio), int(kBox.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    frozen.fill(Qt::transparent);
    {
        QPainter p(&frozen);
        p.scale(ratio, ratio);
        FramePainter{ornaments(), QColor(0xC29A48), QColor(0xFBF6EC), IlluminatedFrame::kBand, true}.paint(
            p, QSizeF(kBox));
    }
    frozen.setDevicePixelRatio(ratio);
    const SplitImage split(frozen);  // as RasterFrame keeps it
    QImage target(frozen.size(), QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(ratio);
    // The page lies over the paper inside the inset and paints it itself: only the border is
    // laid, as IlluminatedFrame's raster does.
    const double inset = IlluminatedFrame::kPageInset;
    const QRectF page(inset, inset, kBox.width() - 2 * inset, kBox.height() - 2 * inset);
    for (auto _ : state) {
        QPainter p(&target);
        split.draw(p, QRectF(QPointF(0, 0), QSizeF(kBox)), page);
    }
}
BENCHMARK(PageFramesFrozenBlit)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

FrameInfo sampleInfo(int page) {
    FrameInfo info;
    info.page = page;
    info.juz = 1;
    info.hizb = 1;
    info.surahName = QStringLiteral("البقرة");
    for (const qint64 line : {2, 9}) {
        SurahBanner b;
        b.line = line;
        b.surah = 2;
        b.nameAr = QStringLiteral("البقرة");
        b.ayahCount = 286;
        b.revelationOrder = 87;
        info.banners << b;
    }
    return info;
}

QWidget* themedHost(const QString& style) {
    auto* host = new QWidget;
    host->setLocale(QLocale(QLocale::Arabic));
    host->setLayoutDirection(Qt::RightToLeft);
    ThemeScope::install(
        host, appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, registry().byId(style), UiFont::plex));
    host->resize(kBox);
    return host;
}

void PageFramesArtBuild(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    ProviderContainer container({overrideValue(themeRegistryProvider, registry())});
    const ThemeArtPtr art = turnUntil(container.read(themeArtProvider({ThemeModeId::light, "handasa"})));
    std::unique_ptr<QWidget> host(themedHost(QStringLiteral("handasa")));
    for (auto _ : state) {
        ArtPageFrame frame(art, sampleInfo(50), new QWidget, {}, {}, host.get());
        frame.resize(kBox);
        benchmark::DoNotOptimize(frame.bannerRects());
    }
}
BENCHMARK(PageFramesArtBuild)->Unit(benchmark::kMillisecond);

// 100 page changes of one frame at one size: the band is asked for once per key.
void PageFramesPageChanges(benchmark::State& state) {
    if (!haveWidgets(state)) return;
    ProviderContainer container({overrideValue(themeRegistryProvider, registry())});
    ornaments();
    std::unique_ptr<QWidget> host(themedHost(QStringLiteral("zakhrafa")));
    double renders = 0;
    for (auto _ : state) {
        state.PauseTiming();
        raster_testing::resetRasterCaches();
        state.ResumeTiming();
        IlluminatedFrame frame(container, new QWidget, sampleInfo(1), {}, {}, host.get());
        frame.resize(kBox);
        turnUntil(container.read(frameImagesProvider(FrameTint{frameTokensAt(&frame).artTint})));
        QCoreApplication::processEvents();
        QStringList asked;
        for (int page = 2; page <= 101; ++page) {
            frame.setInfo(sampleInfo(page));
            frame.grab();
            for (const QString& key : raster_testing::pendingRasterFrameKeys() + raster_testing::rasterFrameKeys())
                if (!asked.contains(key)) asked << key;
        }
        renders = asked.size();
    }
    state.counters["renders"] = renders;
}
BENCHMARK(PageFramesPageChanges)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace norvex
