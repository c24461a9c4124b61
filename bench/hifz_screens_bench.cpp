// Speed of the memorisation screens: one paint of the map's grid (604 cells at size 30, every
// strength), grouping the similar passages of a verse with 50 pairs (a small content database
// written here), and splitting 2,000 review units into today's and the others.
//
//   norvex_bench --benchmark_filter=Hifz

#include "core/async/clock.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/hifz/data/hifz_repository.h"
#include "features/hifz/domain/due_units.h"
#include "features/hifz/presentation/hifz_map_grid.h"

#include "fixtures/db/content_fixture.h"

#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// The caller owns the window and must keep it alive while its children are used: a widget made
// with it as parent is deleted along with it.
std::unique_ptr<QWidget> themedWindow() {
    auto window = std::make_unique<QWidget>();
    window->setLocale(QLocale(QLocale::English));
    NorvexStyle style;
    style.id = QStringLiteral("bench");
    // Each mode gets an entry of default tokens, so the bench theme has no gaps and needs no theme
    // registry or files.
    for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = ModeTokens{};
    ThemeScope::install(window.get(),
                        appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex));
    ThemeScope::setReduceMotion(window.get(), true);
    window->resize(1000, 760);
    return window;
}

void HifzMapGridPaint(benchmark::State& state) {
    auto window = themedWindow();
    auto* grid = new HifzMapGrid(SystemClock::instance(), window.get());
    QList<MapCell> cells;
    for (qint64 page = 1; page <= 604; ++page) {
        MapCell cell;
        cell.number = page;
        cell.label = QString::number(page);
        // The remainder runs through 0 to 4, so neighbouring cells differ in strength: page 1
        // gives 1, page 5 gives 0 and page 604 gives 4.
        cell.strength = Strength(page % 5);
        cells.append(cell);
    }
    grid->setCells(cells, false);
    grid->setCellSize(30);
    // The height is asked for after the cells and their size are set, and the image below takes
    // its size from the grid, so the picture holds the whole grid and not just the part that fits
    // the 760 pixel window.
    grid->resize(1000, grid->heightForWidth(1000));
    window->show();
    QImage target(grid->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // One image serves all iterations. Without this fill each paint would blend over the one
        // before it. The fill is part of the measured time.
        target.fill(Qt::transparent);
        grid->render(&target);
        benchmark::DoNotOptimize(target.bits());
    }
}
BENCHMARK(HifzMapGridPaint)->Unit(benchmark::kMillisecond);

// 60 verses of one surah, and 50 pairs holding verse 10: 25 with it as the source, 25 as the
// similar passage.
struct SimilarFixture {
    // Members are destroyed in reverse order, so the folder, declared first, outlasts the
    // fixture's hold on the database inside it.
    QTemporaryDir dir;
    std::shared_ptr<ContentDatabase> db;
    SimilarFixture() {
        testing::ContentFixture fixture(dir.filePath(QStringLiteral("content.db")));
        fixture.addSurahWithVerses(1, 60, 1, 1);
        QList<MutashabihRow> rows;
        for (qint64 i = 0; i < 50; ++i) {
            MutashabihRow row;
            row.id = i + 1;
            const bool source = i % 2 == 0;
            // The range always holds verse 10: it starts at 8 to 10 and ends at 10 to 13. For i =
            // 5 it is 8 to 11.
            const PassageRange own{10 - i % 3, 10 + i % 4};
            // Two verses between 20 and 50, so it never meets the range above and stays within the
            // 60 verses. From i = 30 the passages repeat: i = 0 and i = 30 both give 20 to 21.
            const PassageRange other{20 + i % 30, 21 + i % 30};
            row.srcFrom = source ? own.first : other.first;
            row.srcTo = source ? own.last : other.last;
            row.mutFrom = source ? other.first : own.first;
            row.mutTo = source ? other.last : own.last;
            row.context = i % 7 == 0 ? 1 : 0;
            rows.append(row);
        }
        fixture.add(rows);
        db = fixture.open();
    }
};

void HifzSimilarGroups(benchmark::State& state) {
    // The library may call this function several times while it settles the number of iterations;
    // being static, the database is written only on the first call.
    static SimilarFixture fixture;
    const HifzRepository repository(*fixture.db);
    qsizetype groups = 0;
    for (auto _ : state) {
        // Waiting for the result inside the loop makes the time cover the whole query, not just
        // its start.
        const QList<SimilarGroup> found = repository.similarGroups(1, 10).result();
        groups = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["groups"] = double(groups);
}
BENCHMARK(HifzSimilarGroups)->Unit(benchmark::kMillisecond);

void HifzDueUnits(benchmark::State& state) {
    // A fixed time keeps the split the same on every run and at any hour.
    const QDateTime now(QDate(2024, 3, 10), QTime(21, 30));
    QList<SrsItemRow> units;
    for (qint64 i = 0; i < 2000; ++i) {
        SrsItemRow row;
        row.id = i + 1;
        // Units lie one hour apart in rising order: i = 0 is due 1,000 hours before now, i = 1000
        // exactly at now and i = 1999 is due 999 hours after. Two later ones, at 22:30 and 23:30,
        // still fall on the same date; i = 1003 falls on the next.
        row.dueAt = now.addSecs((i - 1000) * 3600);
        units.append(row);
    }
    for (auto _ : state) {
        const QList<SrsItemRow> due = dueUnits(units, now);
        benchmark::DoNotOptimize(due);
    }
}
BENCHMARK(HifzDueUnits)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
