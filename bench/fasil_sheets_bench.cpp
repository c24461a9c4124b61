// Building the bookmark sheets' content offscreen: the mark sheet (header, rows and the twelve
// swatches) and the save sheet with eight bookmark sets, each made, laid out at the sheet's
// width and painted once into an image, then thrown away.
//
//   QT_QPA_PLATFORM=offscreen norvex_bench --benchmark_filter=FasilSheet

#include "core/db/user/user_database.h"
#include "core/settings/settings_controller.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/presentation/widgets/fasil/fasil_sheet.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>

#include "bench_window.h"

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

constexpr int kSheetWidth = 640;

// Lays `content` out at the sheet's width and paints it once.
void layOutAndPaint(QWidget* content, QImage& target) {
    const int h = content->heightForWidth(kSheetWidth);
    content->resize(kSheetWidth, h > 0 ? h : content->sizeHint().height());
    QPainter p(&target);
    content->render(&p);
}

void FasilMarkSheetBuild(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    auto window = benchWindow();
    BookmarkSetRow row;
    row.id = 1;
    row.name = QStringLiteral("مراجعة");
    row.color = 0xFF2F5E9E;
    row.page = 42;
    QImage target(kSheetWidth, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto* content = new FasilMarkSheet(row, true, QStringLiteral("٤٢"), 48, {}, window.get());
        layOutAndPaint(content, target);
        delete content;
    }
}
BENCHMARK(FasilMarkSheetBuild)->Unit(benchmark::kMicrosecond);

void FasilSaveSheetBuildWithEightSets(benchmark::State& state) {
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        state.SkipWithError("needs a QApplication");
        return;
    }
    QTemporaryDir dir;
    auto user = std::make_shared<UserDatabase>(UserDatabase::connectionFor(dir.path()));
    for (int i = 0; i < 8; ++i)
        user->addBookmarkSet(QStringLiteral("فاصل %1").arg(i), 0xFFB23A3A, 1, 1, 1).waitForFinished();
    ProviderContainer container({overrideValue(userDatabaseProvider, user)});
    BookmarkSetsStream& sets = container.read(bookmarkSetsProvider);
    QDeadlineTimer deadline(10000);
    while (sets.state().size() < 8 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    auto window = benchWindow();
    QImage target(kSheetWidth, 800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        auto* content = new FasilSheet(container, {}, window.get());
        layOutAndPaint(content, target);
        delete content;
    }
}
BENCHMARK(FasilSaveSheetBuildWithEightSets)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
