#pragma once

// Where the qibla map's tiles come from: the tile service's origin (a setting of the build, put
// in the container so that tests can point it at a loopback server), the HTTP client, the disk
// cache, and the per-map source that fetches what the view needs.
//
// Tiles are outside input: an answer other than 200, a body over 1 MiB, bytes that are not a
// PNG or a request that takes longer than 20 s in all is a failed tile. At most six requests
// are under way at once; the view asks first for the tiles nearest its centre.

#include "core/net/http_client.h"
#include "core/providers/provider_container.h"
#include "features/prayer/presentation/qibla_map_camera.h"
#include "features/prayer/presentation/qibla_map_tile_cache.h"

#include <QCache>
#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QSet>

#include <memory>
#include <optional>

namespace norvex {

class HttpReply;

inline constexpr char kQiblaMapUserAgent[] = "NorvexMap (app.norvex.norvex)";
inline constexpr qint64 kQiblaTileMaxBytes = 1024 * 1024;
inline constexpr qint64 kQiblaTileDeadlineMs = 20'000;
inline constexpr int kQiblaTileMaxRequests = 6;

// The origin of the tile service this build was made with (scheme and host, no trailing slash).
QString qiblaBuiltTileOrigin();

// The program's HTTP client for tiles (Qt Network, refusing every host but this machine's under
// the loopback guard) and the cache folder's "map-tiles".
std::shared_ptr<HttpClient> defaultQiblaTileClient();
QString defaultQiblaTileCacheFolder();

struct QiblaTileService {
    QString origin;
    std::shared_ptr<HttpClient> client;
    std::shared_ptr<QiblaTileDiskCache> cache;
    qint64 deadlineMs = kQiblaTileDeadlineMs;
};

// The service of the build: its origin, the program's HTTP client (which honours the loopback
// guard), the cache folder's "map-tiles".
inline const Provider<QiblaTileService> qiblaTileServiceProvider{
    "qiblaTileServiceProvider", [](Ref&) {
        QiblaTileService service;
        service.origin = qiblaBuiltTileOrigin();
        service.client = defaultQiblaTileClient();
        service.cache = std::make_shared<QiblaTileDiskCache>(defaultQiblaTileCacheFolder());
        return service;
    }};

// The tiles of one map: a memory cache over the disk cache over the service.
class QiblaTileSource : public QObject {
    Q_OBJECT
public:
    explicit QiblaTileSource(QiblaTileService service, QObject* parent = nullptr);
    ~QiblaTileSource() override;

    // The tile when it is in memory.
    const QImage* tile(const TileKey& key) const;
    // The tiles the view shows now, most wanted first: those not in memory are read from disk or
    // fetched; queued fetches of tiles no longer wanted are dropped.
    void want(const QList<TileKey>& keys);
    // Whether a tile has failed; no tile is asked for after that.
    bool failed() const { return failed_; }
    int requestsInFlight() const { return int(inFlight_.size()); }

Q_SIGNALS:
    void tileReady(const TileKey& key);
    // Once, at the first failed tile.
    void tilesFailed();

private:
    struct Request;
    void pump();
    void fetch(const TileKey& key);
    void finishRequest(const TileKey& key);
    void accept(const TileKey& key, const QByteArray& png, const HttpHeaders& headers);
    void fail();

    QiblaTileService service_;
    QCache<TileKey, QImage> memory_;
    QSet<TileKey> reading_;  // asked of the disk cache
    QList<TileKey> queued_;  // waiting for a free request
    QHash<TileKey, std::shared_ptr<Request>> inFlight_;
    QSet<TileKey> wanted_;
    bool failed_ = false;
};

}  // namespace norvex
