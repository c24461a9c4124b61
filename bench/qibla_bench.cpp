// Speed of the qibla page's pieces: the great circle to the Kaaba, one frame of the map at the
// page's largest size with its tiles in memory, and a tile read back from the disk cache.
//
//   norvex_bench --benchmark_filter=Qibla

#include "core/net/qt_http_client.h"
#include "core/theme/theme_registry.h"
#include "core/ui/app_theme.h"
#include "core/ui/kit/kit_context.h"
#include "features/prayer/domain/qibla.h"
#include "features/prayer/presentation/qibla_map.h"
#include "features/prayer/presentation/qibla_map_tile_cache.h"
#include "features/prayer/presentation/qibla_map_tiles.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

namespace norvex {
namespace {

QByteArray benchTilePng(const TileKey& key) {
    // A tile with the detail of a street map: noise compresses about as badly as real tiles.
    QImage image(256, 256, QImage::Format_RGB32);
    QRandomGenerator random(quint32(key.x * 131 + key.y * 17 + key.z));
    image.fill(QColor(236, 232, 222));
    QPainter p(&image);
    for (int i = 0; i < 160; ++i) {
        p.setPen(QPen(QColor::fromHsv(random.bounded(360), 60, 200), 1 + random.bounded(4)));
        p.drawLine(random.bounded(256), random.bounded(256), random.bounded(256), random.bounded(256));
    }
    p.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

void QiblaGreatCirclePath(benchmark::State& state) {
    QRandomGenerator random(106);
    QList<GeoPoint> places;
    for (int i = 0; i < 1024; ++i) places.append({random.bounded(170.0) - 85.0, random.bounded(360.0) - 180.0});
    qsizetype i = 0;
    for (auto _ : state) {
        const GeoPoint& place = places[i++ & 1023];
        benchmark::DoNotOptimize(greatCirclePath(place.lat, place.lon));
    }
}
BENCHMARK(QiblaGreatCirclePath)->Unit(benchmark::kMicrosecond);

void QiblaMapFrame(benchmark::State& state) {
    QTemporaryDir folder;
    auto cache = std::make_shared<QiblaTileDiskCache>(folder.path());
    // Nothing listens at this origin: every tile the frame draws comes from the cache.
    QiblaTileService service{QStringLiteral("http://127.0.0.1:1"), std::make_shared<QtHttpClient>(), cache};
    NorvexStyle style;
    style.id = QStringLiteral("bench");
    for (const ThemeModeId mode : allValues<ThemeModeId>()) style.modes[mode] = ModeTokens{};
    QWidget window;
    window.setLocale(QLocale(QLocale::English));
    ThemeScope::install(&window, appTheme(false, InterfaceStyle::handasi, ThemeModeId::light, style, UiFont::plex));
    auto* view = new QiblaMapView(service, &window);
    window.resize(1080, 520);
    view->setGeometry(0, 0, 1080, 520);
    view->setPlace({51.5074, -0.1278, QStringLiteral("London")});
    // A whole zoom, so that tiles are drawn at their own size.
    MapCamera camera = view->camera();
    camera.zoom = std::round(camera.zoom);
    const double tile = 1.0 / (1 << int(camera.zoom));
    // The view's centre on a tile corner: six columns and four rows of tiles, 24 in all.
    camera.centre = QPointF(std::floor(camera.centre.x() / tile) * tile, std::floor(camera.centre.y() / tile) * tile);
    view->setCamera(camera);
    const QList<PlacedTile> tiles = visibleTiles(view->camera(), view->size());
    for (const PlacedTile& t : tiles)
        (void)cache->write(t.key, benchTilePng(t.key), QDateTime::currentDateTimeUtc().addDays(1));
    cache->waitForIdle();
    window.show();
    QElapsedTimer wait;
    wait.start();
    const auto allIn = [&] {
        for (const PlacedTile& t : tiles)
            if (!view->tiles()->tile(t.key)) return false;
        return true;
    };
    while (!allIn() && wait.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!allIn()) {
        state.SkipWithError("the tiles did not arrive from the cache");
        return;
    }
    QImage frame(view->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        frame.fill(Qt::transparent);
        view->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["tiles"] = double(tiles.size());
}
BENCHMARK(QiblaMapFrame)->Unit(benchmark::kMillisecond);

void QiblaTileFromDisk(benchmark::State& state) {
    QTemporaryDir folder;
    QiblaTileDiskCache cache(folder.path());
    QList<TileKey> keys;
    for (int i = 0; i < 64; ++i) keys.append({9, 300 + i % 8, 200 + i / 8});
    for (const TileKey& key : keys)
        (void)cache.write(key, benchTilePng(key), QDateTime::currentDateTimeUtc().addDays(1));
    cache.waitForIdle();
    qsizetype i = 0;
    for (auto _ : state) {
        QFuture<std::optional<QImage>> read = cache.read(keys[i++ & 63]);
        read.waitForFinished();
        if (!read.result()) state.SkipWithError("a cached tile was not served");
    }
}
BENCHMARK(QiblaTileFromDisk)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace norvex
