/*
 * Brings the tiles a view asks for from memory, then disk, then the network. A tile missing from
 * memory is read from disk; a miss joins queued_, and pump moves it into inFlight_ while a request
 * is free. A complete answer leaves inFlight_, is decoded on another thread, and goes into memory
 * and, if its headers allow, to disk. The first failure empties the queue, the requests and the
 * memory, and failed_ stays set, so later calls to want do nothing.
 */
#include "features/prayer/presentation/qibla_map_tiles.h"

#include "core/async/future_utils.h"
#include "core/async/when_finished.h"
#include "core/net/qt_http_client.h"

#include <QDateTime>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#ifndef NORVEX_MAP_TILE_ORIGIN
#error "NORVEX_MAP_TILE_ORIGIN (the tile service's origin) is a setting of the build"
#endif

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

// About 200 tiles of 256 × 256 in memory (the cost is in kilobytes).
constexpr qsizetype kMemoryCostKb = 52 * 1024;

}  // namespace

QString qiblaBuiltTileOrigin() {
    return QStringLiteral(NORVEX_MAP_TILE_ORIGIN);
}

std::shared_ptr<HttpClient> defaultQiblaTileClient() {
    return std::make_shared<QtHttpClient>();
}

QString defaultQiblaTileCacheFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)).filePath(kQiblaTileCacheFolder);
}

// The state of one fetch. Its address also serves as its identity: callbacks compare it with the
// entry in inFlight_ to learn whether they still count.
struct QiblaTileSource::Request {
    std::shared_ptr<HttpReply> reply;
    QByteArray body;
    QTimer* deadline = nullptr;
};

QiblaTileSource::QiblaTileSource(QiblaTileService service, QObject* parent)
    : QObject(parent), service_(std::move(service)), memory_(kMemoryCostKb) {}

QiblaTileSource::~QiblaTileSource() {
    for (const std::shared_ptr<Request>& r : std::as_const(inFlight_))
        if (r->reply) r->reply->abort();
}

// Null when the tile is not in memory. The cache owns the image and may delete it at the next
// insert or clear, so the pointer is for immediate use. A lookup also counts as a use in the
// eviction order.
const QImage* QiblaTileSource::tile(const TileKey& key) const {
    return memory_.object(key);
}

// Rebuilds the queue in the order of the keys. With A, B and C queued, asking for C, A and D
// leaves C and A, drops B and starts a disk read for D. Requests under way are not stopped.
void QiblaTileSource::want(const QList<TileKey>& keys) {
    if (failed_) return;
    // Kept for the disk reads that end later, so that a miss the view has left behind is not
    // fetched.
    wanted_ = QSet<TileKey>(keys.cbegin(), keys.cend());
    QList<TileKey> queue;
    for (const TileKey& key : keys) {
        if (memory_.contains(key) || reading_.contains(key) || inFlight_.contains(key) || queue.contains(key)) continue;
        // Already looked for on disk, so it keeps waiting without a second read.
        if (queued_.contains(key)) {
            queue.append(key);
            continue;
        }
        reading_.insert(key);
        if (!service_.cache) {
            reading_.remove(key);
            queue.append(key);
            continue;
        }
        whenFinished(service_.cache->read(key), this, [this, key](QFuture<std::optional<QImage>> done) {
            reading_.remove(key);
            // A map whose tiles failed shows none, not even those the disk still had.
            if (failed_) return;
            std::optional<QImage> image;
            try {
                if (done.resultCount() > 0) image = done.result();
            } catch (const std::exception&) {
                // An unreadable cache entry is fetched again.
            }
            if (image) {
                // The cost is in kilobytes: 256 × 256 pixels of 4 bytes make 256. The cache takes
                // ownership of the image.
                memory_.insert(key, new QImage(std::move(*image)), 256);
                Q_EMIT tileReady(key);
                return;
            }
            if (failed_ || !wanted_.contains(key) || queued_.contains(key) || inFlight_.contains(key)) return;
            queued_.append(key);
            pump();
        });
    }
    // Those still wanted keep their place, in the order the view gave.
    queued_ = queue;
    pump();
}

void QiblaTileSource::pump() {
    while (!failed_ && !queued_.isEmpty() && inFlight_.size() < kQiblaTileMaxRequests) fetch(queued_.takeFirst());
}

// Each way out of a request goes through finishRequest, directly or by way of fail, so the slot is
// freed and the timer dropped.
void QiblaTileSource::fetch(const TileKey& key) {
    HttpRequest request;
    request.url = QUrl(service_.origin + u"/%1/%2/%3.png"_s.arg(key.z).arg(key.x).arg(key.y));
    request.setHeader("User-Agent", kQiblaMapUserAgent);
    request.readsAsItArrives = true;
    request.timeoutMs = service_.deadlineMs;
    auto r = std::make_shared<Request>();
    // Entered before the send, so that pump counts it and the callbacks below find it.
    inFlight_.insert(key, r);
    // The client's limit counts only silence; a tile that trickles in is stopped here.
    r->deadline = new QTimer(this);
    r->deadline->setSingleShot(true);
    connect(r->deadline, &QTimer::timeout, this, [this, key, r] {
        // A key with no entry gives a null pointer, so this holds both for a request that has
        // ended and for a newer one with the same key.
        if (inFlight_.value(key) != r) return;
        if (r->reply) r->reply->abort();
        fail();
    });
    r->deadline->start(int(service_.deadlineMs));

    QFuture<std::shared_ptr<HttpReply>> sent;
    // A send that throws becomes a failed future, so both kinds of failure reach the handler
    // below.
    try {
        sent = service_.client->send(request);
    } catch (...) {
        sent = failedFuture<std::shared_ptr<HttpReply>>(std::current_exception());
    }
    whenFinished(sent, this, [this, key, r](QFuture<std::shared_ptr<HttpReply>> done) {
        std::shared_ptr<HttpReply> reply;
        try {
            if (done.resultCount() > 0) reply = done.result();
        } catch (const std::exception&) {
        }
        // The request ended while the send was pending, for example at its deadline; the late
        // reply is stopped here.
        if (inFlight_.value(key) != r) {
            if (reply) reply->abort();
            return;
        }
        if (!reply) return fail();
        r->reply = reply;
        // The announced length turns away a large body before it is read. It may be absent or
        // wrong, so take also counts the real bytes.
        if (reply->status() != 200 || reply->contentLength() > kQiblaTileMaxBytes) {
            reply->abort();
            return fail();
        }
        // Adds what has arrived and returns false when the request is over and the caller must
        // stop. A body of exactly 1 MiB passes; one more byte fails.
        const auto take = [this, key, r] {
            if (inFlight_.value(key) != r) return false;
            r->body += r->reply->read();
            if (r->body.size() <= kQiblaTileMaxBytes) return true;
            r->reply->abort();
            fail();
            return false;
        };
        // Takes the last unread bytes before it looks at the failure, and a body cut short by an
        // error is not decoded.
        const auto end = [this, key, r, take] {
            if (!take()) return;
            if (r->reply->failure()) return fail();
            const HttpHeaders headers = r->reply->headers();
            const QByteArray body = r->body;
            // Done before accept, whose pump can then use the free slot while this tile is being
            // decoded.
            finishRequest(key);
            accept(key, body, headers);
        };
        connect(reply.get(), &HttpReply::readyRead, this, take);
        connect(reply.get(), &HttpReply::finished, this, end);
        // A reply that finished before the connections were made would not signal again.
        if (reply->isFinished()) end();
    });
}

// Does nothing for a key without a request. The timer is deleted later because this can run inside
// its own timeout. The disconnect also breaks a cycle: the reply's connections hold the request,
// which holds the reply.
void QiblaTileSource::finishRequest(const TileKey& key) {
    const std::shared_ptr<Request> r = inFlight_.take(key);
    if (!r) return;
    if (r->deadline) r->deadline->deleteLater();
    if (r->reply) r->reply->disconnect(this);
}

void QiblaTileSource::accept(const TileKey& key, const QByteArray& png, const HttpHeaders& headers) {
    // Decoded away from the UI thread: a tile is outside input and must prove to be a PNG.
    whenFinished(
        runAsync(nullptr, [png] { return decodeTilePng(png); }), this, [this, key, png, headers](QFuture<QImage> done) {
            const QImage image = done.resultCount() > 0 ? done.result() : QImage();
            if (image.isNull()) return fail();
            memory_.insert(key, new QImage(image), 256);
            // Stores the PNG as received, not the decoded picture. The result of the write is
            // ignored, so a full disk does not fail the tile.
            if (service_.cache)
                if (const std::optional<QDateTime> until = tileFreshUntil(headers, QDateTime::currentDateTimeUtc()))
                    (void)service_.cache->write(key, png, *until);
            Q_EMIT tileReady(key);
            pump();
        });
    pump();
}

void QiblaTileSource::fail() {
    if (failed_) return;
    // Set before the requests are stopped, so that nothing called on the way starts a new one or
    // fails twice.
    failed_ = true;
    queued_.clear();
    // A copy of the keys, as finishRequest removes entries from the map.
    const QList<TileKey> keys = inFlight_.keys();
    for (const TileKey& key : keys) {
        const std::shared_ptr<Request> r = inFlight_.value(key);
        // Disconnects before the abort, so a finished signal from the abort does not come back
        // here.
        finishRequest(key);
        if (r && r->reply) r->reply->abort();
    }
    // Frees the images behind the pointers tile gave out; the signal follows, when the source is
    // already empty.
    memory_.clear();
    Q_EMIT tilesFailed();
}

}  // namespace norvex
