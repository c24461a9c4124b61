#pragma once

// The adhan recordings per muezzin, with the salawat and the dua after the adhan: each pack's
// download through the background downloader (groups "adhan-download" and, for quiet downloads
// started to preview a muezzin, "adhan-preview"), its verification against the mirror's digest
// list, its installation under "adhan" in the application-support folder, the download state
// every screen shows and the muezzin portraits. Who the muezzins are comes from the catalogue in
// force (features/prayer/data/adhan_catalog.h).
//
// Task records persist between runs and are outside input: a record is taken as ours only when
// its metadata names a pack of the catalogue, one of that pack's files and a 64-digit digest, and
// every path is built from those checked names, never from the record's own text.

#include "core/downloads/background_downloads.h"
#include "core/downloads/download_handler.h"
#include "core/providers/provider_container.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/prayer/data/adhan_catalog.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

namespace norvex {

enum class AdhanPhase { idle, downloading, paused, failed, installed };

struct AdhanState {
    AdhanPhase phase = AdhanPhase::idle;
    double progress = 0;  // 0..1
    qint64 installedBytes = 0;
    bool operator==(const AdhanState&) const = default;
};

// What one task record says, once checked against the catalogue.
struct AdhanTaskMeta {
    QString pack;
    QString file;
    QString digest;  // lower-case hexadecimal
    bool operator==(const AdhanTaskMeta&) const = default;
};

class AdhanDownloads : public QObject, public DownloadHandler {
    Q_OBJECT
public:
    static inline const QString kSalawatId = AdhanCatalog::kSalawatPack;
    static inline const QString kGroup = QStringLiteral("adhan-download");
    static inline const QString kQuietGroup = QStringLiteral("adhan-preview");
    static inline const QString kDownloadsFolder = QStringLiteral("adhan-downloads");
    static inline const QString kPhotosFolder = QStringLiteral("adhan-photos");

    // The replaceable services: the application-support folder and the mirror fetches (address,
    // size cap). Empty members take the defaults.
    struct Services {
        QString supportDir{};
        std::function<QFuture<QByteArray>(const QUrl&, qint64)> fetch{};
        // The notifications' title of the group "adhan-download".
        QString notificationTitle = QStringLiteral("Adhan library");
    };

    // Without the downloader: the recordings below `root` (one folder per pack) can be found, and
    // nothing can be downloaded. For stand-ins and tests of the callers.
    explicit AdhanDownloads(QString root = {});
    // The service of the run: registers itself for "adhan-download" and a quiet handler for
    // "adhan-preview" with `downloads`, which must outlive it.
    AdhanDownloads(BackgroundDownloads& downloads, Services services);
    ~AdhanDownloads() override;

    // The muezzins in the catalogue's order, without the extras.
    virtual QList<Muezzin> muezzins() const;
    // The salawat recording, under the pack id "salawat" with its reciter's names, when the
    // catalogue has it.
    virtual std::optional<Muezzin> salawat() const;

    static QStringList filesOf(const QString& packId) { return AdhanCatalog::current().filesOf(packId); }
    bool isInstalled(const QString& packId) const { return installed_.contains(packId); }
    virtual AdhanState stateOf(const QString& id) const;
    // The state of a pack of `files` files from its task records: installed when it has its
    // size; else, with records, the share done (files without a record count as done) and failed,
    // paused or downloading by the records; else failed or idle by the failed mark.
    static AdhanState deriveState(qsizetype files, const QList<TaskRecord>& records,
                                  std::optional<qint64> installedBytes, bool failed);
    // Queues every missing file of the pack; no when the digest list could not be read or the
    // pack is not in the catalogue, else yes once the tasks are queued.
    virtual QFuture<bool> download(const QString& id, const QString& label = {}, bool quiet = false);
    virtual QFuture<void> pause(const QString& id);
    virtual QFuture<void> resume(const QString& id);
    virtual QFuture<void> cancel(const QString& id);
    // Cancels the pack's tasks and deletes its files ("delete" of the recordings): only the
    // pack's own listed files in its folder; the folder goes when nothing is left in it.
    virtual QFuture<void> remove(const QString& id);
    // Rebuilds the installed sizes from the disk.
    QFuture<void> refresh();
    // The file `name` in the pack's folder under "adhan"; empty for an id or name that is not a
    // plain file name.
    virtual QString fileFor(const QString& id, const QString& name) const;
    // The portrait to show for a muezzin: the installed one, or one fetched to preview them;
    // none when there is none.
    virtual QFuture<std::optional<QString>> photoFor(const QString& id);
    // Raised by one on every change of any state.
    int changes() const { return changes_; }

    // The digest list, read once per run when it could be read.
    QFuture<QHash<QString, QString>> manifest();
    // The pack's task ids in the downloader's records.
    QStringList tasksOf(const QString& packId) const;
    // The task of one file, as it is given to the downloader.
    static DownloadTask taskFor(const QString& packId, const QString& file, const QString& digest, const QString& label,
                                bool quiet);
    // The record's metadata when the task is ours (see above), else none.
    static std::optional<AdhanTaskMeta> metaOf(const DownloadTask& task);

    QString group() const override { return kGroup; }
    std::optional<GroupNotifications> notifications() const override;
    QFuture<void> onUpdate(const TaskUpdate& update) override;
    QFuture<void> onTaskComplete(const DownloadTask& task) override { return install(task); }
    QFuture<void> install(const DownloadTask& task);

Q_SIGNALS:
    // Any state changed (`changes` was raised).
    void changed();

private:
    class QuietHandler;
    struct TaskIndex;

    void bump();
    void refreshNow();
    void queue(const QString& id, const QString& file, const QString& digest, const QString& label, bool quiet);
    QString supportDir() const;
    const TaskIndex& index() const;
    QFuture<std::optional<QString>> previewPhoto(const QString& id);

    BackgroundDownloads* downloads_ = nullptr;
    QString root_;
    Services services_;
    std::unique_ptr<QuietHandler> quiet_;
    int changes_ = 0;
    QSet<QString> failed_;
    std::optional<QHash<QString, QString>> manifest_;
    QHash<QString, qint64> installed_;
    QSet<QString> installing_;
    QHash<QString, QFuture<std::optional<QString>>> previewPhotos_;
    mutable std::shared_ptr<TaskIndex> index_;
};

// The service of the run over the background downloader, with the notifications' title in the
// language of the settings; its first refresh is started.
std::shared_ptr<AdhanDownloads> makeAdhanDownloads(Ref& ref);

inline const NotifierProvider<AdhanDownloads> adhanDownloadsProvider{"adhanDownloadsProvider", &makeAdhanDownloads};

}  // namespace norvex
