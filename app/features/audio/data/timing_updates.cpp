/*
 * Downloads the packs a manifest lists, keeps them beside a JSON state file and answers which
 * installed pack applies to a reciter. check passes the entries worth fetching to installEntry;
 * each pack that comes back goes into the new state and into loads_, from which packFor answers.
 * isCurrent is tested both at installation and at each question, so new folders or versions take
 * effect without touching the files. setReciterFolders must come before check, because an entry
 * whose reciter has no known folder is skipped.
 */
#include "features/audio/data/timing_updates.h"

#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/json/json.h"
#include "core/net/fallback_client.h"
#include "core/util/disk_space.h"
#include "core/util/strict_utf8.h"
#include "features/audio/data/timing_fetch.h"
#include "features/audio/data/timing_pack_parser.h"
#include "features/audio/services/recitation_async.h"
#include "features/mushaf/packs/pack_mirror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace norvex {

namespace {

constexpr qint64 kCheckIntervalMs = 12LL * 60 * 60 * 1000;
constexpr qint64 kManifestDeadlineMs = 20'000;
constexpr qint64 kPackDeadlineMs = 60'000;
constexpr qint64 kMaxManifestBytes = 1024 * 1024;
// The largest size an entry may announce; the announced size then becomes the cap of that entry's
// own fetch.
constexpr qint64 kMaxPackBytes = 20 * 1024 * 1024;

// Carries no time zone, and lastCheckOf reads such a text as local time, so the writer converts to
// local time first.
const QString kCheckedAtFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// Gives both the key in "packs" and the stem of the file name, so the two stay in step for one
// reciter.
QString decimal(qint64 id) {
    return QString::number(id);
}

// The time of the last completed check, or nothing when there is none that can be trusted: a
// time further ahead than one interval (a clock once set far ahead) would otherwise hold off
// every check until that day.
std::optional<QDateTime> lastCheckOf(const Json& state, const QDateTime& now) {
    const Json* value = memberOf(state, "checked_at");
    if (!value || !value->is_string()) return std::nullopt;
    const QDateTime last = QDateTime::fromString(jsonString(*value), Qt::ISODateWithMs);
    // msecsTo is positive when the recorded time lies ahead: one 13 hours ahead is dropped, one 2
    // hours ahead is kept.
    if (!last.isValid() || now.msecsTo(last) > kCheckIntervalMs) return std::nullopt;
    return last;
}

// Takes a path and uses no object, so that readInstalled can call it on a worker.
Json readStateIn(const QString& path) {
    try {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            // readAll returns whatever it got before an error, so the error is tested before the
            // bytes are parsed.
            if (file.error() == QFileDevice::NoError) {
                Json state = Json::parse(bytes.constBegin(), bytes.constEnd());
                if (state.is_object()) return state;
            }
        }
    } catch (...) {
        // Unreadable or not JSON: as if there were no state.
    }
    return Json{{"packs", Json::object()}};
}

std::optional<TimingPack> readInstalled(const QString& folder, qint64 reciterId) {
    try {
        const Json state = readStateIn(QDir(folder).filePath(QStringLiteral("state.json")));
        const Json* packs = memberOf(state, "packs");
        const Json* recorded = packs ? memberOf(*packs, decimal(reciterId).toStdString().c_str()) : nullptr;
        const Json* sha = recorded ? memberOf(*recorded, "sha256") : nullptr;
        if (!sha || !sha->is_string()) return std::nullopt;
        QFile file(QDir(folder).filePath(decimal(reciterId) + QStringLiteral(".json.gz")));
        if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError) return std::nullopt;
        // The pack file is replaced before the state is written. If the program stops between the
        // two, the digests differ here and the pack is not used; the state still holds the old
        // version and check time, so the next due check fetches it again. The throw ends in the
        // catch below, like a parse error.
        if (sha256Hex(bytes) != jsonString(*sha)) throw FormatError(QStringLiteral("changed on disk"));
        return parseTimingPack(bytes);
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace

QList<TimingManifestEntry> parseTimingManifest(const QString& text) {
    // Anchored to the whole name and without a slash, so the name stays inside the folder it is
    // resolved against: "timing-abc-v3.json.gz" passes, "../timing-abc-v3.json.gz" does not.
    static const QRegularExpression fileName(
        QRegularExpression::anchoredPattern(QStringLiteral("timing-[a-z0-9-]+-v[0-9]+\\.json\\.gz")));
    static const QRegularExpression digest(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
    Json document;
    try {
        document = Json::parse(text.toStdString());
    } catch (const Json::exception&) {
        return {};
    }
    const Json* format = memberOf(document, "format");
    const Json* reciters = memberOf(document, "reciters");
    if (!format || !isInteger(*format) || format->get<qint64>() != 1 || !reciters || !reciters->is_array()) return {};

    QList<TimingManifestEntry> entries;
    for (const Json& item : *reciters) {
        const Json* slug = memberOf(item, "slug");
        const Json* reciter = memberOf(item, "reciter_id");
        const Json* version = memberOf(item, "version");
        const Json* file = memberOf(item, "file");
        const Json* bytes = memberOf(item, "bytes");
        const Json* sha = memberOf(item, "sha256");
        // The types are tested before the conversions below, because an exception from one entry
        // would lose the whole list.
        if (!slug || !slug->is_string() || !reciter || !isInteger(*reciter) || !version || !isInteger(*version) ||
            !file || !file->is_string() || !bytes || !isInteger(*bytes) || !sha || !sha->is_string())
            continue;
        TimingManifestEntry entry{jsonString(*slug), reciter->get<qint64>(), version->get<qint64>(),
                                  jsonString(*file), bytes->get<qint64>(),   jsonString(*sha)};
        if (!fileName.match(entry.file).hasMatch() || !digest.match(entry.sha256).hasMatch()) continue;
        // installEntry uses this number both as the cap on the body and as its exact length, so it
        // must be positive; 20971520 is the largest accepted.
        if (entry.bytes < 1 || entry.bytes > kMaxPackBytes) continue;
        entries.append(std::move(entry));
    }
    return entries;
}

TimingUpdates::TimingUpdates(QString folder, Clock& clock) : folder_(std::move(folder)), clock_(clock) {}

TimingUpdates::~TimingUpdates() = default;

QString TimingUpdates::stateFile() const {
    return QDir(folder_).filePath(QStringLiteral("state.json"));
}

QString TimingUpdates::packFile(qint64 reciterId) const {
    return QDir(folder_).filePath(decimal(reciterId) + QStringLiteral(".json.gz"));
}

Json TimingUpdates::readState() const {
    return readStateIn(stateFile());
}

void TimingUpdates::writeState(const Json& state) const {
    // A check that installs nothing still writes the state, and then no storePackFile call has
    // made the folder.
    if (!QDir().mkpath(folder_)) throw NorvexError(QStringLiteral("%1: the folder cannot be made").arg(folder_));
    // Written whole to a temporary file and renamed: a crash leaves the old state or the new.
    writeWholeFile(stateFile(), dumpJson(state));
}

QFuture<std::optional<TimingPack>> TimingUpdates::loadPack(qint64 reciterId) const {
    // The folder is copied into the lambda, so the worker does not depend on this object still
    // being there.
    return runAsync(nullptr, [folder = folder_, reciterId] { return readInstalled(folder, reciterId); });
}

bool TimingUpdates::isCurrent(const TimingPack& pack) const {
    const auto folder = reciterFolders_.constFind(pack.reciterId);
    // A reciter without a known folder is never current. A slug without a known version counts as
    // 0, so version 1 passes; with a built-in version of 3, a pack of version 3 fails and 4
    // passes.
    return folder != reciterFolders_.constEnd() && *folder == pack.folderUrl && pack.version > baseVersionOf(pack.slug);
}

// Callers asking for one reciter share a single read through loads_, which is mutable for this.
// The continuation uses this object, so it is tied to the scope of loads_ and cannot run after the
// object is gone.
QFuture<std::optional<TimingPack>> TimingUpdates::packFor(qint64 reciterId, qint64 surah) const {
    // A load that gave nothing stays recorded until a check installs a pack for the reciter.
    if (!loads_.contains(reciterId)) loads_.record(reciterId, loadPack(reciterId));
    return whenReady(loads_.follow(reciterId), loads_.scope(),
                     [this, surah](const std::optional<TimingPack>& pack) -> std::optional<TimingPack> {
                         // Tested for each caller and not stored with the load, since callers ask
                         // for different surahs and the folders or versions may have been set anew
                         // since the read.
                         if (pack && pack->hasSurah(surah) && isCurrent(*pack)) return pack;
                         return std::nullopt;
                     });
}

QFuture<int> TimingUpdates::check() {
    return runCheck();
}

// Works through the entries one after another, waiting for each pack to be stored before the next
// is fetched. Two kinds of failure are kept apart: the inner try gives up one entry, the outer one
// gives up the check.
Async<int> TimingUpdates::runCheck() {
    QObject* scope = loads_.scope();
    const std::shared_ptr<HttpClient> client = std::make_shared<FallbackClient>();
    // Lives in the coroutine frame, so the client is also closed when the frame is destroyed
    // during a wait.
    const ClosedAtEnd closing(client);
    // Declared outside the try block, so packs installed before a later failure, such as one in
    // writeState, are still counted.
    int count = 0;
    try {
        Json state = readState();
        // Taken once, so the interval runs from the start of this check and not from the end of
        // its downloads.
        const QDateTime now = clock_.now();
        const std::optional<QDateTime> last = lastCheckOf(state, now);
        // The difference is negative when the recorded time lies a little ahead, and that counts
        // as recent: with one 2 hours ahead, the next check is due in 14 hours.
        if (last && last->msecsTo(now) < kCheckIntervalMs) co_return 0;

        const QUrl manifestUrl = QUrl(PackMirror::current().origin + QStringLiteral("/timing/manifest.json"));
        const QFuture<HttpResponse> fetched =
            fetchWithin(client, manifestUrl, kMaxManifestBytes, kManifestDeadlineMs, clock_, scope);
        const HttpResponse manifest = co_await on(scope, fetched);
        // Leaves before checked_at is written, so the next call asks again instead of waiting out
        // the interval.
        if (manifest.status != 200) co_return 0;

        const Json* recorded = memberOf(state, "packs");
        // A copy to which the loop adds, so reciters the manifest does not list keep their
        // records.
        Json packs = recorded && recorded->is_object() ? *recorded : Json::object();
        const QList<TimingManifestEntry> entries =
            parseTimingManifest(decodeUtf8Strict(manifest.body, QStringLiteral("manifest.json")));
        for (const TimingManifestEntry& entry : entries) {
            const std::string key = decimal(entry.reciterId).toStdString();
            const Json* installed = memberOf(packs, key.c_str());
            const Json* version = installed ? memberOf(*installed, "version") : nullptr;
            // A record without an integer version counts as not installed, and the pack is fetched
            // again.
            if (version && isInteger(*version) && version->get<qint64>() == entry.version) continue;
            // This test and the next refuse from the listing what isCurrent would refuse after the
            // download, which spares the transfer.
            if (!reciterFolders_.contains(entry.reciterId)) continue;
            if (baseVersionOf(entry.slug) >= entry.version) continue;
            try {
                const QFuture<std::optional<TimingPack>> arrived = installEntry(client, entry);
                const std::optional<TimingPack> pack = co_await on(scope, arrived);
                if (!pack) continue;
                packs[key] =
                    Json{{"slug", toJson(entry.slug)}, {"version", entry.version}, {"sha256", toJson(entry.sha256)}};
                // Replaces a load that gave nothing or an older pack, so packFor sees the new one
                // without reading the file.
                loads_.recordPack(entry.reciterId, *pack);
                ++count;
            } catch (...) {
                // One entry's failure skips that entry only.
            }
        }
        state["packs"] = std::move(packs);
        // Set even when some entries failed; those are tried again at the next due check.
        state["checked_at"] = toJson(now.toLocalTime().toString(kCheckedAtFormat));
        writeState(state);
    } catch (...) {
        // The check ends here without writing the state; the next start tries again.
    }
    co_return count;
}

// The client and the entry are taken by value because the coroutine uses them after its waits,
// when a reference might no longer be valid.
Async<std::optional<TimingPack>> TimingUpdates::installEntry(std::shared_ptr<HttpClient> client,
                                                             TimingManifestEntry entry) {
    QObject* scope = loads_.scope();
    // The slash at the end matters: without it, resolving would put the file name in place of
    // "timing" instead of below it.
    const QUrl url =
        QUrl(PackMirror::current().origin + QStringLiteral("/timing/")).resolved(QUrl(entry.file, QUrl::StrictMode));
    const QFuture<HttpResponse> fetched = fetchWithin(client, url, entry.bytes, kPackDeadlineMs, clock_, scope);
    const HttpResponse response = co_await on(scope, fetched);
    // A longer body already fails in the fetch, so the size test catches a shorter one.
    if (response.status != 200 || response.body.size() != entry.bytes) co_return std::nullopt;
    const QFuture<std::optional<TimingPack>> verified = verifiedPackOf(response.body, entry.sha256);
    const std::optional<TimingPack> pack = co_await on(scope, verified);
    // The digest only ties the body to the entry. The pack's own id, version and slug must agree
    // too, because the state and loads_ are filled under the entry's values. isCurrent adds the
    // audio folder, which the manifest does not give.
    if (!pack || pack->reciterId != entry.reciterId || pack->version != entry.version || pack->slug != entry.slug ||
        !isCurrent(*pack))
        co_return std::nullopt;
    // Stored before the pack is returned: if the write fails, the exception reaches runCheck,
    // which then records nothing for this entry.
    const QFuture<void> stored = storePackFile(packFile(entry.reciterId), response.body);
    co_await on(scope, stored);
    co_return pack;
}

}  // namespace norvex
