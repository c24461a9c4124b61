// Speed of the verse services over a selection that spans five bundled pages (42 to 46): the
// selected verses and the copy text from the pages' rows, and building the panel for it. The
// rows and the surah list are read once, before timing.
//
//   norvex_bench --benchmark_filter=VerseServices

#include "core/quran/verse_key.h"  // before the provider container

#include "bench_content.h"
#include "bench_frames.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/data/mushaf_repository.h"
#include "features/mushaf/domain/verse_selection.h"
#include "features/mushaf/domain/verse_text_format.h"
#include "features/mushaf/presentation/widgets/verse_services.h"

#include <QCoreApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// What both benchmarks read: one entry of rows for each page from 42 to 46, in page order, and the
// surah list.
struct Pages {
    QList<PageRows> rows;
    QList<SurahRow> surahs;
};

// Loaded on the first call and kept until the process ends. Null means the database file doesn't
// exist, and callers must skip then.
const Pages* pages() {
    static const Pages* loaded = []() -> const Pages* {
        if (!QFileInfo::exists(benchContentDatabasePath())) return nullptr;
        auto db = ContentDatabase::forFile(benchContentDatabasePath());
        auto* out = new Pages;
        {
            // The repository refers to the database, so this scope ends it before the close below.
            // Waiting for the close leaves no database work running into the timed loops.
            const MushafRepository repo(*db, nullptr, nullptr);
            for (int page = 42; page <= 46; ++page)
                out->rows.append(bench::turnUntil(repo.versesOnPage(page, MushafEdition::madina1441)));
            out->surahs = bench::turnUntil(repo.surahs());
        }
        db->close().waitForFinished();
        return out;
    }();
    return loaded;
}

void VerseServicesSelectionAndText(benchmark::State& state) {
    const Pages* p = pages();
    if (!p) return state.SkipWithError("no content database");
    const VerseKey start{p->rows.first()->first().surah, p->rows.first()->first().number};
    const VerseKey end{p->rows.last()->last().surah, p->rows.last()->last().number};
    for (auto _ : state) {
        // The last verse of page 46 goes in first and the first verse of page 42 second, the
        // reverse of the order used for the panel below.
        const QList<VerseKey> verses = selectedVersesIn(p->rows, end, start);
        benchmark::DoNotOptimize(formatVersesText(rowsOfVerses(p->rows, verses), true, p->surahs));
    }
}
BENCHMARK(VerseServicesSelectionAndText)->Unit(benchmark::kMicrosecond);

void VerseServicesPanelBuild(benchmark::State& state) {
    if (!bench::haveWidgets(state)) return;
    const Pages* p = pages();
    if (!p) return state.SkipWithError("no content database");
    QWidget window;
    window.setLocale(QLocale(QLocale::Arabic));
    window.setLayoutDirection(Qt::RightToLeft);
    // The theme, locale and direction are set on the window before any panel exists, since a panel
    // is built as its child and takes locale and direction from it.
    ThemeScope::install(&window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::light,
                                          bench::shippedStyles().byId(QStringLiteral("mishkat")), UiFont::plex));
    window.resize(640, 1000);
    VerseServicesFields fields;
    // Only three verses, 2:255 to 2:257, though the rows of all five pages are searched for them.
    fields.verses = selectedVersesIn(p->rows, {2, 255}, {2, 257});
    fields.surahs = p->surahs;
    fields.onCopy = fields.onShareText = fields.onWordStudy = fields.onMemorize = [] {};
    for (auto _ : state) {
        // The panel is destroyed at the end of each iteration, so the time covers building, one
        // height query and teardown, and the window doesn't gather children.
        VerseServicesPanel panel(fields, &window);
        benchmark::DoNotOptimize(panel.heightForWidth(600));
    }
}
BENCHMARK(VerseServicesPanelBuild)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
