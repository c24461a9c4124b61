#pragma once

// The list of the sync screen, built from the sync state it is given: the switch row, while sync
// is on the last-sync row (a live region) and "Sync now", and the two notes.

#include <QDateTime>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

namespace norvex {

class AppLocalizations;

struct SyncViewInputs {
    bool enabled = false;
    bool busy = false;
    std::optional<QDateTime> last;
};

struct SyncViewCallbacks {
    std::function<void(bool on)> toggle;
    std::function<void()> syncNow;
};

namespace sync_view_names {
inline const QString toggle = QStringLiteral("sync-switch");
inline const QString last = QStringLiteral("sync-last");
inline const QString syncNow = QStringLiteral("sync-now");
inline const QString whatIsSynced = QStringLiteral("sync-note-synced");
inline const QString privacy = QStringLiteral("sync-note-privacy");
}  // namespace sync_view_names

// "Last synced: Mar 14, 2024, 3:07 PM" or "Not synced yet", in the interface language.
QString lastSyncLine(const AppLocalizations& l10n, const std::optional<QDateTime>& last);

QWidget* buildSyncView(const SyncViewInputs& inputs, const SyncViewCallbacks& callbacks, const AppLocalizations& l10n);

}  // namespace norvex
