/*
 * Downloads page packs through the shared BackgroundDownloads and installs them once they have
 * arrived. The constructor registers the object as a handler; start and pause act on the task, and
 * its updates come back through onUpdate, which publishes progress, moves to the next address
 * after a failure, or passes a finished file to onTaskComplete. The pack id doubles as the task id
 * and ties all these steps together. inFlight_ holds the ids being installed, and each way out of
 * an install has to clear its id.
 */
#include "features/mushaf/packs/background_packs.h"

#include "core/async/future_utils.h"
#include "core/async/then_on.h"
#include "core/downloads/download_failure_texts.h"
#include "core/errors/errors.h"
#include "l10n/bilingual_text.h"

#include <QDebug>
#include <QFileInfo>

namespace norvex {

namespace {

inline constexpr BilingualText kDownloadMissing{.ar = u"الملف الذي نُزِّل مفقود. يُرجى المحاولة مرة أخرى.",
                                                .en = u"The downloaded file is missing. Please try again."};
inline constexpr BilingualText kNotQueued{.ar = u"تعذّر بدء التنزيل.", .en = u"The download could not be started."};

// The first matching handler wins, so the richer texts come first: a UserFacingError supplies both
// languages, a NorvexError only its one message. The pointer must not be null, as rethrowing a
// null one is undefined.
PackProgress failureProgress(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const UserFacingError& e) {
        return PackProgress::failed(e.english(), e.arabic());
    } catch (const NorvexError& e) {
        return PackProgress::failed(e.message());
    } catch (const std::exception& e) {
        return PackProgress::failed(QString::fromUtf8(e.what()));
    } catch (...) {
        return PackProgress::failed(QStringLiteral("unknown failure"));
    }
}

PackProgress packFailed(const BilingualText& text) {
    return PackProgress::failed(text.english(), text.arabic());
}

}  // namespace

// Shared by all instances and read when notifications() runs, so a change shows only in
// configurations built after it.
PackNotificationTexts BackgroundPacks::texts = PackNotificationTexts::arabic();

PackNotificationTexts PackNotificationTexts::arabic() {
    // The four texts are matched to the fields by position; their order must stay the same here
    // and in english().
    return {QStringLiteral("تحميل صفحات المصحف"), QStringLiteral("اكتمل تحميل المصحف"),
            QStringLiteral("تعذّر تحميل المصحف"), QStringLiteral("التحميل متوقف مؤقتا")};
}

PackNotificationTexts PackNotificationTexts::english() {
    return {QStringLiteral("Downloading mushaf pages"), QStringLiteral("Mushaf download complete"),
            QStringLiteral("Mushaf download failed"), QStringLiteral("Download paused")};
}

BackgroundPacks::BackgroundPacks(QString packsDir, BackgroundDownloads& downloads)
    : packsDir_(std::move(packsDir)), downloads_(downloads) {
    downloads_.registerHandler(*this);
}

DownloadTask BackgroundPacks::taskFor(const PagePackSpec& spec, const QString& displayName, int addressIndex) const {
    // Index 0 is the main address and index n is fallbackUrls[n - 1].
    const QStringList addresses = QStringList{spec.url} + spec.fallbackUrls;
    DownloadTask task;
    // onUpdate finds the pack again from this id, and start and pause address the task by it.
    task.taskId = spec.id;
    task.url = QUrl(addresses.value(addressIndex));
    task.filename = spec.id + QStringLiteral(".zip");
    task.directory = kDirectory;
    task.group = kGroup;
    task.updates = TaskUpdates::statusAndProgress;
    task.allowPause = true;
    task.retries = 3;
    task.displayName = displayName;
    // The address index travels with the task, so a failure can tell which address was tried
    // without any state kept here.
    task.metaData = QString::number(addressIndex);
    task.userInitiated = true;
    task.largeFile = true;
    return task;
}

std::optional<GroupNotifications> BackgroundPacks::notifications() const {
    // The braces are passed on as they are; nothing in this function fills them in.
    const QString body = QStringLiteral("{displayName}");
    GroupNotifications config;
    config.running = NotificationText{texts.running, body};
    config.complete = NotificationText{texts.complete, body};
    config.error = NotificationText{texts.error, body};
    config.paused = NotificationText{texts.paused, body};
    config.groupNotificationId = QString();
    return config;
}

QFuture<void> BackgroundPacks::start(const PagePackSpec& spec, const QString& displayName) {
    if (installerFor(spec).isInstalled()) {
        publish(spec.id, PackProgress::installed());
        return readyFuture();
    }
    // A task already known under this id is resumed; only a new one is queued, beginning with the
    // main address.
    if (downloads_.downloader().taskForId(spec.id)) {
        downloads_.resume(spec.id);
    } else if (!downloads_.enqueue(taskFor(spec, displayName, 0))) {
        // A refused task is reported through the published progress, not through the future, which
        // is finished either way.
        publish(spec.id, packFailed(kNotQueued));
    }
    return readyFuture();
}

QFuture<void> BackgroundPacks::pause(const PagePackSpec& spec) {
    // Nothing is published here; the paused state is published when its status update reaches
    // onUpdate.
    downloads_.pause(spec.id);
    return readyFuture();
}

PackProgress BackgroundPacks::progressOf(const PagePackSpec& spec) const {
    // An installed pack counts as installed whatever its download record says.
    if (installerFor(spec).isInstalled()) return PackProgress::installed();
    const std::optional<TaskRecord> record = downloads_.downloader().record(spec.id);
    if (!record) return PackProgress::idle();
    // Clamping keeps the byte count between 0 and the pack size, even for a negative progress
    // value. For a pack of 200,000,000 bytes, 0.25 gives 50,000,000.
    const qint64 bytes = qRound64(qBound(0.0, record->progress, 1.0) * static_cast<double>(spec.size));
    switch (record->status) {
        case TaskStatus::running:
        case TaskStatus::enqueued:
        case TaskStatus::waitingToRetry:
            return PackProgress::downloading(bytes, spec.size);
        case TaskStatus::paused:
            // Idle, but with the bytes so far, which sets a paused download apart from one that
            // has not begun.
            return PackProgress::of(PackPhase::idle, bytes, spec.size);
        case TaskStatus::complete:
            // Arrived but not installed yet; a file that has gone can only be downloaded again.
            return QFileInfo::exists(downloads_.downloader().filePath(record->task)) ? PackProgress::installing()
                                                                                     : PackProgress::idle();
        // A failed download also reads as idle here; its reason is published once, from onUpdate.
        default:
            return PackProgress::idle();
    }
}

QFuture<void> BackgroundPacks::onUpdate(const TaskUpdate& update) {
    // Updates of other groups, and ids that match no pack, are ignored.
    if (update.task.group != kGroup) return readyFuture();
    const std::optional<PagePackSpec> spec = packSpecById(update.task.taskId);
    if (!spec) return readyFuture();
    const QString& id = spec->id;
    if (update.kind == TaskUpdate::Kind::progress) {
        // A negative value is not a fraction of the file, so it is dropped and the last published
        // progress stands.
        if (update.progress >= 0)
            publish(id,
                    PackProgress::downloading(qRound64(update.progress * static_cast<double>(spec->size)), spec->size));
        return readyFuture();
    }
    switch (update.status) {
        case TaskStatus::complete:
            return onTaskComplete(update.task);
        case TaskStatus::failed:
        case TaskStatus::notFound: {
            bool isNumber = false;
            int index = update.task.metaData.toInt(&isNumber);
            // Metadata that is not a number counts as the main address.
            if (!isNumber) index = 0;
            // With two fallbacks, a failure at index 0 queues index 1 and one at 1 queues 2; at 2
            // the test 2 >= 3 fails and the error is published.
            if (index >= 0 && spec->fallbackUrls.size() >= index + 1) {
                if (!downloads_.enqueue(taskFor(*spec, update.task.displayName, index + 1)))
                    publish(id, packFailed(kNotQueued));
                return readyFuture();
            }
            // The description names hosts and paths: the log keeps it, the row says why in words.
            if (update.failure) qWarning().noquote() << "Pack download failed:" << update.failure->description;
            publish(id, packFailed(downloadFailureText(downloadFailureKindOf(update.status, update.failure))));
            return readyFuture();
        }
        case TaskStatus::paused:
            // progressOf reads the fraction from the record, so the row keeps the bytes already
            // fetched.
            publish(id, progressOf(*spec));
            return readyFuture();
        case TaskStatus::canceled:
            publish(id, PackProgress::idle());
            return readyFuture();
        default:
            return readyFuture();
    }
}

QFuture<void> BackgroundPacks::onTaskComplete(const DownloadTask& task) {
    const std::optional<PagePackSpec> spec = packSpecById(task.taskId);
    if (!spec) return readyFuture();
    const QString id = spec->id;
    // A live completion and the start-up restore may both arrive: one install at a time.
    if (inFlight_.contains(id)) return readyFuture();
    // Marked before the install starts, so a second completion that arrives while it runs returns
    // above.
    inFlight_.insert(id);

    const PagePackInstaller installer = installerFor(*spec);
    // For a pack that is already installed this finished future leads straight to the steps below,
    // which still drop the record and publish the state.
    QFuture<void> installed = readyFuture();
    if (!installer.isInstalled()) {
        const QString file = downloads_.downloader().filePath(task);
        if (!QFileInfo::exists(file)) {
            // Without its file the record would stay complete for good; forgetting it lets the
            // user download the pack again.
            inFlight_.remove(id);
            downloads_.forget(id);
            publish(id, packFailed(kDownloadMissing));
            return readyFuture();
        }
        publish(id, PackProgress::verifying());
        installed = installer.install(file);
    }
    return installed |
           thenOn(this,
                  [this, id] {
                      // The mark is cleared last, so a completion that arrives during the first
                      // two steps is still turned away.
                      downloads_.forget(id);
                      publish(id, PackProgress::installed());
                      inFlight_.remove(id);
                  }) |
           onFailedOn(this, [this, id] { failInstall(id, std::current_exception()); });
}

void BackgroundPacks::failInstall(const QString& packId, const std::exception_ptr& error) {
    try {
        // A complete record whose file still exists would make progressOf report an install in
        // progress, so the record is dropped before the failure is published.
        downloads_.forget(packId);
        publish(packId, failureProgress(error));
    } catch (...) {
        // The mark has to go on this path too; if it stayed, onTaskComplete would return early for
        // this pack from then on.
        inFlight_.remove(packId);
        throw;
    }
    inFlight_.remove(packId);
}

}  // namespace norvex
