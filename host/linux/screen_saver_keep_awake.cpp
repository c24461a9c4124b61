#include "linux/screen_saver_keep_awake.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace norvex::host {

ScreenSaverKeepAwake::ScreenSaverKeepAwake(QDBusConnection bus, QString application)
    : bus_(std::move(bus)), application_(std::move(application)) {}

ScreenSaverKeepAwake::~ScreenSaverKeepAwake() {
    keeps_ = 0;
    uninhibit();
}

void ScreenSaverKeepAwake::keep(const QString& reason) {
    if (++keeps_ == 1 && !cookie_ && !asking_) inhibit(reason);
}

void ScreenSaverKeepAwake::release() {
    if (keeps_ == 0) return;
    if (--keeps_ == 0) uninhibit();
}

void ScreenSaverKeepAwake::inhibit(const QString& reason) {
    if (!bus_.isConnected()) return;
    QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                       QStringLiteral("Inhibit"));
    call.setArguments({application_, reason});
    asking_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        watcher->deleteLater();
        asking_ = false;
        const QDBusPendingReply<uint> reply = *watcher;
        // No such service, or it refused: the desktop keeps its own timing.
        if (reply.isError()) return;
        cookie_ = reply.value();
        // Everything was released while the call was under way.
        if (keeps_ == 0) uninhibit();
    });
}

void ScreenSaverKeepAwake::uninhibit() {
    if (!cookie_ || !bus_.isConnected()) {
        cookie_.reset();
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                                                       QStringLiteral("UnInhibit"));
    call.setArguments({*cookie_});
    cookie_.reset();
    bus_.asyncCall(call);
}

}  // namespace norvex::host
