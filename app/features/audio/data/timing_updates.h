#pragma once

// Timing corrections published after a release. The program's server lists updated timing
// packs in "/timing/manifest.json"; a check, at most once in 12 hours, installs every listed
// pack that is newer than what is installed and than the timings the content database carries,
// and records what it installed in "state.json" beside the packs. The same object answers the
// repository's override questions: a reciter's installed update, while it still belongs to
// that reciter's audio and is newer than the built-in timings. Lives on the UI thread; digests
// and parsing run on workers.

#include "core/async/clock.h"
#include "core/json/json.h"
#include "features/audio/data/timing_pack_loads.h"
#include "features/audio/domain/timing_overrides.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QString>

namespace norvex {

template <typename T>
class Async;
class HttpClient;

struct TimingManifestEntry {
    QString slug;
    qint64 reciterId = 0;
    qint64 version = 0;
    QString file;
    qint64 bytes = 0;
    QString sha256;
    bool operator==(const TimingManifestEntry&) const = default;
};

// The acceptable entries of a manifest, in its order: an entry lacking a member, with a member
// of another type, a file name other than "timing-<name>-v<n>.json.gz", a digest other than 64
// lower-case hex digits or a size outside 1..20 MiB is left out. Text that is not JSON, not an
// object, not of format 1 or without a "reciters" list gives no entries.
QList<TimingManifestEntry> parseTimingManifest(const QString& text);

class TimingUpdates final : public TimingOverrides {
public:
    explicit TimingUpdates(QString folder, Clock& clock = SystemClock::instance());
    ~TimingUpdates() override;

    const QString& folder() const { return folder_; }
    QString stateFile() const;
    QString packFile(qint64 reciterId) const;

    // Filled by start-up from the content database: every reciter's audio folder, and the
    // version of the timings it carries per slug.
    void setReciterFolders(QHash<qint64, QString> folders) { reciterFolders_ = std::move(folders); }
    void setVersions(QHash<QString, qint64> versions) { versions_ = std::move(versions); }
    const QHash<qint64, QString>& reciterFolders() const { return reciterFolders_; }
    const QHash<QString, qint64>& versions() const { return versions_; }

    // The number of packs this check installed: 0 when the last check is under 12 hours old or
    // the manifest is not there. Never fails.
    QFuture<int> check();

    QFuture<std::optional<TimingPack>> packFor(qint64 reciterId, qint64 surah) const override;

    // The stored state; an unreadable one reads as {"packs": {}}.
    Json readState() const;
    // Replaces the stored state whole (never half written). Fails with the write's error.
    void writeState(const Json& state) const;
    // The reciter's installed update, read on a worker when its file still has the digest the
    // state recorded; nothing otherwise (the file is left as it is).
    QFuture<std::optional<TimingPack>> loadPack(qint64 reciterId) const;
    // Whether the pack still belongs to the reciter's audio and is newer than the built-in
    // timings of its slug.
    bool isCurrent(const TimingPack& pack) const;

private:
    qint64 baseVersionOf(const QString& slug) const { return versions_.value(slug, 0); }
    Async<int> runCheck();
    // Fetches, verifies and stores one entry's pack; nothing when any step refuses it.
    Async<std::optional<TimingPack>> installEntry(std::shared_ptr<HttpClient> client, TimingManifestEntry entry);

    QString folder_;
    Clock& clock_;
    QHash<qint64, QString> reciterFolders_;
    QHash<QString, qint64> versions_;
    // Last, so that work waiting on it ends before anything else here goes.
    mutable TimingPackLoads loads_;
};

}  // namespace norvex
