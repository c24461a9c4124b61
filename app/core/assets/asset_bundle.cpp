/*
 * Maps asset keys to files below one root folder and reads them as bytes or strict UTF-8 text.
 * Text can be kept in a map guarded by a mutex, while raw bytes come from disk on each call.
 */
#include "core/assets/asset_bundle.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"
#include "core/util/strict_utf8.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace norvex {

AssetBundle::AssetBundle(QString rootDir) : rootDir_(QDir::cleanPath(rootDir)) {}

AssetBundle AssetBundle::forApplication() {
    return AssetBundle(QCoreApplication::applicationDirPath());
}

QString AssetBundle::filePath(const QString& key) const {
    // Cleaning first exposes hidden climbs: "a/../../b" becomes "../b" and is refused, while
    // "a/../b" becomes "b" and stays below the root.
    const QString clean = QDir::cleanPath(key);
    if (key.isEmpty() || QDir::isAbsolutePath(key) || clean == QLatin1String("..") ||
        clean.startsWith(QLatin1String("../")))
        throw FormatError(QStringLiteral("Not an asset key: %1").arg(key));
    return rootDir_ + QLatin1Char('/') + clean;
}

bool AssetBundle::exists(const QString& key) const {
    return QFileInfo(filePath(key)).isFile();
}

QByteArray AssetBundle::load(const QString& key) const {
    QFile file(filePath(key));
    if (!file.open(QIODevice::ReadOnly)) throw NorvexError(QStringLiteral("Unable to load asset: %1").arg(key));
    return file.readAll();
}

QString AssetBundle::loadString(const QString& key, bool cache) const {
    if (cache) {
        QMutexLocker lock(&cacheMutex_);
        const auto it = textCache_.constFind(key);
        if (it != textCache_.constEnd()) return *it;
    }
    // Read without the lock, so a slow disk does not hold up other threads. A failure throws
    // before the insert and is not cached.
    QString text = decodeUtf8Strict(load(key), key);
    if (cache) {
        QMutexLocker lock(&cacheMutex_);
        textCache_.insert(key, text);
    }
    return text;
}

// The load runs on the calling thread before this returns; a failure is carried in the future.
QFuture<QString> AssetBundle::loadStringAsync(const QString& key, bool cache) const {
    try {
        return readyFuture(loadString(key, cache));
    } catch (...) {
        return failedFuture<QString>(std::current_exception());
    }
}

}  // namespace norvex
