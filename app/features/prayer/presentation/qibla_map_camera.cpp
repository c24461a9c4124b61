/*
 * Turns longitudes and latitudes into world coordinates and back and forth between those and view
 * pixels, and works out which map tiles cover a view. A path goes through drawnPath first, and its
 * points then feed fitCamera, which picks the centre and zoom that frame them. Gestures derive new
 * cameras from old ones by value, so nothing here holds state between calls. World x may leave
 * 0..1 wherever a path or the view crosses the edge; only the tile keys are wrapped back.
 */
#include "features/prayer/presentation/qibla_map_camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace norvex {

// The logarithm is 0 at the equator, giving y 0.5, and about ±π at the latitude limit, giving 0 or
// 1. Without the clamp y would run far out of range near the poles. Longitude is not wrapped: 190
// gives x of about 1.028.
QPointF mercatorOf(const GeoPoint& point) {
    const double lat = std::clamp(point.lat, -kMercatorMaxLatitude, kMercatorMaxLatitude);
    const double phi = lat * std::numbers::pi / 180.0;
    const double x = (point.lon + 180.0) / 360.0;
    const double y = (1.0 - std::log(std::tan(phi) + 1.0 / std::cos(phi)) / std::numbers::pi) / 2.0;
    return {x, y};
}

QList<QPointF> drawnPath(const QList<GeoPoint>& path) {
    QList<QPointF> world;
    world.reserve(path.size());
    double previous = 0.0;
    for (qsizetype i = 0; i < path.size(); ++i) {
        double lon = path[i].lon;
        if (i > 0) {
            while (lon - previous > 180.0) lon -= 360.0;
            while (lon - previous < -180.0) lon += 360.0;
        }
        // Keeps the unwrapped longitude, so later points continue on the same copy of the world:
        // 170, -170, -160 becomes 170, 190, 200.
        previous = lon;
        world.append(mercatorOf({path[i].lat, lon}));
    }
    return world;
}

double MapCamera::scale() const {
    return kMapTileSize * std::exp2(zoom);
}

QPointF MapCamera::toScreen(const QPointF& world, const QSizeF& view) const {
    return (world - centre) * scale() + QPointF(view.width() / 2.0, view.height() / 2.0);
}

QPointF MapCamera::toWorld(const QPointF& screen, const QSizeF& view) const {
    return (screen - QPointF(view.width() / 2.0, view.height() / 2.0)) / scale() + centre;
}

MapCamera MapCamera::zoomedAbout(const QPointF& screen, double nextZoom, const QSizeF& view) const {
    const QPointF anchor = toWorld(screen, view);
    MapCamera next{centre, std::clamp(nextZoom, kMapMinZoom, kMapMaxZoom)};
    // The anchor stays where it was on screen.
    next.centre = anchor - (screen - QPointF(view.width() / 2.0, view.height() / 2.0)) / next.scale();
    // At the north or south edge this clamp wins over the anchor, which then slides on screen.
    next.centre.setY(std::clamp(next.centre.y(), 0.0, 1.0));
    return next;
}

MapCamera MapCamera::panned(const QPointF& pixels) const {
    MapCamera next = *this;
    // Subtracted because dragging the map right moves the centre west. At zoom 1 the world is 512
    // pixels wide, so a drag of 128 moves the centre by 0.25.
    next.centre -= pixels / scale();
    // North and south end at the edges of the world; east and west go round, within a turn of
    // the path's own copy of it.
    next.centre.setY(std::clamp(next.centre.y(), 0.0, 1.0));
    next.centre.setX(std::clamp(next.centre.x(), -1.0, 2.0));
    return next;
}

MapCamera fitCamera(const QList<QPointF>& world, const QSizeF& view, double margin, double maxZoom) {
    if (world.isEmpty()) return {};
    double left = world.first().x(), right = left, top = world.first().y(), bottom = top;
    for (const QPointF& p : world) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    // At least one pixel is kept, so a view smaller than its margins still gives the logarithms a
    // positive argument.
    const double freeWidth = std::max(1.0, view.width() - 2.0 * margin);
    const double freeHeight = std::max(1.0, view.height() - 2.0 * margin);
    double zoom = maxZoom;
    const double spanX = right - left;
    const double spanY = bottom - top;
    // A span of 0.25 in 512 free pixels gives log2(512 / 64), zoom 3. The tighter axis decides,
    // and a zero span is skipped because it would divide by zero.
    if (spanX > 0.0) zoom = std::min(zoom, std::log2(freeWidth / (spanX * kMapTileSize)));
    if (spanY > 0.0) zoom = std::min(zoom, std::log2(freeHeight / (spanY * kMapTileSize)));
    return {QPointF((left + right) / 2.0, (top + bottom) / 2.0), std::clamp(zoom, kMapMinZoom, maxZoom)};
}

int tileZoomOf(double zoom) {
    return std::clamp(int(std::lround(zoom)), 0, kMapMaxTileZoom);
}

QList<PlacedTile> visibleTiles(const MapCamera& camera, const QSizeF& view) {
    const int z = tileZoomOf(camera.zoom);
    const int count = 1 << z;
    // The rounded tile zoom leaves a remainder that stretches or shrinks the tiles: zoom 3.4 draws
    // level 3 at about 338 pixels, zoom 3.5 draws level 4 at about 181.
    const double tilePixels = camera.scale() / count;
    const QPointF topLeft = camera.toWorld({0.0, 0.0}, view) * count;
    const QPointF bottomRight = camera.toWorld({view.width(), view.height()}, view) * count;
    // Floor, not a plain cast, because columns west of the world are negative: -0.3 must become
    // -1, not 0. Columns stay unbounded as the world repeats sideways, while rows stop at its
    // edges.
    const int firstColumn = int(std::floor(topLeft.x()));
    const int lastColumn = int(std::floor(bottomRight.x()));
    const int firstRow = std::max(0, int(std::floor(topLeft.y())));
    const int lastRow = std::min(count - 1, int(std::floor(bottomRight.y())));
    QList<PlacedTile> tiles;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const QPointF corner = camera.toScreen(QPointF(column, row) / count, view);
            // The remainder of a negative number is negative in C++, hence the second step: column
            // -1 of 8 gives -1, then 7. A wide view at low zoom can list the same key twice with
            // different rectangles.
            const int wrapped = ((column % count) + count) % count;
            tiles.append({{z, wrapped, row}, QRectF(corner, QSizeF(tilePixels, tilePixels))});
        }
    }
    const QPointF middle(view.width() / 2.0, view.height() / 2.0);
    std::stable_sort(tiles.begin(), tiles.end(), [middle](const PlacedTile& a, const PlacedTile& b) {
        const QPointF da = a.rect.center() - middle;
        const QPointF db = b.rect.center() - middle;
        return QPointF::dotProduct(da, da) < QPointF::dotProduct(db, db);
    });
    return tiles;
}

}  // namespace norvex
