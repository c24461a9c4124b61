// Speed of the image page view (ImageMushafPage), offscreen, over the fixture Shamarly pack that
// norvex_image_fixture draws from the bundled pages (no real image pack can be had offline): the
// text page (page 2) with three verses selected, the verse-end markers in the traditional look
// and one masked verse, 1280 wide.
//
// - ImagePageFrame/<strips>/<night>: the page painter drawn anew into a box-sized image, what a
//   frame costs whenever its inputs change (the view keeps the result otherwise). A Shamarly
//   page (886 × 1377) is proportionally narrower than 1280 × 1800, so at that size it is fitted
//   (scaled whole, slightly stretched); its lines are spread in strips only in a box taller than
//   1280 × 1989, measured at 1280 × 2200. Mode 0 is light (a plain page drawn in its own
//   colours), 1 night (the ink drawn from the picture's copy kept in the night ink). The scaled
//   picture, the highlight boxes and the pieces over the picture (the markers, the covers and
//   the markers showing through them) are made once, on the first frame, and laid down 1:1 from
//   then on (ScaledPictureCache, PagePieceCache); what a frame costs beyond them is a change of
//   one of them (ImagePageSelectionFrame changes the selection every frame).
// - ImagePageSelectionFrame: a selection change through the fitted view: the painter inputs, the
//   verse nodes and the handles built again, then the widget painted.
// - ImagePageIndexAt/<strips>: one hit test (`StripLayout::indexAt` over the page's verse boxes).
// - ImagePageMatrixTint: the matrix-tinted copy of the decorated opening page (page 1), made
//   once per colour; the colours cycle past what `tintedCopy` keeps, so each one is made anew.
// - ImagePageLoad: one page load (the scan decoded in a worker, the six queries side by side),
//   waited for on the UI thread.
//
// NORVEX_BENCH_FRAMES sets the number of frames (bench_frame_count.h).
//
//   norvex_bench --benchmark_filter=ImagePage

#include "core/quran/verse_key.h"  // before the provider container

#include "bench_content.h"
#include "bench_frame_count.h"
#include "bench_frames.h"
#include "bench_page_ground.h"
#include "bench_program.h"
#include "core/assets/asset_bundle.h"
#include "core/theme/theme_registry.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "features/mushaf/data/image_pages/image_page_loaders.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/image_page/image_mushaf_page.h"
#include "features/mushaf/presentation/widgets/image_page/image_page_painters.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "image_fixture.h"

#include <QDir>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace norvex {
namespace {

constexpr int kTextPage = 2;
constexpr int kOrnatePage = 1;
const QSize kFitted(1280, 1800);
const QSize kStrips(1280, 2200);

// The future's value, or none when it fails.
template <typename T>
std::optional<T> await(const QFuture<T>& future) {
    try {
        return bench::turnUntil(future);
    } catch (...) {
        return std::nullopt;
    }
}

// The fixture packs and their content database, drawn once per run.
struct Fixture {
    Fixture() {
        const AssetBundle assets = AssetBundle::forApplication();
        static const FontRegistration fonts = registerBundledFonts(assets);
        registry = loadThemeRegistrySync(assets);
        try {
            buildImageFixture(benchContentDatabasePath(), root.path());
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
            return;
        }
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(themeRegistryProvider, registry),
            overrideValue(contentDatabaseProvider,
                          ContentDatabase::forFile(QDir(root.path()).filePath(QStringLiteral("content.db")))),
            overrideValue(editionProvider, MushafEdition::shamarly), overrideValue(packRootProvider, root.path())});
    }

    static Fixture* instance(benchmark::State& state) {
        if (!QFileInfo::exists(benchContentDatabasePath())) {
            state.SkipWithError("content.db missing");
            return nullptr;
        }
        static Fixture* fixture = new Fixture;
        if (!fixture->container) {
            state.SkipWithError(qPrintable(QStringLiteral("no fixture packs: ") + fixture->error));
            return nullptr;
        }
        return fixture;
    }

    QTemporaryDir root;
    ThemeRegistry registry;
    std::unique_ptr<ProviderContainer> container;
    QString error;
};

// The text page in a ground of one size and mode, with a selection, markers and a masked verse.
struct PageBench {
    PageBench(Fixture& f, QSize size, ThemeModeId mode) {
        const NorvexStyle& style = f.registry.byId(f.registry.defaultId());
        interaction = bench::pageInteraction(style.modes[mode]);
        interaction.onHandleDrag = [](bool, VerseKey) {};
        ground = bench::pageGround(style, mode, size);
        view = new ShamarlyMushafPage(*f.container, kTextPage, interaction);
        ground->setChild(view);
        ground->show();
        if (!benchSpinUntil([this] { return view->isLoaded(); })) return;
        // The first three verses selected, the fifth masked.
        for (const auto& [verse, rect] : view->data()->boxes)
            if (!verses.contains(verse)) verses.append(verse);
        if (verses.size() < 5) return;
        for (qsizetype i = 0; i < 3; ++i) interaction.selected.insert(verses[i]);
        interaction.showHandles = true;
        interaction.maskedVerses = QSet<VerseKey>{verses[4]};
        view->setInteraction(interaction);
        QCoreApplication::processEvents();
        loaded = view->layout() != nullptr;
    }

    static PageBench* instance(benchmark::State& state, bool strips, ThemeModeId mode) {
        Fixture* f = Fixture::instance(state);
        if (!f) return nullptr;
        static std::map<std::pair<bool, int>, PageBench*> benches;
        PageBench*& bench = benches[{strips, int(mode)}];
        if (!bench) bench = new PageBench(*f, strips ? kStrips : kFitted, mode);
        if (!bench->loaded) {
            state.SkipWithError("the fixture page did not load");
            return nullptr;
        }
        if (bench->view->layout()->strip().strips() != strips) {
            state.SkipWithError(strips ? "the page is not laid out in strips" : "the page is not fitted");
            return nullptr;
        }
        return bench;
    }

    PageInteraction interaction;
    QList<VerseKey> verses;  // of the page, in box order
    std::unique_ptr<PageGround> ground;
    ImageMushafPage* view = nullptr;
    bool loaded = false;
};

void ImagePageFrame(benchmark::State& state) {
    const bool strips = state.range(0) == 1;
    const ThemeModeId mode = state.range(1) == 1 ? ThemeModeId::night : ThemeModeId::light;
    PageBench* b = PageBench::instance(state, strips, mode);
    if (!b) return;
    const ImagePagePainter& painter = b->view->pagePainter();
    if (painter.covers.isEmpty() || painter.selectionBars.isEmpty() || painter.markerSpots.isEmpty()) {
        state.SkipWithError("the painter lacks its selection, markers or covers");
        return;
    }
    const QSize size = strips ? kStrips : kFitted;
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        QPainter p(&frame);
        painter.paint(p, QSizeF(size));
    }
}
BENCHMARK(ImagePageFrame)
    ->ArgNames({"strips", "night"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Apply([](benchmark::internal::Benchmark* b) { bench::fixedFramesOr(b, 0); });

void ImagePageSelectionFrame(benchmark::State& state) {
    PageBench* b = PageBench::instance(state, false, ThemeModeId::light);
    if (!b) return;
    // The selection moves between the page's first verses and its last, on other lines.
    PageInteraction other = b->interaction;
    other.selected = {b->verses.last()};
    QImage frame(kFitted, QImage::Format_ARGB32_Premultiplied);
    const int before = b->view->pageRenders();
    for (auto _ : state) {
        const bool showsOther = b->view->interaction().selected == other.selected;
        b->view->setInteraction(showsOther ? b->interaction : other);
        // The view and its children drawn as the window would draw them.
        b->view->render(&frame);
        // The children of the previous build go as the next turn of the event loop takes them.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    if (b->view->pageRenders() - before < int(state.iterations()))
        state.SkipWithError("a selection change did not draw the page anew");
}
BENCHMARK(ImagePageSelectionFrame)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixedFramesOr(b, 0);
});

void ImagePageIndexAt(benchmark::State& state) {
    const bool strips = state.range(0) == 1;
    PageBench* b = PageBench::instance(state, strips, ThemeModeId::light);
    if (!b) return;
    const std::shared_ptr<const ImagePageLayout> layout = b->view->layout();
    const StripLayout& strip = layout->strip();
    const ImagePageData& data = layout->data();
    std::vector<QPointF> points;
    const QSize size = strips ? kStrips : kFitted;
    for (int y = 40; y < size.height(); y += 97)
        for (int x = 40; x < size.width(); x += 83) points.emplace_back(x, y);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(strip.indexAt(points[i], layout->boxRects(), data.tolerance, data.boxLines));
        i = (i + 1) % points.size();
    }
}
BENCHMARK(ImagePageIndexAt)->ArgName("strips")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void ImagePageMatrixTint(benchmark::State& state) {
    Fixture* f = Fixture::instance(state);
    if (!f) return;
    const std::optional<ImagePageData> ornate = await(loadShamarlyPage(*f->container, kOrnatePage));
    if (!ornate || ornate->plain) {
        state.SkipWithError("the decorated fixture page did not load");
        return;
    }
    // More colours than tintedCopy keeps, so every call makes its copy.
    const QList<QColor> inks{QColor(0xE8, 0xDC, 0xC0), QColor(0x1B, 0x1B, 0x1B), QColor(0x2E, 0x4A, 0x3A),
                             QColor(0xD0, 0xD0, 0xD0), QColor(0x3A, 0x2A, 0x1A), QColor(0xF5, 0xE6, 0xC8)};
    qsizetype i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tintedCopy(ornate->picture, inkTintFilter(inks[i], false)));
        i = (i + 1) % inks.size();
    }
    state.counters["pixels"] = double(ornate->picture.width()) * ornate->picture.height();
}
BENCHMARK(ImagePageMatrixTint)->Unit(benchmark::kMillisecond);

void ImagePageLoad(benchmark::State& state) {
    Fixture* f = Fixture::instance(state);
    if (!f) return;
    for (auto _ : state) {
        const std::optional<ImagePageData> page = await(loadShamarlyPage(*f->container, kTextPage));
        if (!page || page->boxes.isEmpty()) {
            state.SkipWithError("the page did not load");
            return;
        }
    }
}
BENCHMARK(ImagePageLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
