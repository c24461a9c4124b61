// Speed of the verse contours and tajweed pieces on a real bundled page (page 42, 1,131 glyph
// paths): reading 100 wanted contours out of the drawing, and the pieces of 300 records (whole
// contours and ranges) from the request to the last path, worker thread included, while the
// calling thread turns its event loop. The cache is emptied before each request.
//
//   norvex_bench --benchmark_filter=Tajweed
// The pages are NORVEX_PAGES_DIR, else the build's bin/assets/pages/hafs-1441.

#include "core/archive/compressed_stream.h"
#include "core/util/strict_utf8.h"
#include "features/mushaf/data/pages/page_store.h"
#include "features/mushaf/data/tajweed/svg_contours.h"
#include "features/mushaf/data/tajweed/tajweed_pieces.h"

#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

constexpr qint64 kPage = 42;

const QString& pageDrawing() {
    static const QString text = [] {
        const QByteArray env = qgetenv("NORVEX_PAGES_DIR");
        const QString dir = env.isEmpty()
                                ? QCoreApplication::applicationDirPath() + QStringLiteral("/assets/pages/hafs-1441")
                                : QString::fromLocal8Bit(env);
        const QString file = QDir(dir).filePath(PageStore::fileNameOf(kPage));
        return decodeUtf8Strict(decompressFile(file), file);
    }();
    return text;
}

// The number of verse-text sub-paths of the page.
qint64 contourCount() {
    static const qint64 count = [] {
        QSet<qint64> all;
        for (qint64 i = 0; i < 20000; ++i) all.insert(i);
        return qint64(readContours(pageDrawing(), all).size());
    }();
    return count;
}

void TajweedReadContours100(benchmark::State& state) {
    const qint64 n = contourCount();
    QSet<qint64> wanted;
    for (qint64 k = 0; k < 100; ++k) wanted.insert(k * n / 100);
    for (auto _ : state) {
        const auto contours = readContours(pageDrawing(), wanted);
        if (contours.size() != 100) state.SkipWithError("not every wanted contour was found");
        benchmark::DoNotOptimize(contours);
    }
    state.counters["contours"] = double(n);
}
BENCHMARK(TajweedReadContours100)->Unit(benchmark::kMillisecond);

void TajweedPieces300(benchmark::State& state) {
    const qint64 n = contourCount();
    // Every third record covers a range of its contour, the others the whole contour.
    QStringList records;
    for (qint64 k = 0; k < 300; ++k) {
        const qint64 contour = k * n / 300;
        records.append(k % 3 == 0 ? QStringLiteral("%1,%2,0,400").arg(k % 18).arg(contour)
                                  : QStringLiteral("%1,%2").arg(k % 18).arg(contour));
    }
    const QString text = records.join(QLatin1Char(';'));
    for (auto _ : state) {
        tajweed_testing::resetPiecesCache();
        QFuture<QList<TajweedPiece>> pieces = tajweedPieces(kPage, pageDrawing(), text);
        while (!pieces.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (pieces.resultCount() == 0 || pieces.result().size() != 300) state.SkipWithError("pieces missing");
        benchmark::DoNotOptimize(pieces.result());
    }
    tajweed_testing::resetPiecesCache();
}
BENCHMARK(TajweedPieces300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
