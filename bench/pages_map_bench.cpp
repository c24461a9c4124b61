// Speed of the pages map: the map's data over the 6,236 verse cells of the content database the
// build makes (or NORVEX_CONTENT_DB) with 8 bookmarks, a strength for every verse and a plan
// counted in another Hafs edition; and opening the map scrolled to juz 30, offscreen.
//
//   norvex_bench --benchmark_filter=PagesMap

#include "bench_content.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/hifz/data/hifz_repository.h"
#include "features/mushaf/data/mushaf_repository.h"
#include "features/mushaf/presentation/index/current_list.h"
#include "features/mushaf/presentation/index/pages_map.h"

#include <QCoreApplication>
#include <QLocale>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// The inputs that come from the content database. Both benchmarks share one copy, and fullInputs()
// adds the made-up strengths, plan and bookmarks.
struct MapInputs {
    QList<VerseCell> cells;
    QList<qint64> juzStartPages;
};

// The database is read on the first call only, inside the initializer of the static, and the
// outcome is kept for the process. That includes null when the file is missing, so each caller
// checks for null and skips its benchmark.
const MapInputs* benchInputs() {
    static const MapInputs* inputs = []() -> const MapInputs* {
        if (!QFileInfo::exists(benchContentDatabasePath())) return nullptr;
        auto db = ContentDatabase::forFile(benchContentDatabasePath());
        auto* in = new MapInputs;
        in->cells = HifzRepository(*db).verseCells().result();
        for (const JuzStart& s : MushafRepository(*db, nullptr, nullptr).juzStarts().result())
            in->juzStartPages.append(s.ayah.page);
        // result() has blocked until the rows were copied into `in`, so nothing reads the database
        // any more and the close can be waited for here.
        db->close().waitForFinished();
        return in;
    }();
    return inputs;
}

PagesMapInputs fullInputs(const MapInputs& base, MushafEdition planEdition) {
    PagesMapInputs in;
    in.cells = base.cells;
    in.juzStartPages = base.juzStartPages;
    // Strengths run 0, 1, 2, 3, 4 and start again, so the cell at index 7 gets 2 and each cell has
    // an entry.
    for (qsizetype i = 0; i < in.cells.size(); ++i) in.strengths.insert(in.cells[i].key, qint64(i % 5));
    PlanReadPages plan{.edition = planEdition, .pages = {}};
    for (qint64 p = 1; p <= 300; ++p) plan.pages.insert(p);
    in.plan = plan;
    for (int i = 0; i < 8; ++i) {
        BookmarkSetRow row;
        // Surahs 2, 12, 22 and so on up to 72, each at verse 1, so the eight bookmarks fall on
        // eight different verses.
        row.surah = 2 + i * 10;
        row.ayah = 1;
        row.color = 0xFFB23A3A;
        in.bookmarks.append(row);
    }
    return in;
}

void PagesMapBuild(benchmark::State& state) {
    const MapInputs* base = benchInputs();
    if (!base) {
        state.SkipWithError("content.db missing");
        return;
    }
    // 0: the plan in the edition being read; 1: in another Hafs edition (the cover check).
    const PagesMapInputs in =
        fullInputs(*base, state.range(0) == 0 ? MushafEdition::madina1441 : MushafEdition::madina1405);
    for (auto _ : state) {
        // Only this call and the release of its result are timed, since the inputs are made once
        // before the loop.
        PagesMapData data = buildPagesMap(in);
        benchmark::DoNotOptimize(data);
    }
    state.SetLabel(state.range(0) == 0 ? "plan in the same edition" : "plan in another Hafs edition");
}
BENCHMARK(PagesMapBuild)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void PagesMapOpenAtJuz30(benchmark::State& state) {
    const MapInputs* base = benchInputs();
    if (!base) {
        state.SkipWithError("content.db missing");
        return;
    }
    const PagesMapData data = buildPagesMap(fullInputs(*base, MushafEdition::madina1441));
    QWidget window;
    window.setLocale(QLocale(QLocale::English));
    NorvexStyle style;
    style.id = QStringLiteral("bench");
    for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = ModeTokens{};
    ThemeScope::install(&window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex));
    window.resize(1000, 760);
    window.show();
    // Made once, outside the timing. The list's callbacks hold `groups`, `data` and `grid` by
    // reference, and `grid` lives for one iteration only, so the list has to be deleted before the
    // loop body ends.
    const QList<JuzGroup> groups = juzGroups(data);
    qsizetype built = 0;
    for (auto _ : state) {
        auto* list = new CurrentList(&window);
        list->setMaxColumnWidth(QWIDGETSIZE_MAX);
        list->resize(1000, 760);
        // The same 1000 as the list's width above. The offset and the group heights are worked out
        // from it, so the two change together.
        const PagesGrid grid = PagesGrid::forWidth(1000);
        // Page 590 is the scroll target here and also the page flagged in the cells below.
        list->setInitialOffset([&] { return grid.initialOffset(groups, 590); });
        list->setEntries(
            int(groups.size()), std::nullopt, [&](int i) { return grid.groupHeight(groups[i].size()); },
            [&](int i, bool) -> QWidget* {
                auto* group = new QWidget;
                // Both ends are included. The cells are children of `group` and are deleted with
                // it.
                for (qint64 p = groups[i].first; p <= groups[i].last; ++p)
                    new PageCell(p, p == 590, data.markOf(p), QStringLiteral("Page ") + QString::number(p), group);
                return group;
            });
        list->show();
        // Delivers the pending layout and paint events, so they count as part of opening.
        QCoreApplication::processEvents();
        // Read before the list is deleted. The counter reports the last iteration, to be compared
        // with the number of groups in the map.
        built = list->built().size();
        delete list;
    }
    state.counters["groups_built"] = double(built);
}
BENCHMARK(PagesMapOpenAtJuz30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
