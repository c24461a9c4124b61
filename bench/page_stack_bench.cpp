// Speed of the reader's page stack in the running program over the bundled pages, offscreen:
// building one page (`bareOf`: the page view, its frame and its interaction bundle) with tajweed
// colouring, divine names, eight bookmarks on the page and a selection; the bundle alone; and one
// tap (a selection handle moved), which rebuilds the shown pages once.
//
//   norvex_bench --benchmark_filter=PageStack

#include "bench_program.h"
#include "core/async/ready_value.h"
#include "core/db/user/user_database.h"
#include "core/settings/settings_controller.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/mushaf_screen.h"
#include "features/mushaf/presentation/mushaf_screen_pages.h"
#include "features/mushaf/presentation/mushaf_screen_taps.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace norvex {
namespace {

constexpr int kPage = 50;

// The reader at the page with everything the bundle fills turned on; null when it cannot open.
MushafScreen* dressedReader(benchmark::State& state) {
    screens::ProgramWindow* program = benchProgram(QSize(1280, 820));
    if (!program) return nullptr;
    ProviderContainer& container = *program->container();
    auto& settings = container.read(settingsProvider);
    (void)settings.setTajweedColors(true);
    (void)settings.setHighlightDivineNames(true);
    (void)settings.setFasilStyle(FasilStyle::tint);
    program->router().go(QStringLiteral("/mushaf?page=%1").arg(kPage));
    MushafScreen* screen = nullptr;
    benchSpinUntil([&] {
        for (MushafScreen* s : program->window()->findChildren<MushafScreen*>())
            if (s->isVisible() && s->pager()) screen = s;
        return screen != nullptr;
    });
    if (!screen) return nullptr;
    const auto rows = [&] { return readyValue(container.read(pageAyahsProvider(kPage))); };
    benchSpinUntil([&] { return rows().has_value(); });
    const auto verses = rows().value_or(QList<AyahRow>());
    const UserDatabase& db = container.read(userDatabaseProvider);
    if (container.read(bookmarkSetsProvider).state().isEmpty())
        for (int i = 0; i < 8 && i < verses.size(); ++i)
            (void)db.addBookmarkSet(QStringLiteral("Mark %1").arg(i + 1), 0xFFB23A3A, verses[i].surah, verses[i].number,
                                    kPage);
    benchSpinUntil([&] { return container.read(bookmarkSetsProvider).state().size() >= 8; });
    if (!verses.isEmpty()) screen->taps().selectVerse(kPage, {verses.first().surah, verses.first().number});
    benchSpinUntil([] { return false; }, 800);  // tajweed text, word and divine-name boxes arrive
    state.counters["bookmarks"] = double(container.read(bookmarkSetsProvider).state().size());
    return screen;
}

void PageStackBareOf(benchmark::State& state) {
    MushafScreen* screen = dressedReader(state);
    if (!screen) {
        state.SkipWithError("the reader did not open");
        return;
    }
    for (auto _ : state) {
        std::unique_ptr<QWidget> page(screen->pages().bareOf(kPage));
        benchmark::DoNotOptimize(page.get());
    }
}
BENCHMARK(PageStackBareOf)->Unit(benchmark::kMicrosecond);

void PageStackBundle(benchmark::State& state) {
    MushafScreen* screen = dressedReader(state);
    if (!screen) {
        state.SkipWithError("the reader did not open");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(screen->pages().interactionOf(kPage));
}
BENCHMARK(PageStackBundle)->Unit(benchmark::kMicrosecond);

void PageStackOneTap(benchmark::State& state) {
    MushafScreen* screen = dressedReader(state);
    if (!screen || !screen->state().selectionStart) {
        state.SkipWithError("the reader did not open with a selection");
        return;
    }
    const VerseKey first = *screen->state().selectionStart;
    const VerseKey next{first.surah, first.ayah + 1};
    bool toNext = true;
    for (auto _ : state) {
        screen->taps().onHandleDrag(kPage, false, toNext ? next : first);
        toNext = !toNext;
    }
}
BENCHMARK(PageStackOneTap)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
