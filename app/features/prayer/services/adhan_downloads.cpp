/*
 * Fetches the adhan recordings pack by pack, one download task per file, and keeps track of which
 * packs are whole on disk. A download reads the digest list, checks the files already there and
 * queues the ones that are missing or differ; a completed task is then verified, moved into place
 * and forgotten. A pack's state is not stored but derived from the downloader's records, the
 * measured file sizes and a set of failure marks. Hashing and copying run on workers, while the
 * members change in continuations bound to this object, and a change signal follows.
 */
#include "features/prayer/services/adhan_downloads.h"

#include "core/archive/file_digest.h"
#include "core/async/future_utils.h"
#include "core/async/shared_future.h"
#include "core/async/then_on.h"
#include "core/json/json.h"
#include "core/util/file_sync.h"
#include "core/util/strict_utf8.h"
#include "features/prayer/data/adhan_catalog_mirror.h"
#include "features/prayer/domain/prayer_settings.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <filesystem>

namespace norvex {

namespace fs = std::filesystem;

namespace {

fs::path pathOf(const QString& path) {
    return fs::path(QFile::encodeName(path).toStdString());
}

// The file's content matches the digest (false for a missing or unreadable file). On a worker.
bool verifiesNow(const QString& path, const QString& digest) {
    try {
        std::error_code error;
        // symlink_status does not follow links, so a link fails here even when the file it points
        // at would match. A missing path gives an error code and a false answer, not an exception.
        if (!fs::is_regular_file(fs::symlink_status(pathOf(path), error))) return false;
        return sha256OfFile(path) == digest.toLower();
    } catch (const NorvexError&) {
        return false;
    }
}

// Puts a verified download in place without ever destroying a good file before its replacement
// is whole: a rename over the target, or, across volumes, a copy flushed under a temporary name
// beside the target and renamed over it.
void placeNow(const QString& source, const QString& target) {
    std::error_code error;
    fs::create_directories(pathOf(QFileInfo(target).absolutePath()), error);
    if (error) throw NorvexError(QStringLiteral("Could not create the folder of ") + target);
    // On one volume this replaces an existing target in a single step. Any failure, not only a
    // move across volumes, leads on to the copy below.
    fs::rename(pathOf(source), pathOf(target), error);
    if (!error) {
        syncFolderOf(target);
        return;
    }
    const QString temporary = QFileInfo(target).absolutePath() + QStringLiteral("/.") + QFileInfo(target).fileName() +
                              QStringLiteral(".copy");
    QFile::remove(temporary);
    QFile in(source);
    QFile out(temporary);
    bool copied = in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    while (copied && !in.atEnd()) {
        // Copies a mebibyte at a time, so a long recording is never held in memory whole. An empty
        // chunk before the end means a read error and ends the loop, which would otherwise not
        // advance; a short write counts as a failure too.
        const QByteArray chunk = in.read(1024 * 1024);
        copied = !chunk.isEmpty() && out.write(chunk) == chunk.size();
    }
    // The flush has to come before the rename: after a crash the target name could otherwise stand
    // for a file whose content never reached the disk.
    copied = copied && in.error() == QFileDevice::NoError && syncFileToDisk(out);
    out.close();
    if (copied) {
        std::error_code renameError;
        fs::rename(pathOf(temporary), pathOf(target), renameError);
        copied = !renameError;
    }
    if (!copied) {
        QFile::remove(temporary);
        throw NorvexError(QStringLiteral("Could not put ") + source + QStringLiteral(" in place at ") + target);
    }
    syncFolderOf(target);
    // Removed last, when the target already holds the whole copy; a failure before this point
    // leaves the source where it was.
    QFile::remove(source);
}

// The size of a regular file, or -1 (missing, a link, a folder).
qint64 regularFileSize(const QString& path) {
    std::error_code error;
    const fs::path p = pathOf(path);
    if (!fs::is_regular_file(fs::symlink_status(p, error))) return -1;
    const auto size = fs::file_size(p, error);
    return error ? -1 : static_cast<qint64>(size);
}

QString pathOfDigest(const QString& folder, const QString& file) {
    return folder + u'/' + file;
}

}  // namespace

// The quiet downloads form a group of their own, without notifications.
class AdhanDownloads::QuietHandler final : public DownloadHandler {
public:
    explicit QuietHandler(AdhanDownloads& service) : service_(service) {}
    QString group() const override { return kQuietGroup; }
    std::optional<GroupNotifications> notifications() const override { return std::nullopt; }
    QFuture<void> onUpdate(const TaskUpdate& update) override { return service_.onUpdate(update); }
    QFuture<void> onTaskComplete(const DownloadTask& task) override { return service_.install(task); }

private:
    // The service owns this handler through quiet_, so the reference lives as long as the handler
    // does.
    AdhanDownloads& service_;
};

// The downloader's records of our tasks by pack, rebuilt when the records change. The metadata
// of each record is parsed once per text.
struct AdhanDownloads::TaskIndex {
    // An implicitly shared copy of the records the index was built from. While it is held, a write
    // to the downloader's map has to detach first, and that is how index() notices a change.
    QMap<QString, TaskRecord> snapshot;
    QHash<QString, QList<TaskRecord>> byPack;
    // By task id: the metadata text and what it parsed to. A nullopt is kept as well, so tasks
    // that are not ours are not parsed again either.
    QHash<QString, std::pair<QString, std::optional<AdhanTaskMeta>>> parsed;
};

// Works on the files under `root` without a downloader: there are no task records, download
// answers false, and pause and resume do nothing. Nothing is measured here, so refresh() must run
// before a pack counts as installed.
AdhanDownloads::AdhanDownloads(QString root) : root_(std::move(root)) {}

AdhanDownloads::AdhanDownloads(BackgroundDownloads& downloads, Services services)
    : downloads_(&downloads), services_(std::move(services)) {
    if (services_.supportDir.isEmpty()) services_.supportDir = downloads.downloader().baseDirectory();
    if (!services_.fetch)
        services_.fetch = [](const QUrl& url, qint64 maxBytes) { return fetchAdhanBytes(url, maxBytes); };
    root_ = QDir(services_.supportDir).filePath(QStringLiteral("adhan"));
    quiet_ = std::make_unique<QuietHandler>(*this);
    // The folder, the fetch function, root_ and quiet_ are all set before the handlers are
    // registered, because updates may arrive from here on.
    downloads.registerHandler(*this);
    downloads.registerHandler(*quiet_);
    refreshNow();
}

AdhanDownloads::~AdhanDownloads() = default;

std::shared_ptr<AdhanDownloads> makeAdhanDownloads(Ref& ref) {
    AdhanDownloads::Services services;
    // Read, not watched: the handlers must stay the same objects for the whole run.
    services.supportDir = ref.read(packRootProvider);
    // Taken once, when the handler is registered: the downloader keeps the group's texts.
    const AppLocalizations& l10n = localizationsFor(ref);
    services.notificationTitle = l10n.pick({.ar = u"مكتبة الأذان", .en = u"Adhan library"});
    return std::make_shared<AdhanDownloads>(ref.read(backgroundDownloadsProvider), std::move(services));
}

QList<Muezzin> AdhanDownloads::muezzins() const {
    return AdhanCatalog::current().muezzins;
}

std::optional<Muezzin> AdhanDownloads::salawat() const {
    const std::optional<AdhanExtra>& extra = AdhanCatalog::current().salawat;
    if (!extra) return std::nullopt;
    return Muezzin{kSalawatId, extra->nameAr, extra->nameEn};
}

QString AdhanDownloads::supportDir() const {
    if (services_.supportDir.isEmpty()) throw StateError(QStringLiteral("The adhan recordings have no folder"));
    return services_.supportDir;
}

void AdhanDownloads::bump() {
    // Counted before the signal, so a slot that reads the counter finds the new value.
    ++changes_;
    Q_EMIT changed();
}

std::optional<GroupNotifications> AdhanDownloads::notifications() const {
    // The placeholder is for the task's display name, which taskFor sets to the label or, without
    // one, to the pack id.
    const NotificationText text{services_.notificationTitle, QStringLiteral("{displayName}")};
    GroupNotifications config;
    config.running = text;
    config.complete = text;
    config.error = text;
    config.paused = text;
    config.groupNotificationId = kGroup;
    return config;
}

// Task id, file name and folder follow from pack and file alone: pack `a` with file `b.mp3` gives
// the id `adhan-a-b.mp3` and the file name `a-b.mp3`. queue and install build the same names again
// and metaOf rejects a task that differs, so a change here must be made in all of them.
DownloadTask AdhanDownloads::taskFor(const QString& packId, const QString& file, const QString& digest,
                                     const QString& label, bool quiet) {
    const QString folder = AdhanCatalog::current().folderOf(packId);
    DownloadTask task;
    task.taskId = QStringLiteral("adhan-") + packId + u'-' + file;
    task.url = adhanMirrorUrl(pathOfDigest(folder, file));
    task.filename = packId + u'-' + file;
    task.directory = kDownloadsFolder;
    task.group = quiet ? kQuietGroup : kGroup;
    task.displayName = label.isEmpty() ? packId : label;
    task.updates = TaskUpdates::statusAndProgress;
    task.retries = 3;
    task.allowPause = true;
    task.userInitiated = !quiet;
    // Carries pack, file and digest with the task, so that a completed download can be verified
    // and installed without reading the digest list again.
    Json meta = Json::object();
    meta["s"] = toJson(packId);
    meta["f"] = toJson(file);
    meta["h"] = toJson(digest.toLower());
    task.metaData = QString::fromUtf8(dumpJson(meta, false));
    return task;
}

// Reads back what taskFor wrote and checks it against the current catalogue. A task of another
// group, with broken metadata, or for a file the catalogue does not name gives nullopt, and
// index(), onUpdate and install then ignore it.
std::optional<AdhanTaskMeta> AdhanDownloads::metaOf(const DownloadTask& task) {
    if (task.group != kGroup && task.group != kQuietGroup) return std::nullopt;
    try {
        const Json meta = parseJson(task.metaData.toUtf8(), task.taskId);
        if (!meta.is_object()) return std::nullopt;
        const Json* s = memberOf(meta, "s");
        const Json* f = memberOf(meta, "f");
        const Json* h = memberOf(meta, "h");
        if (!s || !f || !h || !s->is_string() || !f->is_string() || !h->is_string()) return std::nullopt;
        AdhanTaskMeta out{jsonString(*s), jsonString(*f), jsonString(*h).toLower()};
        // Only names the catalogue gives ever become parts of a path.
        if (!AdhanCatalog::current().filesOf(out.pack).contains(out.file) || !isSha256Hex(out.digest))
            return std::nullopt;
        if (task.taskId != QStringLiteral("adhan-") + out.pack + u'-' + out.file ||
            task.filename != out.pack + u'-' + out.file || task.directory != kDownloadsFolder)
            return std::nullopt;
        return out;
    } catch (const NorvexError&) {
        return std::nullopt;
    }
}

const AdhanDownloads::TaskIndex& AdhanDownloads::index() const {
    if (!index_) index_ = std::make_shared<TaskIndex>();
    if (!downloads_) return *index_;
    const QMap<QString, TaskRecord>& records = downloads_->records();
    // Compares the shared data, not the entries, so an unchanged map costs next to nothing. An
    // empty snapshot is rebuilt each time: two empty maps may pass for shared, and there is
    // nothing to parse anyway.
    if (index_->snapshot.isSharedWith(records) && !index_->snapshot.isEmpty()) return *index_;
    TaskIndex& index = *index_;
    index.snapshot = records;
    index.byPack.clear();
    // Filled from the current records only and swapped in at the end, so the results of tasks that
    // are gone drop out.
    QHash<QString, std::pair<QString, std::optional<AdhanTaskMeta>>> parsed;
    for (const TaskRecord& record : records) {
        const QString& id = record.task.taskId;
        auto known = index.parsed.constFind(id);
        std::optional<AdhanTaskMeta> meta;
        if (known != index.parsed.cend() && known->first == record.task.metaData)
            meta = known->second;
        else
            meta = metaOf(record.task);
        parsed.insert(id, {record.task.metaData, meta});
        if (meta) index.byPack[meta->pack].append(record);
    }
    index.parsed = std::move(parsed);
    return index;
}

// Returns copied ids rather than records, so callers can loop over them while pausing or resuming
// changes the downloader's map.
QStringList AdhanDownloads::tasksOf(const QString& packId) const {
    QStringList ids;
    for (const TaskRecord& record : index().byPack.value(packId)) ids.append(record.task.taskId);
    return ids;
}

AdhanState AdhanDownloads::deriveState(qsizetype files, const QList<TaskRecord>& records,
                                       std::optional<qint64> installedBytes, bool failed) {
    // Whole files on disk outrank everything else: a leftover record or failure mark does not hide
    // an installed pack.
    if (installedBytes) return {AdhanPhase::installed, 0, *installedBytes};
    if (records.isEmpty()) return {failed ? AdhanPhase::failed : AdhanPhase::idle, 0, 0};
    const double total = static_cast<double>(std::max<qsizetype>(1, files));
    // Files without a record count as done.
    double done = total - static_cast<double>(records.size());
    bool anyFailed = false;
    bool anyPaused = false;
    for (const TaskRecord& record : records) {
        done += std::clamp(record.progress, 0.0, 1.0);
        anyFailed = anyFailed || record.status == TaskStatus::failed || record.status == TaskStatus::notFound;
        anyPaused = anyPaused || record.status == TaskStatus::paused;
    }
    // One failed task outweighs paused ones, and one paused task outweighs those still running or
    // waiting.
    const AdhanPhase phase = anyFailed ? AdhanPhase::failed : anyPaused ? AdhanPhase::paused : AdhanPhase::downloading;
    return {phase, std::clamp(done / total, 0.0, 1.0), 0};
}

AdhanState AdhanDownloads::stateOf(const QString& id) const {
    const auto installed = installed_.constFind(id);
    return deriveState(filesOf(id).size(), index().byPack.value(id),
                       installed == installed_.cend() ? std::nullopt : std::optional<qint64>(*installed),
                       failed_.contains(id));
}

// The path is the root, the catalogue's folder for the pack, or the id itself when it has none,
// and then the file name. An empty string means no root or a name that was refused.
QString AdhanDownloads::fileFor(const QString& id, const QString& name) const {
    // Both become parts of a path: only plain names stay inside the recordings' folder.
    if (root_.isEmpty() || !isSafeFileName(id) || !isSafeFileName(name)) return {};
    const QString folder = AdhanCatalog::current().folderOf(id);
    return QDir(QDir(root_).filePath(folder.isEmpty() ? id : folder)).filePath(name);
}

QFuture<QHash<QString, QString>> AdhanDownloads::manifest() {
    // Kept after the first list that was fetched and parsed. A failure leaves manifest_ unset, so
    // a later call tries again.
    if (manifest_) return readyFuture(*manifest_);
    return services_.fetch(adhanMirrorUrl(QStringLiteral("SHA256SUMS")), kAdhanDigestListMaxBytes) |
           thenOn(this, [this](const QByteArray& body) {
               QHash<QString, QString> digests =
                   parseAdhanDigestList(decodeUtf8Strict(body, QStringLiteral("SHA256SUMS")));
               manifest_ = digests;
               return digests;
           });
}

// The answer true means that the files were checked and the needed ones queued, not that they have
// arrived. With three files of which one already matches its digest, two are queued. No
// downloader, an id that is not a pack, or a failure on the way gives false.
QFuture<bool> AdhanDownloads::download(const QString& id, const QString& label, bool quiet) {
    const AdhanCatalog& catalog = AdhanCatalog::current();
    if (!downloads_ || !catalog.isPack(id)) return readyFuture(false);
    failed_.remove(id);
    const QString folder = catalog.folderOf(id);
    const QStringList files = catalog.filesOf(id);
    // The continuation returns a future of its own, which unwrap flattens. The failure handler at
    // the end therefore covers the list, the hashing and the queueing alike.
    return (manifest() | thenOn(this,
                                [this, id, label, quiet, folder, files](const QHash<QString, QString>& digests) {
                                    struct Wanted {
                                        QString file, digest, target;
                                    };
                                    QList<Wanted> wanted;
                                    for (const QString& file : files) {
                                        const QString digest = digests.value(pathOfDigest(folder, file));
                                        // A file the list does not name is never fetched.
                                        if (!digest.isEmpty()) wanted.append({file, digest, fileFor(id, file)});
                                    }
                                    // Hashing reads whole files, so it is done on a worker. The
                                    // answers come back in the order of `wanted`, which is what
                                    // lets sound[i] be matched with wanted[i] below.
                                    return runAsync(nullptr,
                                                    [wanted] {
                                                        QList<bool> sound;
                                                        for (const Wanted& w : wanted)
                                                            sound.append(verifiesNow(w.target, w.digest));
                                                        return sound;
                                                    }) |
                                           thenOn(this, [this, id, label, quiet, wanted](const QList<bool>& sound) {
                                               for (qsizetype i = 0; i < wanted.size(); ++i)
                                                   if (!sound[i])
                                                       queue(id, wanted[i].file, wanted[i].digest, label, quiet);
                                               // Measures the files and signals even when nothing
                                               // was queued, so readers also learn of files that
                                               // were already in place.
                                               refreshNow();
                                               return true;
                                           });
                                }))
               .unwrap() |
           onFailedOn(this, [this, id] {
               failed_.insert(id);
               bump();
               return false;
           });
}

// Resumes a paused task, leaves a running one alone, and otherwise forgets the old record and
// starts afresh. A paused task that cannot be resumed falls through to the fresh start.
void AdhanDownloads::queue(const QString& id, const QString& file, const QString& digest, const QString& label,
                           bool quiet) {
    const QString taskId = QStringLiteral("adhan-") + id + u'-' + file;
    const auto record = downloads_->records().constFind(taskId);
    // A record alone does not prove that a task is alive: one that says running while the
    // downloader holds no such task is forgotten and queued again.
    const bool held = downloads_->downloader().taskForId(taskId).has_value();
    if (record != downloads_->records().cend()) {
        const TaskStatus status = record->status;
        if (status == TaskStatus::paused && downloads_->resume(taskId)) return;
        // A task on its way already is left to arrive.
        if (held && status != TaskStatus::paused && !isFinalStatus(status)) return;
        downloads_->forget(taskId);
    } else if (held) {
        // Held without a record yet: enqueueing now would put a second task under the same id.
        return;
    }
    downloads_->enqueue(taskFor(id, file, digest, label, quiet));
}

// Progress only leads to a signal. A completion starts the install and hands its future to the
// caller; a failed or missing file marks the whole pack as failed.
QFuture<void> AdhanDownloads::onUpdate(const TaskUpdate& update) {
    const std::optional<AdhanTaskMeta> meta = metaOf(update.task);
    if (!meta) return readyFuture();
    QFuture<void> handled = readyFuture();
    if (update.kind == TaskUpdate::Kind::status) {
        if (update.status == TaskStatus::complete)
            handled = install(update.task);
        else if (update.status == TaskStatus::failed || update.status == TaskStatus::notFound)
            failed_.insert(meta->pack);
    }
    // Sent without waiting for the install, which signals again when it ends.
    bump();
    return handled;
}

QFuture<void> AdhanDownloads::install(const DownloadTask& task) {
    const std::optional<AdhanTaskMeta> meta = metaOf(task);
    if (!meta) return readyFuture();
    const QString taskId = task.taskId;
    // The completion report and the start-up hand-over may meet: the second is dropped.
    if (installing_.contains(taskId)) return readyFuture();
    // Entered before the worker starts and taken out on each way out below. An id left in the set
    // would block later installs of that file while this object lives.
    installing_.insert(taskId);
    const QString pack = meta->pack;
    QString source;
    QString target;
    // supportDir() throws when there is no folder. The pack is then marked as failed and the
    // returned future still finishes normally.
    try {
        source = QDir(supportDir()).filePath(kDownloadsFolder + u'/' + pack + u'-' + meta->file);
        target = fileFor(pack, meta->file);
    } catch (...) {
        installing_.remove(taskId);
        failed_.insert(pack);
        bump();
        return readyFuture();
    }
    const QString digest = meta->digest;
    return runAsync(nullptr,
                    [source, target, digest] {
                        // A file that does not match is deleted rather than kept for another try,
                        // so the next download fetches it anew.
                        if (!verifiesNow(source, digest)) {
                            QFile::remove(source);
                            return false;
                        }
                        placeNow(source, target);
                        return true;
                    }) |
           thenOn(this,
                  [this, taskId, pack](bool placed) {
                      if (!placed) failed_.insert(pack);
                      // The record goes before refreshNow, whose signal comes last: readers then
                      // find the file measured and no longer counted as under way. This holds for
                      // a rejected file too, where the failure mark alone remains.
                      downloads_->forget(taskId);
                      installing_.remove(taskId);
                      refreshNow();
                  }) |
           onFailedOn(this, [this, taskId, pack] {
               qWarning().noquote() << "Adhan: installing" << taskId << "failed";
               failed_.insert(pack);
               installing_.remove(taskId);
               bump();
           });
}

QFuture<void> AdhanDownloads::refresh() {
    refreshNow();
    return readyFuture();
}

void AdhanDownloads::refreshNow() {
    // A few file sizes per pack: quick enough for the UI thread, and every reader sees the new
    // sizes at once. The files are not hashed again here.
    QHash<QString, qint64> installed;
    const AdhanCatalog& catalog = AdhanCatalog::current();
    if (!root_.isEmpty()) {
        // A pack counts only when each of its files is a regular file: sizes of 100 and 250 give
        // 350, but if the second is missing the pack is left out altogether.
        for (const QString& pack : catalog.packIds()) {
            qint64 sum = 0;
            bool whole = true;
            for (const QString& file : catalog.filesOf(pack)) {
                const qint64 size = regularFileSize(fileFor(pack, file));
                if (size < 0) {
                    whole = false;
                    break;
                }
                sum += size;
            }
            if (whole) installed.insert(pack, sum);
        }
    }
    // The new sizes replace the old in one go, so a pack whose files have vanished disappears from
    // the map as well.
    installed_ = std::move(installed);
    bump();
}

QFuture<void> AdhanDownloads::pause(const QString& id) {
    if (downloads_)
        for (const QString& taskId : tasksOf(id)) downloads_->pause(taskId);
    return readyFuture();
}

QFuture<void> AdhanDownloads::resume(const QString& id) {
    if (!downloads_) return readyFuture();
    bool all = true;
    // The call stands left of `&&` so that each task is tried; the other way round, the first
    // refusal would skip the rest.
    for (const QString& taskId : tasksOf(id)) all = downloads_->resume(taskId) && all;
    if (all) return readyFuture();
    // Goes through the normal download for tasks that could not be resumed; queue leaves those
    // already running alone.
    return download(id) | thenOn(this, [](bool) {});
}

QFuture<void> AdhanDownloads::cancel(const QString& id) {
    if (downloads_) downloads_->cancel(tasksOf(id));
    bump();
    return readyFuture();
}

QFuture<void> AdhanDownloads::remove(const QString& id) {
    const AdhanCatalog& catalog = AdhanCatalog::current();
    (void)cancel(id);
    // The cancel above comes first, so that waiting tasks do not fetch the files again after they
    // are deleted.
    const QStringList files = catalog.filesOf(id);
    if (files.isEmpty() || root_.isEmpty()) return readyFuture();
    QStringList paths;
    for (const QString& file : files) paths.append(fileFor(id, file));
    const QString folder = QDir(root_).filePath(catalog.folderOf(id));
    // The worker gets finished paths by value and touches no member or catalogue.
    return runAsync(nullptr,
                    [paths, folder] {
                        // Errors are not reported from here; refreshNow measures afterwards what
                        // is really left on disk.
                        std::error_code error;
                        // Only the pack's own names, each removed as what it is: a link goes as a
                        // link, never what it points at; a folder under a file's name stays.
                        for (const QString& path : paths) {
                            const fs::path p = pathOf(path);
                            const fs::file_status status = fs::symlink_status(p, error);
                            if (fs::is_regular_file(status) || fs::is_symlink(status)) fs::remove(p, error);
                        }
                        const fs::path dir = pathOf(folder);
                        // The folder goes only when it is empty, so anything else stored in it
                        // stays.
                        if (fs::is_directory(fs::symlink_status(dir, error)) && fs::is_empty(dir, error))
                            fs::remove(dir, error);
                    }) |
           thenOn(this, [this] { refreshNow(); });
}

QFuture<std::optional<QString>> AdhanDownloads::photoFor(const QString& id) {
    if (!AdhanCatalog::current().isMuezzin(id)) return readyFuture(std::optional<QString>());
    // An installed pack brings its own portrait, so neither the preview folder nor the network is
    // used.
    if (isInstalled(id)) return readyFuture(std::optional<QString>(fileFor(id, QStringLiteral("photo.jpg"))));
    auto cached = previewPhotos_.find(id);
    // One future per id is kept, so several readers asking at once share a single fetch.
    if (cached == previewPhotos_.end()) cached = previewPhotos_.insert(id, previewPhoto(id));
    // Each reader follows the shared lookup through its own watcher.
    return whenReady(*cached, this);
}

QFuture<std::optional<QString>> AdhanDownloads::previewPhoto(const QString& id) {
    QString file;
    try {
        file = QDir(supportDir()).filePath(kPhotosFolder + u'/' + id + QStringLiteral(".jpg"));
    } catch (...) {
        previewPhotos_.remove(id);
        return readyFuture(std::optional<QString>());
    }
    // A size of 0 does not count as a portrait and is fetched again.
    if (regularFileSize(file) > 0) return readyFuture(std::optional<QString>(file));
    const QString path = pathOfDigest(AdhanCatalog::current().folderOf(id), QStringLiteral("photo.jpg"));
    // Checked against the list when the list was read already; it is not fetched for a picture.
    const QString digest = manifest_ ? manifest_->value(path) : QString();
    return (services_.fetch(adhanMirrorUrl(path), kAdhanPortraitMaxBytes) |
            thenOn(this,
                   [file, digest](const QByteArray& bytes) {
                       return runAsync(nullptr, [file, digest, bytes] {
                           // The bytes must decode as an image in any case, as there may be no
                           // digest to compare them with.
                           if (QImage::fromData(bytes).isNull())
                               throw FormatError(QStringLiteral("The portrait is not an image"));
                           if (!digest.isEmpty() &&
                               QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() != digest.toLatin1())
                               throw FormatError(QStringLiteral("The portrait does not match its digest"));
                           QDir().mkpath(QFileInfo(file).absolutePath());
                           // Written beside the target and renamed when flushed, so the final name
                           // never stands for half a picture. The size test above relies on this,
                           // since it accepts what it finds without looking inside.
                           const QString part = file + QStringLiteral(".part");
                           QFile out(part);
                           if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
                               out.write(bytes) != bytes.size() || !syncFileToDisk(out))
                               throw NorvexError(QStringLiteral("Could not write ") + part);
                           out.close();
                           std::error_code error;
                           fs::rename(pathOf(part), pathOf(file), error);
                           if (error) throw NorvexError(QStringLiteral("Could not write ") + file);
                           return std::optional<QString>(file);
                       });
                   }))
               .unwrap() |
           onFailedOn(this, [this, id] {
               // The next request tries again.
               previewPhotos_.remove(id);
               return std::optional<QString>();
           });
}

}  // namespace norvex
