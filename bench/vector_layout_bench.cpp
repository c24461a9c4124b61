// Speed of the vector page pipeline on a real bundled page (page 42, 2:253-2:256): compiling the
// drawing into its fill list, loading the compiled bytes, drawing the page at 1280 px wide as a
// whole and in strips through the 15 line regions (each line drawing only the fills meeting its
// region), building the line regions, one layout pass (VectorPageLayout plus the touch
// StripLayout) and the hit test over the page's verse rectangles. For comparison, the drawing
// recorded as a QPicture, replayed whole and through the 15 line clips.
//
//   norvex_bench --benchmark_filter=VectorLayout
// Pages come from the build's bin/assets; the content database is NORVEX_CONTENT_DB, else the
// build's tools/content_builder/content.db.

#include "core/archive/compressed_stream.h"
#include "core/assets/asset_bundle.h"
#include "core/db/content/content_database.h"
#include "features/mushaf/data/mushaf_providers.h"
#include "features/mushaf/data/pages/svg_page_geometry.h"
#include "features/mushaf/data/pages/svg_picture_codec.h"
#include "features/mushaf/domain/verse_polygons.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/presentation/widgets/layout/strip_layout.h"
#include "features/mushaf/presentation/widgets/layout/vector_page_layout.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

constexpr qint64 kPage = 42;
// The page's own units. At 1280 px wide the scale is 1280 / 345 = 3.71, and 550 units become
// 2040.6 px, hence the 2041 below.
const QRectF kViewBox(0, 0, 345, 550);
// 1280 px wide: fitted, the page is 2041 px high; the strip box is taller than that.
const QSize kFitted(1280, 2041);
const QSize kStrips(1280, 2400);

// The page number is padded to three digits, so 42 reads 042.svg.xz. The text is decompressed on
// the first call and kept for the life of the process.
QString pageText() {
    static const QString text = QString::fromUtf8(decompressStream(AssetBundle::forApplication().load(
        QStringLiteral("assets/pages/hafs-1441/%1.svg.xz").arg(kPage, 3, 10, QLatin1Char('0')))));
    return text;
}

// Text, compiled bytes and loaded drawing form a chain of statics: the first call to a later one
// builds those before it, and later calls only return a reference.
const QByteArray& compiled() {
    static const QByteArray bytes = compileSvgPicture(pageText());
    return bytes;
}

const LoadedSvgPicture& drawing() {
    static const LoadedSvgPicture loaded = loadSvgPicture(compiled());
    return loaded;
}

// An empty variable counts as unset. The fallback is relative to the program's folder, not to the
// working directory.
QString contentDbPath() {
    const QByteArray env = qgetenv("NORVEX_CONTENT_DB");
    if (!env.isEmpty()) return QString::fromLocal8Bit(env);
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../tools/content_builder/content.db");
}

// Reads the geometry through the app's own provider, with the database, edition and pack folder
// overridden. The pack folder is new and empty, so packs installed on the machine can't change the
// result.
const SvgPageGeometry& geometry() {
    static const SvgPageGeometry g = [] {
        QTemporaryDir packRoot;
        ProviderContainer container({overrideValue(contentDatabaseProvider, ContentDatabase::forFile(contentDbPath())),
                                     overrideValue(editionProvider, MushafEdition::madina1441),
                                     overrideValue(packRootProvider, packRoot.path())});
        // Events are processed while waiting, so work that reports back to this thread can finish.
        // The result is returned by value and outlives the container and the temporary folder.
        QFuture<SvgPageGeometry> f = container.read(svgPageGeometryProvider(kPage));
        while (!f.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return f.result();
    }();
    return g;
}

const QList<QPainterPath>& clips() {
    static const QList<QPainterPath> c = lineClips(kViewBox, geometry());
    return c;
}

// Records the SVG's paint commands in view box units, so a replay needs the same scaling as the
// compiled drawing.
QPicture recordedPicture() {
    QSvgRenderer renderer(pageText().toUtf8());
    QPicture picture;
    QPainter p(&picture);
    renderer.render(&p, kViewBox);
    // Recording must end before the picture is returned, since the painter would otherwise still
    // be active on it.
    p.end();
    return picture;
}

// The image is cleared once, here. The loops paint over their own earlier output, so clearing is
// no part of their times.
QImage canvas(QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Shared by both strip benchmarks, so the compiled drawing and the recorded picture are painted
// through the same layout.
VectorPageLayout stripLayout() {
    return VectorPageLayout(QSizeF(kStrips), geometry(), kViewBox, clips(), PageFill::lines, false, false);
}

void VectorLayoutCompilePage(benchmark::State& state) {
    const QString text = pageText();
    // Calls the compiler itself, because compiled() would hand back its cached bytes after the
    // first call. The text is fetched before the loop, which keeps decompression out of the time.
    for (auto _ : state) benchmark::DoNotOptimize(compileSvgPicture(text));
    state.counters["fills"] = double(drawing().fills.size());
    state.counters["bytes"] = double(compiled().size());
}
BENCHMARK(VectorLayoutCompilePage)->Unit(benchmark::kMillisecond);

void VectorLayoutLoadCompiled(benchmark::State& state) {
    const QByteArray& bytes = compiled();
    for (auto _ : state) benchmark::DoNotOptimize(loadSvgPicture(bytes));
}
BENCHMARK(VectorLayoutLoadCompiled)->Unit(benchmark::kMillisecond);

void VectorLayoutDrawWhole(benchmark::State& state) {
    QImage image = canvas(kFitted);
    // Pixels per page unit, about 3.71. The view box width is floating point, so this is no
    // integer division.
    const double scale = kFitted.width() / kViewBox.width();
    for (auto _ : state) {
        QPainter p(&image);
        p.scale(scale, scale);
        drawing().draw(p);
    }
}
BENCHMARK(VectorLayoutDrawWhole)->Unit(benchmark::kMillisecond);

void VectorLayoutPaintStrips(benchmark::State& state) {
    QImage image = canvas(kStrips);
    const VectorPageLayout layout = stripLayout();
    QList<QRectF> regions;
    // The regions are the bounding boxes of the layout's own clips, kept in the same order,
    // because paint passes a line number that indexes this list.
    for (const QPainterPath& clip : layout.lineClips()) regions.append(clip.boundingRect());
    for (auto _ : state) {
        QPainter p(&image);
        layout.paint(p, [&](QPainter& canvas, bool, int line) { drawing().draw(canvas, regions[line]); });
    }
}
BENCHMARK(VectorLayoutPaintStrips)->Unit(benchmark::kMillisecond);

void VectorLayoutPictureWhole(benchmark::State& state) {
    const QPicture picture = recordedPicture();
    QImage image = canvas(kFitted);
    const double scale = kFitted.width() / kViewBox.width();
    for (auto _ : state) {
        QPainter p(&image);
        p.scale(scale, scale);
        p.drawPicture(0, 0, picture);
    }
}
BENCHMARK(VectorLayoutPictureWhole)->Unit(benchmark::kMillisecond);

void VectorLayoutPictureStrips(benchmark::State& state) {
    const QPicture picture = recordedPicture();
    QImage image = canvas(kStrips);
    const VectorPageLayout layout = stripLayout();
    for (auto _ : state) {
        QPainter p(&image);
        // The line number is ignored: a picture can't be asked for part of its commands, so each
        // call replays the whole recording and leaves the cutting to the clip.
        layout.paint(p, [&](QPainter& canvas, bool, int) { canvas.drawPicture(0, 0, picture); });
    }
}
BENCHMARK(VectorLayoutPictureStrips)->Unit(benchmark::kMillisecond)->Iterations(3);

void VectorLayoutLineClips(benchmark::State& state) {
    const SvgPageGeometry& g = geometry();
    // Calls lineClips directly, since clips() would return the cached list. The geometry is read
    // beforehand.
    for (auto _ : state) benchmark::DoNotOptimize(lineClips(kViewBox, g));
    state.counters["overflows"] = double(g.overflows.size());
}
BENCHMARK(VectorLayoutLineClips)->Unit(benchmark::kMillisecond);

void VectorLayoutLayoutPass(benchmark::State& state) {
    const SvgPageGeometry& g = geometry();
    // The clips are passed in ready made, so this pass doesn't include the cost of building them,
    // which has its own benchmark above.
    const QList<QPainterPath>& c = clips();
    for (auto _ : state) {
        const VectorPageLayout layout(QSizeF(kStrips), g, kViewBox, c, PageFill::lines, false, false);
        const StripLayout touch(QSizeF(kStrips), stripGeometry(kViewBox, g, false), PageFill::lines, false);
        // Both scales go into the value kept, so neither layout can be dropped as unused.
        benchmark::DoNotOptimize(layout.scale() + touch.scale());
    }
}
BENCHMARK(VectorLayoutLayoutPass)->Unit(benchmark::kMicrosecond);

void VectorLayoutIndexAt(benchmark::State& state) {
    const SvgPageGeometry& g = geometry();
    QList<QRectF> rects;
    for (const AyahPolygonRow& row : g.polygons) rects.append(polygonRects(row.path));
    // The verse rectangles are cut at the line bands before timing, so the loop measures the
    // lookup alone.
    rects = splitAtLines(rects, PageLineBands{kViewBox, g.cuts, g.firstCentre, g.pitch});
    const StripLayout touch(QSizeF(kStrips), stripGeometry(kViewBox, g, false), PageFill::lines, false);
    // 172.5 is half the page width of 345, and seven pitches below the first centre is the centre
    // of line index 7, the eighth of 15. The touch thus lands in the middle of the page.
    const QPointF finger = touch.toScreen(QPointF(172.5, g.firstCentre + 7 * g.pitch), 7);
    touch.screenCuts();  // computed on the layout pass's first use
    for (auto _ : state) benchmark::DoNotOptimize(touch.indexAt(finger, rects, 6));
    state.counters["rects"] = double(rects.size());
}
BENCHMARK(VectorLayoutIndexAt)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace norvex
