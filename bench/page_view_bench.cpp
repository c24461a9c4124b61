// Speed of the vector page view (MushafPage) on page 50 of the bundled edition at 1280 × 1800,
// offscreen: a frame from the baked image with three verses selected and the markers shown (the
// ink alone over the page's ground, and laid on the paper of a frame's place), a live frame (the
// outlines drawn while turning holds the bake back), one layout build (a resize while turning), a
// bake (from the size change to the baked image, worker included) and one `verseAt`. The live
// frame and the bake also at 1280 × 2400, where the lines are laid out in strips (at 1280 × 1800
// the page is fitted whole), and the bake's render alone on one thread and on its own threads.
// NORVEX_BENCH_FRAMES sets the number of baked frames
// (bench_frame_count.h).
//
//   norvex_bench --benchmark_filter=PageView

#include "core/quran/verse_key.h"  // before the provider container

#include "bench_content.h"
#include "bench_frame_count.h"
#include "bench_page_ground.h"
#include "core/assets/asset_bundle.h"
#include "core/async/clock.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/fonts/bundled_fonts.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/pages/compiled_svg.h"
#include "features/mushaf/data/pages/page_store.h"
#include "features/mushaf/data/pages/svg_page_geometry.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/page/mushaf_page.h"
#include "features/mushaf/presentation/widgets/page/page_bake.h"
#include "features/mushaf/presentation/widgets/page/page_ground.h"
#include "features/mushaf/presentation/widgets/page/page_svg_cuts.h"
#include "features/mushaf/presentation/widgets/page/page_turning.h"

#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

constexpr int kPage = 50;
const QSize kSize(1280, 1800);

bool spinUntil(const std::function<bool()>& done, int ms = 30000) {
    QDeadlineTimer deadline(ms);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// One page view in its ground, kept for the whole run (the bake cache outlives views anyway).
struct PageBench {
    // `onPaper`: the view lies over a frame's paper, which it lays itself under its ink.
    explicit PageBench(bool onPaper) {
        const AssetBundle assets = AssetBundle::forApplication();
        static const FontRegistration fonts = registerBundledFonts(assets);
        const ThemeRegistry registry = loadThemeRegistrySync(assets);
        const NorvexStyle& style = registry.byId(registry.defaultId());
        const ModeTokens& tokens = style.modes[ThemeModeId::light];
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            overrideValue(themeRegistryProvider, registry),
            overrideValue(contentDatabaseProvider, ContentDatabase::forFile(benchContentDatabasePath())),
            overrideValue(editionProvider, MushafEdition::madina1441),
            overrideValue(packRootProvider, packRoot.path())});
        PageInteraction interaction = bench::pageInteraction(tokens);
        ground = bench::pageGround(style, ThemeModeId::light, kSize);
        if (onPaper) PageGround::setPaperUnder(ground.get(), tokens.paper);
        view = new MushafPage(*container, kPage, interaction);
        ground->setChild(view);
        ground->show();
        loaded = spinUntil([this] { return view->isLoaded(); }) && spinUntil([this] { return view->isBaked(); });
        if (loaded) {
            // Three verses of the page selected, as after a long press and a drag.
            for (qsizetype i = 0; i < std::min<qsizetype>(3, view->verseRecords().size()); ++i)
                interaction.selected.insert(view->verseRecords()[i].key);
            interaction.showHandles = true;
            view->setInteraction(interaction);
            spinUntil([this] { return view->isBaked(); });
        }
    }

    static PageBench* instance(benchmark::State& state, bool onPaper = false) {
        if (!QFileInfo::exists(benchContentDatabasePath())) {
            state.SkipWithError("content.db missing");
            return nullptr;
        }
        static PageBench* inkAlone = nullptr;
        static PageBench* laidOnPaper = nullptr;
        PageBench*& bench = onPaper ? laidOnPaper : inkAlone;
        if (!bench) bench = new PageBench(onPaper);
        if (!bench->loaded) {
            state.SkipWithError("the page did not load");
            return nullptr;
        }
        return bench;
    }

    QTemporaryDir packRoot;  // no packs: the bundled pages
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<PageGround> ground;
    MushafPage* view = nullptr;
    bool loaded = false;
};

// Turning that never settles: the bake waits on a clock that does not move.
class HeldTurning {
public:
    HeldTurning() : clock_(QDateTime::currentDateTimeUtc()) {
        MushafPage::turning().setClock(&clock_);
        MushafPage::turning().setTurning(true);
    }
    ~HeldTurning() {
        MushafPage::turning().setTurning(false);
        MushafPage::turning().setClock(nullptr);
    }

private:
    ManualClock clock_;
};

// Repaints of the baked view, with three verses selected.
void bakedFrames(benchmark::State& state, bool onPaper) {
    PageBench* b = PageBench::instance(state, onPaper);
    if (!b) return;
    b->view->repaint();
    for (auto _ : state) b->view->repaint();
    if (!b->view->isBaked()) state.SkipWithError("the view was not baked");
}

void PageViewBakedFrame(benchmark::State& state) {
    bakedFrames(state, false);
}
BENCHMARK(PageViewBakedFrame)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixedFramesOr(b, 0);
});

// The same frame over a frame's paper: the bake holds the paper, the view is opaque (nothing
// under it repaints) and only the selected verses' lines are laid again under their ink.
void PageViewBakedFrameOnPaper(benchmark::State& state) {
    bakedFrames(state, true);
}
BENCHMARK(PageViewBakedFrameOnPaper)->Unit(benchmark::kMillisecond)->Apply([](benchmark::internal::Benchmark* b) {
    bench::fixedFramesOr(b, 0);
});

void PageViewBake(benchmark::State& state) {
    PageBench* b = PageBench::instance(state);
    if (!b) return;
    // A resized view goes on drawing its previous bake, so the measure ends at the bake of the new
    // size: a new key every time (the cache emptied, the width changed), worker included.
    const int height = int(state.range(0));
    int bakes = 0;
    const QMetaObject::Connection counted = QObject::connect(b->view, &MushafPage::bakedChanged, [&bakes] { ++bakes; });
    int width = kSize.width();
    for (auto _ : state) {
        state.PauseTiming();
        BakedPageCache::instance().clear();
        width = width == kSize.width() ? kSize.width() - 1 : kSize.width();
        const int before = bakes;
        state.ResumeTiming();
        b->ground->resize(width, height);
        if (!spinUntil([&] { return bakes > before && !b->view->isBaking(); })) {
            state.SkipWithError("no bake");
            break;
        }
    }
    QObject::disconnect(counted);
    b->ground->resize(kSize);
    spinUntil([b] { return b->view->isBaked() && !b->view->isBaking(); });
}
BENCHMARK(PageViewBake)->Unit(benchmark::kMillisecond)->Iterations(20)->Arg(kSize.height())->Arg(2400);

// The render alone, as the worker runs it: page 50's text and markers at 1280 × height, by one
// thread (as bakes were drawn before) and by the bake's own count of threads.
void PageViewBakeRender(benchmark::State& state) {
    PageBench* b = PageBench::instance(state);
    if (!b) return;
    const auto wait = [](auto future) {
        spinUntil([&] { return future.isFinished(); });
        return future.result();
    };
    const QString svg = wait(b->container->read(pageStoreProvider)->svg(kPage));
    const auto content = std::make_shared<const LoadedSvgPicture>(wait(loadCompiledSvg(svg, QStringLiteral("page"))));
    const auto markers =
        std::make_shared<const LoadedSvgPicture>(wait(loadCompiledSvg(svgFrameOnly(svg), QStringLiteral("markers"))));
    const SvgPageGeometry geometry = wait(b->container->read(svgPageGeometryProvider(kPage)));
    const QRectF viewBox = svgViewBox(svg);
    const QList<QPainterPath> clips = lineClips(viewBox, geometry);
    const VectorPageLayout layout(QSizeF(kSize.width(), double(state.range(0))), geometry, viewBox, clips, std::nullopt,
                                  false, false);
    const BakeJob job{layout,
                      {},
                      ContentDrawing{content, viewBox, {}, {}, {}, {}, clips},
                      MarkersDrawing{markers, viewBox, {}, clips},
                      1.0,
                      {}};
    const int workers = state.range(1) == 0 ? bakeWorkers() : int(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(renderBake(job, workers));
    state.SetLabel(QStringLiteral("%1 thread(s)").arg(workers).toStdString());
}
BENCHMARK(PageViewBakeRender)
    ->Unit(benchmark::kMillisecond)
    ->ArgsProduct({{kSize.height(), 2400}, {1, 0}})
    ->ArgNames({"height", "threads"});

void PageViewVerseAt(benchmark::State& state) {
    PageBench* b = PageBench::instance(state);
    if (!b) return;
    std::vector<QPointF> points;
    for (int y = 40; y < kSize.height(); y += 97)
        for (int x = 40; x < kSize.width(); x += 83) points.emplace_back(x, y);
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b->view->verseAt(points[i]));
        i = (i + 1) % points.size();
    }
}
BENCHMARK(PageViewVerseAt)->Unit(benchmark::kMicrosecond);

void PageViewLiveFrame(benchmark::State& state) {
    PageBench* b = PageBench::instance(state);
    if (!b) return;
    HeldTurning held;
    // A view of its own at a size not baked yet: a view keeps its last bake through a resize, so
    // only a new one draws its outlines live.
    BakedPageCache::instance().clear();
    b->ground->resize(kSize.width() - 2, int(state.range(0)));
    b->view = new MushafPage(*b->container, kPage, b->view->interaction());
    b->ground->setChild(b->view);
    // The view replaced goes now, as the program's event loop would take it: outside an event
    // loop a deferred delete never runs, and the baked view left beneath would repaint with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (!spinUntil([b] { return b->view->isLoaded(); }) || b->view->isBaked()) {
        state.SkipWithError(b->view->isBaked() ? "the view is baked" : "the page did not load");
        return;
    }
    b->view->repaint();
    for (auto _ : state) b->view->repaint();
    b->ground->resize(kSize.width() - 2, kSize.height());
}
BENCHMARK(PageViewLiveFrame)->Unit(benchmark::kMillisecond)->Arg(kSize.height())->Arg(2400);

void PageViewBuild(benchmark::State& state) {
    PageBench* b = PageBench::instance(state);
    if (!b) return;
    HeldTurning held;
    int width = kSize.width();
    for (auto _ : state) {
        width = width == kSize.width() ? kSize.width() - 3 : kSize.width();
        b->ground->resize(width, kSize.height());  // a shown widget lays out at once
    }
}
BENCHMARK(PageViewBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
