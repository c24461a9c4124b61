/*
 * Downloads catalogue packs into one file per reciter and reads them back after checking size and
 * digest. ensure answers from the file's presence or starts an install, which fetches, verifies,
 * stores and records the pack in loads_; load gives the recorded pack or reads the stored file.
 * Calls of ensure for one reciter share a running install through installs_.
 */
#include "features/audio/data/word_timing_pack_files.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/async/when_finished.h"
#include "core/net/fallback_client.h"
#include "features/audio/data/timing_fetch.h"
#include "features/audio/data/timing_pack_parser.h"
#include "features/audio/services/recitation_async.h"
#include "features/mushaf/packs/pack_mirror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace norvex {

namespace {

constexpr qint64 kInstallDeadlineMs = 60'000;

// The pack in the stored file, or nothing; a file whose digest differs from the catalogue's is
// deleted. Runs on a worker.
std::optional<TimingPack> readVerified(const QString& path, const WordTimingSpec& spec) {
    try {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        // A file of another size cannot have the digest: it is not read into memory.
        const QByteArray bytes = file.size() == spec.bytes ? file.readAll() : QByteArray();
        if (file.error() != QFileDevice::NoError) return std::nullopt;
        file.close();
        if (bytes.size() != spec.bytes || sha256Hex(bytes) != spec.sha256) {
            // With the file gone, has answers false and a later ensure downloads the pack again;
            // left in place, it would go on counting as present.
            QFile::remove(path);
            return std::nullopt;
        }
        // A file with the right digest that does not parse is kept, since a new download would
        // bring the same bytes.
        return parseTimingPack(bytes);
    } catch (...) {
        return std::nullopt;
    }
}

// The spec is a copy because another catalogue may be put in force during a wait. The clock and
// the loads are references, so they must outlive the work; its waits are tied to the scope that
// the loads own.
Async<bool> installPack(qint64 reciterId, WordTimingSpec spec, QString path, Clock& clock, TimingPackLoads& loads) {
    QObject* scope = loads.scope();
    const std::shared_ptr<HttpClient> client = std::make_shared<FallbackClient>();
    const ClosedAtEnd closing(client);
    bool installed = false;
    try {
        const QUrl url = QUrl(PackMirror::current().origin + QStringLiteral("/mirror/packs/timing/"))
                             .resolved(QUrl(spec.fileName, QUrl::StrictMode));
        const QFuture<HttpResponse> fetched = fetchWithin(client, url, spec.bytes, kInstallDeadlineMs, clock, scope);
        const HttpResponse response = co_await on(scope, fetched);
        if (response.status == 200 && response.body.size() == spec.bytes) {
            const QFuture<std::optional<TimingPack>> verified = verifiedPackOf(response.body, spec.sha256);
            const std::optional<TimingPack> pack = co_await on(scope, verified);
            // The digest shows that the bytes are the listed ones; this test makes sure they are
            // filed under the reciter they name.
            if (pack && pack->reciterId == reciterId) {
                const QFuture<void> stored = storePackFile(path, response.body);
                co_await on(scope, stored);
                // Comes after the file is stored, so a failed write leaves the loads as they were.
                // It also replaces an earlier load that gave nothing.
                loads.recordPack(reciterId, *pack);
                installed = true;
            }
        }
    } catch (...) {
        // Any failure answers no; nothing was put in place.
    }
    co_return installed;
}

}  // namespace

WordTimingPackFiles::WordTimingPackFiles(QString folder, Clock& clock) : folder_(std::move(folder)), clock_(clock) {}

WordTimingPackFiles::~WordTimingPackFiles() = default;

QString WordTimingPackFiles::fileFor(qint64 reciterId) const {
    return QDir(folder_).filePath(QString::number(reciterId) + QStringLiteral(".json.gz"));
}

bool WordTimingPackFiles::publishes(qint64 reciterId) const {
    return WordTimingCatalogue::current().find(reciterId) != nullptr;
}

bool WordTimingPackFiles::has(qint64 reciterId) const {
    // Only the presence of the file is tested; its content is checked in readVerified when it is
    // loaded.
    return QFileInfo(fileFor(reciterId)).isFile();
}

QFuture<bool> WordTimingPackFiles::ensure(qint64 reciterId) const {
    const WordTimingSpec* spec = WordTimingCatalogue::current().find(reciterId);
    if (!spec) return readyFuture(false);
    if (has(reciterId)) return readyFuture(true);
    // A pack this build cannot verify is never fetched.
    if (spec->sha256.isEmpty()) return readyFuture(false);
    const auto running = installs_.constFind(reciterId);
    // A finished install can still be in the map until its clean-up below has run. It is not
    // reused, so a failed install can be tried again at once.
    if (running == installs_.constEnd() || running->result.isFinished()) {
        const Install started{install(reciterId), ++installSerial_};
        // Inserted before the clean-up is attached, so the clean-up finds the entry even if the
        // install has already finished.
        installs_.insert(reciterId, started);
        whenFinished(started.result, loads_.scope(), [this, reciterId, serial = started.serial](const QFuture<bool>&) {
            const auto it = installs_.constFind(reciterId);
            // The serial keeps an older clean-up from removing a newer install: if install 1 has
            // finished and ensure has started install 2, the clean-up of 1 finds serial 2 and
            // leaves it.
            if (it != installs_.constEnd() && it->serial == serial) installs_.remove(reciterId);
        });
    }
    return whenReady(installs_.value(reciterId).result, loads_.scope(), [](bool installed) { return installed; });
}

// Downloads even when a file is already there; ensure is the one that tests for it.
QFuture<bool> WordTimingPackFiles::install(qint64 reciterId) const {
    const WordTimingSpec* spec = WordTimingCatalogue::current().find(reciterId);
    if (!spec || spec->sha256.isEmpty()) return readyFuture(false);
    return installPack(reciterId, *spec, fileFor(reciterId), clock_, loads_);
}

QFuture<std::optional<TimingPack>> WordTimingPackFiles::load(qint64 reciterId) const {
    if (!WordTimingCatalogue::current().find(reciterId)) return readyFuture(std::optional<TimingPack>());
    if (!loads_.contains(reciterId)) return readStored(reciterId);
    // A load that gave nothing is tried again when the file is there by now.
    return whenReady(loads_.follow(reciterId), loads_.scope(),
                     [this, reciterId](const std::optional<TimingPack>& pack) {
                         // If there is still no file, readStored answers nothing without recording
                         // anything, so the next call comes this way again.
                         return pack ? readyFuture(pack) : readStored(reciterId);
                     });
}

QFuture<std::optional<TimingPack>> WordTimingPackFiles::readStored(qint64 reciterId) const {
    // Looked up again because this also runs as a continuation of load, when another catalogue may
    // be in force.
    const WordTimingSpec* spec = WordTimingCatalogue::current().find(reciterId);
    // A file this build cannot verify is left alone and not used.
    if (!spec || spec->sha256.isEmpty() || !has(reciterId)) return readyFuture(std::optional<TimingPack>());
    // The path and the spec are copied, so the worker reads neither this object nor the catalogue.
    // Recording the read before it finishes lets later callers wait on it too.
    loads_.record(reciterId,
                  runAsync(nullptr, [path = fileFor(reciterId), spec = *spec] { return readVerified(path, spec); }));
    return loads_.follow(reciterId);
}

}  // namespace norvex
