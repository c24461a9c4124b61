// The bookmarks of the reading screen: what a build does with eight bookmark rows (marks,
// tints and the folded strip), a page with eight ribbons and tabs painted from the ribbon
// pictures its marks keep against painting it while every ribbon is recorded afresh, and a spread's
// spine layer with six marks laid out and painted.
//
//   QT_QPA_PLATFORM=offscreen norvex_bench --benchmark_filter=FasilReader

#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/presentation/mushaf_screen_bookmarks.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_mark_host.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_page_layer.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_spine_layer.h"
#include "features/mushaf/presentation/widgets/fasil/folded_fawasil.h"
#include "features/mushaf/presentation/widgets/fasil/ribbon_painters.h"

#include <QApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include "bench_window.h"

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

bool haveApplication(benchmark::State& state) {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) return true;
    state.SkipWithError("needs a QApplication");
    return false;
}

const quint32 kColours[] = {0xFFB23A3A, 0xFF1D2F55, 0xFF3A7F8C, 0xFF5B1F3A,
                            0xFFC69A3A, 0xFF2F5E9E, 0xFF4E7D3A, 0xFFE8D9A8};

// Eight rows: ribbons, tabs and tints on pages 40 to 47.
QList<BookmarkSetRow> eightRows() {
    QList<BookmarkSetRow> rows;
    const char* looks[] = {"ribbon", "tab", nullptr, "tint", "ribbon", "tab", nullptr, "ribbon"};
    for (int i = 0; i < 8; ++i) {
        BookmarkSetRow r;
        r.id = i + 1;
        r.name = QStringLiteral("فاصل %1").arg(i + 1);
        r.color = kColours[i];
        r.surah = 2;
        r.ayah = 250 + i;
        r.page = 40 + i;
        r.updatedAt = QDateTime(QDate(2025, 3, 1), QTime(9, i));
        if (looks[i]) r.look = QString::fromLatin1(looks[i]);
        rows.append(r);
    }
    return rows;
}

QList<FasilMark> marksOn(int page, int count) {
    QList<FasilMark> marks;
    for (int i = 0; i < count; ++i)
        marks.append({.id = i + 1,
                      .name = QStringLiteral("فاصل %1").arg(i + 1),
                      .color = QColor::fromRgba(kColours[i % 8]),
                      .page = page,
                      .style = i % 2 ? FasilStyle::tab : FasilStyle::ribbon});
    return marks;
}

void FasilReaderBuildWithEightRows(benchmark::State& state) {
    if (!haveApplication(state)) return;
    auto window = benchWindow();
    auto* folded = new FoldedFawasil(window.get());
    const QList<BookmarkSetRow> rows = eightRows();
    const FasilLook look{.style = FasilStyle::ribbon};
    const auto label = [](const FasilMark& m) { return m.name; };
    for (auto _ : state) {
        const QList<FasilMark> marks = fasilMarksOf(rows, look, [](const BookmarkSetRow& r) { return int(r.page); });
        const auto tints = fasilTintsOf(rows, look, [](const BookmarkSetRow& r) { return VerseKey{r.surah, r.ayah}; });
        benchmark::DoNotOptimize(sameFasilMarks(marks, {}));
        benchmark::DoNotOptimize(tints.size());
        folded->set(marks, look, {}, {}, label);
    }
}
BENCHMARK(FasilReaderBuildWithEightRows)->Unit(benchmark::kMicrosecond);

// A page 600 x 900 with eight marks, painted into an image; `fresh` records every ribbon again
// and drops each mark's kept picture, as after a relayout.
void paintPage(benchmark::State& state, bool fresh) {
    if (!haveApplication(state)) return;
    auto window = benchWindow();
    auto* layer = new FasilPageLayer(new QWidget, window.get());
    layer->setGeometry(0, 0, 600, 900);
    layer->setLook({.style = FasilStyle::ribbon, .animate = false});
    layer->setMarks(marksOn(42, 8));
    QImage target(600, 900, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        if (fresh) {
            clearRibbonPictures();
            for (FasilMarkHost* host : layer->findChildren<FasilMarkHost*>()) host->setPlacement(host->placement());
        }
        target.fill(Qt::white);
        QPainter p(&target);
        layer->render(&p);
    }
}

void FasilReaderPageFirstRecording(benchmark::State& state) {
    paintPage(state, true);
}
BENCHMARK(FasilReaderPageFirstRecording)->Unit(benchmark::kMicrosecond);

void FasilReaderPageFromCache(benchmark::State& state) {
    paintPage(state, false);
}
BENCHMARK(FasilReaderPageFromCache)->Unit(benchmark::kMicrosecond);

void FasilReaderSpineWithSixMarks(benchmark::State& state) {
    if (!haveApplication(state)) return;
    auto window = benchWindow();
    auto* spine = new FasilSpineLayer(new QWidget, window.get());
    spine->setGeometry(0, 0, 1280, 820);
    spine->setLook({.style = FasilStyle::ribbon, .animate = false});
    spine->setOnMarkActions([](const FasilMark&) {});
    const QList<FasilMark> all = marksOn(42, 6);
    QImage target(1280, 820, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        spine->setMarks(all.mid(0, 3), all.mid(3));
        target.fill(Qt::white);
        QPainter p(&target);
        spine->render(&p);
    }
}
BENCHMARK(FasilReaderSpineWithSixMarks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
