#pragma once

// The download handler of the task group "packs": every pack with a PagePackSpec (edition page
// packs, the meaning-search pack, book and commentary packs). It builds a pack's download task,
// moves to the next address when one fails, installs the finished file, derives a pack's
// progress from the downloader's record and publishes every change on `progress`.

#include "core/downloads/background_downloads.h"
#include "core/downloads/download_handler.h"
#include "features/mushaf/packs/pack_progress.h"
#include "features/mushaf/packs/pack_providers.h"
#include "features/mushaf/packs/page_pack_installer.h"

#include <QFuture>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace norvex {

// The titles of the group's system notifications, one per state.
struct PackNotificationTexts {
    QString running;
    QString complete;
    QString error;
    QString paused;
    bool operator==(const PackNotificationTexts&) const = default;

    static PackNotificationTexts arabic();
    static PackNotificationTexts english();
};

class BackgroundPacks : public QObject, public DownloadHandler {
    Q_OBJECT
public:
    static inline const QString kGroup = QStringLiteral("packs");
    static inline const QString kDirectory = QStringLiteral("pack-downloads");

    // Arabic until start-up sets the texts of the interface language, before any handler is made.
    static PackNotificationTexts texts;

    // Registers itself with `downloads`.
    BackgroundPacks(QString packsDir, BackgroundDownloads& downloads);

    const QString& packsDir() const { return packsDir_; }
    PagePackInstaller installerFor(const PagePackSpec& spec) const { return {packsDir_, spec}; }
    // The task of the pack on its address `addressIndex` (0: the primary url, then the fallbacks).
    DownloadTask taskFor(const PagePackSpec& spec, const QString& displayName, int addressIndex) const;

    // Publishes installed for an installed pack; otherwise resumes its task or enqueues a new one.
    QFuture<void> start(const PagePackSpec& spec, const QString& displayName);
    QFuture<void> pause(const PagePackSpec& spec);
    // The pack's progress now, from the marker and the downloader's record.
    PackProgress progressOf(const PagePackSpec& spec) const;

    QString group() const override { return kGroup; }
    std::optional<GroupNotifications> notifications() const override;
    QFuture<void> onUpdate(const TaskUpdate& update) override;
    QFuture<void> onTaskComplete(const DownloadTask& task) override;

Q_SIGNALS:
    // Every change of a pack's progress; nothing is replayed to later listeners.
    void progress(const QString& packId, const norvex::PackProgress& progress);

private:
    void publish(const QString& packId, const PackProgress& value) { Q_EMIT progress(packId, value); }
    void failInstall(const QString& packId, const std::exception_ptr& error);

    QString packsDir_;
    BackgroundDownloads& downloads_;
    QSet<QString> inFlight_;
};

inline const Provider<std::shared_ptr<BackgroundPacks>> backgroundPacksProvider{
    "backgroundPacksProvider", [](Ref& ref) {
        // Read, not watched: the downloads object notifies on every record change, and the
        // handler must stay the same object for the whole run.
        BackgroundDownloads& downloads = ref.read(backgroundDownloadsProvider);
        return std::make_shared<BackgroundPacks>(ref.watch(packsDirProvider), downloads);
    }};

}  // namespace norvex
