#pragma once

// The downloaded word-timing packs: "<folder>/<reciter id>.json.gz", the file byte for byte as
// the program's server published it, for the reciters of the catalogue in force. Callers for
// one reciter share one download and one read; a read pack stays in memory for the program run.
// A stored file whose digest no longer matches is deleted when read, so the next `ensure`
// fetches it again. Lives on the UI thread; digests and parsing run on workers.

#include "core/async/clock.h"
#include "features/audio/data/timing_pack_loads.h"
#include "features/audio/data/word_timing_catalogue.h"
#include "features/audio/domain/word_timing_packs.h"

#include <QFuture>
#include <QHash>
#include <QString>

namespace norvex {

class WordTimingPackFiles final : public WordTimingPacks {
public:
    explicit WordTimingPackFiles(QString folder, Clock& clock = SystemClock::instance());
    ~WordTimingPackFiles() override;

    const QString& folder() const { return folder_; }
    // Where the reciter's pack lives.
    QString fileFor(qint64 reciterId) const;

    bool publishes(qint64 reciterId) const override;
    bool has(qint64 reciterId) const override;
    QFuture<std::optional<TimingPack>> load(qint64 reciterId) const override;
    QFuture<bool> ensure(qint64 reciterId) const override;

    // One download of the reciter's pack: true once it is verified, parsed, of that reciter and
    // in place; false on any failure, with nothing left on disk.
    QFuture<bool> install(qint64 reciterId) const;

private:
    QFuture<std::optional<TimingPack>> readStored(qint64 reciterId) const;

    QString folder_;
    Clock& clock_;
    struct Install {
        QFuture<bool> result;
        quint64 serial = 0;  // tells a newer install of the reciter from the one that ended
    };
    mutable QHash<qint64, Install> installs_;
    mutable quint64 installSerial_ = 0;
    // Last, so that work waiting on it ends before anything else here goes.
    mutable TimingPackLoads loads_;
};

}  // namespace norvex
