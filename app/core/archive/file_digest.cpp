/*
 * Hashes a file piece by piece, so memory use follows the chunk size and not the file size; the
 * async form runs the same function through runAsync.
 */
#include "core/archive/file_digest.h"

#include "core/async/future_utils.h"
#include "core/errors/errors.h"

#include <QCryptographicHash>
#include <QFile>

namespace norvex {

QString sha256OfFile(const QString& path, qint64 chunkBytes) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw NorvexError(QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + file.errorString());
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // At least 4096 bytes: with a size of zero the first read would return 0 and pass for the end
    // of the file.
    QByteArray buffer(qMax<qint64>(chunkBytes, 4096), Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(buffer.data(), buffer.size());
        if (got < 0)
            throw NorvexError(QStringLiteral("Cannot read ") + path + QStringLiteral(": ") + file.errorString());
        if (got == 0) break;
        hash.addData(QByteArrayView(buffer.constData(), got));
    }
    // Lower-case hex, 64 characters.
    return QString::fromLatin1(hash.result().toHex());
}

QFuture<QString> sha256OfFileAsync(const QString& path, qint64 chunkBytes) {
    return runAsync(nullptr, [path, chunkBytes] { return sha256OfFile(path, chunkBytes); });
}

}  // namespace norvex
