// Speed of the mushaf's first pages at 1280 × 820 and 820 × 1180: building the title page and
// its first paint, an opening page in the classic ornate frame (zakhrafa) built and first
// painted, and the opening picture's body of mishkat (the shipped style with an opening) built
// and first painted. The ornaments, the faces and the picture are loaded once, before timing.
//
//   norvex_bench --benchmark_filter=FirstPages
// The ornaments and the opening picture are the build's bin/assets beside the benchmark.

#include "core/quran/verse_key.h"  // before the provider container

#include "bench_frames.h"

#include "core/settings/settings_enums.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/art/opening_art.h"
#include "features/mushaf/presentation/widgets/frames/frame_look.h"
#include "features/mushaf/presentation/widgets/frames/ornate_pages.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

using bench::haveWidgets;
using bench::turnUntil;

const ThemeRegistry& registry() {
    return bench::shippedStyles();
}

// Placeholder rows: the cartouches need names and numbers, not the real list.
QList<SurahRow> rows() {
    QList<SurahRow> out;
    for (qint64 id = 1; id <= 114; ++id) {
        SurahRow row;
        row.id = id;
        row.nameAr = QStringLiteral("سورة %1").arg(id);
        row.revelation = QStringLiteral("meccan");
        row.revelationOrder = id;
        row.ayahCount = 7;
        out << row;
    }
    return out;
}

std::vector<ProviderOverride> overrides() {
    return {overrideValue(themeRegistryProvider, registry()), overrideValue(editionProvider, MushafEdition::madina1441),
            overrideFactory(basmalaProvider, [](Ref&) { return QtFuture::makeReadyFuture(QStringLiteral("بسم")); }),
            overrideFactory(surahsProvider, [](Ref&) { return QtFuture::makeReadyFuture(rows()); }),
            overrideFamily(surahAyahCountProvider,
                           [](Ref&, const qint64&) { return QtFuture::makeReadyFuture(qint64(7)); })};
}

QSize boxOf(const benchmark::State& state) {
    return QSize(int(state.range(0)), int(state.range(1)));
}

std::unique_ptr<QWidget> themedHost(const QString& style, QSize box) {
    auto host = std::make_unique<QWidget>();
    host->setLocale(QLocale(QLocale::Arabic));
    host->setLayoutDirection(Qt::RightToLeft);
    ThemeScope::install(
        host.get(), appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, registry().byId(style), UiFont::plex));
    host->resize(box);
    return host;
}

// The ornaments of the host's look, loaded before timing.
void loadOrnaments(ProviderContainer& container, QWidget* host) {
    turnUntil(container.read(frameImagesProvider(FrameTint{frameTokensAt(host).artTint})));
}

template <typename Make>
void buildAndPaint(benchmark::State& state, const QString& style, Make make) {
    if (!haveWidgets(state)) return;
    const bool paint = state.range(2) != 0;
    ProviderContainer container(overrides());
    const QSize box = boxOf(state);
    std::unique_ptr<QWidget> host = themedHost(style, box);
    loadOrnaments(container, host.get());
    QImage target(box, QImage::Format_ARGB32_Premultiplied);
    // Once before timing: the faces and the opening picture are loaded once for the run.
    {
        std::unique_ptr<QWidget> warm(make(container, host.get()));
        warm->resize(box);
        warm->render(&target);
    }
    for (auto _ : state) {
        std::unique_ptr<QWidget> page(make(container, host.get()));
        page->resize(box);
        if (paint) page->render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}

void FirstPagesCover(benchmark::State& state) {
    buildAndPaint(state, QStringLiteral("zakhrafa"),
                  [](ProviderContainer& c, QWidget* host) { return new CoverPage(c, {}, host); });
}

void FirstPagesOpeningClassic(benchmark::State& state) {
    buildAndPaint(state, QStringLiteral("zakhrafa"), [](ProviderContainer& c, QWidget* host) {
        return new OpeningPage(c, 2, 2, new QWidget, {}, {}, {}, host);
    });
}

void FirstPagesOpeningArtBody(benchmark::State& state) {
    const QString asset = registry().byId(QStringLiteral("mishkat")).opening.value_or(QString());
    buildAndPaint(state, QStringLiteral("mishkat"), [asset](ProviderContainer&, QWidget* host) {
        return new OpeningArtBody(asset, new QWidget, new QWidget, new QWidget, nullptr, {}, host);
    });
}

// Width, height, and 0 for the build alone or 1 for the build and its first paint.
void boxes(benchmark::internal::Benchmark* b) {
    for (const auto& [w, h] : {std::pair{1280, 820}, std::pair{820, 1180}})
        for (const int paint : {0, 1}) b->Args({w, h, paint});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(FirstPagesCover)->Apply(boxes);
BENCHMARK(FirstPagesOpeningClassic)->Apply(boxes);
BENCHMARK(FirstPagesOpeningArtBody)->Apply(boxes);

}  // namespace
}  // namespace norvex
