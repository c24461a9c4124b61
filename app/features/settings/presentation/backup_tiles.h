#pragma once

// The two backup tiles of the storage settings. "Save a backup" asks where to save the backup
// document (the desktop's way to keep or send a file) and writes it there, readable by the user
// alone; "Restore from a backup" picks a backup document and merges it into this device's data,
// then reloads the settings and the reading plans and says how many rows came back. Every
// message is a snack bar in the interface language.

#include "core/providers/provider_container.h"
#include "features/settings/presentation/tajweed_settings_card.h"
#include "l10n/bilingual_text.h"

#include <QDate>
#include <QFuture>

#include <functional>

namespace norvex {

class AppLocalizations;
struct BackupResult;

// The reading plans' step after a restore (the plan service's afterRestore); tests put a
// stand-in here.
using AfterRestoreStep = std::function<QFuture<void>()>;
AfterRestoreStep makeAfterRestoreStep(Ref& ref);
inline const Provider<AfterRestoreStep> afterRestoreStepProvider{"afterRestoreStepProvider", &makeAfterRestoreStep};

// "norvex-backup-2026-03-01.json" for that local day.
QString backupFileName(const QDate& day);
// "Restored: 3 new, 1 updated" / "تمت الاستعادة: ٣ جديد، ١ محدَّث".
QString restoredMessage(const AppLocalizations& l10n, const BackupResult& result);

// Writes the document as UTF-8, replacing the file whole, readable and writable by its owner only.
void writeBackupFile(const QString& path, const QString& text);
// The text of a chosen file; a file over 256 MiB or one that is not UTF-8 fails before anything
// is restored.
QString readBackupFile(const QString& path);

// The actions of the two tiles; each future finishes when its action has ended.
QFuture<void> saveBackup(QWidget* context, ProviderContainer& container);
QFuture<void> restoreBackup(QWidget* context, ProviderContainer& container);

// A tile of the storage settings: a leading icon, a title and a second line in the secondary text
// colour; a click starts its action.
class BackupTile : public SettingsTapRow {
    Q_OBJECT
public:
    QFuture<void> lastAction() const { return lastAction_; }

protected:
    BackupTile(ProviderContainer& container, const QString& icon, const BilingualText& title,
               const BilingualText& subtitle, QWidget* parent);

    ProviderContainer& container_;
    QFuture<void> lastAction_;
};

class BackupSaveTile final : public BackupTile {
    Q_OBJECT
public:
    explicit BackupSaveTile(ProviderContainer& container, QWidget* parent = nullptr);
    static inline const QString kName = QStringLiteral("backup-save");
};

class BackupRestoreTile final : public BackupTile {
    Q_OBJECT
public:
    explicit BackupRestoreTile(ProviderContainer& container, QWidget* parent = nullptr);
    static inline const QString kName = QStringLiteral("backup-restore");
};

}  // namespace norvex
