/*
 * Supplies the default values for user rows: a random identifier and the current time. The clock
 * is shared by the whole process behind a mutex, and can be replaced at run time.
 */
#include "core/db/user/user_defaults.h"

#include "core/db/sql/value_conversion.h"

#include <QMutex>
#include <QRandomGenerator>

#include <array>

namespace norvex {

QString newUuid() {
    std::array<quint32, 4> words{};
    // QRandomGenerator::system() reads the operating system's cryptographically secure source.
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    std::array<quint8, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<quint8>(words[i / 4] >> (8 * (i % 4)));
    // Marks version and variant: byte 6 gets the high digit 4 (0xAB becomes 0x4B), byte 8 the top
    // bits 10 (0xFF becomes 0xBF).
    bytes[6] = static_cast<quint8>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<quint8>((bytes[8] & 0x3F) | 0x80);
    const QByteArray hex = QByteArray(reinterpret_cast<const char*>(bytes.data()), 16).toHex();
    return QString::fromLatin1(hex.left(8) + '-' + hex.mid(8, 4) + '-' + hex.mid(12, 4) + '-' + hex.mid(16, 4) + '-' +
                               hex.mid(20));
}

namespace {
QMutex clockMutex;
// Callers hold clockMutex while they use the returned reference.
std::shared_ptr<const Clock>& currentClock() {
    static std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

void setUserDatabaseClock(std::shared_ptr<const Clock> clock) {
    QMutexLocker lock(&clockMutex);
    currentClock() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

QDateTime userDatabaseNow() {
    std::shared_ptr<const Clock> clock;
    {
        QMutexLocker lock(&clockMutex);
        // Copying the pointer keeps the clock alive if another thread replaces it, and now() runs
        // without the lock.
        clock = currentClock();
    }
    return clock->now();
}

sql::SqlValue newUuidValue() {
    return sql::SqlValue(newUuid());
}

sql::SqlValue nowValue() {
    return sql::fromField(userDatabaseNow());
}

}  // namespace norvex
