#pragma once

// Desktop notices through the desktop's notification server on the session bus
// (org.freedesktop.Notifications). The server numbers the notices itself; the program's ids are
// mapped onto its numbers so that showing an id again replaces that notice and a click reports
// the program's id. A bus without a server logs the fact and drops the notice.

#include "core/platform/desktop_notifier.h"

#include <QDBusConnection>
#include <QHash>
#include <QList>
#include <QStringList>

#include <optional>

namespace norvex::host {

inline const QString kNotificationsService = QStringLiteral("org.freedesktop.Notifications");
inline const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");

class DbusDesktopNotifier final : public DesktopNotifier {
    Q_OBJECT
public:
    // `desktopEntry`: the program's desktop entry name, which tells the desktop whose notice it is.
    DbusDesktopNotifier(QDBusConnection bus, QString desktopEntry);

    void show(const DesktopNotice& notice) override;
    void close(int id) override;

private Q_SLOTS:
    void onActionInvoked(uint serverId, const QString& action);
    void onClosed(uint serverId, uint reason);

private:
    void askCapabilities();
    void notify(const DesktopNotice& notice);
    void forget(uint serverId);

    QDBusConnection bus_;
    QString desktopEntry_;
    std::optional<QStringList> capabilities_;  // known once the server answered
    bool asking_ = false;
    QList<DesktopNotice> waiting_;  // shown before the capabilities were known
    QHash<int, uint> serverIds_;
    QHash<uint, int> ids_;
};

}  // namespace norvex::host
