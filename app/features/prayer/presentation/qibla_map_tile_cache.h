#pragma once

// The qibla map's tiles kept on disk: one file per tile in the folder "map-tiles" under the
// cache folder, at most 50 MiB, the least recently used going first. Each file holds the time
// until which the tile is fresh (from the answer's Cache-Control or Expires) and the PNG bytes.
// File names come from the tile's three integers only. Every read and write runs on the cache's
// own thread, one after another, so nothing touches the disk on the UI thread.

#include "core/net/http_client.h"
#include "features/prayer/presentation/qibla_map_camera.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QImage>
#include <QString>
#include <QThreadPool>

#include <memory>
#include <optional>

namespace norvex {

inline constexpr qint64 kQiblaTileCacheBytes = 50LL * 1024 * 1024;
inline constexpr char kQiblaTileCacheFolder[] = "map-tiles";
// How long a tile whose answer says nothing about it stays fresh.
inline constexpr qint64 kQiblaTileDefaultFreshSeconds = 24 * 3600;

// Until when an answer with these headers may be served from the cache, or none when it must
// not be kept ("no-store", "no-cache", "max-age=0", an Expires in the past). "max-age" wins
// over Expires; an answer with neither is fresh for a day.
std::optional<QDateTime> tileFreshUntil(const HttpHeaders& headers, const QDateTime& now);

// "12-2345-1234.tile".
QString tileFileName(const TileKey& key);

class QiblaTileDiskCache {
public:
    explicit QiblaTileDiskCache(QString folder, qint64 maxBytes = kQiblaTileCacheBytes);
    ~QiblaTileDiskCache();
    QiblaTileDiskCache(const QiblaTileDiskCache&) = delete;
    QiblaTileDiskCache& operator=(const QiblaTileDiskCache&) = delete;

    const QString& folder() const { return folder_; }

    // The fresh tile decoded, or none (absent, stale, unreadable: the file is then removed).
    // A tile served counts as used now.
    QFuture<std::optional<QImage>> read(const TileKey& key) const;
    // Keeps the PNG bytes until `freshUntil`, then trims the folder to the size limit.
    QFuture<void> write(const TileKey& key, const QByteArray& png, const QDateTime& freshUntil) const;
    // Waits until every read and write asked for so far is done (tests and benchmarks).
    void waitForIdle() const;

private:
    struct State;
    QString folder_;
    std::shared_ptr<State> state_;
    std::unique_ptr<QThreadPool> worker_;
};

// The PNG's picture ready to draw, or a null image when the bytes are not a PNG.
QImage decodeTilePng(const QByteArray& bytes);

}  // namespace norvex
