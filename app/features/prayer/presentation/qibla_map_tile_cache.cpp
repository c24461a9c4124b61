/*
 * Stores map tiles as files made of a 12-byte header and the PNG bytes, and turns an answer's
 * headers into the expiry time kept in that header. Reads and writes are tasks on a pool of one
 * thread, so the folder and the running byte total are used by one task at a time without a lock.
 * A read that finds a stale or undecodable file deletes it and lowers the total. A write raises
 * the total and trims the folder once it passes the limit.
 */
#include "features/prayer/presentation/qibla_map_tile_cache.h"

#include "core/async/future_utils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>

#include <algorithm>

namespace norvex {

using namespace Qt::Literals::StringLiterals;

namespace {

// "NXT1", then the fresh-until time in milliseconds since the epoch (8 bytes, big endian).
constexpr char kTileMagic[] = "NXT1";
constexpr qsizetype kTileHeaderBytes = 4 + 8;

// Writes the highest byte first: 1000 ms is 0x3E8, so the magic is followed by six zero bytes,
// then 03 and E8. A time before 1970 goes through the unsigned cast as two's complement, and
// freshUntilOf casts it back.
QByteArray headerFor(const QDateTime& freshUntil) {
    QByteArray header(kTileMagic, 4);
    const quint64 ms = quint64(freshUntil.toMSecsSinceEpoch());
    for (int shift = 56; shift >= 0; shift -= 8) header.append(char((ms >> shift) & 0xFF));
    return header;
}

std::optional<QDateTime> freshUntilOf(const QByteArray& bytes) {
    // The size test also keeps the loop below in range, as it reads bytes 4 to 11.
    if (bytes.size() < kTileHeaderBytes || !bytes.startsWith(QByteArrayView(kTileMagic, 4))) return std::nullopt;
    quint64 ms = 0;
    // Without the quint8 cast a signed char such as 0xE8 would be sign-extended and the OR would
    // fill the upper bits of the result.
    for (int i = 4; i < kTileHeaderBytes; ++i) ms = (ms << 8) | quint8(bytes[i]);
    return QDateTime::fromMSecsSinceEpoch(qint64(ms), Qt::UTC);
}

// Returns the last readable max-age, so "public, max-age=60" gives 60, and none when there is no
// number to read. The flag is set but not cleared here, so the caller must start it at false.
std::optional<qint64> maxAgeOf(const QByteArray& cacheControl, bool& forbidden) {
    std::optional<qint64> maxAge;
    for (const QByteArray& part : cacheControl.split(',')) {
        const QByteArray directive = part.trimmed().toLower();
        if (directive == "no-store" || directive == "no-cache") forbidden = true;
        if (directive.startsWith("max-age=")) {
            bool ok = false;
            const qint64 seconds = directive.mid(8).toLongLong(&ok);
            // A negative age becomes 0, which tileFreshUntil then turns into "do not keep".
            if (ok) maxAge = std::max<qint64>(0, seconds);
        }
    }
    return maxAge;
}

}  // namespace

std::optional<QDateTime> tileFreshUntil(const HttpHeaders& headers, const QDateTime& now) {
    QByteArray cacheControl;
    QByteArray expires;
    for (const auto& [name, value] : headers) {
        // The comma joins repeated headers into one list; the empty part it leaves at the end
        // matches no directive.
        if (name.compare("cache-control", Qt::CaseInsensitive) == 0) cacheControl += value + ',';
        if (name.compare("expires", Qt::CaseInsensitive) == 0) expires = value.trimmed();
    }
    bool forbidden = false;
    const std::optional<qint64> maxAge = maxAgeOf(cacheControl, forbidden);
    // Tested before the age, so "no-store, max-age=600" is still not kept.
    if (forbidden) return std::nullopt;
    QDateTime until;
    if (maxAge) {
        until = now.addSecs(*maxAge);
    } else if (!expires.isEmpty()) {
        // The C locale reads the English day and month names whatever the user's language. 'GMT'
        // is plain text in the format and sets no zone, so the next line marks the same clock time
        // as UTC without shifting it.
        until = QLocale::c().toDateTime(QString::fromLatin1(expires), u"ddd, dd MMM yyyy HH:mm:ss 'GMT'"_s);
        until.setTimeSpec(Qt::UTC);
        // An Expires that cannot be read means already expired.
        if (!until.isValid()) return std::nullopt;
    } else {
        until = now.addSecs(kQiblaTileDefaultFreshSeconds);
    }
    // Catches max-age=0 as well, where the two times are equal.
    if (until <= now) return std::nullopt;
    return until;
}

// The ending must match the filter in trim, or the files would be neither counted nor removed.
QString tileFileName(const TileKey& key) {
    return u"%1-%2-%3.tile"_s.arg(key.z).arg(key.x).arg(key.y);
}

QImage decodeTilePng(const QByteArray& bytes) {
    static const QByteArray signature("\x89PNG\r\n\x1A\n", 8);
    if (!bytes.startsWith(signature)) return {};
    QImage image;
    if (!image.loadFromData(bytes, "PNG")) return {};
    // Opaque tiles (the service's are) are copied onto the frame rather than blended.
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
}

// Shared by the cache and its tasks. Only tasks on the worker use the total, which is why it needs
// no lock.
struct QiblaTileDiskCache::State {
    QString folder;
    qint64 maxBytes = 0;
    // The bytes the folder holds; known after the first write looks.
    std::optional<qint64> total;

    // Recounts from the disk, so it also sets the total for the first time. With a limit of 100
    // and three files of 40, the sum is 120; removing the oldest gives 80 and the loop stops. A
    // file that cannot be removed stays in the sum.
    void trim() {
        QDir dir(folder);
        // QDir::Time alone lists the newest first; Reversed puts the oldest at the front.
        QFileInfoList files =
            dir.entryInfoList({u"*.tile"_s}, QDir::Files | QDir::NoSymLinks, QDir::Time | QDir::Reversed);
        qint64 sum = 0;
        for (const QFileInfo& f : files) sum += f.size();
        // Oldest use first (a use touches the file).
        for (const QFileInfo& f : files) {
            if (sum <= maxBytes) break;
            if (QFile::remove(f.absoluteFilePath())) sum -= f.size();
        }
        total = sum;
    }
};

QiblaTileDiskCache::QiblaTileDiskCache(QString folder, qint64 maxBytes)
    : folder_(std::move(folder)), state_(std::make_shared<State>()), worker_(std::make_unique<QThreadPool>()) {
    state_->folder = folder_;
    state_->maxBytes = maxBytes;
    // More threads would let two tasks change the total at once, and a read could overtake the
    // write asked for before it.
    worker_->setMaxThreadCount(1);
}

QiblaTileDiskCache::~QiblaTileDiskCache() {
    worker_->waitForDone();
}

QFuture<std::optional<QImage>> QiblaTileDiskCache::read(const TileKey& key) const {
    return runAsync(worker_.get(), [state = state_, key]() -> std::optional<QImage> {
        const QString path = QDir(state->folder).filePath(tileFileName(key));
        QFile file(path);
        // A symbolic link is not followed: it counts as absent and is left in place.
        if (QFileInfo(path).isSymLink() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray bytes = file.readAll();
        const std::optional<QDateTime> until = freshUntilOf(bytes);
        QImage image;
        // A missing header or a past time leaves the image null, so those files take the same way
        // out as a broken PNG.
        if (until && *until > QDateTime::currentDateTimeUtc()) image = decodeTilePng(bytes.mid(kTileHeaderBytes));
        if (image.isNull()) {
            file.close();
            QFile::remove(path);
            if (state->total) *state->total = std::max<qint64>(0, *state->total - bytes.size());
            return std::nullopt;
        }
        file.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
        return image;
    });
}

QFuture<void> QiblaTileDiskCache::write(const TileKey& key, const QByteArray& png, const QDateTime& freshUntil) const {
    return runAsync(worker_.get(), [state = state_, key, png, freshUntil] {
        if (!QDir().mkpath(state->folder)) return;
        const QString path = QDir(state->folder).filePath(tileFileName(key));
        // Measured before the commit, after which the path holds the new file. Replacing 30 KB
        // with 20 KB must lower the total by 10 KB.
        const qint64 replaced = QFileInfo(path).exists() ? QFileInfo(path).size() : 0;
        // The bytes go to a temporary file that takes the final name on commit, so a failed write
        // leaves the old tile whole. An error in write makes commit return false.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return;
        const QByteArray bytes = headerFor(freshUntil) + png;
        file.write(bytes);
        if (!file.commit()) return;
        // The recount already includes the file just written, so nothing is added here.
        if (!state->total) {
            state->trim();
            return;
        }
        *state->total += bytes.size() - replaced;
        if (*state->total > state->maxBytes) state->trim();
    });
}

void QiblaTileDiskCache::waitForIdle() const {
    worker_->waitForDone();
}

}  // namespace norvex
