#pragma once

// The arithmetic of the qibla map: Web Mercator world coordinates (x and y in 0..1 over the
// whole world, y growing southwards), the camera (a world centre and a zoom), the fit of a path
// into a view, and the tiles a view needs. A camera's pixel scale is 256 × 2^zoom.

#include "features/prayer/domain/qibla.h"

#include <QHashFunctions>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

namespace norvex {

inline constexpr double kMercatorMaxLatitude = 85.05112877980659;
inline constexpr int kMapTileSize = 256;
inline constexpr double kMapMinZoom = 1.0;
inline constexpr double kMapMaxZoom = 19.0;
inline constexpr int kMapMaxTileZoom = 19;

// The world position of a point; its latitude is held to the Web Mercator limit.
QPointF mercatorOf(const GeoPoint& point);

// The path as it is drawn: consecutive longitudes unwrapped so that no step is longer than half
// the world (a path that crosses ±180° goes on beyond the edge of the world instead of back
// across it), latitudes held to the limit, in world coordinates.
QList<QPointF> drawnPath(const QList<GeoPoint>& path);

struct MapCamera {
    QPointF centre{0.5, 0.5};
    double zoom = kMapMinZoom;

    double scale() const;
    QPointF toScreen(const QPointF& world, const QSizeF& view) const;
    QPointF toWorld(const QPointF& screen, const QSizeF& view) const;
    // The camera at `zoom` (held to the zoom range) that keeps the world point under `screen`.
    MapCamera zoomedAbout(const QPointF& screen, double zoom, const QSizeF& view) const;
    // The camera moved so that the map follows the pointer by `pixels`.
    MapCamera panned(const QPointF& pixels) const;
    bool operator==(const MapCamera&) const = default;
};

// The camera that shows every point with `margin` pixels free on each side, at a zoom no deeper
// than `maxZoom`; a single point (or points that coincide) is shown at `maxZoom`.
MapCamera fitCamera(const QList<QPointF>& world, const QSizeF& view, double margin, double maxZoom);

// One tile of the service's grid.
struct TileKey {
    int z = 0;
    int x = 0;
    int y = 0;
    bool operator==(const TileKey&) const = default;
    friend size_t qHash(const TileKey& key, size_t seed = 0) { return qHashMulti(seed, key.z, key.x, key.y); }
};

// A tile the view shows, and where: `key` is the tile fetched (its column wrapped into the
// world), `rect` the place on screen (any copy of the world).
struct PlacedTile {
    TileKey key;
    QRectF rect;
    bool operator==(const PlacedTile&) const = default;
};

// The tile zoom a camera draws with: its zoom rounded, within the service's range.
int tileZoomOf(double zoom);
// The tiles that cover the view, nearest the centre first.
QList<PlacedTile> visibleTiles(const MapCamera& camera, const QSizeF& view);

}  // namespace norvex
