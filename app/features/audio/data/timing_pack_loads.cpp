/*
 * Hashes and parses downloaded pack bodies, replaces pack files on disk and keeps one recorded
 * future per reciter id. The work passed to runAsync captures its inputs by value, so it uses no
 * member of TimingPackLoads and needs no lock. A caller tests contains, records a load if there is
 * none, and then takes its own future with follow.
 */
#include "features/audio/data/timing_pack_loads.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/util/disk_space.h"
#include "core/util/file_sync.h"
#include "features/audio/data/timing_pack_parser.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <filesystem>

namespace norvex {

QString sha256Hex(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QFuture<std::optional<TimingPack>> verifiedPackOf(const QByteArray& body, const QString& sha256) {
    return runAsync(nullptr, [body, sha256]() -> std::optional<TimingPack> {
        // Compared before parsing, so bytes with another digest never reach the decompressor.
        if (sha256Hex(body) != sha256) return std::nullopt;
        return parseTimingPack(body);
    });
}

QFuture<void> storePackFile(const QString& path, const QByteArray& bytes) {
    return runAsync(nullptr, [path, bytes] {
        const QString part = path + QStringLiteral(".part");
        try {
            if (!QDir().mkpath(QFileInfo(path).absolutePath()))
                throw NorvexError(QStringLiteral("%1: the folder cannot be made").arg(path));
            QFile file(part);
            // Cleared so that the value given to throwWriteFailure does not come from an earlier
            // call.
            errno = 0;
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                throwWriteFailure(file, part, errno, bytes.size());
            errno = 0;
            if (file.write(bytes) != bytes.size() || !file.flush()) throwWriteFailure(file, part, errno, bytes.size());
            // On the disk before it takes the final name, so a power cut never leaves that name
            // over a partial file.
            syncFileToDisk(file);
            file.close();
            // std::filesystem::rename replaces a file at the destination (QFile::rename does not).
            std::filesystem::rename(std::filesystem::path(part.toStdString()),
                                    std::filesystem::path(path.toStdString()));
            // The rename is a change to the folder, so the folder is synced as well as the file.
            syncFolderOf(path);
        } catch (...) {
            QFile::remove(part);
            throw;
        }
    });
}

TimingPackLoads::TimingPackLoads() : scope_(std::make_unique<QObject>()) {}

TimingPackLoads::~TimingPackLoads() = default;

QFuture<std::optional<TimingPack>> TimingPackLoads::follow(qint64 reciterId) const {
    // An id that was never recorded would give a default-constructed future here, so contains or
    // record must come first.
    return whenReady(loads_.value(reciterId), scope_.get(), [](const std::optional<TimingPack>& pack) { return pack; });
}

void TimingPackLoads::record(qint64 reciterId, QFuture<std::optional<TimingPack>> load) {
    loads_.insert(reciterId, std::move(load));
}

void TimingPackLoads::recordPack(qint64 reciterId, TimingPack pack) {
    record(reciterId, readyFuture(std::optional<TimingPack>(std::move(pack))));
}

}  // namespace norvex
