/*
 * Hashes the prefixed key and shapes the first 16 bytes as a UUID; changing the prefix or a key's
 * spelling changes the resulting ids.
 */
#include "features/hifz/domain/stable_uuid.h"

#include <QCryptographicHash>

namespace norvex {

QString stableUuid(const QString& key) {
    QByteArray bytes =
        QCryptographicHash::hash((QStringLiteral("norvex:") + key).toUtf8(), QCryptographicHash::Sha1).left(16);
    // Sets the version digit to 5, so 0xAB becomes 0x5B; the next line sets the variant bits to
    // 10.
    bytes[6] = static_cast<char>((static_cast<quint8>(bytes[6]) & 0x0F) | 0x50);
    bytes[8] = static_cast<char>((static_cast<quint8>(bytes[8]) & 0x3F) | 0x80);
    const QByteArray hex = bytes.toHex();
    return QString::fromLatin1(hex.left(8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' +
                               hex.mid(20));
}

}  // namespace norvex
