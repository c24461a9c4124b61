#pragma once

// What the two timing stores share: per reciter, one pending or finished read of its pack, so
// that every caller asking for one reciter waits on the same read; the checks run on a worker
// before a downloaded pack is trusted; and the way a pack file is put in place.

#include "features/audio/domain/timing_pack.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace norvex {

// SHA-256 as 64 lower-case hex digits.
QString sha256Hex(const QByteArray& bytes);

// On a worker: the pack in a downloaded body whose SHA-256 is `sha256`, or nothing when the
// digest differs. Fails with the parse error of a damaged body.
QFuture<std::optional<TimingPack>> verifiedPackOf(const QByteArray& body, const QString& sha256);

// On a worker: writes `bytes` to `path` + ".part" and moves that to `path` (replacing an older
// file), making the folder first. A failure removes the ".part" file and leaves `path` as it was.
QFuture<void> storePackFile(const QString& path, const QByteArray& bytes);

// Loads by reciter id, kept for the program run. Every reader gets a future of its own (a QFuture
// keeps one continuation). Lives on the UI thread; what waits on a load ends with it.
class TimingPackLoads {
public:
    TimingPackLoads();
    ~TimingPackLoads();
    TimingPackLoads(const TimingPackLoads&) = delete;
    TimingPackLoads& operator=(const TimingPackLoads&) = delete;

    bool contains(qint64 reciterId) const { return loads_.contains(reciterId); }
    // The recorded load, for one reader; a load must be recorded.
    QFuture<std::optional<TimingPack>> follow(qint64 reciterId) const;
    // Replaces what is recorded for the reciter.
    void record(qint64 reciterId, QFuture<std::optional<TimingPack>> load);
    void recordPack(qint64 reciterId, TimingPack pack);

    // The context of continuations that must not outlive the store.
    QObject* scope() const { return scope_.get(); }

private:
    QHash<qint64, QFuture<std::optional<TimingPack>>> loads_;
    std::unique_ptr<QObject> scope_;
};

}  // namespace norvex
