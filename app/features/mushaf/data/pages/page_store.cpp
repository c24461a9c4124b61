/*
 * Serves page texts from a small in-memory cache and otherwise reads, decompresses and decodes
 * them in a worker. The worker closures never touch the store; the result comes back through a
 * continuation bound to it, which alone fills the cache.
 */
#include "features/mushaf/data/pages/page_store.h"

#include "core/archive/compressed_stream.h"
#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/errors/errors.h"
#include "core/util/strict_utf8.h"

#include <QDir>
#include <QFile>

#include <atomic>

namespace norvex {

namespace {

QString decodePage(const QByteArray& compressed, const QString& name) {
    return decodeUtf8Strict(decompressStream(compressed), name);
}

// Counts from 1, so no store gets the member's default of 0; the atomic keeps serials distinct
// across threads.
quint64 nextStoreSerial() {
    static std::atomic<quint64> next{1};
    return next++;
}

}  // namespace

PageStore::PageStore(QString directory, std::optional<QString> assetPrefix, std::shared_ptr<const AssetBundle> assets)
    : directory_(std::move(directory)),
      assetPrefix_(std::move(assetPrefix)),
      serial_(nextStoreSerial()),
      assets_(assets ? std::move(assets)
                     : std::make_shared<const AssetBundle>(AssetBundle::forApplication().rootDir())) {}

// Three is a minimum width: 1234 gives "1234.svg.xz".
QString PageStore::fileNameOf(qint64 page) {
    return QStringLiteral("%1.svg.xz").arg(page, 3, 10, QLatin1Char('0'));
}

QFuture<QString> PageStore::svg(qint64 page) {
    const auto cached = texts_.constFind(page);
    // A hit does not renew the page's place in the eviction order.
    if (cached != texts_.constEnd()) return readyFuture(*cached);
    const QString name = fileNameOf(page);
    QFuture<QString> decoded;
    if (assetPrefix_) {
        // Joined without a separator, so the prefix must bring its own.
        const QString key = *assetPrefix_ + name;
        decoded = runAsync(nullptr, [assets = assets_, key] { return decodePage(assets->load(key), key); });
    } else {
        const QString path = QDir(directory_).filePath(name);
        decoded = runAsync(nullptr, [path] {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw NorvexError(QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + file.errorString());
            return decodePage(file.readAll(), path);
        });
    }
    // Capturing this is sound because the continuation is dropped together with scope_.
    return whenReady(decoded, &scope_, [this, page](const QString& text) {
        store(page, text);
        return text;
    });
}

void PageStore::store(qint64 page, const QString& text) {
    // Two overlapping reads of one page both decode it; the later one replaces the text and
    // keeps the page's place.
    if (!texts_.contains(page)) order_.append(page);
    texts_.insert(page, text);
    // Both containers hold the same pages. Storing a 13th drops the one stored first, never the
    // new one, which is last in the order.
    if (order_.size() > kMaxPages) texts_.remove(order_.takeFirst());
}

}  // namespace norvex
