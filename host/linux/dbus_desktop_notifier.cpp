/*
 * Sends desktop notices to the notification server with asynchronous D-Bus calls, so no method
 * here waits for an answer. A notice enters through show(), which parks it until the server's
 * capabilities are known; notify() then sends it, and the reply fills two hashes that mirror each
 * other, program id to server number and back. Closing, clicks and the server's own close signals
 * are resolved through those hashes, and forget() removes a pair from both. A failed Notify clears
 * the capabilities, so the next show() starts with the question again.
 */
#include "linux/dbus_desktop_notifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>

namespace norvex::host {

DbusDesktopNotifier::DbusDesktopNotifier(QDBusConnection bus, QString desktopEntry)
    : bus_(std::move(bus)), desktopEntry_(std::move(desktopEntry)) {
    // Only the server that owns the well-known name is listened to.
    bus_.connect(kNotificationsService, kNotificationsPath, kNotificationsService, QStringLiteral("ActionInvoked"),
                 this, SLOT(onActionInvoked(uint, QString)));
    // The string-based SLOT signatures must match the D-Bus arguments: two uint here, number and
    // reason, against uint and string for ActionInvoked.
    bus_.connect(kNotificationsService, kNotificationsPath, kNotificationsService, QStringLiteral("NotificationClosed"),
                 this, SLOT(onClosed(uint, uint)));
}

void DbusDesktopNotifier::show(const DesktopNotice& notice) {
    if (capabilities_) {
        notify(notice);
        return;
    }
    // Whether bodies are read as markup decides how they are written.
    waiting_.append(notice);
    askCapabilities();
}

void DbusDesktopNotifier::askCapabilities() {
    // Three notices shown before the answer lead to one GetCapabilities call and, after it, three
    // Notify calls.
    if (asking_) return;
    asking_ = true;
    const QDBusMessage call = QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath,
                                                             kNotificationsService, QStringLiteral("GetCapabilities"));
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        asking_ = false;
        const QDBusPendingReply<QStringList> reply = *watcher;
        // The list is emptied before the reply is judged, so after an error these notices are
        // dropped and do not turn up late behind a newer one.
        const QList<DesktopNotice> waiting = std::exchange(waiting_, {});
        if (reply.isError()) {
            // Asked again with the next notice: a server may start later.
            qWarning().noquote() << "desktop notifications: no notification server:" << reply.error().message();
            return;
        }
        capabilities_ = reply.value();
        for (const DesktopNotice& notice : waiting) notify(notice);
    });
}

void DbusDesktopNotifier::notify(const DesktopNotice& notice) {
    // Needs capabilities_ to be set: show() tests it, and the answer handler fills it before
    // sending the waiting notices.
    const bool markup = capabilities_->contains(QStringLiteral("body-markup"));
    QVariantMap hints{{QStringLiteral("desktop-entry"), desktopEntry_}};
    if (notice.silent) hints.insert(QStringLiteral("suppress-sound"), true);
    QDBusMessage call = QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath, kNotificationsService,
                                                       QStringLiteral("Notify"));
    // Number 0 asks for a new notice, a known number replaces that one. The "default" action makes
    // a click on the notice itself come back as ActionInvoked; -1 leaves the display time to the
    // server.
    call.setArguments({QStringLiteral("Norvex"), serverIds_.value(notice.id, 0u), QString(), notice.title,
                       markup ? notice.body.toHtmlEscaped() : notice.body,
                       QStringList{QStringLiteral("default"), QString()}, hints, -1});
    // Copied because the caller's notice may be gone when the reply arrives.
    const int id = notice.id;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, id] {
        watcher->deleteLater();
        const QDBusPendingReply<uint> reply = *watcher;
        if (reply.isError()) {
            qWarning().noquote() << "desktop notifications: notice" << id << "dropped:" << reply.error().message();
            // The server went away: its capabilities are asked again.
            capabilities_.reset();
            return;
        }
        // If id 7 was number 41 and the server now answers 52, the pair 41/7 goes first. Left in
        // place, a late close signal for 41 would remove 7 from serverIds_ and lose the link to
        // 52.
        if (const auto old = serverIds_.find(id); old != serverIds_.end() && *old != reply.value()) forget(*old);
        serverIds_.insert(id, reply.value());
        ids_.insert(reply.value(), id);
    });
}

void DbusDesktopNotifier::close(int id) {
    const auto found = serverIds_.find(id);
    if (found == serverIds_.end()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kNotificationsService, kNotificationsPath, kNotificationsService,
                                                       QStringLiteral("CloseNotification"));
    call.setArguments({*found});
    bus_.asyncCall(call);
    // Forgotten without waiting for the server; its later NotificationClosed finds no entry and
    // changes nothing.
    forget(*found);
}

void DbusDesktopNotifier::onActionInvoked(uint serverId, const QString& action) {
    const auto found = ids_.find(serverId);
    // Another program's notice, or an action this program never offered.
    if (found == ids_.end() || action != u"default") return;
    Q_EMIT activated(*found);
}

void DbusDesktopNotifier::onClosed(uint serverId, uint) {
    forget(serverId);
}

// Numbers not in ids_ are ignored, as the close signal may concern another program's notice.
void DbusDesktopNotifier::forget(uint serverId) {
    const auto found = ids_.find(serverId);
    if (found == ids_.end()) return;
    serverIds_.remove(*found);
    ids_.erase(found);
}

}  // namespace norvex::host
