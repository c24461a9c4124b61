#pragma once

// SHA-256 of a file read in chunks (never held whole in memory), as 64 lower-case hex digits.

#include <QFuture>
#include <QString>

namespace norvex {

inline constexpr qint64 kDigestChunkBytes = 1024 * 1024;

// On the calling thread. An unreadable file fails with NorvexError naming it.
QString sha256OfFile(const QString& path, qint64 chunkBytes = kDigestChunkBytes);

// On a worker thread; the result or the failure comes back through the future.
QFuture<QString> sha256OfFileAsync(const QString& path, qint64 chunkBytes = kDigestChunkBytes);

}  // namespace norvex
