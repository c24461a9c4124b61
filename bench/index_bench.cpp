// Speed of the index's surah list: one keystroke on the surahs tab (the three readings of the
// text, the filter over 114 surahs, the visible entries built) and the first show of the list,
// offscreen, over the content database the build makes (or NORVEX_CONTENT_DB).
//
//   norvex_bench --benchmark_filter=Index

#include "bench_content.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/data/mushaf_repository.h"
#include "features/mushaf/domain/index_query.h"
#include "features/mushaf/presentation/index/current_list.h"
#include "features/mushaf/presentation/index/index_rows.h"

#include <QCoreApplication>
#include <QLocale>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

// Reads the database on the first call only and returns null when the file is missing. The surah
// list is shared between callers, while the juz starts are copied into the caller's list, which
// must not be null.
const QList<SurahRow>* benchSurahs(QList<AyahRow>* juzStarts) {
    // Filled as a side effect of the initialiser below, so it has to be declared before it. It
    // stays empty when there is no database.
    static QList<AyahRow> starts;
    static const QList<SurahRow>* surahs = []() -> const QList<SurahRow>* {
        if (!QFileInfo::exists(benchContentDatabasePath())) return nullptr;
        auto db = ContentDatabase::forFile(benchContentDatabasePath());
        const MushafRepository repo(*db, nullptr, nullptr);
        // Never deleted, so the pointer handed out, and the references that row builders take from
        // it, stay valid until the program ends.
        auto* rows = new QList<SurahRow>(repo.surahs().result());
        for (const JuzStart& s : repo.juzStarts().result()) starts.append(s.ayah);
        // Both queries have been waited for and their rows copied out by now, so the connection
        // can close before the local handle goes.
        db->close().waitForFinished();
        return rows;
    }();
    *juzStarts = starts;
    return surahs;
}

struct ListWindow {
    ListWindow() {
        window.setLocale(QLocale(QLocale::English));
        NorvexStyle style;
        style.id = QStringLiteral("bench");
        for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = ModeTokens{};
        ThemeScope::install(&window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex));
        window.resize(1000, 760);
        list = new CurrentList(&window);
        list->resize(1000, 760);
    }
    // Does the work of one keystroke. The two parsers run only for their cost and their results
    // are dropped; the entries come from the third reading. The row builder keeps a reference to
    // the surahs, so that list must outlive the entries set here.
    void fill(const QList<SurahRow>& surahs, const QString& text, const std::optional<QList<AyahRow>>& starts,
              std::optional<qint64> current) {
        (void)parseVerseQuery(text);
        (void)indexPageNumber(text);
        const SurahTabList entries = surahTabEntries(surahs, text, starts, current);
        // The three callbacks share one copy of the entries, which lives as long as the list holds
        // any of them, also after this call has returned.
        const auto shared = std::make_shared<const QList<SurahTabEntry>>(entries.entries);
        list->setEntries(
            int(shared->size()), entries.current,
            [shared](int i) { return (*shared)[i].isDivider() ? juzDividerHeight(false) : indexRowHeight(false); },
            [shared, &surahs](int i, bool isCurrent) -> QWidget* {
                const SurahTabEntry& e = (*shared)[i];
                if (e.isDivider()) return new JuzDivider(QStringLiteral("Juz ") + QString::number(e.juz));
                // The index in an entry counts in the full surah list, not among the filtered
                // entries, so the row is looked up there and not by i.
                const SurahRow& s = surahs[e.surahIndex];
                return new SurahRowTile(s, isCurrent,
                                        {.verseCount = QString::number(s.ayahCount) + QStringLiteral(" verses"),
                                         .page = QString::number(s.startPage)});
            },
            [shared](int i) { return (*shared)[i].key(); }, true);
    }
    QWidget window;
    // Owned by the window as its child, so it is not deleted here.
    CurrentList* list = nullptr;
};

void IndexSurahKeystroke(benchmark::State& state) {
    QList<AyahRow> starts;
    const QList<SurahRow>* surahs = benchSurahs(&starts);
    if (!surahs) {
        state.SkipWithError("content.db missing");
        return;
    }
    ListWindow w;
    // The window is shown and its pending events are run before the loop, so the first show is not
    // counted as a keystroke.
    w.window.show();
    QCoreApplication::processEvents();
    // Neighbouring texts differ, also when the fifth iteration comes round to the first text
    // again, so no fill repeats the text before it.
    const QStringList texts{QStringLiteral("a"), QStringLiteral("al"), QStringLiteral("الب"), QStringLiteral("2:25")};
    int i = 0;
    for (auto _ : state) {
        w.fill(*surahs, texts[i++ % texts.size()], starts, std::nullopt);
        benchmark::DoNotOptimize(w.list->built().size());
    }
}
BENCHMARK(IndexSurahKeystroke)->Unit(benchmark::kMicrosecond);

void IndexSurahListFirstShow(benchmark::State& state) {
    QList<AyahRow> starts;
    const QList<SurahRow>* surahs = benchSurahs(&starts);
    if (!surahs) {
        state.SkipWithError("content.db missing");
        return;
    }
    for (auto _ : state) {
        // A new window each time, so no rows built earlier can be reused. Making it, theme
        // included, and destroying it at the end of the pass both fall in the timed part.
        ListWindow w;
        w.fill(*surahs, QString(), starts, 10);
        w.window.show();
        benchmark::DoNotOptimize(w.list->built().size());
        // The clock stops while the events left by the show are run, so the time covers filling
        // the list and the show call itself, not the event loop turn after them.
        state.PauseTiming();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(IndexSurahListFirstShow)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
