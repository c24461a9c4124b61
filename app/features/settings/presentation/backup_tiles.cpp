/*
 * Saves the user's data to a chosen file and restores it from one, and provides the two settings
 * tiles that start these actions. Each action is a chain of futures in which a step starts from
 * the result of the one before: file dialog, then export and write, or read and restore. Errors of
 * a chain meet in one fail callback that logs the detail and shows a short message. Texts and the
 * messenger are prepared before the first wait, because the page may be gone when a later step
 * ends.
 */
#include "features/settings/presentation/backup_tiles.h"

#include "core/async/follow_future.h"
#include "core/async/future_utils.h"
#include "core/backup/backup.h"
#include "core/db/user/user_database.h"
#include "core/platform/platform_plugins.h"
#include "core/settings/settings_controller.h"
#include "core/ui/kit/accent_icon.h"
#include "core/ui/kit/snack_bar.h"
#include "core/util/strict_utf8.h"
#include "features/khatma/data/khatma_providers.h"
#include "features/khatma/services/khatma_service.h"
#include "features/settings/presentation/backup_texts.h"
#include "features/tasmee/services/tasmee_settings.h"
#include "l10n/app_localizations.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPointer>
#include <QSaveFile>

namespace norvex {

namespace {
namespace backup_tile_parts {

// An exception_ptr shows its type only by being thrown again, so the error is rethrown and caught
// here. It must not be null.
bool isBackupException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const BackupException&) {
        return true;
    } catch (...) {
        return false;
    }
}

QString describe(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// What an action shows, taken from its context before anything is awaited: a closed page shows
// nothing.
struct Messenger {
    // Becomes null when the widget is destroyed, which is what show tests before using it.
    QPointer<QWidget> where;
    bool english = false;
    void show(const QString& message, const QString& key) const {
        if (where) showSnackBar(where, {.message = message, .key = key});
    }
    void show(const BilingualText& text, const QString& key) const {
        show(english ? text.english() : text.arabic(), key);
    }
};

const QString kFailedKey = QStringLiteral("backup-failed");

}  // namespace backup_tile_parts
}  // namespace

// The service is looked up once, here; the returned step shares ownership and so keeps it alive
// until it is called.
AfterRestoreStep makeAfterRestoreStep(Ref& ref) {
    std::shared_ptr<KhatmaService> service = ref.read(khatmaServiceProvider);
    return [service] { return service->afterRestore(); };
}

// 5 March 2024 gives norvex-backup-2024-03-05.json, so names sort by date.
QString backupFileName(const QDate& day) {
    return QStringLiteral("norvex-backup-") + day.toString(Qt::ISODate) + QStringLiteral(".json");
}

QString restoredMessage(const AppLocalizations& l10n, const BackupResult& result) {
    const NumberFormatter numbers = l10n.numbers();
    return l10n.pick(backup_texts::restoredLead) + numbers(result.added) + l10n.pick(backup_texts::restoredNew) +
           numbers(result.updated) + l10n.pick(backup_texts::restoredUpdated);
}

// QSaveFile collects the bytes in a temporary file and puts it under the final name only on
// commit, so a failed write leaves an earlier backup at that path as it was. Throws NorvexError on
// failure.
void writeBackupFile(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw NorvexError(QStringLiteral("%1: cannot write (%2)").arg(path, file.errorString()));
    // The document holds personal data: only its owner may read it, from the first byte on.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = text.toUtf8();
    // The order matters: after a short write commit is not reached, and the destructor discards
    // the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw NorvexError(QStringLiteral("%1: cannot write (%2)").arg(path, file.errorString()));
    // Applied again to the final name, once commit has put the file in place.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

QString readBackupFile(const QString& path) {
    const QFileInfo info(path);
    // Refuses a large file by its size before it is opened. A file of exactly kMaxBackupBytes is
    // accepted.
    if (info.size() > kMaxBackupBytes) throw NorvexError(QStringLiteral("%1: larger than a backup can be").arg(path));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw NorvexError(QStringLiteral("%1: cannot read (%2)").arg(path, file.errorString()));
    // Read at most one byte past the limit: a file that grew after the check is refused too.
    const QByteArray bytes = file.read(kMaxBackupBytes + 1);
    if (bytes.size() > kMaxBackupBytes) throw NorvexError(QStringLiteral("%1: larger than a backup can be").arg(path));
    return decodeUtf8Strict(bytes, path);
}

// Returns at once with a future for the whole action. done is handed on by copying it into the
// callbacks, so a step added to the chain has to capture it too.
QFuture<void> saveBackup(QWidget* context, ProviderContainer& container) {
    using namespace backup_tile_parts;
    const AppLocalizations& l10n = AppLocalizations::of(*context);
    const Messenger messenger{context, l10n.isEnglish()};
    auto done = ActionDone::make();
    QFuture<void> finished = done->future();
    const auto fail = [messenger, done](const std::exception_ptr& error) {
        qDebug().noquote() << "backup save: " + describe(error);
        messenger.show(backup_texts::didNotWork, kFailedKey);
    };
    try {
        const UserDatabase& database = container.read(userDatabaseProvider);
        PreferenceStore* prefs = &const_cast<PreferenceStore&>(container.read(sharedPreferencesProvider));
        const std::shared_ptr<FileSelector> files = container.read(platformPluginsProvider).fileSelector;
        const QString suggested = backupFileName(QDate::currentDate());
        // The callbacks run after this function may have returned. They hold database by reference
        // and prefs as a plain pointer, so both must outlive the export.
        followFuture(
            files->saveFile(l10n.pick(backup_texts::saveTitle), suggested,
                            {QString::fromUtf16(backup_texts::fileFilter)}),
            context,
            [&database, prefs, context, fail, done](const std::optional<QString>& path) {
                if (!path) return;  // cancelled: nothing to say
                followFuture(
                    Backup(database, prefs).exportDocument(), context,
                    [path = *path, context, fail, done](const QString& text) {
                        // The writing is handed to runAsync with its own copies of path and text.
                        // The empty success callback exists to hold done until the file is
                        // written.
                        followFuture(
                            runAsync(nullptr, [path, text] { writeBackupFile(path, text); }), context, [done] {}, fail);
                    },
                    fail);
            },
            fail);
    } catch (...) {
        // Covers what throws before the chain is set up, such as a provider read, so that it ends
        // in the same message as a later failure.
        fail(std::current_exception());
    }
    return finished;
}

QFuture<void> restoreBackup(QWidget* context, ProviderContainer& container) {
    using namespace backup_tile_parts;
    // The restored callback captures l10n by reference and uses it after this function has
    // returned, so the texts are looked up by locale name instead of being taken from the widget.
    const AppLocalizations& l10n = lookupAppLocalizations(AppLocalizations::of(*context).localeName());
    const Messenger messenger{context, l10n.isEnglish()};
    auto done = ActionDone::make();
    QFuture<void> finished = done->future();
    const auto fail = [messenger, done](const std::exception_ptr& error) {
        qDebug().noquote() << "backup restore: " + describe(error);
        // Only a BackupException is reported as a file that is not a backup. Other errors, such as
        // the NorvexError for a file that cannot be opened, get the general text.
        if (isBackupException(error))
            messenger.show(backup_texts::notABackup, kFailedKey);
        else
            messenger.show(backup_texts::didNotWork, kFailedKey);
    };
    try {
        const UserDatabase& database = container.read(userDatabaseProvider);
        PreferenceStore* prefs = &const_cast<PreferenceStore&>(container.read(sharedPreferencesProvider));
        const std::shared_ptr<FileSelector> files = container.read(platformPluginsProvider).fileSelector;
        ProviderContainer* providers = &container;
        const auto restored = [providers, messenger, &l10n, done](const BackupResult& result) {
            // The owners of the settings read them again from the restored store.
            if (result.settings > 0) {
                providers->invalidate(settingsProvider);
                providers->invalidate(tasmeeSettingsProvider);
            }
            const QString message = restoredMessage(l10n, result);
            // Used for both outcomes of the follow-up step. The data is already restored by then,
            // so an error there is logged and the user still sees the counts.
            const auto announce = [messenger, message, done] {
                messenger.show(message, QStringLiteral("backup-restored"));
            };
            try {
                followFuture(providers->read(afterRestoreStepProvider)(), messenger.where.data(), announce,
                             [announce](const std::exception_ptr& error) {
                                 qDebug().noquote() << "after restore: " + describe(error);
                                 announce();
                             });
            } catch (...) {
                qDebug().noquote() << "after restore: " + describe(std::current_exception());
                announce();
            }
        };
        followFuture(
            files->openFile(l10n.pick(backup_texts::restoreTitle), {QString::fromUtf16(backup_texts::fileFilter)}),
            context,
            [&database, prefs, context, restored, fail](const std::optional<QString>& path) {
                if (!path) return;  // cancelled: nothing was read
                // Reading and decoding finish before restore is called, so a file that is too
                // large or cannot be read changes nothing on the device.
                followFuture(
                    runAsync(nullptr, [path = *path] { return readBackupFile(path); }), context,
                    [&database, prefs, context, restored, fail](const QString& text) {
                        followFuture(Backup(database, prefs).restore(text), context, restored, fail);
                    },
                    fail);
            },
            fail);
    } catch (...) {
        fail(std::current_exception());
    }
    return finished;
}

namespace {
namespace backup_tile_parts {

// BackupTile calls this while its base class is still being constructed, so the language comes
// from the parent rather than from the tile itself. Without a parent the Arabic text is used.
QString tileText(const QWidget* parent, const BilingualText& text) {
    return (parent ? AppLocalizations::of(*parent) : lookupAppLocalizations(AppLocale::ar)).pick(text);
}

}  // namespace backup_tile_parts
}  // namespace

BackupTile::BackupTile(ProviderContainer& container, const QString& icon, const BilingualText& title,
                       const BilingualText& subtitle, QWidget* parent)
    : SettingsTapRow(backup_tile_parts::tileText(parent, title), backup_tile_parts::tileText(parent, subtitle), nullptr,
                     false, parent),
      container_(container) {
    // Index 0 puts the icon in front of what the row has already laid out, and the layout gives it
    // to the row as a child. With any other kind of layout the tile simply has no icon.
    if (auto* line = qobject_cast<QHBoxLayout*>(layout()))
        line->insertWidget(0, new AccentIcon(icon, 24), 0, Qt::AlignTop);
}

BackupSaveTile::BackupSaveTile(ProviderContainer& container, QWidget* parent)
    : BackupTile(container, QStringLiteral("ios_share"), backup_texts::saveTitle, backup_texts::saveSubtitle, parent) {
    setObjectName(kName);
    // lastAction_ keeps the future of the latest click; another click replaces it without
    // cancelling the earlier action.
    connect(this, &QAbstractButton::clicked, this, [this] { lastAction_ = saveBackup(this, container_); });
}

BackupRestoreTile::BackupRestoreTile(ProviderContainer& container, QWidget* parent)
    : BackupTile(container, QStringLiteral("restore"), backup_texts::restoreTitle, backup_texts::restoreSubtitle,
                 parent) {
    setObjectName(kName);
    // The tile passes itself as the context, so messages appear only while it still exists.
    connect(this, &QAbstractButton::clicked, this, [this] { lastAction_ = restoreBackup(this, container_); });
}

}  // namespace norvex
